// Drawing a prepared page: the one routine behind the preview, the printer
// and the PDF. Vertical positions come from the page itself; only the
// horizontal placing of each line uses the device's own font metrics, so
// alignment stays exact where glyph widths differ slightly.
//
// A line is shaped once (QTextLayout) and drawn from its glyph runs, which
// also give its width for right and centred alignment; the shaped lines are
// kept in a CacheTextes. A text object is clipped to its box only when some
// of its ink would fall outside it. On screen and in images only the objects
// and lines that can show in the painter's area are drawn, so that a page of
// many lines costs what its visible part holds; paper and PDF get every
// line, as the text of a PDF is the whole report's.
#include "dessin.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace ulbo::rapport {

void TransformePour(QPainter& peintre, double zoom) {
    const double echelle = peintre.device()->logicalDpiX() / UnitesParPouce * zoom;
    peintre.scale(echelle, echelle);
}

namespace {

// Past these, the older half of the cache goes (see CacheTextes::Donnees).
constexpr std::size_t TextesMax = 4096;
constexpr qsizetype GlyphesMax = 100000;
constexpr std::size_t PolicesMax = 64;

constexpr QRectF ToutLePlan(-1e300, -1e300, 2e300, 2e300);

// A font as drawn on one kind of device.
struct Police {
    PoliceRapport police;
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection sens = Qt::LeftToRight;
    QFont font;
    QFontMetricsF metriques;
    double cadratin = 0;  // the font's size in layout units
};

// One line of text shaped in one font.
struct Faconnee {
    QList<QGlyphRun> glyphes;  // positions from the start of the line's baseline
    double largeur = 0;        // advance, for right and centred alignment
    QRectF encre;              // the glyphs' ink from the same origin; empty: none
    qsizetype nombre = 0;      // glyphs
    // Controls, tabs and line separators lay out differently in a text
    // layout than along a baseline: such a line is drawn with drawText.
    bool simple = true;
};

struct Cle {
    const Police* police;
    QString texte;
    bool operator==(const Cle&) const = default;
};

struct HacheCle {
    std::size_t operator()(const Cle& c) const {
        return qHash(c.texte, reinterpret_cast<quintptr>(c.police));
    }
};

bool Simple(const QString& texte) {
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || u == 0xFFFC) return false;
    }
    return true;
}

// Lays the layout's text out as one line, unwrapped, in the font's
// direction.
QTextLine UneLigne(QTextLayout& layout, const Police& police) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(police.sens);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine ligne = layout.createLine();
    if (ligne.isValid()) ligne.setNumColumns(static_cast<int>(layout.text().size()));
    layout.endLayout();
    return ligne;
}

Faconnee Faconne(const Police& police, const QString& texte, const QPaintDevice* device) {
    Faconnee f;
    f.simple = Simple(texte);
    if (!f.simple) {
        f.largeur = police.metriques.horizontalAdvance(texte);
        return f;
    }
    QTextLayout layout(texte, police.font, device);
    const QTextLine ligne = UneLigne(layout, police);
    if (!ligne.isValid()) return f;
    f.largeur = ligne.horizontalAdvance();
    const QPointF baseline(0, ligne.ascent());
    for (QGlyphRun run : ligne.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        const QList<quint32> indices = run.glyphIndexes();
        const QRawFont fonte = run.rawFont();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            positions[i] -= baseline;
            if (i < indices.size()) {
                const QRectF boite = fonte.boundingRect(indices[i]).translated(positions[i]);
                if (!boite.isEmpty()) f.encre = f.encre.united(boite);
            }
        }
        run.setPositions(positions);
        f.nombre += indices.size();
        f.glyphes.push_back(std::move(run));
    }
    return f;
}

// What the drawing last set on the painter, so that it is set again only
// when it changes.
struct Etat {
    bool stylo = false;  // a pen of ours is set
    QColor couleur;
    double epaisseur = -1;  // < 0: a text pen (its width matters to no glyph)
    const Police* police = nullptr;

    void Stylo(QPainter& p, const QColor& c, double e) {
        if (stylo && couleur == c && epaisseur == e) return;
        p.setPen(QPen(c, e, Qt::SolidLine, Qt::SquareCap));
        stylo = true;
        couleur = c;
        epaisseur = e;
    }
    void StyloTexte(QPainter& p, const QColor& c) {
        if (stylo && couleur == c) return;  // glyphs take the pen's colour only
        p.setPen(c);
        stylo = true;
        couleur = c;
        epaisseur = 1;
    }
    void Fonte(QPainter& p, const Police& f) {
        if (police == &f) return;
        p.setFont(f.font);
        police = &f;
    }
};

