// The error texts of the services this logic stands in for, in Windows-1252.
#include "logique.h"

namespace ulbo {

// The escape \xE8 gives the single Windows-1252 byte for è whatever the source encoding; it ends
// before the r only because r is no hexadecimal digit.
ErreurConversion::ErreurConversion(std::string_view texte)
    : ErreurPlateforme("'" + std::string(texte) + "' n'est pas une valeur enti\xE8re correcte") {}

ErreurIndice::ErreurIndice(std::int64_t indice)
    : ErreurPlateforme("Indice de liste hors limites (" + std::to_string(indice) + ")") {}

// The name is copied into the message, so the view need only stay valid during the construction.
ErreurFichier::ErreurFichier(std::string_view nomFichier)
    : ErreurPlateforme("Impossible d'ouvrir le fichier " + std::string(nomFichier)) {}

ErreurTropVolumineux::ErreurTropVolumineux(std::string_view nomFichier)
    : ErreurPlateforme("Fichier trop volumineux : " + std::string(nomFichier) +
                       ". Fermez d'autres programmes ou choisissez un fichier plus petit") {}

ErreurDate::ErreurDate() : ErreurPlateforme("Argument incorrect pour l'encodage de date") {}

}  // namespace ulbo
