// Analysis, ranking and report values on a generated register and results
// file, at two sizes (the second doubles both), each step measured on its
// own. Scale 1: a register of 100,000 lines and 5,000 ranked lines. Loading the files is
// measured in bench_chargement.cpp, with the platform's reader.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

#include "logique.h"

namespace {

struct Jeu {
    std::string registre;   // bytes of the register file
    std::string resultats;  // bytes of the results file
    ulbo::TableTexte joueurs;
    ulbo::TableTexte classes;
    ulbo::ResultatsAnalyse analyse;
};

// Members 100000 upward, 30 clubs (one player in 30 without a club), a few
// repeated member numbers; ranked pairs drawn from the register, one player
// in 10 unknown, scores with two decimals.
Jeu Genere(int echelle) {
    Jeu j;
    const int nbJoueurs = 100'000 * echelle;
    const int nbClasses = 5'000 * echelle;
    std::mt19937 alea(7 * echelle);
    for (int i = 0; i < nbJoueurs; ++i) {
        const int membre = i % 997 == 5 ? 100000 + i - 1 : 100000 + i;
        const std::string club = i % 30 == 7 ? "" : "Club de bridge " + std::to_string(alea() % 30);
        j.registre += std::to_string(membre) + ";NOM" + std::to_string(i) + ";Pr\xE9nom" +
                      std::to_string(i % 500) + ";" + static_cast<char>('A' + i % 26) + ";S;" +
                      club + ";2024;\r\n";
    }
    j.resultats = "Rank;Pair;MemberID1;MemberID2;TotalPercentage;Masterpoints\r\n";
    const auto membre = [&] {
        return alea() % 10 == 0 ? std::string("900") + std::to_string(alea() % 1000)
                                : std::to_string(100000 + alea() % nbJoueurs);
    };
    for (int i = 0; i < nbClasses; ++i) {
        const int score = 7000 - static_cast<int>(i * 4000LL / nbClasses);
        j.resultats += std::to_string(i + 1) + ";" + std::to_string(i % 400 + 1) + ";" + membre() +
                       ";" + membre() + ";" + std::to_string(score / 100) + "," +
                       std::to_string(10 + score % 90) + ";12\r\n";
    }
    for (int b = 1; b <= 30; ++b) j.resultats += "Board;" + std::to_string(b) + ";NS;EW;Score\r\n";

    j.joueurs.ChargeOctets(j.registre);
    j.classes.ChargeOctets(j.resultats);
    j.analyse = ulbo::AnalyseResultat(j.classes, ulbo::TypeMarque::PM, "0", -4, {}).resultats;
    return j;
}

const Jeu& Donnees(int echelle) {
    static std::map<int, Jeu> jeux;
    auto it = jeux.find(echelle);
    if (it == jeux.end()) it = jeux.emplace(echelle, Genere(echelle)).first;
    return it->second;
}

void BM_Analyse(benchmark::State& etat) {
    const Jeu& j = Donnees(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        auto issue = ulbo::AnalyseResultat(j.classes, ulbo::TypeMarque::PM, "0", -4, {});
        benchmark::DoNotOptimize(issue);
    }
}

void BM_Classement(benchmark::State& etat) {
    const Jeu& j = Donnees(static_cast<int>(etat.range(0)));
    ulbo::TableTexte clubs;
    for (auto _ : etat) {
        ulbo::CalculClassement(j.joueurs, j.classes, j.analyse, clubs);
        int rangs = clubs.Nombre();
        benchmark::DoNotOptimize(rangs);
    }
    etat.counters["N"] = static_cast<double>(j.analyse.NbJoueurs);
    etat.counters["clubs"] = clubs.Nombre();
}

// The report's values of every ranking row, as the report asks them: the
// club, the total, the N names and the N values joined.
void BM_ValeursRapport(benchmark::State& etat) {
    const Jeu& j = Donnees(static_cast<int>(etat.range(0)));
    ulbo::TableTexte clubs;
    ulbo::CalculClassement(j.joueurs, j.classes, j.analyse, clubs);
    for (auto _ : etat) {
        std::size_t octets = 0;
        for (int r = 0; r < clubs.Nombre(); ++r)
            for (const char* nom : {"Club", "Score", "Nom", "Res"})
                octets += std::get<std::string>(
                              ulbo::ValeurVariable(nom, r, clubs, j.analyse.NbJoueurs, {}, ','))
                              .size();
        benchmark::DoNotOptimize(octets);
    }
    etat.counters["clubs"] = clubs.Nombre();
}

BENCHMARK(BM_Analyse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValeursRapport)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classement)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
