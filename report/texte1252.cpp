// Windows-1252 conversions through a table built once from Qt's decoder.
#include "texte1252.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace ulbo::rapport {

namespace {

// Converts text between Windows-1252 bytes and Qt strings, one byte for one UTF-16 unit. Both
// directions share one table, filled on first use by decoding the 256 byte values singly and only
// read afterwards: De1252 indexes its array, Vers1252 searches its hash.
struct Table1252 {
    std::array<char16_t, 256> versUnicode{};
    QHash<char16_t, char> depuisUnicode;
    Table1252() {
        QStringDecoder decodeur("windows-1252");
        for (int octet = 0; octet < 256; ++octet) {
            const char c = static_cast<char>(octet);
            const QString s = decodeur.decode(QByteArrayView(&c, 1));
            versUnicode[octet] = s.isEmpty() ? u'?' : s.at(0).unicode();
            depuisUnicode.insert(versUnicode[octet], c);
        }
    }
};

const Table1252& Table() {
    static const Table1252 table;
    return table;
}

}  // namespace

QString De1252(std::string_view octets) {
    const auto& table = Table().versUnicode;
    QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
    QChar* sortie = texte.data();
    // Where char is signed, byte E9 would index at -23; the cast makes it 233.
    for (const char c : octets) *sortie++ = QChar(table[static_cast<unsigned char>(c)]);
    return texte;
}

std::string Vers1252(const QString& texte) {
    const auto& table = Table().depuisUnicode;
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (const QChar c : texte) octets.push_back(table.value(c.unicode(), '?'));
    return octets;
}

}  // namespace ulbo::rapport
