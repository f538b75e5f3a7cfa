// The About window's own texts and arithmetic, without any window: the
// author and contact block, the version history, the contact link and the
// history scroller's steps.
//
// Texts are Windows-1252 bytes, as everywhere in the program's logic; the
// window (aprop.h) decodes them where it shows them. The version comes from
// the program's one version constant (version.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ulbo {

// The author's surname and first name, and the contact address.
inline constexpr std::string_view NomAuteur = "Tarvellin";
inline constexpr std::string_view PrenomAuteur = "Aur\xE8le";
inline constexpr std::string_view AdresseContact = "contact@example.org";

// "(Version 1.18) A propos Ulbo du Belsor": the window's caption and the
// mail's subject.
std::string TitreApropos();
// "Version : 1.18"
std::string TexteVersion();

// The 11 lines of the version history, blanks and empty lines included.
std::vector<std::string> LignesHistorique();

// The contact link: "mailto:" + address + "?subject=" + the caption's first
// LongueurSujetMax characters, unencoded. The limits keep the link within
// LongueurLienMax characters, whatever the caption.
inline constexpr std::string_view DebutLien = "mailto:";
inline constexpr std::string_view AvantSujet = "?subject=";
inline constexpr std::size_t LongueurSujetMax = 38;
inline constexpr std::size_t LongueurAdresseMax = 26;
inline constexpr std::size_t LongueurLienMax = 80;
static_assert(DebutLien.size() + LongueurAdresseMax + AvantSujet.size() + LongueurSujetMax ==
              LongueurLienMax);
static_assert(AdresseContact.size() <= LongueurAdresseMax,
              "the contact address must leave room for the subject");

// The link for `adresse`, which has at most LongueurAdresseMax characters
// (std::length_error otherwise). The subject stops at the caption's first
// NUL byte, as a zero-terminated text would.
std::string LienCourrier(std::string_view adresse, std::string_view titre);
// The link to the program's contact address.
std::string LienContact(std::string_view titre);

// "Le courier électronique par défaut", two carriage returns, "n'est pas
// installé correctement": the warning when the link could not be opened.
inline constexpr std::string_view MessageCourrierAbsent =
    "Le courier \xE9lectronique par d\xE9"
    "faut\r\rn'est pas install\xE9 correctement";

// The history scroller, for `lignes` lines of `hauteurLigne` pixels in a
// paint box `hauteurBoite` pixels high. The text rises one pixel per step:
// its height when it is taller than the box, the box's height otherwise.
int EtapesDefilement(int lignes, int hauteurLigne, int hauteurBoite);
// The top of line `ligne` (from 0) at step `etape` (from 1): at step 1 line
// 0 stands on the box's last row.
int HautDeLigne(int etape, int ligne, int hauteurLigne, int hauteurBoite);

// The pauses of the scroller: after each step, and once the text stands.
inline constexpr int PauseEtapeMs = 55;
inline constexpr int PauseFinaleMs = 2000;

}  // namespace ulbo