// The part of the page that the painter can change, in page units: the
// device (a widget's exposed part), less what the painter's clip leaves out.
// Unbounded when the device gives no size (a picture being recorded).
QRectF ZoneVisible(const QPainter& p) {
    QRectF zone = ToutLePlan;
    bool inversible = false;
    const QTransform inverse = p.deviceTransform().inverted(&inversible);
    if (!inversible) return zone;
    const QPaintDevice* d = p.device();
    QRectF appareil;
    if (const QPaintEngine* moteur = p.paintEngine(); moteur && !moteur->systemClip().isEmpty())
        appareil = moteur->systemClip().boundingRect();
    else if (d && d->devType() != QInternal::Widget && d->devType() != QInternal::Picture)
        appareil = QRectF(0, 0, d->width(), d->height());
    if (!appareil.isNull()) zone = inverse.mapRect(appareil.adjusted(-2, -2, 2, 2));
    if (p.hasClipping()) zone &= p.clipBoundingRect();
    return zone;
}

// The range [premiere, derniere] of the `n` lines whose baseline lies
// strictly between `haut` and `bas`, the first at `base` and each next one
// `pas` further; premiere > derniere when none does.
std::pair<qsizetype, qsizetype> LignesEntre(double base, double pas, qsizetype n, double haut,
                                            double bas) {
    if (n <= 0 || !(haut < bas)) return {0, -1};
    if (pas == 0 || !std::isfinite(pas)) {
        if (base > haut && base < bas) return {0, n - 1};
        return {0, -1};
    }
    double a = (haut - base) / pas;
    double b = (bas - base) / pas;
    if (a > b) std::swap(a, b);
    const double fin = static_cast<double>(n);
    a = std::clamp(std::floor(a), -1.0, fin);
    b = std::clamp(std::ceil(b), -1.0, fin);
    return {std::max<qsizetype>(0, static_cast<qsizetype>(a)),
            std::min<qsizetype>(n - 1, static_cast<qsizetype>(b))};
}

}  // namespace

// The shaped lines in two generations: a line found in the older one moves
// to the newer; when the newer one is full, the older is dropped and the
// newer takes its place. Entries keep their address while an object is
// drawn: the generations are only turned over before it.
struct CacheTextes::Donnees {
    std::vector<std::unique_ptr<Police>> polices;
    std::unordered_map<Cle, Faconnee, HacheCle> recente, ancienne;
    qsizetype glyphesRecents = 0;

    void Renouvelle() {
        if (recente.size() < TextesMax && glyphesRecents < GlyphesMax) return;
        ancienne = std::move(recente);
        recente = {};
        glyphesRecents = 0;
    }

    const Police& PolicePourDessin(const PoliceRapport& voulue, const QPainter& p) {
        const QPaintDevice* d = p.device();
        const int dpiX = d->logicalDpiX();
        const int dpiY = d->logicalDpiY();
        for (const auto& f : polices)
            if (f->police == voulue && f->dpiX == dpiX && f->dpiY == dpiY &&
                f->sens == p.layoutDirection())
                return *f;
        if (polices.size() >= PolicesMax) {
            recente.clear();
            ancienne.clear();
            glyphesRecents = 0;
            polices.clear();
        }
        const QFont font(PolicePour(voulue, d), d);
        auto f = std::make_unique<Police>(Police{voulue, dpiX, dpiY, p.layoutDirection(), font,
                                                 QFontMetricsF(font, d),
                                                 voulue.taille * UnitesParPouce / 72.0});
        polices.push_back(std::move(f));
        return *polices.back();
    }

    const Faconnee& Trouve(const Police& police, const QString& texte, const QPaintDevice* d) {
        Cle cle{&police, texte};
        if (const auto it = recente.find(cle); it != recente.end()) return it->second;
        if (auto noeud = ancienne.extract(cle)) {
            glyphesRecents += noeud.mapped().nombre;
            return recente.insert(std::move(noeud)).position->second;
        }
        Faconnee f = Faconne(police, texte, d);
        glyphesRecents += f.nombre;
        return recente.emplace(std::move(cle), std::move(f)).first->second;
    }
};

