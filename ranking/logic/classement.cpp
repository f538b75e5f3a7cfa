// The club ranking. Entries are made line by line into the output table
// (so a failing line leaves exactly the entry rows of the lines before it),
// then each club keeps its first N entries, clubs with fewer drop out, and
// the rest are ordered by total, highest first, ties in the order of each
// club's first entry. The register is looked up through an index by member
// number and the clubs are gathered in one pass, so the work grows with the
// size of the two tables, not with its square.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "interne.h"
#include "logique.h"

namespace ulbo {

namespace {

using interne::ChampVue;

// The first register line of each member number, compared byte for byte.
class IndexRegistre {
  public:
    explicit IndexRegistre(const TableTexte& joueurs) : joueurs_(joueurs.Lignes()) {
        index_.reserve(joueurs_.size());
        for (std::size_t i = 0; i < joueurs_.size(); ++i)
            index_.try_emplace(ChampVue(joueurs_[i], 1), i);
    }

    const std::string* Cherche(std::string_view membre) const {
        const auto it = index_.find(membre);
        return it == index_.end() ? nullptr : &joueurs_[it->second];
    }

  private:
    const std::vector<std::string>& joueurs_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

std::string NomJoueur(std::string_view ligne) {
    std::string nom(ChampVue(ligne, 2));
    nom += ' ';
    nom += ChampVue(ligne, 3);
    nom += ' ';
    nom += ChampVue(ligne, 4);
    return nom;
}

// One entry row as made from a ranked line: its club (a view into the
// register) and its value, kept beside the row text for the later phases.
struct Entree {
    std::string_view club;
    std::int64_t valeur;
};

struct Club {
    std::vector<std::size_t> entrees;  // indices of its first N entry rows
    std::int64_t total = 0;
};

}  // namespace

void CalculClassement(const TableTexte& joueurs, const TableTexte& resultats,
                      const ResultatsAnalyse& analyse, TableTexte& clubs) {
    clubs.Vide();
    std::vector<Entree> entrees;

    if (analyse.LigneFin >= analyse.LigneDebut) {
        const IndexRegistre index(joueurs);
        for (std::int64_t l = analyse.LigneDebut; l <= analyse.LigneFin; ++l) {
            const std::string& ligne = resultats.Ligne(l);
            std::optional<std::int64_t> valeur;
            // The score is read only once a player of the line is found.
            const auto valeurLigne = [&] {
                if (!valeur)
                    valeur = std::int64_t{LireEntier(
                                 NormaliseScore(ChampVue(ligne, analyse.ColScore)))} -
                             l;
                return *valeur;
            };

            std::string nom1, nom2;
            std::string_view club1, club2;
            if (const std::string* j =
                    index.Cherche(NormaliseMembre(ChampVue(ligne, analyse.ColMembre)))) {
                nom1 = NomJoueur(*j);
                valeurLigne();
                club1 = ChampVue(*j, 6);
            }
            if (const std::string* j = index.Cherche(
                    NormaliseMembre(ChampVue(ligne, std::int64_t{analyse.ColMembre} + 1)))) {
                nom2 = NomJoueur(*j);
                valeurLigne();
                club2 = ChampVue(*j, 6);
            }

            const auto ajoute = [&](std::string_view club, std::string_view nom) {
                std::string rang(club);
                rang += ';';
                rang += nom;
                rang += ';';
                rang += TexteEntier(*valeur);
                rang += ';';
                clubs.Ajoute(std::move(rang));
                entrees.push_back({club, *valeur});
            };
            if (club1 == club2) {
                if (!club1.empty()) ajoute(club1, nom1 + " ou " + nom2);
            } else {
                if (!club1.empty()) ajoute(club1, nom1);
                if (!club2.empty()) ajoute(club2, nom2);
            }
        }
    }

    const std::int64_t n = analyse.NbJoueurs;
    if (n <= 0) {
        clubs.Vide();
        return;
    }

    // Clubs in the order of their first entry, each with at most N entries:
    // a huge N never allocates more than the entries there are.
    std::vector<Club> ordre;
    std::unordered_map<std::string_view, std::size_t> parClub;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const auto [it, nouveau] = parClub.try_emplace(entrees[i].club, ordre.size());
        if (nouveau) ordre.emplace_back();
        Club& c = ordre[it->second];
        if (static_cast<std::int64_t>(c.entrees.size()) < n) {
            c.entrees.push_back(i);
            c.total += entrees[i].valeur;
        }
    }

    std::vector<const Club*> classes;
    for (const Club& c : ordre)
        if (static_cast<std::int64_t>(c.entrees.size()) == n) classes.push_back(&c);
    std::stable_sort(classes.begin(), classes.end(),
                     [](const Club* a, const Club* b) { return a->total > b->total; });

    // A row is its first entry row, the name and value of each further entry
    // (the entry row less its club), then the total.
    const std::vector<std::string>& rangees = clubs.Lignes();
    std::vector<std::string> final;
    final.reserve(classes.size());
    for (const Club* c : classes) {
        std::string rang = rangees[c->entrees.front()];
        for (std::size_t k = 1; k < c->entrees.size(); ++k) {
            const std::size_t e = c->entrees[k];
            rang.append(rangees[e], entrees[e].club.size() + 1);
        }
        rang += TexteEntier(c->total);
        rang += ';';
        final.push_back(std::move(rang));
    }
    clubs.Lignes() = std::move(final);
}

}  // namespace ulbo
