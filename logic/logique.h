// The club ranking's pure logic: record lines, fixed-point values, the text
// table, the results analysis, the ranking and the report values.
//
// Everything here works on Windows-1252 bytes held in std::string and depends
// on the standard library only, so tests, benchmarks and fuzzers call it with
// plain arguments. The Qt windows above it decode bytes only where text is
// shown, printed or saved.
#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ulbo {

// ---------------------------------------------------------------------------
// Errors. what() is the French text, in Windows-1252 bytes, that the
// application's error box shows.

class ErreurPlateforme : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "'%s' n'est pas une valeur entière correcte"
class ErreurConversion : public ErreurPlateforme {
public:
    explicit ErreurConversion(std::string_view texte);
};

// "Indice de liste hors limites (%d)"
class ErreurIndice : public ErreurPlateforme {
public:
    explicit ErreurIndice(std::int64_t indice);
};

// "Impossible d'ouvrir le fichier %s"
class ErreurFichier : public ErreurPlateforme {
public:
    explicit ErreurFichier(std::string_view nomFichier);
};

// "Fichier trop volumineux : %s. Fermez d'autres programmes ou choisissez un
// fichier plus petit": a file that the memory cannot hold.
class ErreurTropVolumineux : public ErreurPlateforme {
public:
    explicit ErreurTropVolumineux(std::string_view nomFichier);
};

// "Argument incorrect pour l'encodage de date": a file whose last-change
// date cannot be read (raised by the platform layer's file service).
class ErreurDate : public ErreurPlateforme {
public:
    ErreurDate();
};

// ---------------------------------------------------------------------------
// Text table: an ordered list of byte lines.
//
// The lines' bytes lie end to end in one buffer, and each line adds one
// 8-byte bound beside them: a table loaded from a file takes little more
// memory than the file, even when its lines are short or empty. PrendOctets
// takes a buffer over as the table's own, so that loading a file costs one
// read and no copy.

class TableTexte {
public:
    int Nombre() const { return static_cast<int>(fins_.size()); }

    // Line `indice`, a view valid until the table next changes. Reading or
    // replacing outside 0..Nombre()-1 throws ErreurIndice.
    std::string_view Ligne(std::int64_t indice) const {
        if (indice < 0 || static_cast<std::uint64_t>(indice) >= fins_.size()) HorsLimites(indice);
        const auto i = static_cast<std::size_t>(indice);
        const std::size_t debut = Debut(i);
        return std::string_view(octets_.data() + debut, fins_[i] - debut);
    }
    // Replacing or removing a line moves the bytes of the lines after it:
    // these are for small tables.
    void Remplace(std::int64_t indice, std::string_view ligne);
    void Supprime(std::int64_t indice);
    void Ajoute(std::string_view ligne);
    // Empties the table and gives its memory back.
    void Vide();

    // Replaces the lines with the whole text, split at CR, LF and CR LF
    // (LF then CR is two breaks); a final break adds no empty line, and a
    // NUL byte ends the text. Bytes are kept unchanged. When memory runs out
    // (std::bad_alloc) or the text has more lines than Nombre() can count
    // (std::length_error), the lines stay as they were.
    void ChargeOctets(std::string_view octets);
    // The same, taking `octets` over as the table's buffer instead of
    // copying it; `octets` is left empty, whatever the outcome.
    void PrendOctets(std::string&& octets);

    // The lines in order, as views valid until the table next changes: the
    // way to read them all, with no index to check for each.
    class Iterateur {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterateur() = default;
        std::string_view operator*() const {
            return std::string_view(octets_ + debut_, *fin_ - debut_);
        }
        Iterateur& operator++() {
            debut_ = *fin_++;
            return *this;
        }
        Iterateur operator++(int) {
            Iterateur avant = *this;
            ++*this;
            return avant;
        }
        bool operator==(const Iterateur& autre) const { return fin_ == autre.fin_; }

    private:
        friend class TableTexte;
        Iterateur(const char* octets, const std::uint64_t* fin) : octets_(octets), fin_(fin) {}
        const char* octets_ = nullptr;
        const std::uint64_t* fin_ = nullptr;
        std::uint64_t debut_ = 0;
    };
    Iterateur begin() const { return Iterateur(octets_.data(), fins_.data()); }
    Iterateur end() const { return Iterateur(octets_.data(), fins_.data() + fins_.size()); }

    // A copy of the lines, for comparisons. It is const so that code trying
    // to change the table through it does not compile.
    const std::vector<std::string> Lignes() const;

private:
    std::size_t Debut(std::size_t indice) const { return indice == 0 ? 0 : fins_[indice - 1]; }
    [[noreturn]] static void HorsLimites(std::int64_t indice);

    std::string octets_;               // every line's bytes, end to end
    std::vector<std::uint64_t> fins_;  // line i is octets_[Debut(i), fins_[i])
};

// ---------------------------------------------------------------------------
// Record lines and fixed-point values.

// The fields of a ";"-separated line, one after the other, as views into
// the line: every reading of record fields goes through it. A double quote
// does not protect a ";". Past the last field, every field reads as empty.
class CurseurChamps {
public:
    explicit CurseurChamps(std::string_view ligne) : reste_(ligne) {}

