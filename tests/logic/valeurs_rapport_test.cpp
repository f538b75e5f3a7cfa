// The report values of a ranking row, by variable name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logique.h"

namespace {

using ulbo::TableTexte;
using ulbo::ValeurRapport;

// The ranked rows of the worked example for N = 2: club, two name and value pairs, then the total
// in field 6.
TableTexte Classement() {
    TableTexte t;
    t.Ajoute("Sud;CESAR Anne C;58499998;FANNY Rose F;58499997;116999995;");
    t.Ajoute("Nord;ALDO Jean A ou BRUNO Paul B;61249999;GASTON Noel G;52749996;113999995;");
    t.Ajoute("Est;DORA Marie D;58499998;IRIS Lea I;47799994;106299992;");
    return t;
}

// The table is built on the first call and shared, unchanged, by the later ones. The defaults
// match its rows: two entries each, with a decimal comma.
ValeurRapport Valeur(std::string_view nom, std::int64_t r, std::int64_t n = 2, char sep = ',') {
    static const TableTexte clubs = Classement();
    return ulbo::ValeurVariable(nom, r, clubs, n, "12/03/2024", sep);
}

// Turns a string into the variant type, so both sides of a comparison have the same type.
ValeurRapport Texte(const std::string& t) {
    return t;
}

TEST(ValeurVariable, LesSixNoms) {
    struct Cas {
        std::string nom;
        std::int64_t r;
        ValeurRapport attendu;
    };
    // Records count from 0, so "Clas" is r + 1. Values are in millionths and are rounded to two
    // decimals, which hides the line index taken off them: 116999995 shows as 117,00 and 58499997
    // as 58,50.
    const std::vector<Cas> cas = {
        {"DateFichier", 0, Texte("12/03/2024")},
        {"Clas", 0, std::int64_t{1}},
        {"Clas", 2, std::int64_t{3}},
        {"Club", 0, Texte("Sud")},
        {"Club", 1, Texte("Nord")},
        {"Score", 0, Texte("117,00")},
        {"Score", 1, Texte("114,00")},
        {"Score", 2, Texte("106,30")},
        {"Nom", 0, Texte("CESAR Anne C\nFANNY Rose F")},
        {"Nom", 1, Texte("ALDO Jean A ou BRUNO Paul B\nGASTON Noel G")},
        {"Res", 0, Texte("58,50\n58,50")},
        {"Res", 1, Texte("61,25\n52,75")},
        {"Res", 2, Texte("58,50\n47,80")},
    };
    for (const auto& c : cas) EXPECT_EQ(Valeur(c.nom, c.r), c.attendu) << c.nom << " " << c.r;

    EXPECT_EQ(Valeur("Score", 2, 2, '.'), Texte("106.30"));
    EXPECT_EQ(Valeur("Res", 1, 2, '.'), Texte("61.25\n52.75"));
    // N = 1: one name, one value, no line feed.
    TableTexte un;
    // With N = 1 the total is field 4, and 9999999 rounds up to 10,00.
    un.Ajoute("C1;UN a x;9999999;9999999;");
    EXPECT_EQ(ulbo::ValeurVariable("Nom", 0, un, 1, "", ','), Texte("UN a x"));
    EXPECT_EQ(ulbo::ValeurVariable("Res", 0, un, 1, "", ','), Texte("10,00"));
    EXPECT_EQ(ulbo::ValeurVariable("Score", 0, un, 1, "", ','), Texte("10,00"));
    EXPECT_EQ(ulbo::ValeurVariable("Clas", 0, un, 1, "", ','), ValeurRapport(std::int64_t{1}));
}

TEST(ValeurVariable, AutresNomsSansReponse) {
    // Names must match exactly: another case, an added blank, a suffix or a line feed gives the
    // empty alternative and no error.
    for (const std::string nom : {"club", "CLUB", " Club", "Club ", "", "Clas2", "DATEFICHIER",
                                  "Score #0.00", "nom", "Res\n"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(Valeur(nom, 0))) << nom;
}

TEST(ValeurVariable, EnregistrementHorsDuClassement) {
    // "Clas" and "DateFichier" read no row.
    EXPECT_EQ(Valeur("Clas", 3), ValeurRapport(std::int64_t{4}));
    EXPECT_EQ(Valeur("DateFichier", 3), Texte("12/03/2024"));
    for (const std::string nom : {"Club", "Score", "Nom", "Res"}) {
        // The table has rows 0 to 2, so 3 is the first index past its end.
        for (std::int64_t r : {std::int64_t{3}, std::int64_t{-1}}) {
            try {
                Valeur(nom, r);
                ADD_FAILURE() << nom << " " << r;
            } catch (const ulbo::ErreurIndice& e) {
                EXPECT_EQ(e.what(), "Indice de liste hors limites (" + std::to_string(r) + ")");
            }
        }
    }
    // N of 0 or less joins nothing and reads no row.
    EXPECT_EQ(Valeur("Nom", 3, 0), Texte(""));
    EXPECT_EQ(Valeur("Res", 7, -2), Texte(""));
}

// JoindreEntrees against its literal form (the row read afresh at each
// step), for rows and N that do not match as well.
TEST(JoindreEntrees, CommeLaFormeLitterale) {
    using ulbo::GenreEntrees;
    // Entry i has its name in field 2i + 2 and its value in field 2i + 3, so the second entry (i =
    // 1) is read from fields 4 and 5. With n of 0 or less the loop never runs and no row is read.
    const auto litteral = [](GenreEntrees genre, std::int64_t r, const TableTexte& clubs,
                             std::int64_t n) {
        const bool noms = genre == GenreEntrees::Noms;
        std::string texte;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::string champ = ulbo::LireChamp(clubs.Ligne(r), 2 * i + (noms ? 2 : 3));
            texte += noms ? champ : ulbo::FormatScore(champ, ',');
            // The line feed goes between entries and not after the last. An absent field adds an
            // empty piece but keeps its line feed.
            if (i < n - 1) texte += '\n';
        }
        return texte;
    };
    TableTexte clubs = Classement();
    // This row and the next four are malformed on purpose: no closing separator, a missing or
    // empty entry, a lone field, an empty line.
    clubs.Ajoute("C;n1;1000000;n2;2000000");
    clubs.Ajoute("C;n1;1000000;");
    clubs.Ajoute("C;;;;");
    clubs.Ajoute("Seul");
    clubs.Ajoute("");
    for (int r = 0; r < clubs.Nombre(); ++r)
        for (std::int64_t n = -1; n <= 7; ++n)
            for (const GenreEntrees genre : {GenreEntrees::Noms, GenreEntrees::Valeurs})
                EXPECT_EQ(ulbo::JoindreEntrees(genre, r, clubs, n, ','),
                          litteral(genre, r, clubs, n))
                    << r << " " << n << (genre == GenreEntrees::Noms ? " noms" : " valeurs");
    // With N = 4 on a row of two entries, names come from fields 2, 4, 6 and 8: the total is taken
    // as a third name and the fourth is empty. Values come from fields 3, 5, 7 and 9, the last two
    // of them absent.
    EXPECT_EQ(ulbo::JoindreEntrees(GenreEntrees::Noms, 0, clubs, 4, ','),
              "CESAR Anne C\nFANNY Rose F\n116999995\n");
    EXPECT_EQ(ulbo::JoindreEntrees(GenreEntrees::Valeurs, 0, clubs, 4, ','), "58,50\n58,50\n\n");
}

}  // namespace
