// Record lines and fixed-point values: field reading, the normalisations,
// the strict integer reading, the plain integer text and the score text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "logique.h"

namespace {

using ulbo::ErreurConversion;

// The French error text for a refused integer text.
std::string TexteRefus(const std::string& texte) {
    // The \xE8 is a single byte, the e with grave accent in Latin-1, not its two-byte UTF-8 form,
    // since messages are compared byte for byte. The escape ends there because the "r" after it is
    // not a hexadecimal digit.
    return "'" + texte + "' n'est pas une valeur enti\xE8re correcte";
}

// Runs f and gives the text of the ErreurConversion it throws ("" if none).
template <class F>
std::string RefusDe(F&& f) {
    // Another exception type is not caught and fails the test. An expected refusal text is not
    // empty, even for an empty input, so a missing throw shows up as a mismatch.
    try {
        f();
    } catch (const ErreurConversion& e) {
        return e.what();
    }
    return "";
}

// Fields count from 1, and a number outside the line gives an empty text instead of an error, down
// to the limits of 64 bits. An empty result therefore does not tell an empty field from an absent
// one: in "a;b;c;" field 4 exists and is empty, in "a;b;c" it does not exist.
TEST(LireChamp, Table) {
    struct Cas {
        std::string ligne;
        std::int64_t n;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"a;b;c", 1, "a"},
        {"a;b;c", 2, "b"},
        {"a;b;c", 3, "c"},
        {"a;b;c", 4, ""},
        {"a;b;c", 0, ""},
        {"a;b;c", -1, ""},
        {"a;b;c", std::numeric_limits<std::int64_t>::min(), ""},
        {"a;b;c", std::numeric_limits<std::int64_t>::max(), ""},
        {"a;;c", 2, ""},
        {"a;b;c;", 3, "c"},
        {"a;b;c;", 4, ""},
        {"", 1, ""},
        {" a ;b", 1, " a "},
        {"noir", 1, "noir"},
        // A double quote does not protect a ";".
        {"x;\"a;b\";y", 2, "\"a"},
        {"x;\"a;b\";y", 3, "b\""},
        {"x;\"a;b\";y", 4, "y"},
        {"\xE9t\xE9;\x80", 2, "\x80"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ulbo::LireChamp(c.ligne, c.n), c.attendu) << c.ligne << " champ " << c.n;
}

// The cursor, walked or skipped ahead, gives what LireChamp gives for each
// field number, and says it is done exactly once the last field is read.
TEST(CurseurChamps, ChampApresChampCommeLireChamp) {
    // A line holds one field more than it has ";", so the empty line counts as one empty field and
    // the cursor is not done before that field has been read.
    const struct {
        std::string ligne;
        int champs;  // fields in the line
    } cas[] = {
        {"", 1},     {";", 2},      {"a", 1},   {"a;b;c", 3},
        {"a;;c", 3}, {"a;b;c;", 4}, {";;;", 4}, {"x;\"a;b\";y", 4},
    };
    for (const auto& c : cas) {
        ulbo::CurseurChamps curseur(c.ligne);
        // Going two fields past the end checks that Fini stays true and that Suivant keeps giving
        // an empty text.
        for (int n = 1; n <= c.champs + 2; ++n) {
            EXPECT_EQ(curseur.Fini(), n > c.champs) << c.ligne << " avant le champ " << n;
            EXPECT_EQ(curseur.Suivant(), ulbo::LireChamp(c.ligne, n)) << c.ligne << " champ " << n;
        }
        // Skipping s fields makes the next read field s + 1. A negative skip moves nothing, hence
        // the max with 0, and a skip beyond the end leaves an empty text to read.
        for (int saut = -1; saut <= c.champs + 1; ++saut) {
            ulbo::CurseurChamps apres(c.ligne);
            apres.Saute(saut);
            EXPECT_EQ(apres.Suivant(), ulbo::LireChamp(c.ligne, std::max(saut, 0) + 1))
                << c.ligne << " apres " << saut;
        }
    }
}

// A comma value becomes millionths: the comma goes and the decimals are padded to six digits, so
// "52,34" turns into "52" followed by "340000". Signs, leading spaces and leading zeros are kept.
// Without a comma nothing is scaled and "52" stays "52". An empty text gives eight zeros, but a
// pair of quotes with nothing inside gives an empty text.
TEST(Normalise, TableDesCasSimples) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"52,34", "52340000"},
        {"-12,5", "-12500000"},
        {"+3,25", "+3250000"},
        {"0,5", "0500000"},
        {" 7,1", " 7100000"},
        {"52,123456", "52123456"},
        {"12,", "12000000"},
        {",", "000000"},
        {"52", "52"},
        {"-7", "-7"},
        {"52339995", "52339995"},
        {"\"12345\"", "12345"},
        {"", "00000000"},
        {"\"\"", ""},
        {"12.5", "12.5"},
    };
    for (const auto& [entree, attendu] : cas) EXPECT_EQ(ulbo::Normalise(entree), attendu) << entree;
}

