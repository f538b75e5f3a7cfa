// Speed of the report: preparing the default template for a ranking of
// many clubs (two passes, for "page x / y"), writing it as PDF, repainting
// a page of millions of lines, finding a text in the ranking and
// repainting the preview.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "apercu.h"
#include "banc_qt.h"
#include "dessin.h"
#include "faux.h"
#include "preparation.h"
#include "rapport.h"
#include "sortie.h"

using namespace ulbo::rapport;

namespace {

struct Banc {
    TfrUserDataset jeu;
    ulbo::test::Classement classement;
    TfrReport rapport;
    explicit Banc(int clubs, int n) {
        classement = ulbo::test::Realiste(clubs, n);
        classement.jeu = &jeu;
        jeu.RangeEndCount = clubs;
        rapport.EnregistreJeu(&jeu);
        rapport.OnGetValue = [this](const QString& nom) {
            ReponseRappel v = classement.Repond(nom);
            classement.demandes.clear();
            classement.enregistrements.clear();
            return v;
        };
        rapport.LoadTemplateFile(ulbo::test::ModeleDefaut());
    }
};

void Preparation(benchmark::State& state) {
    Banc banc(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t pages = 0;
    for (auto _ : state) {
        const RapportPrepare p = banc.rapport.PrepareReport();
        pages = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.SetComplexityN(state.range(0));
}
// Linear in the number of clubs: 1,000 then 2,000 clubs of 20 entries.
BENCHMARK(Preparation)
    ->Args({1000, 20})
    ->Args({2000, 20})
    ->Args({4000, 20})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(Preparation)->Args({1000, 3})->Unit(benchmark::kMillisecond);

void EcriturePdf(benchmark::State& state) {
    Banc banc(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RapportPrepare pages = banc.rapport.PrepareReport();
    QTemporaryDir dir(ulbo::banc::GabaritBrouillon());
    const QString chemin = dir.filePath(QStringLiteral("classement.pdf"));
    for (auto _ : state) {
        try {
            EcritPdf(pages, chemin);
        } catch (const ErreurRapport&) {
            state.SkipWithError("PDF not written");
        }
    }
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["octets"] = static_cast<double>(QFileInfo(chemin).size());
}
BENCHMARK(EcriturePdf)->Args({1000, 20})->Unit(benchmark::kMillisecond);

// One repaint of a page holding three texts of 1,000,000 one-character
// lines, as the preview paints it at 96 dots per inch: one in a box that
// hides nearly all of them, one stretched to hold them all, one below the
// page.
void DessinMillionsDeLignes(benchmark::State& state) {
    const PoliceRapport police;
    const QFontMetricsF m = MetriquesReference(police);
    const auto texte = [&](double x, double y, double hauteur) {
        ObjetPlace o;
        o.rect = QRectF(x * UnitesParMm, y * UnitesParMm, 60 * UnitesParMm, hauteur * UnitesParMm);
        o.lignes = QStringList(1000000, QStringLiteral("x"));
        o.interligne = m.lineSpacing();
        o.ascendante = m.ascent();
        return o;
    };
    ObjetPlace etiree = texte(80, 10, 0);
    etiree.rect.setHeight(etiree.lignes.size() * etiree.interligne);
    const PagePreparee page{QSizeF(210, 297) * UnitesParMm,
                            {texte(10, 10, 50), etiree, texte(150, 300, 1e4)}};
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter peintre(&image);
        TransformePour(peintre);
        DessinePage(peintre, page);
    }
}
BENCHMARK(DessinMillionsDeLignes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Finding a player's name in the ranking of 1,000 clubs of 20 entries
// (about 450 pages), typed with and without its accents.
void Recherche(benchmark::State& state) {
    Banc banc(1000, 20);
    const RapportPrepare pages = banc.rapport.PrepareReport();
    const QString cherche = state.range(0) ? QStringLiteral("lefèvre") : QStringLiteral("lefevre");
    std::size_t trouvees = 0;
    for (auto _ : state) trouvees = Cherche(pages, cherche).size();
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["trouvees"] = static_cast<double>(trouvees);
}
BENCHMARK(Recherche)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Repainting the preview window of that ranking at 100 %, as when it is
// uncovered or scrolled back.
void RepeintApercu(benchmark::State& state) {
    Banc banc(1000, 20);
    ulbo::test::Dialogues dialogues;
    ApercuRapport apercu(banc.rapport.PrepareReport(), TousLesBoutons, dialogues);
    apercu.resize(900, 760);
    apercu.show();
    for (auto _ : state) benchmark::DoNotOptimize(apercu.grab());
}
BENCHMARK(RepeintApercu)->Unit(benchmark::kMillisecond);

}  // namespace
