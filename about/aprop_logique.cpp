/*
 * Builds the About window's texts, mail link and scroller geometry from constants and arguments
 * alone, keeping no state between calls.
 */
#include "aprop_logique.h"

#include <stdexcept>

#include "version.h"

namespace ulbo {

std::string TitreApropos() {
    return "(Version " + std::string(Version) + ") A propos Ulbo du Belsor";
}

std::string TexteVersion() {
    return "Version : " + std::string(Version);
}

std::vector<std::string> LignesHistorique() {
    // The literal breaks after \xE9 because a hex escape would also swallow the "a" that follows.
    return {
        "Version 1.15 (2015) ",
        "  Cr\xE9"
        "ation du logiciel :",
        "    permettant de sortir un classement par club",
        "      du fichier d'export en TXT",
        "",
        "",
        "Version 1.18 (2018) ",
        "  adaptation pour choisir un classement en PM ou IMP",
        "",
        "",
        "",
    };
}

std::string LienCourrier(std::string_view adresse, std::string_view titre) {
    if (adresse.size() > LongueurAdresseMax) {
        throw std::length_error("contact address longer than the link allows");
    }
    // With no NUL, find gives npos and substr keeps the whole title.
    std::string_view sujet = titre.substr(0, titre.find('\0'));
    sujet = sujet.substr(0, LongueurSujetMax);
    std::string lien;
    lien.reserve(LongueurLienMax);
    lien.append(DebutLien).append(adresse).append(AvantSujet).append(sujet);
    return lien;
}

std::string LienContact(std::string_view titre) {
    // The header's static_assert bounds this address, so the length_error cannot arise here.
    return LienCourrier(AdresseContact, titre);
}

int EtapesDefilement(int lignes, int hauteurLigne, int hauteurBoite) {
    const int hauteurTexte = hauteurLigne * lignes;
    return hauteurTexte > hauteurBoite ? hauteurTexte : hauteurBoite;
}

int HautDeLigne(int etape, int ligne, int hauteurLigne, int hauteurBoite) {
    return hauteurBoite - etape + hauteurLigne * ligne;
}

}  // namespace ulbo
