// The club ranking: the worked example, the edge cases, what a failed run
// leaves behind, the mended scores and totals, and a randomized comparison
// with a literal four-phase ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "logique.h"

namespace {

using ulbo::ResultatsAnalyse;
using ulbo::TableTexte;
using Lignes = std::vector<std::string>;

// Lines go in one by one through Ajoute, in list order, so an index in the list is the same index
// in the table; no line-break rules are involved.
TableTexte Table(const Lignes& lignes) {
    TableTexte t;
    for (const auto& l : lignes) t.Ajoute(l);
    return t;
}

// What one run leaves behind. Both fields are filled whether or not the run threw, so a test can
// check the error and the rows kept beside it.
struct Issue {
    Lignes rangs;
    std::string erreur;  // empty when the run succeeded
};

// Runs either ranking under the same conditions. The output table starts with a leftover line, so
// a ranking that did not clear it first would show it in the result. Only ErreurPlateforme is
// caught; another kind of exception escapes and fails the test.
template <class Calcul>
Issue Lance(Calcul calcul, const TableTexte& joueurs, const TableTexte& resultats,
            const ResultatsAnalyse& a) {
    // Declared outside the try block so that its rows can still be read after a throw.
    TableTexte clubs;
    clubs.Ajoute("reste d'avant");
    Issue issue;
    try {
        calcul(joueurs, resultats, a, clubs);
    } catch (const ulbo::ErreurPlateforme& e) {
        issue.erreur = e.what();
    }
    // Read after success and failure alike: on failure these are the rows added before the throw.
    issue.rangs = clubs.Lignes();
    return issue;
}

Issue Classe(const Lignes& joueurs, const Lignes& resultats, const ResultatsAnalyse& a) {
    return Lance(ulbo::CalculClassement, Table(joueurs), Table(resultats), a);
}

// The four phases exactly as written, quadratic: the reference the
// optimized ranking must match byte for byte.
void ClassementLitteral(const TableTexte& joueurs, const TableTexte& resultats,
                        const ResultatsAnalyse& a, TableTexte& clubs) {
    using ulbo::LireChamp;
    // Cleared before any line is read, so an empty range or a failure on the first line leaves no
    // row from an earlier run.
    clubs.Vide();
    if (a.LigneFin >= a.LigneDebut) {
        // Both bounds are included. l is also the index in the results table, and it is subtracted
        // from the score below, so it must not be renumbered from LigneDebut.
        for (std::int64_t l = a.LigneDebut; l <= a.LigneFin; ++l) {
            // Fresh for each line. A player who is not found keeps an empty club, exactly like a
            // player without one, and neither case adds a row.
            std::string nom[2], valeur[2], club[2];
            for (int p = 0; p < 2; ++p) {
                // Only the number from the results is normalised; the register field is compared
                // as it stands. A line index past the table throws here, before this line has
                // added anything.
                const std::string cle = ulbo::NormaliseMembre(
                    LireChamp(resultats.Ligne(l), std::int64_t{a.ColMembre} + p));
                // Scans in register order and stops at the first match, so of two register lines
                // with the same number the earlier one counts.
                for (int i = 0; i < joueurs.Nombre(); ++i) {
                    if (LireChamp(joueurs.Ligne(i), 1) != cle) continue;
                    const std::string_view j = joueurs.Ligne(i);
                    nom[p] = LireChamp(j, 2) + " " + LireChamp(j, 3) + " " + LireChamp(j, 4);
                    // Read only once a player has matched, so a bad score on a line with two
                    // unknown players raises no error. A conversion error quotes this normalised
                    // text.
                    const std::string score =
                        ulbo::NormaliseScore(LireChamp(resultats.Ligne(l), a.ColScore));
                    valeur[p] = ulbo::TexteEntier(std::int64_t{ulbo::LireEntier(score)} - l);
                    club[p] = LireChamp(j, 6);
                    break;
                }
            }
            // Two empty clubs also compare equal, hence the inner test. For a shared club
            // valeur[0] is enough, as both values come from the same score and line. Rows are
            // added only after both players have been read, so a failing line adds none.
            if (club[0] == club[1]) {
                if (!club[0].empty())
                    clubs.Ajoute(club[0] + ";" + nom[0] + " ou " + nom[1] + ";" + valeur[0] + ";");
            } else {
                // The player of the first column goes first; this order later settles ties between
                // clubs.
                if (!club[0].empty()) clubs.Ajoute(club[0] + ";" + nom[0] + ";" + valeur[0] + ";");
                if (!club[1].empty()) clubs.Ajoute(club[1] + ";" + nom[1] + ";" + valeur[1] + ";");
            }
        }
    }
    const std::int64_t n = a.NbJoueurs;
    // The count stays valid through the merge because absorbed rows are blanked, not removed.
    const int c = clubs.Nombre();
    for (int i = 0; i < c; ++i) {
        const std::string club = LireChamp(clubs.Ligne(i), 1);
        // A blank row has already been absorbed by an earlier row of its club.
        if (club.empty()) continue;
        std::int64_t k = 0;
        for (int j = i + 1; j < c; ++j) {
            if (LireChamp(clubs.Ligne(j), 1) != club) continue;
            // Row i already holds the first entry, so k counts the further ones and they are
            // appended while k < n. With n = 2 the second entry (k = 1) is appended and the third
            // (k = 2) is not.
            ++k;
            if (k < n)
                clubs.Remplace(i, std::string(clubs.Ligne(i)) + LireChamp(clubs.Ligne(j), 2) + ";" +
                                      LireChamp(clubs.Ligne(j), 3) + ";");
            // Blanked even when its entry was not appended; otherwise the surplus rows would start
            // a second group for the same club.
            clubs.Remplace(j, "");
        }
    }
    // Goes from the end so that a removal does not shift the rows still to be visited.
    for (int i = clubs.Nombre() - 1; i >= 0; --i) {
        // Field 2n is the name of the nth entry, so an empty one means the club has too few
        // entries. A real name is never empty, since it holds at least its two joining spaces.
        // This test also removes the rows when n is zero, negative or huge, before the loop over n
        // below.
        if (clubs.Ligne(i).empty() || LireChamp(clubs.Ligne(i), 2 * n).empty()) {
            clubs.Supprime(i);
            continue;
        }
        std::int64_t total = 0;
        // The values stand in fields 3, 5, up to 2n + 1; for n = 2 these are fields 3 and 5. The
        // sum is kept in 64 bits because two entries can already exceed 32.
        for (std::int64_t f = 3; f <= 2 * n + 1; f += 2)
            total += ulbo::LireEntier64(ulbo::Normalise(LireChamp(clubs.Ligne(i), f)));
        // The row ends with a separator, so the total becomes field 2n + 2, the one the sort
        // reads.
        clubs.Remplace(i, std::string(clubs.Ligne(i)) + ulbo::TexteEntier(total) + ";");
    }
    Lignes rangs = clubs.Lignes();
    // Stable, with a strict comparison: clubs with equal totals keep the order of their first
    // entries.
    std::stable_sort(rangs.begin(), rangs.end(), [n](const std::string& x, const std::string& y) {
        return ulbo::LireEntier64(LireChamp(x, 2 * n + 2)) >
               ulbo::LireEntier64(LireChamp(y, 2 * n + 2));
    });
    clubs = Table(rangs);
}

// Field 1 is the member number, fields 2 to 4 the name and field 6 the club. EMILE and LOUIS have
// no club, and 1011 is left out.
const Lignes RegistreExemple = {
    "1001;ALDO;Jean;A;S;Nord",   "1002;BRUNO;Paul;B;S;Nord", "1003;CESAR;Anne;C;S;Sud",
    "1004;DORA;Marie;D;S;Est",   "1005;EMILE;Luc;E;S;",      "1006;FANNY;Rose;F;S;Sud",
    "1007;GASTON;Noel;G;S;Nord", "1008;HUGO;Marc;H;S;Ouest", "1009;IRIS;Lea;I;S;Est",
    "1010;JULES;Rene;J;S;Nord",  "1012;LOUIS;Yves;L;S;",
};

const Lignes ResultatsExemple = {
    "Rank;Pair;MemberID1;MemberID2;TotalPercentage",
    "1;5;1001;1002;61,25",
    "2;3;1003;1004;58,5",
    "3;7;1005;1006;58,5",
    "4;1;1007;2001;52,75",
    "5;2;2002;1012;50,1",
    "6;4;1008;1009;47,8",
    "7;6;1010;2003;40,25",
    "Board;1",
};

// ColMembre is the first of two adjacent columns, here 3 and 4. LigneFin stops at 7, just before
// the closing Board line.
const ResultatsAnalyse AnalyseExemple{
    .ColScore = 5, .ColMembre = 3, .LigneDebut = 1, .LigneFin = 7, .NbJoueurs = 2};

const Lignes EntreesExemple = {
    "Nord;ALDO Jean A ou BRUNO Paul B;61249999;",
    "Sud;CESAR Anne C;58499998;",
    "Est;DORA Marie D;58499998;",
    "Sud;FANNY Rose F;58499997;",
    "Nord;GASTON Noel G;52749996;",
    "Ouest;HUGO Marc H;47799994;",
    "Est;IRIS Lea I;47799994;",
    "Nord;JULES Rene J;40249993;",
};

// Nord has three entries but N is 2, so JULES is left out: 61249999 + 52749996 = 113999995. Ouest
// has one entry and is not ranked. Sud comes first with 58499998 + 58499997 = 116999995.
TEST(CalculClassement, ExempleTravaille) {
    const Issue r = Classe(RegistreExemple, ResultatsExemple, AnalyseExemple);
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.rangs,
              (Lignes{
                  "Sud;CESAR Anne C;58499998;FANNY Rose F;58499997;116999995;",
                  "Nord;ALDO Jean A ou BRUNO Paul B;61249999;GASTON Noel G;52749996;113999995;",
                  "Est;DORA Marie D;58499998;IRIS Lea I;47799994;106299992;",
              }));
}

