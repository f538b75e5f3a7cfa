// Results analysis: the columns, the ranked lines and N of a results
// export, and what the window shows of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "table_texte.h"

namespace ulbo {

struct ResultatsAnalyse {
    std::int32_t ColScore = 0;
    std::int32_t ColMembre = 0;
    std::int32_t LigneDebut = 0;
    std::int32_t LigneFin = 0;
    std::int64_t NbJoueurs = 0;  // 64-bit: a huge spin text gives a huge N
    bool operator==(const ResultatsAnalyse&) const = default;
};

// The scoring type, which picks the results' score column.
enum class TypeMarque { PM, IMPs };

// The scoring type of the window's radio group item `indice`: 1 is IMPs,
// anything else (0, or no item chosen) PM.
constexpr TypeMarque TypeDuChoix(int indice) {
    return indice == 1 ? TypeMarque::IMPs : TypeMarque::PM;
}

struct IssueAnalyse {
    bool incompatible = false;  // show MessageIncompatible
    ResultatsAnalyse resultats;
    std::int32_t minimumSpin = 0;  // the spin control's new minimum
    bool legendeChangee = false;   // false: the button keeps its caption
    std::string legende;           // "Edition du classement Club sur N joueurs"
    bool boutonActif = false;      // the ranking button's enabled state
};

// `texteSpin` and `minimumSpin` are the spin control's text and minimum
// before the analysis; `avant` the analysis results held so far. Line 0 is
// the header: an empty table throws ErreurIndice(0).
IssueAnalyse AnalyseResultat(const TableTexte& resultats, TypeMarque typeMarque,
                             std::string_view texteSpin, std::int32_t minimumSpin,
                             const ResultatsAnalyse& avant);

// (n + 10) / 20 rounded down, for every n.
std::int64_t NombreDeBase(std::int64_t lignesClassees);

}  // namespace ulbo
