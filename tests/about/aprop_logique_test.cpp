// The About window's texts, its contact link and its scroller's steps.
#include "aprop_logique.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ulbo {
namespace {

TEST(Historique, OnzeLignesExactement) {
    struct Ligne {
        const char* texte;
        std::size_t blancsDevant, blancsDerriere, caracteres;
    };
    const Ligne attendu[] = {
        {"Version 1.15 (2015) ", 0, 1, 20},
        {"  Cr\xE9"
         "ation du logiciel :",
         2, 0, 24},
        {"    permettant de sortir un classement par club", 4, 0, 47},
        {"      du fichier d'export en TXT", 6, 0, 32},
        {"", 0, 0, 0},
        {"", 0, 0, 0},
        {"Version 1.18 (2018) ", 0, 1, 20},
        {"  adaptation pour choisir un classement en PM ou IMP", 2, 0, 52},
        {"", 0, 0, 0},
        {"", 0, 0, 0},
        {"", 0, 0, 0},
    };
    const std::vector<std::string> lignes = LignesHistorique();
    ASSERT_EQ(lignes.size(), std::size(attendu));
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        EXPECT_EQ(l, attendu[i].texte) << i;
        EXPECT_EQ(l.size(), attendu[i].caracteres) << i;
        if (l.empty()) continue;
        EXPECT_EQ(l.find_first_not_of(' '), attendu[i].blancsDevant) << i;
        EXPECT_EQ(l.size() - 1 - l.find_last_not_of(' '), attendu[i].blancsDerriere) << i;
    }
}

TEST(Textes, LegendeVersionEtAvertissement) {
    EXPECT_EQ(TitreApropos(), "(Version 1.18) A propos Ulbo du Belsor");
    EXPECT_EQ(TitreApropos().size(), LongueurSujetMax);
    EXPECT_EQ(TexteVersion(), "Version : 1.18");
    EXPECT_EQ(MessageCourrierAbsent,
              "Le courier \xE9lectronique par d\xE9"
              "faut\r\rn'est pas install\xE9 correctement");
    EXPECT_EQ(MessageCourrierAbsent.size(), 67u);
    EXPECT_LE(AdresseContact.size(), LongueurAdresseMax);
    EXPECT_TRUE(AdresseContact.ends_with("@example.org"));  // a reserved domain
}

TEST(Lien, OctetsDuLien) {
    const std::string debut = "mailto:contact@example.org?subject=";
    struct Cas {
        const char* cas;
        std::string titre;
        std::string lien;
    };
    const Cas cas[] = {
        {"la legende entiere", "(Version 1.18) A propos Ulbo du Belsor",
         debut + "(Version 1.18) A propos Ulbo du Belsor"},
        {"38 caracteres gardes", "(Version 1.18) A propos Ulbo du Belsor et la suite",
         debut + "(Version 1.18) A propos Ulbo du Belsor"},
        {"plus courte", "A propos", debut + "A propos"},
        {"vide", "", debut},
        {"octets 8 bits non codes",
         "D\xE9"
         "faut & 100% ?",
         debut + "D\xE9"
                 "faut & 100% ?"},
        {"un zero termine le texte", std::string("Avant\0Apres", 11), debut + "Avant"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(LienContact(c.titre), c.lien) << c.cas;
        EXPECT_LE(LienContact(c.titre).size(), LongueurLienMax) << c.cas;
    }
}

TEST(Lien, AdresseDe26CaracteresAuPlus) {
    const std::string adresse26 = "abcdefghijklmn@example.org";
    ASSERT_EQ(adresse26.size(), 26u);
    const std::string lien = LienCourrier(adresse26, "(Version 1.18) A propos Ulbo du Belsor plus");
    EXPECT_EQ(lien.size(), 80u);
    EXPECT_EQ(lien, "mailto:" + adresse26 + "?subject=(Version 1.18) A propos Ulbo du Belsor");
    EXPECT_THROW(LienCourrier("x" + adresse26, "A"), std::length_error);
}

TEST(Defilement, EtapesEtDerniereImage) {
    struct Cas {
        int h;
        int etapes;
        int hautLigne0;  // in the last frame
    };
    // 11 lines in a paint box 168 pixels high.
    const Cas cas[] = {
        {15, 168, 0},   // 165 high: line 0 ends on the top edge
        {16, 176, -8},  // 176 high: the top 8 pixels of line 0 are above it
    };
    for (const Cas& c : cas) {
        const int T = EtapesDefilement(11, c.h, 168);
        EXPECT_EQ(T, c.etapes) << c.h;
        EXPECT_EQ(HautDeLigne(T, 0, c.h, 168), c.hautLigne0) << c.h;
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(HautDeLigne(T, i, c.h, 168), c.hautLigne0 + c.h * i) << c.h << " " << i;
        }
    }
    // With 16, the box of line 10 ends on the bottom edge and line 7 stands
    // three line heights above it.
    EXPECT_EQ(HautDeLigne(176, 10, 16, 168) + 16, 168);
    EXPECT_EQ(HautDeLigne(176, 7, 16, 168), HautDeLigne(176, 10, 16, 168) - 3 * 16);

    // At step 1 line 0 stands on the last row, and the text rises by one.
    EXPECT_EQ(HautDeLigne(1, 0, 15, 168), 167);
    EXPECT_EQ(HautDeLigne(2, 3, 15, 168), HautDeLigne(1, 3, 15, 168) - 1);

    // Text exactly as tall as the box: the box's height, line 0 on the top
    // edge and the last line's box on the bottom edge.
    EXPECT_EQ(EtapesDefilement(12, 14, 168), 168);
    EXPECT_EQ(HautDeLigne(168, 0, 14, 168), 0);
    EXPECT_EQ(HautDeLigne(168, 11, 14, 168) + 14, 168);
    // No lines: the box's height still.
    EXPECT_EQ(EtapesDefilement(0, 15, 168), 168);
    EXPECT_EQ(EtapesDefilement(0, 15, 0), 0);
}

}  // namespace
}  // namespace ulbo