// A failed run leaves the entry rows of the lines before the failing one.
TEST(CalculClassement, EchecGardeLesEntreesDesLignesPrecedentes) {
    // A bound past the table, as left from a longer file: every entry row
    // stays, and the error names the first missing line.
    ResultatsAnalyse perime = AnalyseExemple;
    // The table ends at index 8. That Board line has no member fields and matches nobody in this
    // register, so it adds no row, and reading index 9 is what fails.
    perime.LigneFin = 12;
    Issue r = Classe(RegistreExemple, ResultatsExemple, perime);
    EXPECT_EQ(r.erreur, "Indice de liste hors limites (9)");
    EXPECT_EQ(r.rangs, EntreesExemple);

    // A bad score on the last ranked line: the rows of lines 1 to 6 stay.
    Lignes resultats = ResultatsExemple;
    // JULES is found on this line, so its score is read and fails. The expected rows are therefore
    // all the entries but the last one, his own.
    resultats[7] = "7;6;1010;2003;40,25x";
    r = Classe(RegistreExemple, resultats, AnalyseExemple);
    EXPECT_EQ(r.erreur, "'40,25x' n'est pas une valeur enti\xE8re correcte");
    EXPECT_EQ(r.rangs, Lignes(EntreesExemple.begin(), EntreesExemple.end() - 1));

    // The score is read once a player is found, with or without a club;
    // the error names the normalised text.
    struct Cas {
        std::string ligne;
        std::string erreur;
    };
    // 2147,483648 becomes one more than the largest 32-bit integer, and 2148 is taken as whole
    // points, hence 2148000000 in its message. A quoted empty score fails, whereas a plain empty
    // one counts as 0 in CasLimites.
    const std::vector<Cas> cas = {
        {"5;2;2002;1012;12.5", "'12.5' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;1005;2002;\"1,2,3\"", "'1,2,3' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;2002;1010;52,34 ", "'52,34 ' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;1010;2002;2147,483648", "'2147483648' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;1010;2002;2148", "'2148000000' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;1010;2002;\"\"", "'' n'est pas une valeur enti\xE8re correcte"},
        {"5;2;1010;2002;abc", "'abc' n'est pas une valeur enti\xE8re correcte"},
        // Neither player in the register: the score is never read.
        {"5;2;2002;2003;abc", ""},
        {"5;2;2002;2003;1,2,3", ""},
    };
    for (const auto& c : cas) {
        resultats = ResultatsExemple;
        resultats[5] = c.ligne;
        r = Classe(RegistreExemple, resultats, AnalyseExemple);
        EXPECT_EQ(r.erreur, c.erreur) << c.ligne;
        if (!c.erreur.empty())
            EXPECT_EQ(r.rangs, Lignes(EntreesExemple.begin(), EntreesExemple.begin() + 5))
                << c.ligne;
        else
            EXPECT_EQ(r.rangs.size(), 3u) << c.ligne;
    }
}

