// Windows-1252 at the engine's edges: bytes from the program are decoded
// once when they enter, and texts going back (variable names, error texts)
// are encoded once when they leave.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ulbo::rapport {

QString De1252(std::string_view octets);
// Characters that Windows-1252 lacks become "?".
std::string Vers1252(const QString& texte);

}  // namespace ulbo::rapport
