// Record lines and fixed-point values: field reading, the decimal-comma
// normalisations, the strict integer reading and the plain integer text.
// The ranking, the analysis and the report values are built on these.
#include <charconv>
#include <limits>

#include "interne.h"
#include "logique.h"

namespace ulbo {

namespace interne {

std::string_view ChampVue(std::string_view ligne, std::int64_t n) {
    if (n <= 0) return {};
    CurseurChamps champs(ligne);
    champs.Saute(n - 1);
    return champs.Suivant();
}

std::pair<std::string_view, std::string_view> DeuxChamps(std::string_view ligne, std::int32_t n) {
    if (n < 0) return {};
    CurseurChamps champs(ligne);
    if (n == 0) return {{}, champs.Suivant()};
    champs.Saute(std::int64_t{n} - 1);
    const std::string_view premier = champs.Suivant();
    return {premier, champs.Suivant()};
}

std::int64_t NumeroChamp(std::int64_t n, std::int64_t ajout) {
    constexpr std::int64_t borne = std::numeric_limits<std::int64_t>::max() / 4;
    if (n > borne) return borne;
    if (n < -borne) return -borne;
    return 2 * n + ajout;
}

}  // namespace interne

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

bool QueDesChiffres(std::string_view t) {
    for (char c : t)
        if (!EstChiffre(c)) return false;
    return true;
}

int ChiffreHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string SansGuillemets(std::string_view t) {
    std::string r;
    r.reserve(t.size() + 6);
    for (char c : t)
        if (c != '"') r += c;
    return r;
}

// The strict grammar, shared by the 32- and 64-bit readings: leading spaces,
// then a signed decimal within [bas, haut], or an unsigned hexadecimal form
// of at most 8 significant digits taken as a 32-bit pattern.
bool LireStrict(std::string_view t, std::int64_t bas, std::int64_t haut, std::int64_t& valeur) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i == t.size()) return false;

    std::size_t hex = 0;
    if (t[i] == '$' || t[i] == 'x' || t[i] == 'X')
        hex = i + 1;
    else if (t[i] == '0' && i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X'))
        hex = i + 2;
    if (hex != 0) {
        if (hex == t.size()) return false;
        std::uint32_t motif = 0;
        int significatifs = 0;
        for (std::size_t j = hex; j < t.size(); ++j) {
            const int d = ChiffreHex(t[j]);
            if (d < 0) return false;
            if ((significatifs > 0 || d != 0) && ++significatifs > 8) return false;
            motif = (motif << 4) | static_cast<std::uint32_t>(d);
        }
        valeur = static_cast<std::int32_t>(motif);
        return true;
    }

    bool negatif = false;
    if (t[i] == '+' || t[i] == '-') {
        negatif = t[i] == '-';
        ++i;
    }
    if (i == t.size()) return false;
    // The magnitude is checked against the limit before every step, so any
    // number of digits (leading zeros included) is read without overflow.
    const std::uint64_t limite =
        negatif ? static_cast<std::uint64_t>(-(bas + 1)) + 1 : static_cast<std::uint64_t>(haut);
    std::uint64_t m = 0;
    for (; i < t.size(); ++i) {
        if (!EstChiffre(t[i])) return false;
        const unsigned d = static_cast<unsigned>(t[i] - '0');
        if (m > (limite - d) / 10) return false;
        m = m * 10 + d;
    }
    if (!negatif)
        valeur = static_cast<std::int64_t>(m);
    else
        valeur = m == 0 ? 0 : -static_cast<std::int64_t>(m - 1) - 1;
    return true;
}

}  // namespace

std::string LireChamp(std::string_view ligne, std::int64_t n) {
    return std::string(interne::ChampVue(ligne, n));
}

// Double quotes go first, so a quoted score counts its decimals right. Up to
// six decimals are padded; more are rounded half away from zero, the carry
// running into the integer digits. Anything else after the first comma keeps
// its commas, so that the strict reading refuses the text by name.
std::string Normalise(std::string_view texte) {
    if (texte.empty()) return "00000000";
    std::string q = SansGuillemets(texte);
    const std::size_t virgule = q.find(',');
    if (virgule == std::string::npos) return q;
    const std::string_view decimales = std::string_view(q).substr(virgule + 1);
    if (!QueDesChiffres(decimales)) return q;

    std::string r = q.substr(0, virgule);
    if (decimales.size() <= 6) {
        r += decimales;
        r.append(6 - decimales.size(), '0');
        return r;
    }
    r += decimales.substr(0, 6);
    if (decimales[6] >= '5') {
        std::size_t p = r.size();
        while (p > 0 && r[p - 1] == '9') r[--p] = '0';
        if (p > 0 && EstChiffre(r[p - 1]))
            ++r[p - 1];
        else
            r.insert(p, 1, '1');
    }
    return r;
}

std::string NormaliseMembre(std::string_view texte) {
    if (texte.empty()) return "00000000";
    std::string r;
    r.reserve(texte.size() + 6);
    for (char c : texte)
        if (c != '"' && c != ',') r += c;
    const std::size_t virgule = texte.find(',');
    if (virgule != std::string_view::npos) {
        const std::string_view apres = texte.substr(virgule + 1);
        if (QueDesChiffres(apres) && apres.size() <= 6) r.append(6 - apres.size(), '0');
    }
    return r;
}

std::string NormaliseScore(std::string_view texte) {
    if (texte.empty()) return "00000000";
    const std::string q = SansGuillemets(texte);
    if (q.find(',') != std::string::npos) return Normalise(texte);
    const std::int64_t points = LireEntier(q);
    const std::int64_t millioniemes = points * 1000000;
    if (millioniemes < std::numeric_limits<std::int32_t>::min() ||
        millioniemes > std::numeric_limits<std::int32_t>::max())
        throw ErreurConversion(q + "000000");
    return TexteEntier(millioniemes);
}

std::int32_t LireEntier(std::string_view texte) {
    std::int64_t v = 0;
    if (!LireStrict(texte, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), v))
        throw ErreurConversion(texte);
    return static_cast<std::int32_t>(v);
}

std::int64_t LireEntier64(std::string_view texte) {
    std::int64_t v = 0;
    if (!LireStrict(texte, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max(), v))
        throw ErreurConversion(texte);
    return v;
}

std::string TexteEntier(std::int64_t valeur) {
    char tampon[24];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    return std::string(tampon, fin);
}

}  // namespace ulbo
