// The results analysis, the club ranking and the report values on arbitrary
// register and results tables with arbitrary analysis results.
//
// Input: a first line "type;spin;minimum;ColScore;ColMembre;LigneDebut;
// LigneFin;NbJoueurs" (numbers read leniently, anything else counts 0), then
// the register's bytes up to the first form feed, then the results' bytes.
//
// The ranking runs twice: on the analysis results of the first line as they
// stand, and on what AnalyseResultat makes of the results table. Each run is
// compared with a reference that follows the four phases literally (linear
// register search, quadratic gathering, stable ordering), error included:
// the same error, and the same entry rows left behind. On success every row
// ends with ";", holds 2N + 2 of them, and the totals never rise. The only
// errors allowed are ErreurConversion and ErreurIndice.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logique.h"
#include "verifie.h"

namespace {

using ulbo::LireChamp;
using ulbo::ResultatsAnalyse;
using ulbo::TableTexte;
using ulbo::fuzz::Montre;
using ulbo::fuzz::Verifie;

// from_chars leaves v untouched when no digit comes first or the number overflows, hence the 0. It
// stops at the first other character: "12ab" gives 12, but "+5" and " 5" give 0.
std::int64_t EntierSouple(std::string_view t) {
    std::int64_t v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// What a run gave: the rows, or the error with the rows left behind.
struct Issue {
    std::vector<std::string> lignes;
    std::string erreur;  // empty: success
    std::string genre;   // the error's type
    bool operator==(const Issue&) const = default;
};

std::string Decrit(const Issue& i) {
    std::string r = i.erreur.empty() ? "succes" : i.genre + " : " + Montre(i.erreur);
    for (const std::string& l : i.lignes) r += "\n  " + Montre(l);
    return r;
}

// Catches just the two errors the ranking may raise; any other exception goes through and ends the
// fuzz run as a failure.
template <class F>
Issue Execute(F&& f, TableTexte& clubs) {
    Issue issue;
    try {
        f();
    } catch (const ulbo::ErreurConversion& e) {
        issue.erreur = e.what();
        issue.genre = "ErreurConversion";
    } catch (const ulbo::ErreurIndice& e) {
        issue.erreur = e.what();
        issue.genre = "ErreurIndice";
    }
    // Read after the try block, so a failed run also shows the rows it had added before its error.
    issue.lignes = clubs.Lignes();
    return issue;
}

// The ranking by its four phases, as literally as a test can afford.
void ClassementReference(const TableTexte& joueurs, const TableTexte& resultats,
                         const ResultatsAnalyse& a, TableTexte& clubs) {
    // Phase 1 starts from an empty table, even if its first line then throws.
    clubs.Vide();
    struct Entree {
        std::string club, nom;
        std::int64_t valeur;
    };
    // Runs parallel to the rows of clubs: entry i describes row i. Phase 2 relies on it, so ajoute
    // must feed both.
    std::vector<Entree> entrees;
    // The first matching register line wins when a number appears twice. Only the number from the
    // results is normalised; the register's field is compared as it stands.
    const auto cherche = [&](std::string_view ligne, std::int64_t champ) -> std::optional<int> {
        const std::string cle = ulbo::NormaliseMembre(LireChamp(ligne, champ));
        for (int i = 0; i < joueurs.Nombre(); ++i)
            if (LireChamp(joueurs.Ligne(i), 1) == cle) return i;
        return std::nullopt;
    };
    const auto nom = [&](int i) {
        const std::string_view l = joueurs.Ligne(i);
        return LireChamp(l, 2) + " " + LireChamp(l, 3) + " " + LireChamp(l, 4);
    };
    // The 64-bit counter can step past a LigneFin of 2147483647 without overflow. A LigneFin below
    // LigneDebut gives no entries and no error.
    for (std::int64_t l = a.LigneDebut; l <= a.LigneFin; ++l) {
        const std::string_view ligne = resultats.Ligne(l);  // throws past the table
        const auto j1 = cherche(ligne, a.ColMembre);
        // Widened before adding 1, as ColMembre comes from arbitrary input and may be the largest
        // 32-bit value.
        const auto j2 = cherche(ligne, std::int64_t{a.ColMembre} + 1);
        std::int64_t valeur = 0;
        if (j1 || j2)
            valeur =
                std::int64_t{ulbo::LireEntier(ulbo::NormaliseScore(LireChamp(ligne, a.ColScore)))} -
                l;
        const std::string club1 = j1 ? LireChamp(joueurs.Ligne(*j1), 6) : "";
        const std::string club2 = j2 ? LireChamp(joueurs.Ligne(*j2), 6) : "";
        const auto ajoute = [&](const std::string& club, const std::string& n) {
            clubs.Ajoute(club + ";" + n + ";" + ulbo::TexteEntier(valeur) + ";");
            entrees.push_back({club, n, valeur});
        };
        // Two equal, non-empty clubs mean both members were found, so j1 and j2 can both be
        // dereferenced. Two empty ones add nothing, whether the members are unknown or have no
        // club.
        if (club1 == club2) {
            if (!club1.empty()) ajoute(club1, nom(*j1) + " ou " + nom(*j2));
        } else {
            if (!club1.empty()) ajoute(club1, nom(*j1));
            if (!club2.empty()) ajoute(club2, nom(*j2));
        }
    }
    const std::int64_t n = a.NbJoueurs;

    // Phase 2: each club's first entry takes the next N - 1; the rest go.
    struct Rangee {
        std::string texte;
        std::int64_t nombre = 0, total = 0;
        bool vide = false;
    };
    std::vector<Rangee> rangees;
    for (const Entree& e : entrees)
        rangees.push_back(
            {std::string(clubs.Ligne(static_cast<std::int64_t>(rangees.size()))), 1, e.valeur});
    // With N = 2 and entries A 10, B 7, A 8, A 5, the first row takes A 8 for a count of 2 and a
    // total of 18, A 5 is dropped, and B stays with a count of 1 until phase 3 removes it.
    for (std::size_t i = 0; i < rangees.size(); ++i) {
        if (rangees[i].vide) continue;
        std::int64_t k = 0;
        for (std::size_t j = i + 1; j < rangees.size(); ++j) {
            if (rangees[j].vide || entrees[j].club != entrees[i].club) continue;
            if (++k < n) {
                rangees[i].texte +=
                    entrees[j].nom + ";" + ulbo::TexteEntier(entrees[j].valeur) + ";";
                ++rangees[i].nombre;
                rangees[i].total += entrees[j].valeur;
            }
            // Marked even when not taken, otherwise a surplus entry would start a second row for
            // its club.
            rangees[j].vide = true;
        }
    }
    // Phase 3: only clubs with N entries stay, with their total.
    std::vector<Rangee> gardees;
    // A count starts at 1 and stops at N, so clubs with too few entries go, and with N zero or
    // negative no row stays.
    for (Rangee& r : rangees)
        if (!r.vide && n > 0 && r.nombre == n) {
            r.texte += ulbo::TexteEntier(r.total) + ";";
            gardees.push_back(r);
        }
    // Phase 4.
    std::stable_sort(gardees.begin(), gardees.end(),
                     [](const Rangee& x, const Rangee& y) { return x.total > y.total; });
    // Since phase 1 the table has only been read, so an error there leaves the raw entry rows,
    // which Compare checks too. Clubs with equal totals keep the order of their first entries.
    clubs.Vide();
    for (const Rangee& r : gardees) clubs.Ajoute(r.texte);
}

// A row is the club, N pairs of name and value, then the total. For N = 2 that is
// "club;nom;v;nom;v;total;", six fields, with the values in fields 3 and 5 and the total in field
// 6.
void VerifieRangees(const std::vector<std::string>& lignes, std::int64_t n) {
    std::optional<std::int64_t> precedent;
    for (const std::string& l : lignes) {
        Verifie(!l.empty() && l.back() == ';', "une rangee finit par ;", Montre(l));
        Verifie(std::count(l.begin(), l.end(), ';') == 2 * n + 2, "une rangee a 2N + 2 champs",
                Montre(l) + " N = " + std::to_string(n));
        const std::int64_t total = ulbo::LireEntier64(LireChamp(l, 2 * n + 2));
        std::int64_t somme = 0;
        for (std::int64_t g = 1; g <= n; ++g) somme += ulbo::LireEntier64(LireChamp(l, 2 * g + 1));
        Verifie(total == somme, "le total est la somme des valeurs", Montre(l));
        Verifie(!precedent || *precedent >= total, "totaux decroissants", Montre(l));
        precedent = total;
    }
}

// The report's variables for every row agree with the row's fields.
void VerifieValeurs(const TableTexte& clubs, std::int64_t n) {
    const std::string date = "07/03/2024";
    for (int e = 0; e < clubs.Nombre(); ++e) {
        const std::string_view l = clubs.Ligne(e);
        const auto valeur = [&](std::string_view nom) {
            return ulbo::ValeurVariable(nom, e, clubs, n, date, ',');
        };
        // Records count from 0 and ranks from 1.
        Verifie(valeur("Clas") == ulbo::ValeurRapport(std::int64_t{e + 1}), "Clas");
        Verifie(valeur("Club") == ulbo::ValeurRapport(LireChamp(l, 1)), "Club", Montre(l));
        Verifie(valeur("DateFichier") == ulbo::ValeurRapport(date), "DateFichier");
        Verifie(
            valeur("Score") == ulbo::ValeurRapport(ulbo::FormatScore(LireChamp(l, 2 * n + 2), ',')),
            "Score", Montre(l));
        std::string noms, res;
        for (std::int64_t g = 1; g <= n; ++g) {
            // The line break goes between entries and not after the last, so that line g of Nom
            // faces line g of Res.
            if (g > 1) {
                noms += '\n';
                res += '\n';
            }
            noms += LireChamp(l, 2 * g);
            res += ulbo::FormatScore(LireChamp(l, 2 * g + 1), ',');
        }
        Verifie(valeur("Nom") == ulbo::ValeurRapport(noms), "Nom", Montre(l));
        Verifie(valeur("Res") == ulbo::ValeurRapport(res), "Res", Montre(l));
        // Variable names are case-sensitive: "club" gets the empty alternative where "Club" gets a
        // value.
        Verifie(std::holds_alternative<std::monostate>(valeur("club")), "nom inconnu sans reponse");
    }
    // The first index past the table must be refused. On an empty ranking this is index 0, so the
    // check has something to test even when no club stays.
    bool indice = false;
    try {
        ulbo::ValeurVariable("Club", clubs.Nombre(), clubs, n, date, ',');
    } catch (const ulbo::ErreurIndice&) {
        indice = true;
    }
    Verifie(indice, "enregistrement hors de la table : ErreurIndice");
}

void Compare(const TableTexte& joueurs, const TableTexte& resultats, const ResultatsAnalyse& a) {
    TableTexte clubs, reference;
    // Both tables start with the same old row, so a ranking that forgot to clear its output would
    // differ from the reference.
    clubs.Ajoute("ancienne rangee;");
    reference.Ajoute("ancienne rangee;");
    const Issue obtenu =
        Execute([&] { ulbo::CalculClassement(joueurs, resultats, a, clubs); }, clubs);
    const Issue attendu =
        Execute([&] { ClassementReference(joueurs, resultats, a, reference); }, reference);
    Verifie(obtenu == attendu, "classement = quatre phases de reference",
            "obtenu : " + Decrit(obtenu) + "\nattendu : " + Decrit(attendu) + "\nColScore " +
                std::to_string(a.ColScore) + " ColMembre " + std::to_string(a.ColMembre) +
                " lignes " + std::to_string(a.LigneDebut) + ".." + std::to_string(a.LigneFin) +
                " N " + std::to_string(a.NbJoueurs));
    // After an error the table holds entry rows of three fields, which do not have the layout
    // these checks expect.
    if (obtenu.erreur.empty()) {
        VerifieRangees(obtenu.lignes, a.NbJoueurs);
        VerifieValeurs(clubs, a.NbJoueurs);
    }
}

// The analysis by its steps.
ulbo::IssueAnalyse AnalyseReference(const TableTexte& t, ulbo::TypeMarque type,
                                    std::string_view spin, std::int32_t minimum,
                                    const ResultatsAnalyse& avant) {
    ulbo::IssueAnalyse issue;
    // Starting from the earlier results matters when the table is incompatible: the line range and
    // NbJoueurs then keep their old values, while the two columns are already overwritten.
    issue.resultats = avant;
    issue.minimumSpin = minimum;
    ResultatsAnalyse& r = issue.resultats;
    const std::string colonne =
        type == ulbo::TypeMarque::IMPs ? "TotalScoreIMP" : "TotalPercentage";
    r.ColScore = r.ColMembre = 0;
    // No break: if a heading appears twice among the first 12 fields, the last one counts.
    // Ligne(0) needs a table with at least one line, which the caller makes sure of.
    for (int i = 1; i <= 12; ++i) {
        if (LireChamp(t.Ligne(0), i) == colonne) r.ColScore = i;
        if (LireChamp(t.Ligne(0), i) == "MemberID1") r.ColMembre = i;
    }
    // The last "Rank" and the last "Board" win here too, and nothing requires Rank to come first.
    std::optional<int> rang, donne;
    for (int i = 0; i < t.Nombre(); ++i) {
        if (LireChamp(t.Ligne(i), 1) == "Rank") rang = i;
        if (LireChamp(t.Ligne(i), 1) == "Board") donne = i;
    }
    // A missing MemberID1 column does not make the table incompatible; ColMembre just stays 0.
    issue.incompatible = r.ColScore == 0 || !rang || !donne;
    if (issue.incompatible) return issue;
    r.LigneDebut = *rang + 1;
    r.LigneFin = *donne - 1;
    const std::int64_t n = std::int64_t{r.LigneFin} - r.LigneDebut + 1;
    const std::int64_t a = n + 10;
    // Integer division rounds toward zero, so negatives need their own formula: a = -41 gives -3,
    // where -41 / 20 would give -2.
    const std::int64_t base = a >= 0 ? a / 20 : -((-a + 19) / 20);  // rounded down
    issue.minimumSpin = static_cast<std::int32_t>(-base);
    // An unreadable spin counts as the minimum, which brings NbJoueurs to 0 and turns the button
    // off. With base 2, a spin of 1 gives 3 players.
    std::int64_t valeurSpin = -base;
    try {
        valeurSpin = ulbo::LireEntier(spin);
    } catch (const ulbo::ErreurConversion&) {
    }
    r.NbJoueurs = base + valeurSpin;
    issue.legendeChangee = true;
    issue.legende = "Edition du classement Club sur " + std::to_string(r.NbJoueurs) + " joueurs";
    issue.boutonActif = r.NbJoueurs > 0;
    return issue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(data), taille);
    // With no line feed, find gives npos and min turns it into the size: the whole input is the
    // header and both tables get no bytes. The same clamping below keeps substr from throwing past
    // the end.
    const std::size_t finEntete = std::min(octets.find('\n'), octets.size());
    const std::string entete(octets.substr(0, finEntete));
    const std::string_view reste = octets.substr(std::min(finEntete + 1, octets.size()));
    const std::size_t saut = std::min(reste.find('\f'), reste.size());

    TableTexte joueurs, resultats;
    joueurs.ChargeOctets(reste.substr(0, saut));
    resultats.ChargeOctets(reste.substr(std::min(saut + 1, reste.size())));

    const ulbo::TypeMarque type = (EntierSouple(LireChamp(entete, 1)) & 1) != 0
                                      ? ulbo::TypeMarque::IMPs
                                      : ulbo::TypeMarque::PM;
    const std::string spin = LireChamp(entete, 2);
    // The cast keeps the low 32 bits, so 4294967297 becomes 1; NbJoueurs alone keeps its 64 bits.
    const auto minimum = static_cast<std::int32_t>(EntierSouple(LireChamp(entete, 3)));
    ResultatsAnalyse donnees;
    donnees.ColScore = static_cast<std::int32_t>(EntierSouple(LireChamp(entete, 4)));
    donnees.ColMembre = static_cast<std::int32_t>(EntierSouple(LireChamp(entete, 5)));
    donnees.LigneDebut = static_cast<std::int32_t>(EntierSouple(LireChamp(entete, 6)));
    donnees.LigneFin = static_cast<std::int32_t>(EntierSouple(LireChamp(entete, 7)));
    donnees.NbJoueurs = EntierSouple(LireChamp(entete, 8));

    Compare(joueurs, resultats, donnees);

    if (resultats.Nombre() == 0) {
        bool indice = false;
        try {
            ulbo::AnalyseResultat(resultats, type, spin, minimum, donnees);
        } catch (const ulbo::ErreurIndice&) {
            indice = true;
        }
        Verifie(indice, "analyse d'une table vide : ErreurIndice");
        return 0;
    }
    const ulbo::IssueAnalyse analyse =
        ulbo::AnalyseResultat(resultats, type, spin, minimum, donnees);
    const ulbo::IssueAnalyse attendue = AnalyseReference(resultats, type, spin, minimum, donnees);
    // The caption and button state are compared only when the analysis says it changed them.
    Verifie(
        analyse.incompatible == attendue.incompatible && analyse.resultats == attendue.resultats &&
            analyse.minimumSpin == attendue.minimumSpin &&
            analyse.legendeChangee == attendue.legendeChangee &&
            (!analyse.legendeChangee ||
             (analyse.legende == attendue.legende && analyse.boutonActif == attendue.boutonActif)),
        "analyse = etapes de reference",
        Montre(analyse.legende) + " / " + Montre(attendue.legende));
    // An incompatible table gives no fresh line range to rank, so the second ranking is left out.
    if (!analyse.incompatible) Compare(joueurs, resultats, analyse.resultats);
    return 0;
}