// Small cases on a register of members 1 to 9: results lines carry the two
// member numbers in fields 1 and 2 and the score in field 3.
TEST(CalculClassement, CasLimites) {
    // Holds the awkward entries: 5 appears twice, 4 has no club, 6 is stored with its quotes, 7
    // has blanks around it, 8 lacks a name part, and 00000000 is what an empty number is looked up
    // as.
    const Lignes registre = {
        "1;UN;a;x;S;C1",     "2;DEUX;b;y;S;C1",        "3;TROIS;c;z;S;C2",    "4;QUATRE;d;w;S;",
        "5;CINQ;e;v;S;C3",   "5;DOUBLE;f;u;S;C9",      "\"6\";GUIL;g;t;S;C1", " 7 ;BLANC;h;s;S;C2",
        "8;ALDO;Jean;;S;C3", "00000000;VIDE;i;r;S;C4", "9;NEUF;j;q;S;C2",
    };
    const auto a = [](std::int32_t fin, std::int64_t n, std::int32_t colMembre = 1,
                      std::int32_t colScore = 3) {
        return ResultatsAnalyse{.ColScore = colScore,
                                .ColMembre = colMembre,
                                .LigneDebut = 1,
                                .LigneFin = fin,
                                .NbJoueurs = n};
    };
    struct Cas {
        const char* quoi;
        Lignes resultats;
        ResultatsAnalyse analyse;
        Lignes attendu;
    };
    const std::vector<Cas> cas = {
        {"deux joueurs du meme club: une entree",
         {"h", "1;2;50,0"},
         a(1, 1),
         {"C1;UN a x ou DEUX b y;49999999;49999999;"}},
        {"dans l'ordre des colonnes",
         {"h", "2;1;50,0"},
         a(1, 1),
         {"C1;DEUX b y ou UN a x;49999999;49999999;"}},
        {"deux clubs: une entree chacun, le premier joueur d'abord",
         {"h", "3;1;50,0"},
         a(1, 1),
         {"C2;TROIS c z;49999999;49999999;", "C1;UN a x;49999999;49999999;"}},
        {"sans club ou absent: le partenaire seul; ni l'un ni l'autre: rien",
         {"h", "4;1;50,0", "1;77;40,0", "4;77;90,0"},
         a(3, 2),
         {"C1;UN a x;49999999;UN a x;39999998;89999997;"}},
        {"numero en double: la premiere ligne",
         {"h", "5;77;50,0"},
         a(1, 1),
         {"C3;CINQ e v;49999999;49999999;"}},
        {"numero entre guillemets au registre: jamais trouve", {"h", "6;\"6\";50,0"}, a(1, 1), {}},
        {"guillemets dans les resultats: retires",
         {"h", "\"3\";77;50,0"},
         a(1, 1),
         {"C2;TROIS c z;49999999;49999999;"}},
        {"les blancs comptent des deux cotes",
         {"h", " 7 ;7;50,0", "7; 7 ;40,0"},
         a(2, 1),
         {"C2;BLANC h s;49999999;49999999;"}},
        {"numero vide ou absent: cherche comme 00000000",
         {"h", ";77;50,0", "77"},
         a(2, 2),
         {"C4;VIDE i r;49999999;VIDE i r;-2;49999997;"}},
        {"une partie de nom vide garde son blanc",
         {"h", "8;77;50,0"},
         a(1, 1),
         {"C3;ALDO Jean ;49999999;49999999;"}},
        {"memes scores: la ligne d'avant vaut plus",
         {"h", "3;77;50,0", "77;77", "77;77", "9;77;50,0"},
         a(4, 2),
         {"C2;TROIS c z;49999999;NEUF j q;49999996;99999995;"}},
        {"plus de N entrees: les N premieres",
         {"h", "1;77;10,0", "2;77;20,0", "1;77;90,0", "3;77;5,0"},
         a(4, 2),
         {"C1;UN a x;9999999;DEUX b y;19999998;29999997;"}},
        {"exactement N classe, N - 1 non",
         {"h", "1;3;10,0", "2;77;20,0"},
         a(2, 2),
         {"C1;UN a x;9999999;DEUX b y;19999998;29999997;"}},
        {"N = 1: chaque club avec une entree",
         {"h", "1;3;10,0", "5;77;20,0"},
         a(2, 1),
         {"C3;CINQ e v;19999998;19999998;", "C1;UN a x;9999999;9999999;",
          "C2;TROIS c z;9999999;9999999;"}},
        {"LigneFin avant LigneDebut: rien, aucune ligne lue",
         {"h"},
         {.ColScore = 3, .ColMembre = 1, .LigneDebut = 50, .LigneFin = 49, .NbJoueurs = 1},
         {}},
        {"N nul", {"h", "1;2;50,0"}, a(1, 0), {}},
        {"N negatif", {"h", "1;2;50,0"}, a(1, -3), {}},
        {"N enorme: rien, sans attendre", {"h", "1;2;50,0"}, a(1, std::int64_t{1} << 40), {}},
        {"ColMembre 0: 00000000 puis le champ 1",
         {"h", "3;1;50,0"},
         a(1, 1, 0),
         {"C4;VIDE i r;49999999;49999999;", "C2;TROIS c z;49999999;49999999;"}},
        {"ColScore 0: chaque valeur est -L",
         {"h", "1;77;50,0", "3;77;60,0"},
         a(2, 1, 1, 0),
         {"C1;UN a x;-1;-1;", "C2;TROIS c z;-2;-2;"}},
        {"totaux dans le desordre: decroissants",
         {"h", "1;77;10,0", "3;77;30,0", "5;77;20,0", "4;2;40,0"},
         a(4, 1),
         {"C2;TROIS c z;29999998;29999998;", "C3;CINQ e v;19999997;19999997;",
          "C1;UN a x;9999999;9999999;"}},
        {"totaux egaux: l'ordre de la premiere entree",
         {"h", "3;77;10,0", "1;77;10,0", "9;77;12,0", "2;77;12,000002", "5;8;90,0", "8;77;90,0"},
         a(6, 2),
         {"C3;CINQ e v ou ALDO Jean ;89999995;ALDO Jean ;89999994;179999989;",
          "C2;TROIS c z;9999999;NEUF j q;11999997;21999996;",
          "C1;UN a x;9999998;DEUX b y;11999998;21999996;"}},
        {"score vide: 0", {"h", "1;77;"}, a(1, 1), {"C1;UN a x;-1;-1;"}},
    };
    for (const auto& c : cas) {
        const Issue r = Classe(registre, c.resultats, c.analyse);
        EXPECT_EQ(r.erreur, "") << c.quoi;
        EXPECT_EQ(r.rangs, c.attendu) << c.quoi;
        for (const auto& rang : r.rangs) EXPECT_TRUE(rang.ends_with(';')) << c.quoi;
    }
}

