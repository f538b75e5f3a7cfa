// The results analysis: the score and member-number columns of the header,
// the ranked block between the last "Rank" and the last "Board" lines, the
// base count and N, as plain inputs and outputs for the main window to show.
#include "logique.h"

namespace ulbo {

namespace {

// Field 1 of a line equals `nom`: the line is `nom`, or `nom` then ";".
bool PremierChamp(std::string_view ligne, std::string_view nom) {
    return ligne.starts_with(nom) && (ligne.size() == nom.size() || ligne[nom.size()] == ';');
}

}  // namespace

std::int64_t NombreDeBase(std::int64_t lignesClassees) {
    const std::int64_t a = lignesClassees + 10;
    const std::int64_t q = a / 20;
    return (a % 20 != 0 && a < 0) ? q - 1 : q;
}

IssueAnalyse AnalyseResultat(const TableTexte& resultats, TypeMarque typeMarque,
                             std::string_view texteSpin, std::int32_t minimumSpin,
                             const ResultatsAnalyse& avant) {
    const std::string_view colonneScore =
        typeMarque == TypeMarque::IMPs ? "TotalScoreIMP" : "TotalPercentage";

    IssueAnalyse issue;
    issue.resultats = avant;
    issue.minimumSpin = minimumSpin;
    ResultatsAnalyse& r = issue.resultats;
    r.ColMembre = 0;
    r.ColScore = 0;
    CurseurChamps entete(resultats.Ligne(0));
    for (std::int32_t i = 1; i <= 12; ++i) {
        const std::string_view champ = entete.Suivant();
        if (champ == colonneScore) r.ColScore = i;
        if (champ == "MemberID1") r.ColMembre = i;
    }
    if (r.ColScore == 0) {
        issue.incompatible = true;
        return issue;
    }

    // A table that lacks either marker line has no ranked block of its own:
    // bounds left from an earlier file must not be ranked.
    std::int64_t rang = -1;
    std::int64_t donne = -1;
    std::int64_t i = 0;
    for (const std::string_view ligne : resultats) {
        if (PremierChamp(ligne, "Rank")) rang = i;
        if (PremierChamp(ligne, "Board")) donne = i;
        ++i;
    }
    if (rang < 0 || donne < 0) {
        issue.incompatible = true;
        return issue;
    }
    r.LigneDebut = static_cast<std::int32_t>(rang + 1);
    r.LigneFin = static_cast<std::int32_t>(donne - 1);

    const std::int64_t n = std::int64_t{r.LigneFin} - r.LigneDebut + 1;
    const std::int64_t base = NombreDeBase(n);
    issue.minimumSpin = static_cast<std::int32_t>(-base);
    std::int64_t spin = 0;
    try {
        spin = LireEntier(texteSpin);
    } catch (const ErreurConversion&) {
        spin = issue.minimumSpin;
    }
    r.NbJoueurs = base + spin;
    issue.legendeChangee = true;
    issue.legende = "Edition du classement Club sur " + TexteEntier(r.NbJoueurs) + " joueurs";
    issue.boutonActif = r.NbJoueurs > 0;
    return issue;
}

}  // namespace ulbo