CacheTextes::CacheTextes() : d_(std::make_unique<Donnees>()) {}
CacheTextes::~CacheTextes() = default;

namespace {

struct LigneVue {
    qsizetype indice;
    const Faconnee* f;
    double x;
    double base;  // the baseline's height
};

// Lines drawn without a decoration, which a glyph run draws once along all
// of its glyphs, can be drawn as one run.
bool Fusionnables(const std::vector<LigneVue>& vues) {
    for (const LigneVue& v : vues) {
        if (!v.f->simple) return false;
        for (const QGlyphRun& run : v.f->glyphes)
            if (run.underline() || run.overline() || run.strikeOut()) return false;
    }
    return true;
}

// The lines of an object as one glyph run per font: a PDF then holds one
// text block for the object instead of one per line, in the same order.
void DessineEnsemble(QPainter& p, const std::vector<LigneVue>& vues) {
    struct Fusion {
        QRawFont fonte;
        QList<quint32> indices;
        QList<QPointF> positions;
    };
    std::vector<Fusion> fusions;
    for (const LigneVue& v : vues) {
        const QPointF origine(v.x, v.base);
        for (const QGlyphRun& run : v.f->glyphes) {
            const QRawFont fonte = run.rawFont();
            auto it = std::find_if(fusions.begin(), fusions.end(),
                                   [&](const Fusion& f) { return f.fonte == fonte; });
            if (it == fusions.end()) it = fusions.insert(fusions.end(), Fusion{fonte, {}, {}});
            it->indices.append(run.glyphIndexes());
            for (const QPointF& position : run.positions())
                it->positions.push_back(position + origine);
        }
    }
    for (Fusion& f : fusions) {
        QGlyphRun run;
        run.setRawFont(f.fonte);
        run.setGlyphIndexes(f.indices);
        run.setPositions(f.positions);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
}

// Where the highlight of an occurrence starts and ends along its line,
// from the line's origin: the cursor positions of the line shaped as it is
// drawn, so that the mark covers exactly the glyphs of the characters found.
std::pair<double, double> BornesSurligne(const Police& police, const QString& ligne,
                                         const Occurrence& o, const Faconnee& f,
                                         const QPaintDevice* device) {
    const int debut = std::clamp(o.debut, 0, static_cast<int>(ligne.size()));
    const int fin = std::clamp(o.debut + o.longueur, debut, static_cast<int>(ligne.size()));
    if (!f.simple) {
        const QFontMetricsF& fm = police.metriques;
        return {fm.horizontalAdvance(ligne.left(debut)), fm.horizontalAdvance(ligne.left(fin))};
    }
    QTextLayout layout(ligne, police.font, device);
    const QTextLine l = UneLigne(layout, police);
    if (!l.isValid()) return {0, 0};
    return {l.cursorToX(debut), l.cursorToX(fin)};
}

void DessineTexte(QPainter& p, const ObjetPlace& o, const Occurrence* surligne, const QRectF& zone,
                  bool toutesLesLignes, CacheTextes::Donnees& cache, Etat& etat,
                  std::vector<LigneVue>& vues) {
    if (o.fond.isValid()) p.fillRect(o.rect, o.fond);
    if (!o.lignes.isEmpty()) {
        const Police& police = cache.PolicePourDessin(o.police, p);
        const double bloc = o.lignes.size() * o.interligne;
        double haut = o.rect.top() + MargeTexteY;
        if (o.alignement & Qt::AlignVCenter)
            haut = o.rect.center().y() - bloc / 2;
        else if (o.alignement & Qt::AlignBottom)
            haut = o.rect.bottom() - MargeTexteY - bloc;
        // A line's ink stays within a few font sizes of its baseline; past
        // the box, the clip hides it. Paper and PDF keep every line, even
        // those the box hides: a PDF's text is all of the report's.
        qsizetype premiere = 0;
        qsizetype derniere = o.lignes.size() - 1;
        if (!toutesLesLignes) {
            const double marge = 3 * police.cadratin;
            const QRectF boite = o.rect.normalized();
            const double dessus = std::max(zone.top(), boite.top()) - marge;
            const double dessous = std::min(zone.bottom(), boite.bottom()) + marge;
            std::tie(premiere, derniere) =
                LignesEntre(haut + o.ascendante, o.interligne, o.lignes.size(), dessus, dessous);
        }
        vues.clear();
        bool tient = true;
        for (qsizetype j = premiere; j <= derniere; ++j) {
            const QString& ligne = o.lignes[j];
            const Faconnee& f = cache.Trouve(police, ligne, p.device());
            double x = o.rect.left() + MargeTexteX;
            if (o.alignement & Qt::AlignRight)
                x = o.rect.right() - MargeTexteX - f.largeur;
            else if (o.alignement & Qt::AlignHCenter)
                x = o.rect.center().x() - f.largeur / 2;
            const double base = haut + j * o.interligne + o.ascendante;
            if (!f.simple || (!f.encre.isEmpty() && !o.rect.contains(f.encre.translated(x, base))))
                tient = false;
            if (surligne && surligne->ligne == j) tient = false;  // the mark is cut to the box
            vues.push_back({j, &f, x, base});
        }
        if (!vues.empty()) {
            // Pen and font are set before the clip's save, so that the
            // restore leaves them as Etat knows them.
            etat.StyloTexte(p, o.couleur);
            if (surligne || std::any_of(vues.begin(), vues.end(),
                                        [](const LigneVue& v) { return !v.f->simple; }))
                etat.Fonte(p, police);
            if (!tient) {
                p.save();
                p.setClipRect(o.rect, Qt::IntersectClip);
            }
            if (!surligne && Fusionnables(vues)) {
                DessineEnsemble(p, vues);
                vues.clear();
            }
            for (const LigneVue& v : vues) {
                const QString& ligne = o.lignes[v.indice];
                if (surligne && surligne->ligne == v.indice) {
                    const auto [debut, fin] =
                        BornesSurligne(police, ligne, *surligne, *v.f, p.device());
                    p.fillRect(QRectF(v.x + debut, v.base - o.ascendante, fin - debut, o.interligne)
                                   .normalized(),
                               QColor(255, 214, 0));
                }
                if (v.f->simple) {
                    for (const QGlyphRun& run : v.f->glyphes)
                        p.drawGlyphRun(QPointF(v.x, v.base), run);
                } else {
                    p.drawText(QPointF(v.x, v.base), ligne);
                }
            }
            if (!tient) p.restore();
        }
    }
    if (o.bords) {
        etat.Stylo(p, o.couleurCadre, o.epaisseur);
        const QRectF r = o.rect;
        if (o.bords & Bord::Gauche) p.drawLine(r.topLeft(), r.bottomLeft());
        if (o.bords & Bord::Haut) p.drawLine(r.topLeft(), r.topRight());
        if (o.bords & Bord::Droite) p.drawLine(r.topRight(), r.bottomRight());
        if (o.bords & Bord::Bas) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

// The page area an object can change: its box or its line, and the
// thickness of its pen.
QRectF Etendue(const ObjetPlace& o) {
    const double e = o.epaisseur + 1;
    if (o.genre == ObjetPlace::Genre::Trait)
        return QRectF(o.trait.p1(), o.trait.p2()).normalized().adjusted(-e, -e, e, e);
    return o.rect.normalized().adjusted(-e, -e, e, e);
}

}  // namespace

void DessinePage(QPainter& p, const PagePreparee& page, const Occurrence* surligne,
                 CacheTextes* cache) {
    CacheTextes local;
    CacheTextes::Donnees& textes = cache ? *cache->d_ : *local.d_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Paper and PDF get the whole page, as the preview gets what shows.
    const bool papier = dynamic_cast<const QPagedPaintDevice*>(p.device()) != nullptr;
    const QRectF zone = papier ? ToutLePlan : ZoneVisible(p);
    Etat etat;
    std::vector<LigneVue> vues;
    for (std::size_t i = 0; i < page.objets.size(); ++i) {
        const ObjetPlace& o = page.objets[i];
        if (!Etendue(o).intersects(zone)) continue;
        if (o.genre == ObjetPlace::Genre::Trait) {
            etat.Stylo(p, o.couleur, o.epaisseur);
            p.drawLine(o.trait);
        } else {
            textes.Renouvelle();
            const bool ici = surligne && surligne->objet == static_cast<int>(i);
            DessineTexte(p, o, ici ? surligne : nullptr, zone, papier, textes, etat, vues);
        }
    }
    p.restore();
}

namespace {

// A text as the find compares it: each character decomposed (canonical
// decomposition), its combining marks dropped and its case folded, so that
// "etang" matches "Étang" whether the accent is one character or two.
// Ligatures that are letters of their own ("œ", "æ", "ß") stay as they are.
// `debuts[i]` and `fins[i]` give the part of the original text that folded
// character i comes from; the marks dropped after a character belong to it.
struct TexteReplie {
    std::vector<char16_t> texte;
    std::vector<int> debuts, fins;
    QStringView Vue() const {
        return QStringView(texte.data(), static_cast<qsizetype>(texte.size()));
    }
};

template <typename Sortie>
void Decompose(char32_t c, Sortie&& sortie) {
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString d = QChar::decomposition(c);
        for (qsizetype i = 0; i < d.size(); ++i) {
            char32_t u = d[i].unicode();
            if (d[i].isHighSurrogate() && i + 1 < d.size() && d[i + 1].isLowSurrogate()) {
                u = QChar::surrogateToUcs4(d[i], d[i + 1]);
                ++i;
            }
            Decompose(u, sortie);
        }
        return;
    }
    if (QChar::category(c) == QChar::Mark_NonSpacing) return;
    sortie(QChar::toCaseFolded(c));
}

// The folded form of every character below U+0250 (ASCII and the Latin
// letters of the ranking's names), worked out once: at most two UTF-16
// units each.
struct Latin {
    std::array<std::array<char16_t, 2>, 0x250> unites{};
    std::array<std::uint8_t, 0x250> nombre{};
};

const Latin& TableLatine() {
    static const Latin table = [] {
        Latin t;
        for (char32_t c = 0; c < 0x250; ++c)
            Decompose(c, [&](char32_t u) {
                if (t.nombre[c] < 2 && !QChar::requiresSurrogates(u))
                    t.unites[c][t.nombre[c]++] = static_cast<char16_t>(u);
            });
        return t;
    }();
    return table;
}

void Replie(const QString& s, TexteReplie& r, bool positions) {
    const Latin& latin = TableLatine();
    r.texte.clear();
    r.debuts.clear();
    r.fins.clear();
    r.texte.reserve(static_cast<std::size_t>(s.size()));
    for (qsizetype i = 0; i < s.size();) {
        char32_t c = s[i].unicode();
        qsizetype n = 1;
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            n = 2;
        }
        const std::size_t avant = r.texte.size();
        if (c < 0x250) {
            for (std::uint8_t k = 0; k < latin.nombre[c]; ++k)
                r.texte.push_back(latin.unites[c][k]);
        } else {
            Decompose(c, [&](char32_t u) {
                if (QChar::requiresSurrogates(u)) {
                    r.texte.push_back(QChar::highSurrogate(u));
                    r.texte.push_back(QChar::lowSurrogate(u));
                } else {
                    r.texte.push_back(static_cast<char16_t>(u));
                }
            });
        }
        if (positions) {
            const int debut = static_cast<int>(i);
            const int fin = static_cast<int>(i + n);
            r.debuts.resize(r.texte.size(), debut);
            r.fins.resize(r.texte.size(), fin);
            if (r.texte.size() == avant && !r.fins.empty()) r.fins.back() = fin;
        }
        i += n;
    }
}

}  // namespace

std::vector<Occurrence> Cherche(const RapportPrepare& pages, const QString& texte) {
    std::vector<Occurrence> trouvees;
    TexteReplie cherche;
    Replie(texte, cherche, false);
    const QString motif = cherche.Vue().toString();
    if (motif.isEmpty()) return trouvees;
    TexteReplie ligne;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& objets = pages[p].objets;
        for (std::size_t o = 0; o < objets.size(); ++o) {
            if (objets[o].genre != ObjetPlace::Genre::Texte) continue;
            const QStringList& lignes = objets[o].lignes;
            for (int l = 0; l < lignes.size(); ++l) {
                // Most lines hold nothing: their positions are worked out
                // only for those that do.
                Replie(lignes[l], ligne, false);
                if (ligne.Vue().indexOf(motif) < 0) continue;
                Replie(lignes[l], ligne, true);
                for (qsizetype i = ligne.Vue().indexOf(motif); i >= 0;
                     i = ligne.Vue().indexOf(motif, i + motif.size())) {
                    const int debut = ligne.debuts[i];
                    const int fin = ligne.fins[i + motif.size() - 1];
                    trouvees.push_back(
                        {static_cast<int>(p), static_cast<int>(o), l, debut, fin - debut});
                }
            }
        }
    }
    return trouvees;
}

}  // namespace ulbo::rapport