// Quoted scores, scores in whole points, and values past 32 bits.
TEST(CalculClassement, ScoresEtTotauxRepares) {
    // One club per member, and 9 is unknown, so a line "1;9;..." gives exactly one row.
    const Lignes registre = {"1;UN;a;x;S;C1", "2;DEUX;b;y;S;C2", "3;TROIS;c;z;S;C3"};
    const auto a = [](std::int32_t fin, std::int64_t n) {
        return ResultatsAnalyse{
            .ColScore = 3, .ColMembre = 1, .LigneDebut = 1, .LigneFin = fin, .NbJoueurs = n};
    };
    struct Cas {
        const char* quoi;
        Lignes resultats;
        ResultatsAnalyse analyse;
        Lignes attendu;
    };
    const std::vector<Cas> cas = {
        {"score entre guillemets",
         {"h", "1;9;\"52,34\""},
         a(1, 1),
         {"C1;UN a x;52339999;52339999;"}},
        {"score en points entiers",
         {"h", "1;9;12", "2;9;-3", "3;9;\"7\""},
         a(3, 1),
         {"C1;UN a x;11999999;11999999;", "C3;TROIS c z;6999997;6999997;",
          "C2;DEUX b y;-3000002;-3000002;"}},
        {"plus de six decimales arrondies",
         {"h", "1;9;52,1234565"},
         a(1, 1),
         {"C1;UN a x;52123456;52123456;"}},
        {"totaux au-dela de 32 bits, classes dans l'ordre",
         {"h", "2;9;10,0", "1;9;2147,483647", "2;9;10,0", "1;9;2147,483647"},
         a(4, 2),
         {"C1;UN a x;2147483645;UN a x;2147483643;4294967288;",
          "C2;DEUX b y;9999999;DEUX b y;9999997;19999996;"}},
        {"trois entrees au-dela de 32 bits",
         {"h", "1;9;2147,483647", "1;9;2147,483647", "1;9;2147"},
         a(3, 3),
         {"C1;UN a x;2147483646;UN a x;2147483645;UN a x;2146999997;6441967288;"}},
        {"valeur d'entree sous -2^31",
         {"h", "x", "1;9;-2147,483648", "2;9;-2147,483648"},
         a(3, 1),
         {"C1;UN a x;-2147483650;-2147483650;", "C2;DEUX b y;-2147483651;-2147483651;"}},
    };
    for (const auto& c : cas) {
        const Issue r = Classe(registre, c.resultats, c.analyse);
        EXPECT_EQ(r.erreur, "") << c.quoi;
        EXPECT_EQ(r.rangs, c.attendu) << c.quoi;
    }
}

