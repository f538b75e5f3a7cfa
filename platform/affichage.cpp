#include "affichage.h"

#include <cstdlib>
#include <string_view>

namespace ulbo {

std::string VariableEnvironnement(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur ? std::string(valeur) : std::string();
}

#if defined(_WIN32) || defined(__APPLE__)

bool AffichageDisponible(int, const char* const*, const LecteurEnvironnement&) {
    return true;
}

#else

namespace {

// The platforms that show windows on an X11 or a Wayland display; any other
// ("offscreen", "minimal", "eglfs", "linuxfb", "vnc"...) needs none.
bool DemandeUnAffichage(std::string_view plateforme) {
    plateforme = plateforme.substr(0, plateforme.find(':'));  // "xcb:options"
    return plateforme.empty() || plateforme == "xcb" || plateforme.starts_with("wayland");
}

}  // namespace

bool AffichageDisponible(int argc, const char* const* argv, const LecteurEnvironnement& variable) {
    if (!variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty()) return true;
    // As Qt reads it: the command line first, then the environment, whose
    // names, separated by ";", are tried in turn.
    std::string plateformes = variable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") plateformes = argv[i + 1];
        // X11's own option names the display on the command line.
        if (argument == "-display" || argument == "--display") return true;
    }
    std::string_view reste = plateformes;
    for (;;) {
        const std::size_t fin = reste.find(';');
        if (!DemandeUnAffichage(reste.substr(0, fin))) return true;
        if (fin == std::string_view::npos) return false;
        reste.remove_prefix(fin + 1);
    }
}

#endif

}  // namespace ulbo
