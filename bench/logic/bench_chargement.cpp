// Loading input files into text tables, as the program loads them: time,
// and the memory the loaded table costs per byte of file.
//
// The files: a register of 2,000,000 lines shaped like the real ones (about
// 47 bytes a line), a register of very short lines (17 bytes), a file of
// line feeds only (every byte an empty line), and the register and results
// pair of bench_logique's scale 1, written in the scratch folder under the
// build tree and removed when the program ends. Each run loads into a fresh
// table.
//
// Memory is the peak resident size of the process during the load less its
// resident size just before (the peak is reset through /proc/self/clear_refs
// and freed memory handed back first), then what the loaded table still
// holds, both divided by the file's size: "pic_par_octet" and
// "garde_par_octet". The file's bytes are in the page cache, not counted.
//
// The source builds against the program's reader (lecture_fichier.h) and,
// where that header does not exist, against the logic's older file loader,
// so that the same benchmark measures both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "banc.h"
#include "logique.h"

#if __has_include("lecture_fichier.h")
#include "lecture_fichier.h"
#endif

namespace {

namespace fs = std::filesystem;

void Charge(ulbo::TableTexte& table, const fs::path& chemin) {
#if __has_include("lecture_fichier.h")
    ulbo::FichierDisque fichier(QString::fromStdString(chemin.string()));
    std::string octets;
    if (fichier.Lit(octets, ulbo::MemoirePhysique()) != ulbo::IssueLecture::Lu)
        throw std::runtime_error("lecture");
    table.PrendOctets(std::move(octets));
#else
    table.ChargeFichier(chemin.string());
#endif
}

struct Fichier {
    fs::path chemin;
    std::uintmax_t taille = 0;
};

// The files written, removed when the program ends.
std::vector<fs::path>& Ecrits() {
    static std::vector<fs::path> ecrits;
    return ecrits;
}

Fichier Ecrit(const std::string& nom, const std::string& octets) {
    Fichier f{ulbo::banc::DossierBrouillon() / ("chargement_" + nom), octets.size()};
    std::ofstream(f.chemin, std::ios::binary) << octets;
    if (Ecrits().empty())
        std::atexit([] {
            std::error_code erreur;
            for (const fs::path& p : Ecrits()) fs::remove(p, erreur);
        });
    Ecrits().push_back(f.chemin);
    return f;
}

// Lines like those of the real registers: member, name, first name, a
// blank field, a series, a club.
const Fichier& Registre2M() {
    static const Fichier f = [] {
        std::string t;
        t.reserve(2'000'000u * 48);
        std::mt19937 alea(11);
        char ligne[96];
        for (int i = 0; i < 2'000'000; ++i) {
            std::snprintf(ligne, sizeof ligne, "%d;NOM%d;Pr\xE9nom%u;;%u;Club de bridge %u\r\n",
                          1'000'000 + i, i, static_cast<unsigned>(alea() % 500),
                          static_cast<unsigned>(alea() % 5), static_cast<unsigned>(alea() % 300));
            t += ligne;
        }
        return Ecrit("registre2M.KVT", t);
    }();
    return f;
}

const Fichier& LignesCourtes() {
    static const Fichier f = [] {
        std::string t;
        char ligne[32];
        for (int i = 0; i < 2'000'000; ++i) {
            std::snprintf(ligne, sizeof ligne, "%07d;N;P;;S;C\r\n", i);
            t += ligne;
        }
        return Ecrit("courtes.KVT", t);
    }();
    return f;
}

const Fichier& SautsDeLigne() {
    static const Fichier f = Ecrit("sauts.KVT", std::string(16u << 20, '\n'));
    return f;
}

// The register and results of bench_logique at scale 1.
const Fichier& Registre100k() {
    static const Fichier f = [] {
        std::string t;
        std::mt19937 alea(7);
        for (int i = 0; i < 100'000; ++i) {
            const int membre = i % 997 == 5 ? 100000 + i - 1 : 100000 + i;
            const std::string club =
                i % 30 == 7 ? "" : "Club de bridge " + std::to_string(alea() % 30);
            t += std::to_string(membre) + ";NOM" + std::to_string(i) + ";Pr\xE9nom" +
                 std::to_string(i % 500) + ";" + static_cast<char>('A' + i % 26) + ";S;" + club +
                 ";2024;\r\n";
        }
        return Ecrit("registre100k.KVT", t);
    }();
    return f;
}

const Fichier& Resultats5k() {
    static const Fichier f = [] {
        std::string t = "Rank;Pair;MemberID1;MemberID2;TotalPercentage;Masterpoints\r\n";
        std::mt19937 alea(8);
        for (int i = 0; i < 5'000; ++i) {
            const int score = 7000 - static_cast<int>(i * 4000LL / 5'000);
            t += std::to_string(i + 1) + ";" + std::to_string(i % 400 + 1) + ";" +
                 std::to_string(100000 + alea() % 100'000) + ";" +
                 std::to_string(100000 + alea() % 100'000) + ";" + std::to_string(score / 100) +
                 "," + std::to_string(10 + score % 90) + ";12\r\n";
        }
        for (int b = 1; b <= 30; ++b) t += "Board;" + std::to_string(b) + ";NS;EW;Score\r\n";
        return Ecrit("resultats5k.csv", t);
    }();
    return f;
}

// Loads `fichier` into a fresh table at each run; times the load, and
// reports its memory per byte of file.
void Mesure(benchmark::State& etat, const Fichier& fichier, int lignesAttendues) {
    double pic = 0, garde = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        ulbo::banc::Memoire memoire;
        memoire.Debut();
        etat.ResumeTiming();
        {
            ulbo::TableTexte table;
            Charge(table, fichier.chemin);
            etat.PauseTiming();
            if (table.Nombre() != lignesAttendues) etat.SkipWithError("lignes");
            garde = static_cast<double>(memoire.ResidentKiO()) * 1024;
            pic = std::max(pic, static_cast<double>(memoire.PicKiO()) * 1024);
        }
        etat.ResumeTiming();
    }
    const auto taille = static_cast<double>(fichier.taille);
    etat.counters["pic_par_octet"] = pic / taille;
    etat.counters["garde_par_octet"] = garde / taille;
    etat.counters["Mo"] = taille / (1 << 20);
    etat.SetBytesProcessed(etat.iterations() * static_cast<std::int64_t>(fichier.taille));
}

void BM_Registre2MLignes(benchmark::State& etat) {
    Mesure(etat, Registre2M(), 2'000'000);
}

void BM_LignesCourtes(benchmark::State& etat) {
    Mesure(etat, LignesCourtes(), 2'000'000);
}

void BM_SautsDeLigne(benchmark::State& etat) {
    Mesure(etat, SautsDeLigne(), 16 << 20);
}

void BM_ChargementDesDeuxFichiers(benchmark::State& etat) {
    const Fichier& registre = Registre100k();
    const Fichier& resultats = Resultats5k();
    ulbo::TableTexte joueurs, resultat;
    for (auto _ : etat) {
        Charge(joueurs, registre.chemin);
        Charge(resultat, resultats.chemin);
        int n = joueurs.Nombre() + resultat.Nombre();
        benchmark::DoNotOptimize(n);
    }
    etat.SetBytesProcessed(etat.iterations() *
                           static_cast<std::int64_t>(registre.taille + resultats.taille));
}

// The floor loading is held to: reading the same two files into memory and
// splitting them once by hand into strings.
void BM_LectureEtDecoupageBruts(benchmark::State& etat) {
    const Fichier& registre = Registre100k();
    const Fichier& resultats = Resultats5k();
    for (auto _ : etat) {
        for (const fs::path& p : {registre.chemin, resultats.chemin}) {
            std::ifstream f(p, std::ios::binary);
            std::string octets((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
            std::vector<std::string> lignes;
            std::size_t debut = 0;
            for (std::size_t i = 0; i < octets.size(); ++i) {
                if (octets[i] == '\r' || octets[i] == '\n') {
                    lignes.emplace_back(octets, debut, i - debut);
                    if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') ++i;
                    debut = i + 1;
                }
            }
            if (debut < octets.size()) lignes.emplace_back(octets, debut);
            benchmark::DoNotOptimize(lignes.data());
        }
    }
}

BENCHMARK(BM_Registre2MLignes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LignesCourtes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SautsDeLigne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementDesDeuxFichiers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureEtDecoupageBruts)->Unit(benchmark::kMillisecond);

}  // namespace