// Quotes go before the decimals are counted; more than six decimals round
// half away from zero with the carry; anything but digits after the first
// comma keeps the commas so the strict reading refuses the text.
TEST(Normalise, GuillemetsArrondiEtRefus) {
    // The seventh decimal alone decides the rounding: "52,12345649999" stays at 123456 because
    // that digit is 4. A carry can run through the comma and lengthen the number, as "9,9999999"
    // becomes "10000000", and whatever stands before the digits stays in front, a sign, a space or
    // a letter.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"\"52,34\"", "52340000"},
        {"\"-12,5\"", "-12500000"},
        {"5\"2,3\"4", "52340000"},
        {"\"12,\"", "12000000"},
        {"52,1234564", "52123456"},
        {"52,1234565", "52123457"},
        {"52,12345649999", "52123456"},
        {"-52,1234565", "-52123457"},
        {"-52,1234564", "-52123456"},
        {"0,9999995", "1000000"},
        {"-9,9999999", "-10000000"},
        {"9,9999999", "10000000"},
        {",9999999", "1000000"},
        {"-,9999999", "-1000000"},
        {" 9,9999995", " 10000000"},
        {"a9,9999995", "a10000000"},
        {"\"52,1234565\"", "52123457"},
        {"1,2,3", "1,2,3"},
        {"52,34 ", "52,34 "},
        {"52,3a", "52,3a"},
        {"12,-", "12,-"},
        {"12, 5", "12, 5"},
        {"\"1,2,3\"", "1,2,3"},
    };
    for (const auto& [entree, attendu] : cas) EXPECT_EQ(ulbo::Normalise(entree), attendu) << entree;

    // What the ranking then reads from a refused form names the kept text.
    EXPECT_EQ(RefusDe([] { ulbo::LireEntier(ulbo::Normalise("\"1,2,3\"")); }), TexteRefus("1,2,3"));
    EXPECT_EQ(RefusDe([] { ulbo::LireEntier(ulbo::Normalise("52,34 ")); }), TexteRefus("52,34 "));
}

// One unquoted comma scales as in Normalise, so "12,5" becomes "12500000". Other commas are merely
// dropped: the quoted "1,5" gives "15" where Normalise would give millionths, and "1,2,3" gives
// "123" instead of a form that is refused later. Letters and spaces pass through.
TEST(NormaliseMembre, GuillemetsEtVirgulesTombent) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"1001", "1001"}, {"\"1001\"", "1001"}, {" 1001 ", " 1001 "},
        {"", "00000000"}, {"\"\"", ""},         {"12,5", "12500000"},
        {"1,2,3", "123"}, {"\"1,5\"", "15"},    {"A12b", "A12b"},
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(ulbo::NormaliseMembre(entree), attendu) << entree;
}

