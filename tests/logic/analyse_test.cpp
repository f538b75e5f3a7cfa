// The results analysis: columns of the header, the ranked block, the base
// count, N with the spin text, the caption and the button, and the
// "Fichier incompatible" outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logique.h"

namespace {

using ulbo::AnalyseResultat;
using ulbo::IssueAnalyse;
using ulbo::ResultatsAnalyse;
using ulbo::TableTexte;
using ulbo::TypeMarque;

const std::string EnteteType = "Rank;Pair;MemberID1;MemberID2;TotalPercentage";

// Lines keep their order, so an entry's index in `lignes` is the line number that LigneDebut and
// LigneFin refer to; index 0 is the header.
TableTexte Table(const std::vector<std::string>& lignes) {
    TableTexte t;
    for (const auto& l : lignes) t.Ajoute(l);
    return t;
}

// A header line, a "Rank" line, `classees` ranked lines and a "Board" line.
TableTexte Resultats(int classees, const std::string& entete = EnteteType) {
    std::vector<std::string> lignes = {entete, "Rank;Pair"};
    for (int i = 0; i < classees; ++i)
        lignes.push_back(std::to_string(i + 1) + ";1;1001;1002;50,0");
    lignes.push_back("Board;1");
    return Table(lignes);
}

// Stands for the results kept from an earlier analysis. Its bounds and player count differ from
// what Resultats(40) yields (2, 41 and 2), so a refused table that overwrote them would show.
const ResultatsAnalyse Anciens{
    .ColScore = 7, .ColMembre = 8, .LigneDebut = 5, .LigneFin = 104, .NbJoueurs = 9};

// The noun stays plural for every count, 1 included.
std::string Legende(const std::string& n) {
    return "Edition du classement Club sur " + n + " joueurs";
}

// The expected values follow (n + 10) / 20 rounded towards minus infinity, so a half goes up even
// below zero: -30 is -1.5 and gives -1, while -31 gives -2. A division that truncates towards zero
// would turn -11 into 0 instead of -1. The last two rows lie outside the signed 32-bit range.
TEST(NombreDeBase, ArrondiDesDemisVersLeHaut) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> cas = {
        {0, 0},
        {9, 0},
        {10, 1},
        {29, 1},
        {30, 2},
        {49, 2},
        {50, 3},
        {69, 3},
        {70, 4},
        {89, 4},
        {90, 5},
        {109, 5},
        {110, 6},
        {129, 6},
        {-1, 0},
        {-9, 0},
        {-10, 0},
        {-11, -1},
        {-29, -1},
        {-30, -1},
        {-31, -2},
        {-50, -2},
        {-51, -3},
        {4294967295LL, 214748365},
        {-4294967296LL, -214748365},
    };
    for (const auto& [n, b] : cas) EXPECT_EQ(ulbo::NombreDeBase(n), b) << n;
}

TEST(AnalyseResultat, ExempleTravailleEtEnteteDuTableau) {
    const TableTexte t = Table({EnteteType, "1;5;1001;1002;61,25", "2;3;1003;1004;58,5",
                                "3;7;1005;1006;58,5", "4;1;1007;2001;52,75", "5;2;2002;1012;50,1",
                                "6;4;1008;1009;47,8", "7;6;1010;2003;40,25", "Board;1"});
    const IssueAnalyse r = AnalyseResultat(t, TypeMarque::PM, "2", -4, {});
    EXPECT_FALSE(r.incompatible);
    EXPECT_EQ(r.resultats,
              (ResultatsAnalyse{
                  .ColScore = 5, .ColMembre = 3, .LigneDebut = 1, .LigneFin = 7, .NbJoueurs = 2}));
    // The new minimum is minus the base, here 0, and replaces the -4 passed in. With that floor,
    // base plus spin cannot fall below zero.
    EXPECT_EQ(r.minimumSpin, 0);
    EXPECT_TRUE(r.legendeChangee);
    EXPECT_EQ(r.legende, Legende("2"));
    EXPECT_TRUE(r.boutonActif);
}

