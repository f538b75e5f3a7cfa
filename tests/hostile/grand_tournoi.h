// A large field for the report: `clubs` clubs whose players each play one
// ranked pair with a player of the next club, so that every club has
// exactly `n` entries. Shared by the large-report test and its benchmark.
//
// Ranked line i (from 0, line i + 1 of the file) holds players 2i and
// 2i + 1; player p belongs to club p mod `clubs`. With an even number of
// clubs, clubs 2m and 2m + 1 share their lines, so they tie, and the club
// of the first player comes first: the ranking is club 0, 1, 2, ... in
// that order. Scores fall from 80,000000 by the same step on each line.
#pragma once

#include <cstdint>
#include <string>

namespace ulbo::test {

struct GrandTournoi {
    int clubs = 0;
    int n = 0;
    std::string registre;   // one line per player, Windows-1252
    std::string resultats;  // the header, the ranked lines, the markers
    int lignesClassees = 0;
};

GrandTournoi FabriqueGrandTournoi(int clubs, int n);

// The club's name, Windows-1252 (accented, unique).
std::string NomDuClub(int club);
// Ranked line i's score in millionths.
std::int64_t ScoreDeLaLigne(const GrandTournoi& t, int i);
// The club's total: its n entries, each its line's score less the line's
// index in the file.
std::int64_t TotalDuClub(const GrandTournoi& t, int club);

}  // namespace ulbo::test
