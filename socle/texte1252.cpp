#include "texte1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ulbo {

namespace {

// Bytes 80..9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> Plage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char VersOctet(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < Plage80.size(); ++i) {
        if (Plage80[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString Decode1252(std::string_view octets) {
    // Latin-1 but for bytes 80..9F: widened at once, then only those looked
    // up, found eight bytes at a time.
    QString texte = QString::fromLatin1(octets.data(), static_cast<qsizetype>(octets.size()));
    const std::size_t n = octets.size();
    QChar* c = nullptr;
    const auto corrige = [&](std::size_t i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        if ((o & 0xE0) != 0x80) return;
        if (!c) c = texte.data();
        c[i] = QChar(Plage80[o - 0x80]);
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, octets.data() + i, 8);
        // A byte of 80..9F is one whose top three bits are 100: after the
        // xor below, a zero byte, which the classic test finds.
        const std::uint64_t x = (mot & 0xE0E0E0E0E0E0E0E0u) ^ 0x8080808080808080u;
        if (((x - 0x0101010101010101u) & ~x & 0x8080808080808080u) == 0) continue;
        for (std::size_t j = i; j < i + 8; ++j) corrige(j);
    }
    for (; i < n; ++i) corrige(i);
    return texte;
}

std::string Encode1252(QStringView texte) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page, not two
            octets.push_back('?');
            continue;
        }
        octets.push_back(VersOctet(c.unicode()));
    }
    return octets;
}

}  // namespace ulbo
