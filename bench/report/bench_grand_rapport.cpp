// Time and memory of the report of a large field: 5,000 clubs of N = 30
// entries (150,000 players), through the real main window as the user
// runs it (both files loaded, N set, the ranking button), the report
// prepared with the default template, the real preview shown and painted,
// and the PDF written from its save button. Then each stage alone.
//
// Memory is the peak resident size of the process during the run less its
// resident size just before (the peak is reset before each run through
// /proc/self/clear_refs), and what stays resident once the run is over.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <string>

#include "Ulbo_Pr.h"
#include "apercu.h"
#include "banc_qt.h"
#include "factices.h"
#include "faux.h"
#include "grand_tournoi.h"
#include "polices.h"
#include "rapport.h"
#include "sortie.h"
#include "spinedit.h"

using namespace ulbo;

namespace {

using banc::Memoire;

const test::GrandTournoi& Tournoi() {
    static const test::GrandTournoi t = test::FabriqueGrandTournoi(5000, 30);
    return t;
}

void Ecrit(const QString& chemin, const std::string& octets) {
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets.data(), static_cast<qint64>(octets.size()));
}

// The program folder is `prog`; the file dialog answers the register, then
// the results there, both dated today.
void RepondAuxDeuxFichiers(test::ServicesFactices& services, const QString& prog) {
    services.application->dossier = prog;
    for (const char* nom : {"Tarvelle.KVT", "Tournoi.csv"}) {
        const QString chemin = prog + QString::fromLatin1(nom);
        services.dialogue->reponses.push_back(chemin);
        services.fichiers->dates[chemin] = QDateTime(services.horloge->aujourdhui, QTime(9, 30));
    }
}

// The real preview: shown, painted, saved as PDF with its own button, closed.
class ApercuEnregistre : public rapport::DialoguesQt {
public:
    QString pdf;
    std::size_t pages = 0;
    bool echec = false;
    void Apercu(QWidget* parent, rapport::RapportPrepare p, rapport::BoutonsApercu b) override {
        rapport::ApercuRapport apercu(std::move(p), b, *this, parent);
        apercu.show();
        benchmark::DoNotOptimize(apercu.grab());
        pages = apercu.Pages().size();
        QTest::mouseClick(apercu.findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
    }
    QString FichierAEnregistrer(QWidget*, const QString&, const QString&,
                                QString* filtre) override {
        if (filtre) *filtre = QStringLiteral("Document PDF (*.pdf)");
        return pdf;
    }
    void Erreur(QWidget*, const QString&) override { echec = true; }
};

// The whole run through the window, from a fresh window to the saved PDF.
void EditionParLaFenetre(benchmark::State& state) {
    InstallePolices();
    QTemporaryDir dossier(banc::GabaritBrouillon());
    const QString prog = dossier.path() + QLatin1Char('/');
    Ecrit(prog + QStringLiteral("Tarvelle.KVT"), Tournoi().registre);
    Ecrit(prog + QStringLiteral("Tournoi.csv"), Tournoi().resultats);
    QFile::copy(ulbo::test::ModeleDefaut(), prog + QStringLiteral("UlboDuBelsor.frf"));
    std::size_t pages = 0;
    qint64 octets = 0;
    Memoire memoire;
    for (auto _ : state) {
        memoire.Debut();
        {
            test::ServicesFactices services;
            RepondAuxDeuxFichiers(services, prog);
            auto dialogues = std::make_shared<ApercuEnregistre>();
            dialogues->pdf = prog + QStringLiteral("classement.pdf");
            TUlboFPr fenetre(services.Plateforme());
            fenetre.frReport1.DefinitDialogues(dialogues);
            fenetre.show();
            fenetre.Bt_FichierClick();
            fenetre.Bt_ResultClick();
            auto* spin = fenetre.findChild<SpinEdit*>(QStringLiteral("SpEd"));
            spin->setValue(static_cast<int>(30 - fenetre.Analyse.NbJoueurs));
            if (fenetre.Analyse.NbJoueurs != 30) state.SkipWithError("N is not 30");
            fenetre.Bt_ClassClick();
            if (dialogues->echec || !services.messages->vues.empty())
                state.SkipWithError("error shown");
            pages = dialogues->pages;
            octets = QFileInfo(dialogues->pdf).size();
        }
        memoire.Fin();
    }
    memoire.Rapporte(state);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["pdf_Mo"] = static_cast<double>(octets) / (1 << 20);
}
BENCHMARK(EditionParLaFenetre)->Unit(benchmark::kMillisecond)->Iterations(2);

// The stages alone. The report is the window's own, after its ranking
// button ran once: the preparation asks the window's real variable
// callback (frReport1GetValue), as it does for the user.
const test::GrandTournoi& Tournoi(int clubs, int n) {
    static std::map<std::pair<int, int>, test::GrandTournoi> tournois;
    auto& t = tournois[{clubs, n}];
    if (t.clubs == 0) t = test::FabriqueGrandTournoi(clubs, n);
    return t;
}

struct Banc {
    QTemporaryDir dossier{banc::GabaritBrouillon()};
    test::ServicesFactices services;
    std::shared_ptr<ulbo::test::Dialogues> dialogues = std::make_shared<ulbo::test::Dialogues>();
    std::unique_ptr<TUlboFPr> fenetre;
    bool pret = false;            // the ranking button made one report, with no error
    rapport::TfrReport& rapport;  // the window's, set up last

