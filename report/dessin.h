// Drawing prepared pages, on screen, paper or PDF, and finding a text in
// them.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "pages.h"

class QPainter;

namespace ulbo::rapport {

// One occurrence of a searched text, drawn highlighted.
struct Occurrence {
    int page = -1;
    int objet = 0;
    int ligne = 0;
    int debut = 0;
    int longueur = 0;
    bool operator==(const Occurrence&) const = default;
};

// Texts shaped once and then drawn from their glyphs: most lines of a
// ranking repeat an earlier one (a player's name, a score), so a writer
// keeps one cache for all its pages. Keyed by the font on the device and
// the text, and bounded: past 4,096 texts or 100,000 glyphs, those not drawn
// since the last such turn are dropped. Used by one thread at a time.
class CacheTextes {
public:
    CacheTextes();
    ~CacheTextes();
    CacheTextes(const CacheTextes&) = delete;
    CacheTextes& operator=(const CacheTextes&) = delete;
    struct Donnees;

private:
    friend void DessinePage(QPainter&, const PagePreparee&, const Occurrence*, CacheTextes*);
    std::unique_ptr<Donnees> d_;
};

// Draws one page, `surligne` highlighted when given. The painter's
// coordinates must be layout units with the page's top-left corner at the
// origin (see TransformePour). On screen and in images only what falls in
// the painter's area is drawn (the device, its exposed part for a widget,
// the painter's clip); paper and PDF get it all. The shaped texts are kept
// in `cache` from one call to the next (none: a cache for this page alone).
void DessinePage(QPainter& peintre, const PagePreparee& page, const Occurrence* surligne = nullptr,
                 CacheTextes* cache = nullptr);

// Scales `peintre` so that one layout unit is one 1/1200 inch on its device,
// times `zoom`.
void TransformePour(QPainter& peintre, double zoom = 1.0);

// The occurrences of `texte` in the pages, in reading order, case and
// accents ignored: "neraudin" finds "NÉRAUDIN" and "etang" "Étang", the
// accent written as one character or as a letter and its combining mark.
// "œ", "æ" and "ß" are letters of their own ("oe" does not find "œ").
// Each occurrence's start and length are those of the characters found in
// the line as drawn, their accents included.
std::vector<Occurrence> Cherche(const RapportPrepare& pages, const QString& texte);

}  // namespace ulbo::rapport