// The mark type picks the score column: TotalPercentage for PM, TotalScoreIMP for IMPs. A missing
// score column makes the table incompatible; a missing MemberID1 does not, and leaves ColMembre at
// 0.
TEST(AnalyseResultat, ColonnesDeLEntete) {
    struct Cas {
        std::string entete;
        TypeMarque type;
        bool incompatible;
        std::int32_t colScore;
        std::int32_t colMembre;
    };
    // When a name occurs twice the later field wins, as in the row giving 9 and 6. Fields past the
    // twelfth are not looked at: TotalPercentage in field 13 is not found, in field 12 it is.
    // Names must match exactly, so quotes, a space on either side or another letter case all hide
    // a column.
    const std::vector<Cas> cas = {
        {EnteteType, TypeMarque::PM, false, 5, 3},
        {EnteteType, TypeMarque::IMPs, true, 0, 3},
        {"Rank;MemberID1;x;TotalScoreIMP;TotalPercentage", TypeMarque::PM, false, 5, 2},
        {"Rank;MemberID1;x;TotalScoreIMP;TotalPercentage", TypeMarque::IMPs, false, 4, 2},
        {"a;b;c;TotalPercentage;e;MemberID1;g;h;TotalPercentage", TypeMarque::PM, false, 9, 6},
        {"MemberID1;b;MemberID1;TotalPercentage", TypeMarque::PM, false, 4, 3},
        {"1;2;3;4;5;6;7;8;9;10;11;12;TotalPercentage;MemberID1", TypeMarque::PM, true, 0, 0},
        {"1;2;3;4;5;6;7;8;9;10;11;TotalPercentage;MemberID1", TypeMarque::PM, false, 12, 0},
        {"MemberID1;2;3;4;5;6;7;8;9;10;11;TotalPercentage", TypeMarque::PM, false, 12, 1},
        {"TotalPercentage", TypeMarque::PM, false, 1, 0},
        {"\"TotalPercentage\";MemberID1", TypeMarque::PM, true, 0, 2},
        {" TotalPercentage;MemberID1", TypeMarque::PM, true, 0, 2},
        {"TotalPercentage ;MemberID1", TypeMarque::PM, true, 0, 2},
        {"totalpercentage;MemberID1", TypeMarque::PM, true, 0, 2},
        {"TotalPercentage;memberid1;\"MemberID1\"; MemberID1", TypeMarque::PM, false, 1, 0},
        {"TotalScoreIMP;MemberID1", TypeMarque::PM, true, 0, 2},
        {"", TypeMarque::PM, true, 0, 0},
    };
    for (const auto& c : cas) {
        // Forty ranked lines give a base of (40 + 10) / 20 = 2, and the spin "0" leaves the count
        // at 2, enough to enable the button on the compatible rows.
        const IssueAnalyse r = AnalyseResultat(Resultats(40, c.entete), c.type, "0", -4, Anciens);
        SCOPED_TRACE(c.entete + (c.type == TypeMarque::IMPs ? " IMPs" : " PM"));
        EXPECT_EQ(r.incompatible, c.incompatible);
        // Both columns are checked before the branch because they are written even for a refused
        // table: a column not found becomes 0, not the 7 or 8 held in Anciens.
        EXPECT_EQ(r.resultats.ColScore, c.colScore);
        EXPECT_EQ(r.resultats.ColMembre, c.colMembre);
        if (c.incompatible) {
            // Nothing else changes, and the button ends disabled.
            EXPECT_EQ(r.resultats.LigneDebut, Anciens.LigneDebut);
            EXPECT_EQ(r.resultats.LigneFin, Anciens.LigneFin);
            EXPECT_EQ(r.resultats.NbJoueurs, Anciens.NbJoueurs);
            // A refusal hands back the minimum given as argument, here -4.
            EXPECT_EQ(r.minimumSpin, -4);
            EXPECT_FALSE(r.legendeChangee);
            EXPECT_FALSE(r.boutonActif);
        } else {
            EXPECT_EQ(r.resultats.LigneDebut, 2);
            EXPECT_EQ(r.resultats.LigneFin, 41);
            EXPECT_EQ(r.resultats.NbJoueurs, 2);
            EXPECT_TRUE(r.boutonActif);
        }
    }
}

