// The club ranking of the loaded tables.
#pragma once

#include "analyse.h"
#include "table_texte.h"

namespace ulbo {

// Club ranking. Replaces `clubs` with the ranking rows. On a failure the
// error propagates and `clubs` holds the entry rows of the lines before it.
void CalculClassement(const TableTexte& joueurs, const TableTexte& resultats,
                      const ResultatsAnalyse& analyse, TableTexte& clubs);

}  // namespace ulbo