    std::string_view Suivant() {
        if (fini_) return {};
        const std::size_t p = reste_.find(';');
        if (p == std::string_view::npos) {
            fini_ = true;
            return reste_;
        }
        const std::string_view champ = reste_.substr(0, p);
        reste_.remove_prefix(p + 1);
        return champ;
    }
    // Passes over `n` fields (none for n <= 0), stopping at the last.
    void Saute(std::int64_t n) {
        for (; n > 0 && !fini_; --n) Suivant();
    }
    // The last field has been read: only empty ones follow.
    bool Fini() const { return fini_; }

private:
    std::string_view reste_;  // the fields not read yet
    bool fini_ = false;
};

// Field n (from 1) of a ";"-separated line; empty for n <= 0 or past the last.
std::string LireChamp(std::string_view ligne, std::int64_t n);

// Decimal-comma score to integer text (millionths). Double quotes are
// dropped first; up to 6 decimals are padded with zeros, more are rounded
// half away from zero. When the first comma is not followed by digits only,
// the text keeps its commas, so that the strict reading refuses it.
std::string Normalise(std::string_view texte);

// A member number as a register key: double quotes and commas dropped (and
// zeros appended after a comma followed by at most 6 digits only).
std::string NormaliseMembre(std::string_view texte);

// A score field of a ranked line: as Normalise, but a text without a comma
// is whole points. Throws ErreurConversion for a text that cannot be a score.
std::string NormaliseScore(std::string_view texte);

// Strict integer reading: 32-bit, and 64-bit for entry values and totals.
std::int32_t LireEntier(std::string_view texte);
std::int64_t LireEntier64(std::string_view texte);

// Plain decimal text, "-" for negatives, no grouping.
std::string TexteEntier(std::int64_t valeur);

// The first rounding of FormatScore: millionths to ten-thousandths as IEEE
// double-extended arithmetic (64-bit significand, nearest even) rounds
// v / 10^6 * 10^4, computed exactly with integers.
std::int64_t DixMilliemes(std::int64_t millioniemes);

// Fixed-point value to score text with 2 decimals and `separateur`.
// Empty gives empty; a text the strict reading refuses throws ErreurConversion.
std::string FormatScore(std::string_view texte, char separateur);

// ---------------------------------------------------------------------------
// Results analysis.

struct ResultatsAnalyse {
    std::int32_t ColScore = 0;
    std::int32_t ColMembre = 0;
    std::int32_t LigneDebut = 0;
    std::int32_t LigneFin = 0;
    std::int64_t NbJoueurs = 0;  // 64-bit: a huge spin text gives a huge N
    bool operator==(const ResultatsAnalyse&) const = default;
};

// The scoring type, which picks the results' score column.
enum class TypeMarque { PM, IMPs };

// The scoring type of the window's radio group item `indice`: 1 is IMPs,
// anything else (0, or no item chosen) PM.
constexpr TypeMarque TypeDuChoix(int indice) {
    return indice == 1 ? TypeMarque::IMPs : TypeMarque::PM;
}

struct IssueAnalyse {
    bool incompatible = false;  // show MessageIncompatible
    ResultatsAnalyse resultats;
    std::int32_t minimumSpin = 0;  // the spin control's new minimum
    bool legendeChangee = false;   // false: the button keeps its caption
    std::string legende;           // "Edition du classement Club sur N joueurs"
    bool boutonActif = false;      // the ranking button's enabled state
};

// `texteSpin` and `minimumSpin` are the spin control's text and minimum
// before the analysis; `avant` the analysis results held so far. Line 0 is
// the header: an empty table throws ErreurIndice(0).
IssueAnalyse AnalyseResultat(const TableTexte& resultats, TypeMarque typeMarque,
                             std::string_view texteSpin, std::int32_t minimumSpin,
                             const ResultatsAnalyse& avant);

// (n + 10) / 20 rounded down, for every n.
std::int64_t NombreDeBase(std::int64_t lignesClassees);

// ---------------------------------------------------------------------------
// Club ranking. Replaces `clubs` with the ranking rows. On a failure the
// error propagates and `clubs` holds the entry rows of the lines before it.
void CalculClassement(const TableTexte& joueurs, const TableTexte& resultats,
                      const ResultatsAnalyse& analyse, TableTexte& clubs);

// ---------------------------------------------------------------------------
// Report values for record `enregistrement` of the ranking.

using ValeurRapport = std::variant<std::monostate, std::string, std::int64_t>;

// The value of a report variable, or std::monostate for a name left unanswered.
ValeurRapport ValeurVariable(std::string_view nom, std::int64_t enregistrement,
                             const TableTexte& clubs, std::int64_t nbJoueurs,
                             std::string_view dateFichier, char separateur);

// What JoindreEntrees joins of each entry of a ranking row.
enum class GenreEntrees { Noms, Valeurs };

// The N entry names, or the N formatted entry values, of the row; one per
// line, joined by a single LF.
std::string JoindreEntrees(GenreEntrees genre, std::int64_t enregistrement, const TableTexte& clubs,
                           std::int64_t nbJoueurs, char separateur);

// ---------------------------------------------------------------------------
// The program's own message texts (Windows-1252).
inline constexpr std::string_view MessageIncompatible = "Fichier incompatible";
inline constexpr std::string_view MessageTropAncien = "Fichier trop ancien";
inline constexpr std::string_view MessageVide = "Fichier est vide";

}  // namespace ulbo