// The block runs from the line after the last "Rank" to the line before the last "Board". In the
// second row the last markers are at 3 and 8, hence 4 to 7; the earlier "Board" at 6 then sits
// inside the block.
TEST(AnalyseResultat, BlocClasseEntreLesDerniersMarqueurs) {
    struct Cas {
        std::vector<std::string> lignes;
        std::int32_t debut;
        std::int32_t fin;
        std::int64_t n;  // with spin 0
    };
    const std::string e = EnteteType;
    const std::vector<Cas> cas = {
        // Line 0 as the "Rank" line: the block starts at line 1.
        {{"Rank;Pair;MemberID1;MemberID2;TotalPercentage", "a", "b", "Board"}, 1, 2, 0},
        {{e, "Rank", "a", "Rank;x", "b", "c", "Board;1", "d", "Board", "z"}, 4, 7, 0},
        {{e, "Rank", "Board"}, 2, 1, 0},
        {{e, "Board", "x", "x", "Rank"}, 5, 0, 0},
        {{e, "Rank;", "Board;"}, 2, 1, 0},
        // Only field 1, exactly.
        {{e, "Rank", "Rank ", "rank", "\"Rank\"", "x;Rank", "Board", "Boards", "Board "}, 2, 5, 0},
    };
    for (const auto& c : cas) {
        const IssueAnalyse r = AnalyseResultat(Table(c.lignes), TypeMarque::PM, "0", -4, Anciens);
        SCOPED_TRACE(testing::PrintToString(c.lignes));
        EXPECT_FALSE(r.incompatible);
        EXPECT_EQ(r.resultats.LigneDebut, c.debut);
        // An empty or reversed block is accepted, with LigneFin below LigneDebut. For 5 and 0 the
        // line count is 0 - 5 + 1 = -4, and (-4 + 10) / 20 still gives a base of 0.
        EXPECT_EQ(r.resultats.LigneFin, c.fin);
        EXPECT_EQ(r.resultats.NbJoueurs, c.n);
        EXPECT_EQ(r.minimumSpin, 0);
        EXPECT_EQ(r.legende, Legende(std::to_string(c.n)));
        EXPECT_FALSE(r.boutonActif);
    }
}

TEST(AnalyseResultat, NombreDeLignesClasseesDonneLaBase) {
    for (const auto& [lignes, base] : std::vector<std::pair<int, int>>{{0, 0},
                                                                       {9, 0},
                                                                       {10, 1},
                                                                       {29, 1},
                                                                       {30, 2},
                                                                       {49, 2},
                                                                       {50, 3},
                                                                       {69, 3},
                                                                       {70, 4},
                                                                       {5000, 250}}) {
        const IssueAnalyse r = AnalyseResultat(Resultats(lignes), TypeMarque::PM, "0", -4, {});
        EXPECT_EQ(r.resultats.NbJoueurs, base) << lignes;
        // The lowest spin value is the one that cancels the base: 50 ranked lines allow down to
        // -3, 5000 down to -250.
        EXPECT_EQ(r.minimumSpin, -base) << lignes;
        EXPECT_EQ(r.boutonActif, base > 0) << lignes;
    }
    // "Board" long before "Rank": a negative count and a negative base.
    std::vector<std::string> lignes = {EnteteType, "Board"};
    for (int i = 0; i < 29; ++i) lignes.push_back("x");
    lignes.push_back("Rank");
    const IssueAnalyse r = AnalyseResultat(Table(lignes), TypeMarque::PM, "0", -4, {});
    EXPECT_EQ(r.resultats.LigneDebut, 32);
    EXPECT_EQ(r.resultats.LigneFin, 0);
    EXPECT_EQ(r.resultats.NbJoueurs, -2);  // 31 lines back: (-31 + 10) / 20 rounded down
    // Minus a base of -2 is a positive minimum.
    EXPECT_EQ(r.minimumSpin, 2);
    EXPECT_EQ(r.legende, Legende("-2"));
    EXPECT_FALSE(r.boutonActif);
}

