// Helpers shared by the logic's own sources, not part of its public header.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace ulbo::interne {

// Field n (from 1) of a ";"-separated line, as a view into the line: what
// LireChamp returns, without the copy.
std::string_view ChampVue(std::string_view ligne, std::int64_t n);

// Fields n and n + 1 of the line, as two ChampVue calls give them, in one
// pass.
std::pair<std::string_view, std::string_view> DeuxChamps(std::string_view ligne, std::int32_t n);

// 2 * n + ajout, held within the int64 range: a field number that far out
// reads as empty anyway, and the sum must not overflow.
std::int64_t NumeroChamp(std::int64_t n, std::int64_t ajout);

}  // namespace ulbo::interne