// A score without a comma is whole points; with a comma it is Normalise.
TEST(NormaliseScore, EntiersEnPointsEtRefus) {
    // A text without a comma is read as an integer, multiplied by 1000000 and written anew, so
    // "+7" loses its sign, "-0" becomes "0" and "$10", sixteen in hexadecimal, becomes "16000000".
    // The row "1,2,3" shows that a malformed comma text is returned as is, without an error at
    // this stage.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"", "00000000"},
        {"12", "12000000"},
        {"-3", "-3000000"},
        {"\"12\"", "12000000"},
        {"+7", "7000000"},
        {"  5", "5000000"},
        {"0", "0"},
        {"-0", "0"},
        {"2147", "2147000000"},
        {"-2147", "-2147000000"},
        {"$10", "16000000"},
        {"52,34", "52340000"},
        {"\"52,34\"", "52340000"},
        {"1,2,3", "1,2,3"},
        {"52,1234565", "52123457"},
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(ulbo::NormaliseScore(entree), attendu) << entree;

    // The scaled score must fit in 32 bits: 2147 gives 2147000000, below the limit of 2147483647,
    // while 2148 goes past it. The message then names the scaled value. A text that cannot be read
    // at all, such as "99999999999", is named unscaled, without its quotes.
    const std::vector<std::pair<std::string, std::string>> refus = {
        {"\"\"", TexteRefus("")},
        {"12 ", TexteRefus("12 ")},
        {"12.5", TexteRefus("12.5")},
        {"\"abc\"", TexteRefus("abc")},
        {"2148", TexteRefus("2148000000")},
        {"-2148", TexteRefus("-2148000000")},
        {"\"2148\"", TexteRefus("2148000000")},
        {"99999999999", TexteRefus("99999999999")},
    };
    for (const auto& [entree, attendu] : refus)
        EXPECT_EQ(RefusDe([&] { ulbo::NormaliseScore(entree); }), attendu) << entree;
}

// Hexadecimal starts with "$", "x" or "0x", in either letter case, and is taken as a 32-bit
// pattern, so "$FFFFFFFF" is -1 and "$80000000" the lowest value. Leading zeros do not count
// towards the size, in either base.
TEST(LireEntier, FormesAcceptees) {
    const std::vector<std::pair<std::string, std::int32_t>> cas = {
        {"123", 123},
        {"+123", 123},
        {"  123", 123},
        {"0123", 123},
        {"-123", -123},
        {"00000000", 0},
        {"-0", 0},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"  $1f", 31},
        {"$FFFFFFFF", -1},
        {"$0FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
        {"$000000000001", 1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"0000000000002147483647", 2147483647},
    };
    for (const auto& [texte, valeur] : cas) {
        EXPECT_EQ(ulbo::LireEntier(texte), valeur) << texte;
        // On these texts both readers must agree, including the hexadecimal ones that come out
        // negative.
        EXPECT_EQ(ulbo::LireEntier64(texte), valeur) << texte;
    }
}

// Spaces are accepted in front but not behind, and a tab nowhere. A sign cannot precede a
// hexadecimal form or be separated from its digits, and a prefix needs at least one digit after
// it. "$100000000" has nine significant digits and is refused, whereas "$0FFFFFFFF" above is
// accepted.
TEST(LireEntier, FormesRefuseesNommentLeTexteEntier) {
    const std::vector<std::string> refus = {
        "",           " ",           "  ",
        "12 ",        "1,5",         "1.5",
        "1e3",        "-$1F",        "+$1F",
        "+0x1F",      "- 5",         "+",
        "-",          "$",           "0x",
        "x",          "$100000000",  "$1FFFFFFFF",
        "2147483648", "-2147483649", "\t1",
        "1\t",        "00x1F",       "$1G",
        "++1",        "12a",         "99999999999999999999999",
    };
    for (const auto& texte : refus)
        EXPECT_EQ(RefusDe([&] { ulbo::LireEntier(texte); }), TexteRefus(texte)) << texte;
}

