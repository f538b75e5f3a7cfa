// Windows-1252 bytes <-> Unicode, for the few places where the program's
// bytes meet Qt: labels, message boxes, file names in error texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ulbo {

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined (81, 8D, 8F, 90, 9D) map to the control characters of the same
// value, as the system's own conversion does.
QString Decode1252(std::string_view octets);

// Characters outside Windows-1252 become "?".
std::string Encode1252(QStringView texte);

}  // namespace ulbo
