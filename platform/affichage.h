// Whether the program has a display to show its windows on, checked before
// the application object exists: without one, Qt would abort the program
// with its own English advice.
#pragma once

#include <functional>
#include <string>

namespace ulbo {

// The environment variable `nom`, empty when it is not set.
using LecteurEnvironnement = std::function<std::string(const char* nom)>;
std::string VariableEnvironnement(const char* nom);

// False when the windowing system Qt will use needs a display and none is
// named: no platform that needs none is asked for (by "-platform" on the
// command line, else by QT_QPA_PLATFORM, which may list several), and
// DISPLAY, WAYLAND_DISPLAY and the "-display" option are all empty or
// missing. Always true on Windows and macOS.
bool AffichageDisponible(int argc, const char* const* argv,
                         const LecteurEnvironnement& variable = VariableEnvironnement);

// What the program writes on its error output then, in UTF-8.
inline constexpr const char* MessageSansAffichage =
    "Ulbo du Belsor : aucun affichage graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY "
    "sont vides).\nLancez le programme depuis une session graphique.\n";

}  // namespace ulbo