TEST(LireEntier64, BornesDe64Bits) {
    // The first decimal value past each 32-bit bound, refused by LireEntier, is accepted here.
    EXPECT_EQ(ulbo::LireEntier64("2147483648"), 2147483648LL);
    EXPECT_EQ(ulbo::LireEntier64("-2147483649"), -2147483649LL);
    EXPECT_EQ(ulbo::LireEntier64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ulbo::LireEntier64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // A leading space, a plus sign and leading zeros may all precede the largest value without
    // counting as overflow.
    EXPECT_EQ(ulbo::LireEntier64(" +0009223372036854775807"),
              std::numeric_limits<std::int64_t>::max());
    // Hexadecimal stays a 32-bit pattern.
    EXPECT_EQ(ulbo::LireEntier64("$FFFFFFFF"), -1);
    // The 32-bit pattern is widened with its sign, so the result is negative and not 2147483648.
    EXPECT_EQ(ulbo::LireEntier64("$80000000"), -2147483648LL);
    // Each decimal bound is exceeded by exactly one, and 18446744073709551616 is 2 to the power
    // 64, which unchecked 64-bit arithmetic would wrap to 0. "$100000000" would fit in 64 bits but
    // is still refused.
    for (const std::string texte : {"9223372036854775808", "-9223372036854775809",
                                    "18446744073709551616", "$100000000", "", "1 "})
        EXPECT_EQ(RefusDe([&] { ulbo::LireEntier64(texte); }), TexteRefus(texte)) << texte;
}

TEST(TexteEntier, DecimalSimple) {
    EXPECT_EQ(ulbo::TexteEntier(0), "0");
    EXPECT_EQ(ulbo::TexteEntier(-5), "-5");
    EXPECT_EQ(ulbo::TexteEntier(123), "123");
    EXPECT_EQ(ulbo::TexteEntier(-2147483648LL), "-2147483648");
    // The lowest value has no positive counterpart in 64 bits, so a conversion that first negated
    // it would overflow.
    EXPECT_EQ(ulbo::TexteEntier(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ulbo::TexteEntier(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

// The text is rounded twice, from millionths to ten-thousandths and then to hundredths, where a
// half goes to the even digit: 25000 gives 250, then 2,5 hundredths, hence "0,02", while 35000
// gives "0,04". The two steps matter: 12345050 first becomes 123450, then exactly 1234,5
// hundredths, hence "12,34", where a single rounding would give "12,35". A value that rounds to
// zero loses its minus sign.
TEST(FormatScore, TableAvecVirguleEtPoint) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"", ""},
        {"52340000", "52,34"},
        {"52339995", "52,34"},
        {"-12500000", "-12,50"},
        {"0", "0,00"},
        {"00000000", "0,00"},
        {"4999", "0,00"},
        {"1", "0,00"},
        {"-1", "0,00"},
        {"500000", "0,50"},
        {"50000", "0,05"},
        {"25000", "0,02"},
        {"35000", "0,04"},
        {"52345000", "52,34"},
        {"12345050", "12,34"},
        {"5050", "0,01"},
        {"-5000", "0,00"},
        {"-6000", "-0,01"},
        {"-5050", "-0,01"},
        {"123456789", "123,46"},
        {"1234567890", "1234,57"},
        {"2147483647", "2147,48"},
        {"-2147483648", "-2147,48"},
        {"+5000000", "5,00"},
        {" 5000000", "5,00"},
        {"$FFFFFFFF", "0,00"},
        // Totals and entry values past 32 bits.
        {"116999990000", "116999,99"},
        {"116999995000", "117000,00"},
        {"-4294967296", "-4294,97"},
        {"9223372036854775807", "9223372036854,78"},
        {"-9223372036854775808", "-9223372036854,78"},
    };
    for (const auto& [entree, attendu] : cas) {
        EXPECT_EQ(ulbo::FormatScore(entree, ','), attendu) << entree;
        std::string avecPoint = attendu;
        // The separator is the one difference expected between the two calls; there is no grouping
        // of thousands, even in the largest values.
        for (char& c : avecPoint)
            if (c == ',') c = '.';
        EXPECT_EQ(ulbo::FormatScore(entree, '.'), avecPoint) << entree;
    }
    EXPECT_EQ(RefusDe([] { ulbo::FormatScore("5000000 ", ','); }), TexteRefus("5000000 "));
    // Quotes are not removed here, unlike in NormaliseScore, so they remain in the message.
    EXPECT_EQ(RefusDe([] { ulbo::FormatScore("\"\"", ','); }), TexteRefus("\"\""));
}

// The first rounding of the score text, in ten-thousandths, on the values
// whose halves a 53-bit significand would round otherwise.
TEST(DixMilliemes, DemiesDuTableau) {
    // The halves follow neither "up" nor "to even": 5050 is 50.5 and gives 51, yet 1550 is 15.5
    // and gives 15, and 2450 is 24.5 and gives 25. The direction comes from the tiny error left by
    // dividing by a million and multiplying back, so a tidier rounding rule would break these
    // rows. The sign changes nothing in the size of the result.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cas = {
        {5050, 51},   {1550, 15},
        {2450, 25},   {12345050, 123450},
        {25000, 250}, {52345000, 523450},
        {-5050, -51}, {0, 0},
        {49, 0},      {50, 0},
        {150, 2},     {51, 1},
        {-51, -1},
    };
    for (const auto& [v, c] : cas) EXPECT_EQ(ulbo::DixMilliemes(v), c) << v;
}

#if LDBL_MANT_DIG == 64
// Where long double is the 64-bit-significand format, the exact integer
// computation must agree with it on every value tried.
std::int64_t ParLongDouble(std::int64_t v) {
    // A 64-bit significand holds any int64 exactly, so rounding errors begin at the division. The
    // volatile variables keep the division and the multiplication as two separately rounded steps;
    // merged into one division by 100, they would lose the error that decides the halves.
    volatile long double x = static_cast<long double>(v) / 1000000.0L;
    volatile long double y = x * 10000.0L;
    // llrintl follows the current rounding mode, by default to nearest with exact halves to even.
    return static_cast<std::int64_t>(std::llrintl(y));
}

TEST(DixMilliemes, CommeLeFormatEtenduDuProcesseur) {
    std::vector<std::int64_t> valeurs;
    // Every v ending in 50 over a range, both signs: the halves.
    for (std::int64_t v = 50; v < 30'000'000; v += 100) {
        valeurs.push_back(v);
        valeurs.push_back(-v);
    }
    for (std::int64_t v = 0; v < 100'000; ++v) valeurs.push_back(v);
    // The fixed seed makes the engine give the same sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 alea(20240517);
    // Draws over the full range are mostly huge values, so a second distribution covers scores of
    // ordinary size.
    std::uniform_int_distribution<std::int64_t> tout(std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::max());
    std::uniform_int_distribution<std::int64_t> petits(-5'000'000'000LL, 5'000'000'000LL);
    for (int i = 0; i < 300'000; ++i) {
        valeurs.push_back(tout(alea));
        valeurs.push_back(petits(alea));
        // Replacing the last two digits by 50 makes each draw a half. Division truncates towards
        // zero, so -1234 becomes -1200 + 50 = -1150, still a half.
        valeurs.push_back(petits(alea) / 100 * 100 + 50);
        // Halves at every scale: a value of k ten-thousandths and a half.
        const int chiffres = static_cast<int>(alea() % 14);  // stays within int64
        std::int64_t echelle = 1;
        for (int k = 0; k < chiffres; ++k) echelle *= 10;
        valeurs.push_back(static_cast<std::int64_t>(alea() % 1000) * echelle * 100 + 50);
    }
    // The ends of the 64-bit and 32-bit ranges are added by hand because random draws would hardly
    // hit them.
    for (std::int64_t v :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1,
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max() - 1,
          std::int64_t{std::numeric_limits<std::int32_t>::min()},
          std::int64_t{std::numeric_limits<std::int32_t>::max()}})
        valeurs.push_back(v);

    int ecarts = 0;
    for (std::int64_t v : valeurs) {
        // The counter moves only on a mismatch, since && skips its right side otherwise. The first
        // ten mismatches are printed in full; later ones are just counted, which keeps the output
        // readable across more than a million values.
        if (ulbo::DixMilliemes(v) != ParLongDouble(v) && ++ecarts <= 10)
            ADD_FAILURE() << "v = " << v << ": " << ulbo::DixMilliemes(v) << " au lieu de "
                          << ParLongDouble(v);
    }
    EXPECT_EQ(ecarts, 0);
}
#endif

}  // namespace
