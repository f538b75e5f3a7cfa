// The logic's errors, whose what() is the French text, in Windows-1252
// bytes, that the application's error box shows; and the program's own
// message texts.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ulbo {

class ErreurPlateforme : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "'%s' n'est pas une valeur entière correcte"
class ErreurConversion : public ErreurPlateforme {
public:
    explicit ErreurConversion(std::string_view texte);
};

// "Indice de liste hors limites (%d)"
class ErreurIndice : public ErreurPlateforme {
public:
    explicit ErreurIndice(std::int64_t indice);
};

// "Impossible d'ouvrir le fichier %s"
class ErreurFichier : public ErreurPlateforme {
public:
    explicit ErreurFichier(std::string_view nomFichier);
};

// "Fichier trop volumineux : %s. Fermez d'autres programmes ou choisissez un
// fichier plus petit": a file that the memory cannot hold.
class ErreurTropVolumineux : public ErreurPlateforme {
public:
    explicit ErreurTropVolumineux(std::string_view nomFichier);
};

// "Argument incorrect pour l'encodage de date": a file whose last-change
// date cannot be read (raised by the platform layer's file service).
class ErreurDate : public ErreurPlateforme {
public:
    ErreurDate();
};

// The program's own message texts (Windows-1252).
inline constexpr std::string_view MessageIncompatible = "Fichier incompatible";
inline constexpr std::string_view MessageTropAncien = "Fichier trop ancien";
inline constexpr std::string_view MessageVide = "Fichier est vide";

}  // namespace ulbo
