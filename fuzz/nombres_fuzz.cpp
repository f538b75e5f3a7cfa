// Field reading, the normalisations, the strict integer reading and the
// score text on arbitrary texts, each checked against a reference written
// here from the documented rules, not from the library's code:
// - LireChamp gives the fields of a split on ";", and empty elsewhere;
// - the strict reading accepts exactly: leading spaces, then a signed or
//   unsigned decimal in range, or "$", "x", "X", "0x", "0X" and at most 8
//   significant hexadecimal digits (a 32-bit pattern), and nothing after;
// - FormatScore of an accepted text has the score text's shape and equals
//   the rounding done in the machine's 64-bit-significand long double;
// - the only error any of them raises is ErreurConversion, with its text.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "logique.h"
#include "verifie.h"

namespace {

using ulbo::ErreurConversion;
using ulbo::fuzz::Montre;
using ulbo::fuzz::Verifie;
using i128 = __int128;

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}
// Gives -1 for a character that is not a hexadecimal digit. LectureReference tests that before it
// builds a value, so -1 never enters the sum.
int Hex(char c) {
    if (Chiffre(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// True for an empty text, so a caller that needs at least one digit has to test for emptiness
// itself, as LectureReference does with a lone sign.
bool QueDes(std::string_view t, bool (*test)(char)) {
    for (char c : t)
        if (!test(c)) return false;
    return true;
}

std::string SansLes(std::string_view t, std::string_view retires) {
    std::string r;
    for (char c : t)
        if (retires.find(c) == std::string_view::npos) r += c;
    return r;
}

// The documented strict reading, within [bas, haut] for the decimal forms.
std::optional<std::int64_t> LectureReference(std::string_view t, i128 bas, i128 haut) {
    // Only the space character is skipped. A leading tab stays in the text and gets it refused,
    // and a text that is empty or all spaces is refused on the next line.
    const std::size_t debut = t.find_first_not_of(' ');
    if (debut == std::string_view::npos) return std::nullopt;
    std::string_view r = t.substr(debut);

    // r holds at least one character here, so r[0] is valid. A sign is not looked for before a
    // prefix: "-$1" falls through to the decimal branch, where "$" is not a digit.
    std::optional<std::string_view> hex;
    if (r[0] == '$' || r[0] == 'x' || r[0] == 'X')
        hex = r.substr(1);
    else if (r.size() >= 2 && r[0] == '0' && (r[1] == 'x' || r[1] == 'X'))
        hex = r.substr(2);
    if (hex) {
        // A prefix with no digit after it, such as "$" or "0x", is refused.
        if (hex->empty()) return std::nullopt;
        for (char c : *hex)
            if (Hex(c) < 0) return std::nullopt;
        // Leading zeros do not count towards the eight digits: "$0000000012" is accepted and gives
        // 18. For all zeros the search returns npos, so min() brings it back to the size, leaving
        // an empty text and a value of 0.
        std::string_view significatifs =
            hex->substr(std::min(hex->find_first_not_of('0'), hex->size()));
        if (significatifs.size() > 8) return std::nullopt;
        std::uint32_t motif = 0;
        for (char c : significatifs) motif = motif * 16 + static_cast<std::uint32_t>(Hex(c));
        // The 32 bits are taken as a signed number and then widened, so "$FFFFFFFF" gives -1 in
        // the 64-bit reading too. bas and haut are not applied here; both ranges used by the
        // callers contain all 32-bit values.
        return static_cast<std::int32_t>(motif);
    }

    bool negatif = false;
    if (r[0] == '+' || r[0] == '-') {
        negatif = r[0] == '-';
        r.remove_prefix(1);
    }
    // Refuses a lone "+" or "-", a second sign, and spaces or other characters after the digits.
    if (r.empty() || !QueDes(r, Chiffre)) return std::nullopt;
    // Zeros go before the length test, so a small number written with many leading zeros is still
    // accepted.
    r.remove_prefix(std::min(r.find_first_not_of('0'), r.size()));
    // Thirty digits fit easily in 128 bits, so the loop below cannot overflow, and a longer number
    // lies outside even the 64-bit range.
    if (r.size() > 30) return std::nullopt;
    i128 v = 0;
    for (char c : r) v = v * 10 + (c - '0');
    // The sign is applied in 128 bits, which lets the lowest 64-bit value be reached although its
    // magnitude does not fit in 64 bits.
    if (negatif) v = -v;
    if (v < bas || v > haut) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

// what() is a C string: a text holding NUL shows up to its first NUL. The
// program's texts come from tables that end at a NUL, so none reaches here.
std::string TexteRefus(std::string_view t) {
    // The accented letter is written as the single byte E8, not as UTF-8. The comparison is byte
    // for byte, so re-encoding this literal would make the checks on refused texts fail.
    const std::string complet = "'" + std::string(t) + "' n'est pas une valeur enti\xE8re correcte";
    return complet.substr(0, complet.find('\0'));
}

// Runs f and gives the error text, or nullopt if nothing was thrown. Only ErreurConversion is
// caught: another exception passes through the target and ends the run, which is how the single
// permitted error type is enforced. Callers get the value read through a variable captured by
// reference.
template <class F>
std::optional<std::string> ErreurDe(F&& f) {
    try {
        f();
    } catch (const ErreurConversion& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Compares both strict readers with LectureReference, which differs between the two calls only in
// the decimal range. "3000000000" must therefore be refused by LireEntier and accepted by
// LireEntier64.
void VerifieLecture(std::string_view t) {
    constexpr i128 min32 = std::numeric_limits<std::int32_t>::min();
    constexpr i128 max32 = std::numeric_limits<std::int32_t>::max();
    constexpr i128 min64 = std::numeric_limits<std::int64_t>::min();
    constexpr i128 max64 = std::numeric_limits<std::int64_t>::max();

    const auto attendu32 = LectureReference(t, min32, max32);
    std::int64_t lu32 = 0;
    const auto refus32 = ErreurDe([&] { lu32 = ulbo::LireEntier(t); });
    // Acceptance is compared first. Verifie aborts on a mismatch, so below this point attendu32
    // and refus32 are exact opposites and lu32 is looked at only when it was really assigned.
    Verifie(attendu32.has_value() == !refus32.has_value(), "LireEntier accepte les formes permises",
            Montre(t) + (attendu32 ? " devait etre accepte" : " devait etre refuse"));
    if (attendu32) Verifie(lu32 == *attendu32, "valeur de LireEntier", Montre(t));
    if (refus32) Verifie(*refus32 == TexteRefus(t), "texte de l'erreur", Montre(*refus32));

    const auto attendu64 = LectureReference(t, min64, max64);
    std::int64_t lu64 = 0;
    const auto refus64 = ErreurDe([&] { lu64 = ulbo::LireEntier64(t); });
    Verifie(attendu64.has_value() == !refus64.has_value(),
            "LireEntier64 accepte les formes permises", Montre(t));
    if (attendu64) {
        Verifie(lu64 == *attendu64, "valeur de LireEntier64", Montre(t));
        // The value is written out and read again, so TexteEntier has to produce a form the strict
        // reader accepts, over the whole 64-bit range.
        const std::string ecrit = ulbo::TexteEntier(lu64);
        Verifie(ecrit == std::to_string(lu64), "TexteEntier en decimal simple", ecrit);
        Verifie(ulbo::LireEntier64(ecrit) == lu64, "TexteEntier relu", ecrit);
    }
    if (refus64) Verifie(*refus64 == TexteRefus(t), "texte de l'erreur 64", Montre(*refus64));
}

// The shape of a score text: optional "-", digits without a leading zero
// (except a lone "0"), the separator, two digits; no "-" on zero.
bool FormeDeScore(const std::string& s, char separateur) {
    std::size_t i = 0;
    const bool moins = !s.empty() && s[0] == '-';
    if (moins) ++i;
    const std::size_t sep = s.find(separateur, i);
    // The separator and two digits make up the last three characters, hence sep + 3: in "-1,50" i
    // is 1, sep is 2 and the size is 5. sep == i means there is no digit before the separator.
    if (sep == std::string::npos || sep == i || s.size() != sep + 3) return false;
    const std::string_view entier = std::string_view(s).substr(i, sep - i);
    const std::string_view decimales = std::string_view(s).substr(sep + 1);
    if (!QueDes(entier, Chiffre) || !QueDes(decimales, Chiffre)) return false;
    if (entier.size() > 1 && entier[0] == '0') return false;
    // Only an exact zero may not carry the sign; "-0,01" is a valid score text.
    if (moins && entier == "0" && decimales == "00") return false;
    return true;
}

#if LDBL_MANT_DIG == 64
// Both roundings as the machine does them: v / 10^6 * 10^4 in long double,
// to the nearest integer (ties to even), then to hundredths, ties to even.
std::string ScoreReference(std::int64_t v, char separateur) {
    // A 64-bit significand holds any 64-bit integer exactly, so rounding starts at the division.
    // The division and the product stay two separate steps because each rounds; merging them into
    // v / 100 could change a result near a half.
    const long double x = static_cast<long double>(v) / 1000000.0L;
    const long double y = x * 10000.0L;
    // nearbyintl follows the current rounding mode, so ties go to even only while the default mode
    // is in force.
    const auto c = static_cast<std::int64_t>(std::nearbyintl(y));
    // The second rounding works on the magnitude, so a score and its opposite round alike; the
    // sign is put back at the end from c.
    const std::uint64_t a =
        c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    std::uint64_t h = a / 100;
    // A remainder of exactly 50 goes to the even hundredth: 550050 gives h = 5500 and stays
    // "55,00", while 550150 gives 5501, which is odd, and becomes "55,02".
    if (a % 100 > 50 || (a % 100 == 50 && h % 2 == 1)) ++h;
    // Tested after rounding, so a small negative value such as c = -50 gives "0,00" without a
    // sign, as FormeDeScore demands.
    if (h == 0) return std::string("0") + separateur + "00";
    std::string deux = std::to_string(h % 100);
    if (deux.size() == 1) deux = "0" + deux;
    return (c < 0 ? "-" : "") + std::to_string(h / 100) + separateur + deux;
}
#endif

void VerifieScore(std::string_view t) {
    for (const char separateur : {',', '.'}) {
        std::string score;
        const auto refus = ErreurDe([&] { score = ulbo::FormatScore(t, separateur); });
        // The empty text is handled apart: FormatScore must return it empty without an error,
        // whereas LectureReference refuses it.
        if (t.empty()) {
            Verifie(!refus && score.empty(), "FormatScore du texte vide");
            continue;
        }
        const auto v = LectureReference(t, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max());
        Verifie(v.has_value() == !refus.has_value(), "FormatScore refuse ce que la lecture refuse",
                Montre(t));
        if (!v) {
            // refus can be dereferenced because the check above has already aborted if a refused
            // text raised no error.
            Verifie(*refus == TexteRefus(t), "texte de l'erreur de FormatScore", Montre(*refus));
            continue;
        }
        Verifie(FormeDeScore(score, separateur), "forme du texte de score",
                Montre(t) + " -> " + Montre(score));
#if LDBL_MANT_DIG == 64
        Verifie(score == ScoreReference(*v, separateur), "FormatScore = calcul en long double",
                Montre(t) + " -> " + score + " au lieu de " + ScoreReference(*v, separateur));
        // Checks the first rounding alone, so a failure can be placed in DixMilliemes or in the
        // later step to hundredths.
        Verifie(ulbo::DixMilliemes(*v) ==
                    static_cast<std::int64_t>(
                        std::nearbyintl(static_cast<long double>(*v) / 1000000.0L * 10000.0L)),
                "DixMilliemes = calcul en long double", Montre(t));
#endif
    }
}

// The fields of a split on ";", written apart from the logic's cursor so
// that it checks LireChamp.
std::vector<std::string_view> Decoupe(std::string_view ligne) {
    // The fields are views into ligne, which must outlive them. There is one field more than there
    // are separators: "a;;b" gives "a", "" and "b", and an empty text gives one empty field.
    std::vector<std::string_view> champs;
    for (std::size_t debut = 0;;) {
        const std::size_t p = ligne.find(';', debut);
        champs.push_back(ligne.substr(debut, p == std::string_view::npos ? p : p - debut));
        if (p == std::string_view::npos) break;
        // After a final ";" debut equals the size, which substr still accepts, so the last field
        // is an empty one.
        debut = p + 1;
    }
    return champs;
}

void VerifieChamps(std::string_view ligne, const std::vector<std::string_view>& champs) {
    const auto n = static_cast<std::int64_t>(champs.size());
    // Field numbers start at 1. These are the numbers outside the range, extremes included, for
    // which LireChamp must give an empty text.
    std::vector<std::int64_t> numeros = {
        std::numeric_limits<std::int64_t>::min(), -1, 0, n + 1, n + 2,
        std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t i = 1; i <= n && i <= 64; ++i) numeros.push_back(i);
    // With many fields only the first 64 and the last nine are tried, which bounds the calls per
    // line. For n = 100 that is 1 to 64, then 92 to 100; starting at 65 or later avoids trying a
    // number twice.
    for (std::int64_t i = std::max<std::int64_t>(65, n - 8); i <= n; ++i) numeros.push_back(i);
    for (const std::int64_t i : numeros) {
        const std::string attendu = i >= 1 && i <= n ? std::string(champs[i - 1]) : std::string();
        Verifie(ulbo::LireChamp(ligne, i) == attendu, "LireChamp = decoupage sur ;",
                Montre(ligne) + " champ " + std::to_string(i));
    }
}

void VerifieNormalise(std::string_view t) {
    const std::string r = ulbo::Normalise(t);
    const std::string q = SansLes(t, "\"");
    Verifie(r.find('"') == std::string::npos, "Normalise retire les guillemets", Montre(r));
    if (t.empty()) {
        // This depends on t, not on q: a text made only of quotes is not empty, so it falls to the
        // next branch and must give an empty result.
        Verifie(r == "00000000", "Normalise du texte vide");
    } else if (q.find(',') == std::string::npos) {
        Verifie(r == q, "Normalise sans virgule retire seulement les guillemets", Montre(t));
    } else {
        const std::size_t virgule = q.find(',');
        const std::string_view avant = std::string_view(q).substr(0, virgule);
        const std::string_view decimales = std::string_view(q).substr(virgule + 1);
        // A second comma lands in decimales and counts as a non-digit, so such a text is kept too.
        // The part before the comma is not examined here.
        if (!QueDes(decimales, Chiffre)) {
            Verifie(r == q, "Normalise garde un texte qui n'est pas un score", Montre(t));
        } else if (decimales.size() <= 6) {
            // "55,5" gives "55" + "5" + "00000", that is "55500000". "12," has no decimals, passes
            // QueDes and gives "12000000".
            Verifie(r == std::string(avant) + std::string(decimales) +
                             std::string(6 - decimales.size(), '0'),
                    "Normalise complete a six decimales", Montre(t) + " -> " + Montre(r));
        } else {
            // Six decimals kept, the seventh rounds half away from zero: the
            // digits that end the text count up by one, as a number.
            std::string attendu = std::string(avant) + std::string(decimales.substr(0, 6));
            // Only the seventh decimal decides; later ones are ignored. The digit run is found
            // from the end, so a sign or other text before it stays untouched: "-1,9999999"
            // becomes "-1999999", then "-2000000".
            if (decimales[6] >= '5') {
                std::size_t p = attendu.size();
                while (p > 0 && Chiffre(attendu[p - 1])) --p;
                std::string nombre = attendu.substr(p);
                int retenue = 1;
                for (std::size_t k = nombre.size(); k-- > 0 && retenue;) {
                    const int d = nombre[k] - '0' + retenue;
                    nombre[k] = static_cast<char>('0' + d % 10);
                    retenue = d / 10;
                }
                // A carry left over means the whole run was nines, so it grows by one digit:
                // "99,9999995" gives "99999999", then "100000000".
                if (retenue) nombre.insert(0, "1");
                attendu = attendu.substr(0, p) + nombre;
            }
            Verifie(r == attendu, "Normalise arrondit au millionieme",
                    Montre(t) + " -> " + Montre(r));
        }
    }

    // A score of the documented form reads back as its millionths.
    const std::size_t debut = q.find_first_not_of(' ');
    if (debut != std::string::npos) {
        std::string_view s = std::string_view(q).substr(debut);
        const bool negatif = !s.empty() && s[0] == '-';
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
        const std::size_t virgule = s.find(',');
        // Needs at least one digit on each side of the comma. The limit of 30 characters leaves at
        // most 28 digits before it, so with six decimals m has at most 34 digits and fits in 128
        // bits.
        if (virgule != std::string_view::npos && virgule > 0 && virgule + 1 < s.size() &&
            QueDes(s.substr(0, virgule), Chiffre) && QueDes(s.substr(virgule + 1), Chiffre) &&
            s.size() <= 30) {
            const std::string_view entier = s.substr(0, virgule);
            const std::string_view decimales = s.substr(virgule + 1);
            i128 m = 0;
            for (char c : entier) m = m * 10 + (c - '0');
            for (std::size_t k = 0; k < 6; ++k)
                m = m * 10 + (k < decimales.size() ? decimales[k] - '0' : 0);
            // Rounding is done before the sign is applied, which makes it away from zero:
            // "-1,0000005" gives 1000001, then -1000001.
            if (decimales.size() > 6 && decimales[6] >= '5') ++m;
            if (negatif) m = -m;
            std::int64_t lu = 0;
            // It is the output of Normalise that is read back, so the two functions are checked as
            // the chain they form. A score too large for 64 bits must be refused, not wrapped.
            const auto refus = ErreurDe([&] { lu = ulbo::LireEntier64(r); });
            const bool dansLaPlage = m >= std::numeric_limits<std::int64_t>::min() &&
                                     m <= std::numeric_limits<std::int64_t>::max();
            Verifie(dansLaPlage == !refus.has_value(), "un score relu en millioniemes", Montre(t));
            if (dansLaPlage)
                Verifie(lu == static_cast<std::int64_t>(m), "valeur du score en millioniemes",
                        Montre(t) + " -> " + Montre(r));
        }
    }

    const std::string membre = ulbo::NormaliseMembre(t);
    const std::string nu = SansLes(t, "\",");
    if (t.empty()) {
        Verifie(membre == "00000000", "NormaliseMembre du texte vide");
    } else {
        // The result must be the stripped text followed by nothing but zeros, six at most. The
        // exact number of zeros is not checked when there is a comma; without one, the next check
        // demands equality.
        Verifie(membre.starts_with(nu) && membre.size() <= nu.size() + 6 &&
                    membre.find_first_not_of('0', nu.size()) == std::string::npos,
                "NormaliseMembre retire guillemets et virgules",
                Montre(t) + " -> " + Montre(membre));
        if (t.find(',') == std::string_view::npos)
            Verifie(membre == nu, "NormaliseMembre sans virgule", Montre(t));
    }

    std::string score;
    const auto refus = ErreurDe([&] { score = ulbo::NormaliseScore(t); });
    if (t.empty()) {
        Verifie(!refus && score == "00000000", "NormaliseScore du texte vide");
    } else if (q.find(',') != std::string::npos) {
        // Holds even when the text is not a score: with a comma, NormaliseScore must pass on what
        // Normalise gives and raise no error.
        Verifie(!refus && score == r, "NormaliseScore avec virgule = Normalise", Montre(t));
    } else {
        // Whole points: read strictly, then in millionths within 32 bits.
        const auto points = LectureReference(q, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max());
        // The product is formed in 128 bits and must fit in 32, so 2147 points are accepted
        // (2147000000) and 2148 refused. Hexadecimal forms count as well: "$A" is 10 points and
        // gives "10000000".
        const bool accepte = points &&
                             i128{*points} * 1000000 >= std::numeric_limits<std::int32_t>::min() &&
                             i128{*points} * 1000000 <= std::numeric_limits<std::int32_t>::max();
        Verifie(accepte == !refus.has_value(), "NormaliseScore en points entiers", Montre(t));
        if (accepte)
            Verifie(score == std::to_string(*points * 1000000), "valeur en points entiers",
                    Montre(t) + " -> " + Montre(score));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    // The view carries its length, so NUL bytes in the input are part of the tested text. Nothing
    // is copied: texte and the fields cut from it are valid only during this call.
    const std::string_view texte(reinterpret_cast<const char*>(data), taille);
    VerifieLecture(texte);
    VerifieScore(texte);
    const std::vector<std::string_view> champs = Decoupe(texte);
    VerifieChamps(texte, champs);
    VerifieNormalise(texte);
    // The first 16 fields alone too, so that the numbers of a record line
    // are tried.
    if (champs.size() > 1)
        for (std::size_t i = 0; i < champs.size() && i < 16; ++i) {
            // A lone field would be the whole text again, hence the test for more than one.
            // VerifieChamps is not repeated, since a field holds no ";" to split on.
            VerifieLecture(champs[i]);
            VerifieScore(champs[i]);
            VerifieNormalise(champs[i]);
        }
    return 0;
}