// The player count is the base plus the spin value. A text that is not an integer, or is too
// large, gives a count of 0, not the base of 3, which also disables the button. "$2" is read as
// hexadecimal, and leading spaces are accepted where a trailing one is not.
TEST(AnalyseResultat, TexteDuSpin) {
    struct Cas {
        std::string spin;
        std::int64_t n;
    };
    // Base count 3 (50 ranked lines).
    const std::vector<Cas> cas = {
        {"0", 3},
        {"-3", 0},
        {"-1", 2},
        {"4", 7},
        {"9", 12},
        {"  2", 5},
        {"+1", 4},
        {"$2", 5},
        {"-10", -7},
        {"", 0},
        {"-", 0},
        {"2 ", 0},
        {"1,5", 0},
        {"99999999999999999999", 0},
        // N is computed in 64 bits: a huge spin text never wraps.
        {"2147483647", 2147483650LL},
        {"-2147483648", -2147483645LL},
    };
    for (const auto& c : cas) {
        const IssueAnalyse r = AnalyseResultat(Resultats(50), TypeMarque::PM, c.spin, -4, {});
        SCOPED_TRACE("spin '" + c.spin + "'");
        EXPECT_EQ(r.resultats.NbJoueurs, c.n);
        // The minimum depends on the base alone, so it stays -3 even when the spin text cannot be
        // read.
        EXPECT_EQ(r.minimumSpin, -3);
        EXPECT_TRUE(r.legendeChangee);
        EXPECT_EQ(r.legende, Legende(ulbo::TexteEntier(c.n)));
        EXPECT_EQ(r.boutonActif, c.n > 0);
    }
    // Nine lines give a base of 0, so the spin alone makes the single player.
    EXPECT_EQ(AnalyseResultat(Resultats(9), TypeMarque::PM, "1", -4, {}).legende,
              "Edition du classement Club sur 1 joueurs");
}

// A table without its own "Rank" or "Board" line must not be ranked with the
// bounds of an earlier file.
TEST(AnalyseResultat, SansMarqueurIncompatible) {
    // Field 1 is "Pos" here; with EnteteType the header would itself supply the "Rank" marker and
    // the tables would not lack it.
    const std::string e = "Pos;Pair;MemberID1;MemberID2;TotalPercentage";
    // In turn: no marker, "Rank" alone, "Board" alone, and a "Board" found in the header line.
    // Each has its score column, so the missing marker is what causes the refusal.
    const std::vector<std::vector<std::string>> tables = {
        {e, "1;1;1001;1002;50,0"},
        {e, "Rank", "1;1;1001;1002;50,0"},
        {e, "1;1;1001;1002;50,0", "Board"},
        {"Board;TotalPercentage;MemberID1", "x"},
    };
    for (const auto& lignes : tables) {
        SCOPED_TRACE(testing::PrintToString(lignes));
        // Two different minimums show that the value comes back as passed in and is not reset to a
        // fixed one.
        for (const std::int32_t minimum : {-4, -1}) {
            const IssueAnalyse r =
                AnalyseResultat(Table(lignes), TypeMarque::PM, "0", minimum, Anciens);
            EXPECT_TRUE(r.incompatible);
            EXPECT_EQ(r.resultats.LigneDebut, 5);
            EXPECT_EQ(r.resultats.LigneFin, 104);
            EXPECT_EQ(r.resultats.NbJoueurs, 9);
            EXPECT_EQ(r.minimumSpin, minimum);
            EXPECT_FALSE(r.legendeChangee);
            EXPECT_FALSE(r.boutonActif);
        }
    }
    // Even without markers the header's columns are stored, replacing those in Anciens; only the
    // bounds and the player count survive from the earlier file.
    const IssueAnalyse r = AnalyseResultat(Table(tables[0]), TypeMarque::PM, "0", -4, Anciens);
    EXPECT_EQ(r.resultats.ColScore, 5);
    EXPECT_EQ(r.resultats.ColMembre, 3);
    const IssueAnalyse s = AnalyseResultat(Table(tables[3]), TypeMarque::PM, "0", -4, Anciens);
    EXPECT_EQ(s.resultats.ColScore, 2);
    EXPECT_EQ(s.resultats.ColMembre, 3);
}

}  // namespace