// Random registers and results against the literal four phases, errors
// and the rows a failure leaves included: many small cases, and a few with
// thousands of register lines and many repeated member numbers.
struct Tirage {
    int essais;
    int joueursMax;  // register lines
    int lignesMax;   // results lines
    int numeros;     // distinct member numbers drawn from
};

// Draws are repeatable for a given seed. The two counters are only incremented here, so the caller
// resets them between runs. An ASSERT that fails leaves this function but not the calling test.
void CompareAuLitteral(const Tirage& t, std::uint32_t graine, int& echecs, int& nonVides) {
    std::mt19937 alea(graine);
    const auto choix = [&](const std::vector<std::string>& v) { return v[alea() % v.size()]; };
    // The first four are special forms: the number used for an empty field, numbers with a blank,
    // and a quoted one. Register and results both draw from this list.
    std::vector<std::string> membres = {"00000000", " 3", "9 ", "\"4\""};
    for (int i = 1; i <= t.numeros; ++i) membres.push_back(std::to_string(i));
    // Clubs are matched by plain string equality, so the list holds near twins of Nord, an empty
    // club and a name with a high byte.
    const std::vector<std::string> clubsPossibles = {"Nord", "Sud",   "Est",      "",
                                                     "nord", "Nord ", "\xC9toile"};
    const std::vector<std::string> parties = {"A", "B", "", "Jos\xE9", "x y"};
    // All of these convert; the repeated 50,0 makes equal scores more frequent.
    const std::vector<std::string> scores = {
        "50,0", "50,0",  "61,25", "\"58,5\"",   "12",          "-3",
        "",     "40,25", "0,5",   "52,1234565", "2147,483647", "-2147,48"};
    // Each of these raises a conversion error once a player on its line is found; 9999 does so
    // because it exceeds 32 bits when scaled to millionths.
    const std::vector<std::string> mauvais = {"abc", "1,2,3", "12 ", "9999", "\"\""};

    for (int essai = 0; essai < t.essais; ++essai) {
        Lignes registre;
        const int nbJoueurs = static_cast<int>(alea() % (t.joueursMax + 1));
        for (int i = 0; i < nbJoueurs; ++i) {
            std::string cle = choix(membres);
            if (alea() % 10 == 0) cle = "\"" + cle + "\"";
            registre.push_back(cle + ";" + choix(parties) + ";" + choix(parties) + ";" +
                               choix(parties) + ";S;" + choix(clubsPossibles));
        }
        // This line stops at field 3, so the player has no club. Being last, it counts only if no
        // earlier line matches the number 6.
        if (alea() % 8 == 0) registre.push_back("6;SANS;CLUB");
        Lignes resultats = {"h;MemberID1;x;TotalPercentage"};
        const int nbLignes = static_cast<int>(alea() % (t.lignesMax + 1));
        for (int i = 0; i < nbLignes; ++i) {
            const auto membre = [&] {
                // 99999 is above every number drawn for the register, so it stands for an unknown
                // player.
                std::string m = alea() % 6 == 0 ? "99999" : choix(membres);
                if (alea() % 6 == 0) m = "\"" + m + "\"";
                return m;
            };
            // Bad scores get rarer as files get longer: 1 in 40 for lignesMax 15, but 1 in 40 * (1
            // + 18) = 760 for 300. At 1 in 40, few long files would get through to a ranking.
            std::string score =
                alea() % (40 * (1 + t.lignesMax / 16)) == 0 ? choix(mauvais) : choix(scores);
            std::string ligne = std::to_string(i) + ";" + membre() + ";" + membre() + ";" + score;
            // A truncated line: the second member number and the score are both absent.
            if (alea() % 12 == 0) ligne = std::to_string(i) + ";" + membre();
            resultats.push_back(ligne);
        }
        ResultatsAnalyse a;
        // The member numbers are in fields 2 and 3, so only the value 2 fits the layout; 0, 1 and
        // 3 make the ranking read absent fields, the line counter or the score as member numbers.
        a.ColMembre = static_cast<std::int32_t>(alea() % 4);
        a.ColScore = alea() % 10 == 0 ? 0 : 4;
        // 0 brings the header line into the ranked range.
        a.LigneDebut = static_cast<std::int32_t>(alea() % 3);
        const auto taille = static_cast<std::int32_t>(resultats.size());
        // Gives -1 up to size + 1, so the range can be empty or run two lines past the table.
        a.LigneFin = static_cast<std::int32_t>(alea() % (resultats.size() + 3)) - 1;
        // Brings the bound back to the last line three times in four for small files and every
        // time for long ones, which would otherwise end in an index error more often.
        if (alea() % 4 != 0 || t.lignesMax > 16) a.LigneFin = std::min(a.LigneFin, taille - 1);
        if (t.lignesMax > 16 && alea() % 2 == 0) a.LigneFin = taille - 1;
        // From -1 to 4, so the counts that rank nobody are drawn too.
        a.NbJoueurs = static_cast<std::int64_t>(alea() % 6) - 1;

        const TableTexte j = Table(registre), r = Table(resultats);
        const Issue attendu = Lance(ClassementLitteral, j, r, a);
        const Issue obtenu = Lance(ulbo::CalculClassement, j, r, a);
        if (!attendu.erreur.empty()) ++echecs;
        if (attendu.erreur.empty() && !attendu.rangs.empty()) ++nonVides;
        // Error and rows are compared even when both runs fail, since the rows left behind are
        // part of the result. The trial number and the seed together identify the case.
        ASSERT_EQ(obtenu.erreur, attendu.erreur) << "essai " << essai;
        ASSERT_EQ(obtenu.rangs, attendu.rangs) << "essai " << essai;
    }
}

TEST(CalculClassement, CommeLesQuatrePhasesLitterales) {
    int echecs = 0, nonVides = 0;
    CompareAuLitteral({.essais = 20000, .joueursMax = 13, .lignesMax = 15, .numeros = 8}, 424242,
                      echecs, nonVides);
    // The cases drawn must reach both failures and real rankings.
    EXPECT_GT(echecs, 500);
    EXPECT_GT(nonVides, 2000);

    // Reset because the comparison adds to the counters it is given.
    echecs = nonVides = 0;
    CompareAuLitteral({.essais = 12, .joueursMax = 3000, .lignesMax = 300, .numeros = 1500}, 777,
                      echecs, nonVides);
    // Only rankings are required here: with twelve trials and rare bad scores, a failure is not
    // certain to be drawn.
    EXPECT_GT(nonVides, 3);
}

}  // namespace
