// What every fuzz target shares: a property check that stops the run with a
// readable account of the failing input, and a printable form of bytes.
// A failed check aborts, which libFuzzer reports as a crash and saves the
// input as an artifact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ulbo::fuzz {

// Bytes as a C string literal body: printable ASCII as is, the rest as \xHH.
inline std::string Montre(std::string_view octets, std::size_t max = 300) {
    std::string r;
    r.reserve(std::min(octets.size(), max) + 8);
    for (std::size_t i = 0; i < octets.size() && i < max; ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (c == '\\' || c == '"') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            r += static_cast<char>(c);
        } else {
            // By hand: this runs for every check, failed or not.
            static constexpr char chiffres[] = "0123456789ABCDEF";
            r += "\\x";
            r += chiffres[c >> 4];
            r += chiffres[c & 15];
        }
    }
    if (octets.size() > max) r += "...";
    return r;
}

[[noreturn]] inline void Echec(const char* propriete, const std::string& detail) {
    std::fprintf(stderr, "\n*** propriete violee : %s\n%s\n", propriete, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Verifie(bool condition, const char* propriete, const std::string& detail = {}) {
    if (!condition) Echec(propriete, detail);
}

}  // namespace ulbo::fuzz