    explicit Banc(int clubs = 5000, int n = 30) : rapport(Ouvre(clubs, n)) {}

private:
    rapport::TfrReport& Ouvre(int clubs, int n) {
        const test::GrandTournoi& t = Tournoi(clubs, n);
        const QString prog = dossier.path() + QLatin1Char('/');
        Ecrit(prog + QStringLiteral("Tarvelle.KVT"), t.registre);
        Ecrit(prog + QStringLiteral("Tournoi.csv"), t.resultats);
        QFile::copy(ulbo::test::ModeleDefaut(), prog + QStringLiteral("UlboDuBelsor.frf"));
        RepondAuxDeuxFichiers(services, prog);
        fenetre = std::make_unique<TUlboFPr>(services.Plateforme());
        fenetre->frReport1.DefinitDialogues(dialogues);
        fenetre->Bt_FichierClick();
        fenetre->Bt_ResultClick();
        auto* spin = fenetre->findChild<SpinEdit*>(QStringLiteral("SpEd"));
        spin->setValue(static_cast<int>(n - (fenetre->Analyse.NbJoueurs - spin->value())));
        fenetre->Bt_ClassClick();
        pret = fenetre->Analyse.NbJoueurs == n && dialogues->apercus.size() == 1 &&
               dialogues->erreurs.empty() && services.messages->vues.empty();
        dialogues->apercus.clear();
        return fenetre->frReport1;
    }
};

void Preparation(benchmark::State& state) {
    Banc banc(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!banc.pret) state.SkipWithError("the window made no report");
    std::size_t pages = 0;
    Memoire memoire;
    for (auto _ : state) {
        // Only the preparation is timed: not the memory readings, nor
        // freeing the pages.
        state.PauseTiming();
        memoire.Debut();
        state.ResumeTiming();
        rapport::RapportPrepare p = banc.rapport.PrepareReport();
        benchmark::DoNotOptimize(p.data());
        state.PauseTiming();
        pages = p.size();
        p = {};
        memoire.Fin();
        state.ResumeTiming();
    }
    memoire.Rapporte(state);
    state.counters["pages"] = static_cast<double>(pages);
}
// 5,000 clubs of 30 entries, and 1,000 clubs of 20.
BENCHMARK(Preparation)
    ->Args({5000, 30})
    ->Args({1000, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void Apercu(benchmark::State& state) {
    Banc banc;
    const rapport::RapportPrepare pages = banc.rapport.PrepareReport();
    ulbo::test::Dialogues dialogues;
    Memoire memoire;
    for (auto _ : state) {
        memoire.Debut();
        {
            rapport::ApercuRapport apercu(pages, rapport::TousLesBoutons, dialogues);
            apercu.show();
            benchmark::DoNotOptimize(apercu.grab());
        }
        memoire.Fin();
    }
    memoire.Rapporte(state);
}
BENCHMARK(Apercu)->Unit(benchmark::kMillisecond)->Iterations(3);

void EcriturePdf(benchmark::State& state) {
    Banc banc;
    const rapport::RapportPrepare pages = banc.rapport.PrepareReport();
    QTemporaryDir dossier(banc::GabaritBrouillon());
    const QString chemin = dossier.filePath(QStringLiteral("classement.pdf"));
    Memoire memoire;
    for (auto _ : state) {
        memoire.Debut();
        try {
            rapport::EcritPdf(pages, chemin);
        } catch (const rapport::ErreurRapport&) {
            state.SkipWithError("PDF not written");
        }
        memoire.Fin();
    }
    memoire.Rapporte(state);
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["pdf_Mo"] = static_cast<double>(QFileInfo(chemin).size()) / (1 << 20);
}
BENCHMARK(EcriturePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
