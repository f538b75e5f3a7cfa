// Windows-1252 decoding and encoding.
#include "texte1252.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

using ulbo::Decode1252;
using ulbo::Encode1252;

// Qt's own windows-1252 decoder is the reference: each of the 256 byte values, decoded alone, must
// give the same text from both. The test stops early if Qt can't supply that codec.
TEST(Texte1252, DecodeCommeLeSysteme) {
    QStringDecoder systeme("windows-1252");
    ASSERT_TRUE(systeme.isValid());
    for (int octet = 0; octet < 256; ++octet) {
        const char c = static_cast<char>(octet);
        const QString attendu = systeme.decode(QByteArray(&c, 1));
        EXPECT_EQ(Decode1252(std::string_view(&c, 1)), attendu) << "octet " << octet;
    }
}

// Each byte at each place of a text longer than the blocks of eight that
// decoding scans at a time, and twice in one block.
TEST(Texte1252, DecodeAToutePlace) {
    QStringDecoder systeme("windows-1252");
    // Runs from the last two ASCII bytes through 0x80–0x9F to 0xA0 and 0xA1, so both edges of that
    // range are crossed.
    for (int octet = 0x7E; octet < 0xA2; ++octet) {
        // Nineteen bytes make two blocks of eight and a tail of three.
        for (std::size_t place = 0; place < 19; ++place) {
            std::string texte(19, 'a');
            texte[place] = static_cast<char>(octet);
            // Place 0 pairs with 3 in the same block, 5 with 8 in the next, and 17 wraps round to
            // 1.
            texte[(place + 3) % 19] = static_cast<char>(octet);
            EXPECT_EQ(Decode1252(texte), systeme.decode(QByteArray::fromStdString(texte)))
                << "octet " << octet << " en " << place;
        }
    }
}

TEST(Texte1252, ChaqueOctetRevientTelQuel) {
    std::string tous;
    // Zero is left out; bytes 0x80 to 0xFF must survive the round trip too.
    for (int octet = 1; octet < 256; ++octet) tous.push_back(static_cast<char>(octet));
    EXPECT_EQ(Encode1252(Decode1252(tous)), tous);
}

TEST(Texte1252, Exemples) {
    struct Cas {
        std::string octets;
        QString texte;
    };
    const Cas cas[] = {
        {"Arr\xEAt", QStringLiteral("Arrêt")},
        {"r\xE9sultats", QStringLiteral("résultats")},
        {"\x80 \x8A\x9C", QStringLiteral("€ Šœ")},
        {"C\xC3\xB4t\xE9", QStringLiteral("CÃ´té")},  // UTF-8 bytes stay bytes
        {"", QString()},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Decode1252(c.octets), c.texte) << c.octets;
        EXPECT_EQ(Encode1252(c.texte), c.octets) << c.octets;
    }
}

TEST(Texte1252, HorsDuCodeUnPointDInterrogation) {
    EXPECT_EQ(Encode1252(QStringLiteral("a日b")), "a?b");
    // U+1F0A1 takes two UTF-16 units in a QString, yet must yield a single question mark.
    EXPECT_EQ(Encode1252(QString::fromUtf8("x\xF0\x9F\x82\xA1y")), "x?y");  // one character
}

}  // namespace
