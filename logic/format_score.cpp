// Score texts: a fixed-point value in millionths written with 2 decimals.
//
// The first rounding, to ten-thousandths, must give what a division and a
// multiplication in IEEE double-extended arithmetic (64-bit significand,
// round to nearest even at each step) give, on every compiler. long double is
// only 53 bits on some of them, so that arithmetic is reproduced here exactly
// with integers. The second rounding, to hundredths, is exact decimal.
#include <cstdint>

#include "logique.h"

namespace ulbo {

namespace {

// Just enough of an unsigned 128-bit integer, in two 64-bit halves, for the
// rounding below: portable where the compiler has no 128-bit type.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

U128 Gauche(U128 a, unsigned n) {
    if (n == 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {a.lo << (n - 64), 0};
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

U128 Droite(U128 a, unsigned n) {
    if (n == 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {0, a.hi >> (n - 64)};
    return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// a * m; the caller keeps the product below 2^128.
U128 Multiplie(U128 a, std::uint32_t m) {
    const std::uint64_t bas = (a.lo & 0xFFFFFFFFu) * m;
    const std::uint64_t haut = (a.lo >> 32) * m + (bas >> 32);
    return {a.hi * m + (haut >> 32), (haut << 32) | (bas & 0xFFFFFFFFu)};
}

// Long division by 32-bit limbs: each partial dividend stays below d * 2^32.
U128 Divise(U128 a, std::uint32_t d, std::uint32_t& reste) {
    const std::uint32_t limbs[4] = {
        static_cast<std::uint32_t>(a.hi >> 32), static_cast<std::uint32_t>(a.hi),
        static_cast<std::uint32_t>(a.lo >> 32), static_cast<std::uint32_t>(a.lo)};
    std::uint32_t q[4];
    std::uint64_t r = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t courant = (r << 32) | limbs[i];
        q[i] = static_cast<std::uint32_t>(courant / d);
        r = courant % d;
    }
    reste = static_cast<std::uint32_t>(r);
    return {(std::uint64_t{q[0]} << 32) | q[1], (std::uint64_t{q[2]} << 32) | q[3]};
}

bool Nul(U128 a) {
    return a.hi == 0 && a.lo == 0;
}

bool Bit(U128 a, unsigned n) {
    return n < 64 ? (a.lo >> n) & 1 : (a.hi >> (n - 64)) & 1;
}

// Whether any bit below position n is set.
bool BitsSous(U128 a, unsigned n) {
    return !Nul(Gauche(a, 128 - n));
}

unsigned Longueur(U128 a) {
    unsigned n = 0;
    if (a.hi != 0) {
        n = 64;
        for (std::uint64_t h = a.hi; h != 0; h >>= 1) ++n;
    } else {
        for (std::uint64_t l = a.lo; l != 0; l >>= 1) ++n;
    }
    return n;
}

U128 PlusUn(U128 a) {
    const std::uint64_t lo = a.lo + 1;
    return {a.hi + (lo == 0 ? 1 : 0), lo};
}

// a / 2^n rounded to nearest, ties to even. `inexact` says that a itself was
// already rounded down from a larger value (a sticky bit below a).
U128 DroiteArrondi(U128 a, unsigned n, bool inexact = false) {
    if (n == 0) return a;
    if (n > 128) return {};
    const U128 q = Droite(a, n);
    const bool moitie = Bit(a, n - 1);
    const bool audela = inexact || (n > 1 && BitsSous(a, n - 1));
    if (moitie && (audela || (q.lo & 1))) return PlusUn(q);
    return q;
}

// A positive double-extended value: significand (top bit 63 set) times 2^exposant.
struct Etendu {
    std::uint64_t mantisse;
    int exposant;
};

// Rounds a * 2^exposant to 64 significant bits; `inexact` as above.
Etendu Arrondi64(U128 a, int exposant, bool inexact) {
    const unsigned longueur = Longueur(a);
    unsigned decalage = longueur > 64 ? longueur - 64 : 0;
    U128 m = DroiteArrondi(a, decalage, inexact);
    if (Longueur(m) > 64) {  // rounding carried into a 65th bit: 2^64
        m = Droite(m, 1);
        ++decalage;
    }
    return {m.lo, exposant + static_cast<int>(decalage)};
}

}  // namespace

std::int64_t DixMilliemes(std::int64_t millioniemes) {
    // Round to nearest is symmetric, so the magnitude is rounded and the sign
    // put back.
    const std::uint64_t a = millioniemes < 0 ? 0 - static_cast<std::uint64_t>(millioniemes)
                                             : static_cast<std::uint64_t>(millioniemes);
    if (a == 0) return 0;

    // x = a / 10^6: the dividend is shifted to fill 128 bits, so the quotient
    // has far more than 64 bits and the remainder only tells inexactness.
    const int k = 128 - static_cast<int>(Longueur({0, a}));
    std::uint32_t reste = 0;
    const U128 quotient = Divise(Gauche({0, a}, static_cast<unsigned>(k)), 1000000, reste);
    const Etendu x = Arrondi64(quotient, -k, reste != 0);

    // y = x * 10^4, exact in 128 bits before its rounding.
    const Etendu y = Arrondi64(Multiplie({0, x.mantisse}, 10000), x.exposant, false);

    // c = y rounded to an integer, ties to even. y < 2^57, so a non-negative
    // exponent never leaves 64 bits.
    std::uint64_t c = 0;
    if (y.exposant >= 0)
        c = y.mantisse << y.exposant;
    else
        c = DroiteArrondi({0, y.mantisse}, static_cast<unsigned>(-y.exposant)).lo;
    return millioniemes < 0 ? -static_cast<std::int64_t>(c) : static_cast<std::int64_t>(c);
}

std::string FormatScore(std::string_view texte, char separateur) {
    if (texte.empty()) return {};
    const std::int64_t c = DixMilliemes(LireEntier64(texte));
    const std::uint64_t grandeur =
        c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    std::uint64_t h = grandeur / 100;
    const std::uint64_t reste = grandeur % 100;
    if (reste > 50 || (reste == 50 && (h & 1))) ++h;

    if (h == 0) return std::string("0") + separateur + "00";
    std::string r = c < 0 ? "-" : "";
    r += std::to_string(h / 100);
    r += separateur;
    r += static_cast<char>('0' + h % 100 / 10);
    r += static_cast<char>('0' + h % 10);
    return r;
}

}  // namespace ulbo
