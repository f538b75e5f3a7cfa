// Whether a display is there for the windows, read from the command line and
// the environment as Qt reads them; the program's own refusal is run in
// tests/hostile/sans_affichage_test.cpp.
#include "affichage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(AffichageDisponible, SelonLaPlateformeEtLesVariables) {
    struct Cas {
        std::map<std::string, std::string> variables;
        std::vector<const char*> arguments;  // after the program's name
        bool disponible;
    };
    const Cas cas[] = {
        {{}, {}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false},
        {{{"DISPLAY", ":0"}}, {}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "xcb:nograb"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "wayland-egl;xcb"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, {}, true},
        {{{"QT_QPA_PLATFORM", ""}}, {}, false},
        // The command line wins over the environment, the last one over the first.
        {{}, {"-platform", "offscreen"}, true},
        {{}, {"--platform", "minimal"}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, false},
        {{}, {"-platform", "offscreen", "-platform", "xcb"}, false},
        {{}, {"-platform"}, false},  // no name after it
        {{}, {"-display", ":1"}, true},
        {{}, {"-display"}, false},
        {{}, {"fichier.KVT", "offscreen"}, false},
    };
    for (const Cas& c : cas) {
        std::vector<const char*> argv = {"UlboDuBelsor"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const auto variable = [&](const char* nom) {
            const auto v = c.variables.find(nom);
            return v == c.variables.end() ? std::string() : v->second;
        };
        std::string trace;
        for (const auto& [nom, valeur] : c.variables) trace += nom + "=" + valeur + " ";
        for (const char* a : c.arguments) trace += std::string(a) + " ";
        EXPECT_EQ(ulbo::AffichageDisponible(static_cast<int>(argv.size()), argv.data(), variable),
                  c.disponible)
            << trace;
    }
}

}  // namespace
