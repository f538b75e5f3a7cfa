/*
 * Builds in memory the register and results texts of a synthetic tournament, and computes the club
 * totals to expect from them. FabriqueGrandTournoi sets the counts first, then writes both texts
 * from them. TotalDuClub works from the same counts by formula, without reading the texts, so a
 * change to the pairing must be made in both. Nothing is random: the same arguments give the same
 * bytes.
 */
#include "grand_tournoi.h"

#include <algorithm>
#include <array>

namespace ulbo::test {

namespace {

// Windows-1252 bytes.
const std::array<const char*, 12> Clubs = {"Bridge Club de Besan\xE7on",
                                           "Cercle de l'\xC9toile",
                                           "Les C\x9Curs Vaillants",
                                           "BC Saint-\xC9tienne",
                                           "Club des Tr\xE8"
                                           "fles",
                                           "Bridge Club Hy\xE8res",
                                           "Cercle Priv\xE9 de N\xEEmes",
                                           "Grand Chelem d'Orl\xE9"
                                           "ans",
                                           "Bridge Passion \xC9vreux",
                                           "Pique & C\x9Cur",
                                           "BC Ch\xE2teau-Thierry",
                                           "Bridge Club M\xE2"
                                           "con"};
const std::array<const char*, 10> Familles = {"DUPONT",    "LEF\xC8VRE",  "M\xDCLLER", "GAR\xC7ON",
                                              "NO\xCBL",   "B\xC9RANGER", "OLIVIER",   "\x8CHLER",
                                              "CH\xC2TEL", "PERRIN"};
// The literal for "cile" is split because a hex escape takes in each hex digit after it, here the
// c. FabriqueGrandTournoi indexes this table and Familles with % 10, so both must keep ten
// entries.
const std::array<const char*, 10> Prenoms = {"Jean-Fran\xE7ois",
                                             "H\xE9l\xE8ne",
                                             "Zo\xE9",
                                             "G\xE9rard",
                                             "Ana\xEFs",
                                             "No\xEBl",
                                             "C\xE9"
                                             "cile",
                                             "J\xE9r\xF4me",
                                             "Ma\xEBlle",
                                             "Ren\xE9"};

std::int64_t Pas(const GrandTournoi& t) {
    // 75,000 lines give a step of 800, so the last score is 20,000800. The max avoids dividing by
    // zero when there are no lines.
    return 60'000'000 / std::max(t.lignesClassees, 1);
}

// Takes values from zero up; the padding keeps six decimals, so 20000800 gives 20,000800 and not
// 20,800.
std::string Score(std::int64_t millioniemes) {
    std::string decimales = std::to_string(millioniemes % 1'000'000);
    decimales.insert(0, 6 - decimales.size(), '0');
    return std::to_string(millioniemes / 1'000'000) + "," + decimales;
}

}  // namespace

std::string NomDuClub(int club) {
    // The twelve base names repeat, so the number keeps each name unique.
    return std::string(Clubs[static_cast<std::size_t>(club) % Clubs.size()]) + " " +
           std::to_string(club + 1);
}

std::int64_t ScoreDeLaLigne(const GrandTournoi& t, int i) {
    return 80'000'000 - Pas(t) * i;
}

std::int64_t TotalDuClub(const GrandTournoi& t, int club) {
    std::int64_t total = 0;
    for (int j = 0; j < t.n; ++j) {
        const int i = (club + t.clubs * j) / 2;
        total += ScoreDeLaLigne(t, i) - (i + 1);
    }
    return total;
}

GrandTournoi FabriqueGrandTournoi(int clubs, int n) {
    GrandTournoi t;
    t.clubs = clubs;
    t.n = n;
    const int joueurs = clubs * n;
    // Must be set before the results loop, since the score step depends on it.
    t.lignesClassees = joueurs / 2;
    t.registre.reserve(static_cast<std::size_t>(joueurs) * 64);
    for (int p = 0; p < joueurs; ++p) {
        // Names vary within a club as well as across clubs.
        const int rang = p / clubs;
        // With 5,000 clubs, p % 10 is the same for a whole club; adding rang shifts the family
        // name.
        t.registre += std::to_string(100000 + p) + ";" + Familles[(p + rang) % 10] + ";" +
                      Prenoms[(p / 10 + 3 * rang) % 10] + ";" +
                      static_cast<char>('A' + (p + rang) % 26) + ";S;" + NomDuClub(p % clubs) +
                      "\r\n";
    }
    t.resultats = "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP\r\n";
    t.resultats.reserve(static_cast<std::size_t>(t.lignesClassees) * 48 + 256);
    for (int i = 0; i < t.lignesClassees; ++i) {
        t.resultats += std::to_string(i + 1) + ";" + std::to_string(i + 1) + ";A - B;" +
                       std::to_string(100000 + 2 * i) + ";" + std::to_string(100001 + 2 * i) + ";" +
                       Score(ScoreDeLaLigne(t, i)) + ";0\r\n";
    }
    t.resultats += "Board;North;South\r\n1;3SA;4P\r\n";
    return t;
}

}  // namespace ulbo::test
