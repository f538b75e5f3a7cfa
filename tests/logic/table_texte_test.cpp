// The text table: the line-break rules on byte fixtures, loading from files,
// and the index error.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logique.h"

namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::string>;

TEST(TableTexte, DecoupageDesOctets) {
    using namespace std::string_literals;
    struct Cas {
        std::string octets;
        Lignes attendu;
    };
    const std::vector<Cas> cas = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\0b\nc"s, {"a"}},
        {"a\nb\0"s, {"a", "b"}},
        {"\0a\nb"s, {}},
        {"x\r\0\nb"s, {"x"}},
        {" \t;\"\xE9\x80\xFF \n", {" \t;\"\xE9\x80\xFF "}},
    };
    for (const auto& c : cas) {
        ulbo::TableTexte t;
        t.Ajoute("ancienne");
        t.ChargeOctets(c.octets);
        EXPECT_EQ(t.Lignes(), c.attendu) << testing::PrintToString(c.octets);
        EXPECT_EQ(t.Nombre(), static_cast<int>(c.attendu.size()));
    }
}

TEST(TableTexte, IndiceHorsLimites) {
    ulbo::TableTexte t;
    t.ChargeOctets("a\nb\nc");
    EXPECT_EQ(t.Ligne(2), "c");
    t.Remplace(1, "B");
    t.Supprime(0);
    EXPECT_EQ(t.Lignes(), (Lignes{"B", "c"}));
    for (std::int64_t i : {std::int64_t{-1}, std::int64_t{2}, std::int64_t{5000000000}}) {
        const std::string attendu = "Indice de liste hors limites (" + std::to_string(i) + ")";
        try {
            t.Ligne(i);
            ADD_FAILURE() << "Ligne " << i;
        } catch (const ulbo::ErreurIndice& e) {
            EXPECT_EQ(e.what(), attendu);
        }
        EXPECT_THROW(t.Remplace(i, "x"), ulbo::ErreurIndice);
        EXPECT_THROW(t.Supprime(i), ulbo::ErreurIndice);
    }
    EXPECT_EQ(t.Lignes(), (Lignes{"B", "c"}));
    t.Vide();
    EXPECT_EQ(t.Nombre(), 0);
    EXPECT_THROW(t.Ligne(0), ulbo::ErreurIndice);
}

class ChargementFichier : public testing::Test {
  protected:
    void SetUp() override {
        dossier_ =
            fs::temp_directory_path() /
            ("ulbo_table_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    std::string Ecrit(const std::string& nom, const std::string& octets) {
        const fs::path p = dossier_ / nom;
        std::ofstream(p, std::ios::binary) << octets;
        return p.string();
    }

    fs::path dossier_;
};

TEST_F(ChargementFichier, OctetsInchanges) {
    using namespace std::string_literals;
    const std::string chemin =
        Ecrit("r\xC3\xA9sultats.csv", "Rank;\"N\xB0\"\r\n1;\xE9\xE8\x80;\r\n\r\n\n\rfin\0reste\n"s);
    ulbo::TableTexte t;
    t.ChargeFichier(chemin);
    EXPECT_EQ(t.Lignes(), (Lignes{"Rank;\"N\xB0\"", "1;\xE9\xE8\x80;", "", "", "", "fin"}));

    // A file larger than any read buffer, ending without a break.
    std::string grand;
    Lignes attendu;
    for (int i = 0; i < 200000; ++i) {
        attendu.push_back(std::to_string(i) + ";NOM;Pr\xE9nom");
        grand += attendu.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    grand += "dernier";
    attendu.push_back("dernier");
    t.ChargeFichier(Ecrit("grand.KVT", grand));
    EXPECT_EQ(t.Lignes(), attendu);

    t.ChargeFichier(Ecrit("vide.csv", ""));
    EXPECT_EQ(t.Nombre(), 0);
}

TEST_F(ChargementFichier, EchecNommeLeFichierEtGardeLesLignes) {
    ulbo::TableTexte t;
    t.ChargeOctets("garde\nmoi");
    const Lignes avant = t.Lignes();
    const std::string absent = (dossier_ / "absent.csv").string();
    struct Cas {
        std::string chemin;
        std::string nom;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {absent, "", "Impossible d'ouvrir le fichier " + absent},
        {absent, "C:\\Tournoi\\absent.csv",
         "Impossible d'ouvrir le fichier C:\\Tournoi\\absent.csv"},
        {dossier_.string(), "", "Impossible d'ouvrir le fichier " + dossier_.string()},
        {"", "", "Impossible d'ouvrir le fichier "},
    };
    for (const auto& c : cas) {
        try {
            t.ChargeFichier(c.chemin, c.nom);
            ADD_FAILURE() << "charg\xE9: " << c.chemin;
        } catch (const ulbo::ErreurFichier& e) {
            EXPECT_EQ(e.what(), c.attendu);
        }
        EXPECT_EQ(t.Lignes(), avant);
    }
}

}  // namespace
