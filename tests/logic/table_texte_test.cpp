// The text table: the line-break rules on byte fixtures, the changes to its
// lines, and the index error. Loading from files is the platform's reader's
// (tests/platform).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "logique.h"

namespace {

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
        // Lines longer than a word of eight bytes, with control and high
        // bytes on either side of a word's edge.
        {"abcdefg\t\x0B\x0C\x8D\xFFhijklmno\r\n0123456\r\n\r89abcdefghijklmnopq\x0E\x0D",
         {"abcdefg\t\x0B\x0C\x8D\xFFhijklmno", "0123456", "", "89abcdefghijklmnopq\x0E"}},
    };
    for (const auto& c : cas) {
        // Copied, and taken over as the table's own buffer.
        ulbo::TableTexte t, prise;
        t.Ajoute("ancienne");
        t.ChargeOctets(c.octets);
        EXPECT_EQ(t.Lignes(), c.attendu) << testing::PrintToString(c.octets);
        EXPECT_EQ(t.Nombre(), static_cast<int>(c.attendu.size()));
        prise.Ajoute("ancienne");
        std::string octets = c.octets;
        prise.PrendOctets(std::move(octets));
        EXPECT_EQ(prise.Lignes(), c.attendu) << testing::PrintToString(c.octets);
        EXPECT_TRUE(octets.empty());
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

// Every change, from a loaded table and from an empty one, against the same
// changes made to a plain list of lines; each change is checked at once,
// through the index and through the iterator.
// Some lines added or put in place are views of the table's own lines, which
// the change may move while it copies them.
TEST(TableTexte, ModificationsCommeUneListe) {
    for (const std::string& depart : {std::string("a\r\nbb\n\nccc\rdddd"), std::string()}) {
        ulbo::TableTexte t;
        t.ChargeOctets(depart);
        Lignes attendu = t.Lignes();
        std::mt19937 alea(3);
        for (int pas = 0; pas < 400; ++pas) {
            const auto n = static_cast<std::int64_t>(attendu.size());
            const std::int64_t i = n == 0 ? 0 : static_cast<std::int64_t>(alea() % n);
            const std::string nouvelle(alea() % 40, static_cast<char>('a' + pas % 26));
            const auto u = static_cast<std::size_t>(i);
            switch (n == 0 ? 0 : alea() % 5) {
                case 0:
                    t.Ajoute(nouvelle);
                    attendu.push_back(nouvelle);
                    break;
                case 1: {
                    const std::string copie = attendu[u];
                    t.Ajoute(t.Ligne(i));
                    attendu.push_back(copie);
                    break;
                }
                case 2:
                    t.Remplace(i, nouvelle);
                    attendu[u] = nouvelle;
                    break;
                case 3: {
                    const auto j = static_cast<std::size_t>(alea() % n);
                    const std::string copie = attendu[j];
                    t.Remplace(i, t.Ligne(static_cast<std::int64_t>(j)));
                    attendu[u] = copie;
                    break;
                }
                case 4:
                    if (alea() % 3 != 0) break;  // keep the table growing
                    t.Supprime(i);
                    attendu.erase(attendu.begin() + i);
                    break;
            }
            ASSERT_EQ(t.Lignes(), attendu) << "pas " << pas;
            ASSERT_EQ(Lignes(t.begin(), t.end()), attendu) << "pas " << pas;
            ASSERT_EQ(t.Nombre(), static_cast<int>(attendu.size()));
        }
        t.Vide();
        EXPECT_EQ(t.Nombre(), 0);
        t.Ajoute("apr\xE8s");
        EXPECT_EQ(t.Lignes(), (Lignes{"apr\xE8s"}));
    }
}

}  // namespace
