// The values the report asks for, by variable name, for one record of the
// ranking: the report engine's callback only passes them on.
#include "interne.h"
#include "logique.h"

namespace ulbo {

std::string JoindreEntrees(GenreEntrees genre, std::int64_t enregistrement, const TableTexte& clubs,
                           std::int64_t nbJoueurs, char separateur) {
    std::string texte;
    if (nbJoueurs <= 0) return texte;
    // Fields 2, 4, ... 2N (names) or 3, 5, ... 2N + 1 (values), walked once
    // along the row: the row is the same at every step, and a field past its
    // end reads as empty, which both kinds write as nothing.
    CurseurChamps champs(clubs.Ligne(enregistrement));
    champs.Suivant();  // the club
    for (std::int64_t i = 0; i < nbJoueurs; ++i) {
        const std::string_view nom = champs.Suivant();
        const std::string_view valeur = champs.Suivant();
        if (genre == GenreEntrees::Noms)
            texte += nom;
        else
            texte += FormatScore(valeur, separateur);
        if (i < nbJoueurs - 1) texte += '\n';
        if (champs.Fini()) {
            // Only empty fields are left: the remaining line feeds.
            const std::int64_t restants = nbJoueurs - 1 - i - 1;
            if (restants > 0) texte.append(static_cast<std::size_t>(restants), '\n');
            break;
        }
    }
    return texte;
}

ValeurRapport ValeurVariable(std::string_view nom, std::int64_t enregistrement,
                             const TableTexte& clubs, std::int64_t nbJoueurs,
                             std::string_view dateFichier, char separateur) {
    if (nom == "DateFichier") return std::string(dateFichier);
    if (nom == "Clas") return enregistrement + 1;
    if (nom == "Club") return LireChamp(clubs.Ligne(enregistrement), 1);
    if (nom == "Score")
        return FormatScore(
            interne::ChampVue(clubs.Ligne(enregistrement), interne::NumeroChamp(nbJoueurs, 2)),
            separateur);
    if (nom == "Nom")
        return JoindreEntrees(GenreEntrees::Noms, enregistrement, clubs, nbJoueurs, separateur);
    if (nom == "Res")
        return JoindreEntrees(GenreEntrees::Valeurs, enregistrement, clubs, nbJoueurs, separateur);
    return std::monostate{};
}

}  // namespace ulbo
