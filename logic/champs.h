// Record lines (";"-separated fields) and fixed-point values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ulbo {

// The fields of a ";"-separated line, one after the other, as views into
// the line: every reading of record fields goes through it. A double quote
// does not protect a ";". Past the last field, every field reads as empty.
class CurseurChamps {
public:
    explicit CurseurChamps(std::string_view ligne) : reste_(ligne) {}

    std::string_view Suivant() {
        if (fini_) return {};
        const std::size_t p = reste_.find(';');
        if (p == std::string_view::npos) {
            fini_ = true;
            return reste_;
        }
        const std::string_view champ = reste_.substr(0, p);
        reste_.remove_prefix(p + 1);
        return champ;
    }
    // Passes over `n` fields (none for n <= 0), stopping at the last.
    void Saute(std::int64_t n) {
        for (; n > 0 && !fini_; --n) Suivant();
    }
    // The last field has been read: only empty ones follow.
    bool Fini() const { return fini_; }

private:
    std::string_view reste_;  // the fields not read yet
    bool fini_ = false;
};

// Field n (from 1) of a ";"-separated line; empty for n <= 0 or past the last.
std::string LireChamp(std::string_view ligne, std::int64_t n);

// Decimal-comma score to integer text (millionths). Double quotes are
// dropped first; up to 6 decimals are padded with zeros, more are rounded
// half away from zero. When the first comma is not followed by digits only,
// the text keeps its commas, so that the strict reading refuses it.
std::string Normalise(std::string_view texte);

// A member number as a register key: double quotes and commas dropped (and
// zeros appended after a comma followed by at most 6 digits only).
std::string NormaliseMembre(std::string_view texte);

// A score field of a ranked line: as Normalise, but a text without a comma
// is whole points. Throws ErreurConversion for a text that cannot be a score.
std::string NormaliseScore(std::string_view texte);

// Strict integer reading: 32-bit, and 64-bit for entry values and totals.
std::int32_t LireEntier(std::string_view texte);
std::int64_t LireEntier64(std::string_view texte);

// Plain decimal text, "-" for negatives, no grouping.
std::string TexteEntier(std::int64_t valeur);

// The first rounding of FormatScore: millionths to ten-thousandths as IEEE
// double-extended arithmetic (64-bit significand, nearest even) rounds
// v / 10^6 * 10^4, computed exactly with integers.
std::int64_t DixMilliemes(std::int64_t millioniemes);

// Fixed-point value to score text with 2 decimals and `separateur`.
// Empty gives empty; a text the strict reading refuses throws ErreurConversion.
std::string FormatScore(std::string_view texte, char separateur);

}  // namespace ulbo
