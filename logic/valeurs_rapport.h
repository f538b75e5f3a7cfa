// The report's values for a record of the ranking.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "table_texte.h"

namespace ulbo {

using ValeurRapport = std::variant<std::monostate, std::string, std::int64_t>;

// The value of a report variable, or std::monostate for a name left unanswered.
ValeurRapport ValeurVariable(std::string_view nom, std::int64_t enregistrement,
                             const TableTexte& clubs, std::int64_t nbJoueurs,
                             std::string_view dateFichier, char separateur);

// What JoindreEntrees joins of each entry of a ranking row.
enum class GenreEntrees { Noms, Valeurs };

// The N entry names, or the N formatted entry values, of the row; one per
// line, joined by a single LF.
std::string JoindreEntrees(GenreEntrees genre, std::int64_t enregistrement, const TableTexte& clubs,
                           std::int64_t nbJoueurs, char separateur);

}  // namespace ulbo
