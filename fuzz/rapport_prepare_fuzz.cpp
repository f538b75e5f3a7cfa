// The prepared-report reader on arbitrary bytes, from a file as the
// preview's load button reads it. A file is read or refused with
// ErreurRapport and its French message, never with another exception or a
// crash. Pages that read are what the preview then does with them: saved
// again and read back equal, searched, drawn, and laid out in the
// preview's view at several zooms, each page reached and a part painted.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <climits>
#include <cstdint>
#include <string>

#include "apercu.h"
#include "dessin.h"
#include "qt_hors_ecran.h"
#include "rapport.h"
#include "sortie.h"
#include "verifie.h"

namespace {

using namespace ulbo::rapport;
using ulbo::fuzz::Verifie;

QString Temporaire(const char* nom) {
    return QDir::temp().filePath(QStringLiteral("ulbo-fuzz-%1-%2.frp").arg(getpid()).arg(nom));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ulbo::fuzz::DemarreQt<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    static const QString lu = Temporaire("lu");
    static const QString ecrit = Temporaire("ecrit");
    {
        QFile f(lu);
        Verifie(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "fichier temporaire");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(taille));
    }
    RapportPrepare pages;
    try {
        pages = LitRapportPrepare(lu);
    } catch (const ErreurRapport& e) {
        Verifie(!e.Message().isEmpty(), "un refus a son message");
        return 0;
    }
    Verifie(!pages.empty(), "un rapport lu a des pages");

    RapportPrepare relues;
    try {
        EnregistreRapportPrepare(pages, ecrit);
        relues = LitRapportPrepare(ecrit);
    } catch (const ErreurRapport& e) {
        Verifie(false, "enregistrement et relecture", e.Message().toStdString());
    }
    Verifie(relues == pages, "un rapport enregistre se relit egal");

    const std::vector<Occurrence> occurrences = Cherche(pages, QStringLiteral("e"));
    for (const Occurrence& o : occurrences) {
        Verifie(o.page >= 0 && o.page < static_cast<int>(pages.size()), "occurrence sur une page");
        const auto& objets = pages[o.page].objets;
        Verifie(o.objet >= 0 && o.objet < static_cast<int>(objets.size()) && o.ligne >= 0 &&
                    o.ligne < objets[o.objet].lignes.size() && o.debut >= 0 && o.longueur > 0 &&
                    o.debut + o.longueur <= objets[o.objet].lignes[o.ligne].size(),
                "une occurrence est dans sa ligne");
    }
    // Drawn as the preview draws, at its smallest and its largest zoom, the
    // shaped texts kept from one page to the next as a PDF keeps them.
    QImage image(200, 280, QImage::Format_ARGB32_Premultiplied);
    CacheTextes cache;
    for (const PagePreparee& page : pages) {
        for (const double zoom : {0.1, 8.0}) {
            QPainter peintre(&image);
            TransformePour(peintre, zoom);
            DessinePage(peintre, page, nullptr, &cache);
        }
    }

    // The preview's view, never shown on a screen: its column laid out at
    // the zoom limits and in between, each page in its place and reached.
    static VuePages* const vue = [] {
        auto* v = new VuePages;
        v->setAttribute(Qt::WA_DontShowOnScreen);
        v->resize(240, 180);
        v->show();
        return v;
    }();
    vue->DefinitPages(&pages);
    const int n = static_cast<int>(pages.size());
    Verifie(vue->NombrePages() == n, "une page de la vue par page");
    QImage vu(vue->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (const double zoom : {VuePages::ZoomMin, 0.25, 1.0, 3.0, VuePages::ZoomMax}) {
        vue->DefinitZoom(zoom);
        qint64 bas = 0;
        for (int k = 0; k < n; ++k) {
            const QRectF r = vue->RectPage(k);
            Verifie(r.width() >= 1 && r.height() >= 1 && r.top() >= bas + VuePages::Marge,
                    "les pages se suivent sans se couvrir");
            bas = static_cast<qint64>(r.bottom());
            Verifie(vue->PageA(static_cast<qint64>(r.center().y())) == k, "la page a sa hauteur");
        }
        Verifie(vue->HauteurColonne() == bas + VuePages::Marge, "la colonne finit a la page");
        const QScrollBar* barre = vue->verticalScrollBar();
        for (const int k : {0, n / 2, n - 1}) {
            vue->MontrePage(k);
            Verifie(vue->PageCourante() == k, "la page montree est en vue");
            Verifie(vue->Haut() >= 0 && vue->Haut() <= vue->HauteurColonne(),
                    "vue dans la colonne");
            Verifie(barre->value() >= 0 && barre->value() <= barre->maximum(),
                    "la barre dans ses bornes");
        }
        // A band of the view painted, at the zoom limits.
        if (zoom == VuePages::ZoomMin || zoom == VuePages::ZoomMax)
            vue->viewport()->render(&vu, QPoint(), QRegion(0, 60, 240, 40));
    }
    // An occurrence highlighted and brought into view.
    if (!occurrences.empty()) {
        vue->DefinitSurligne(occurrences.back());
        vue->MontreZone(vue->RectOccurrence(occurrences.back()), VuePages::Marge,
                        occurrences.back().page);
        vue->viewport()->render(&vu);
    }
    vue->DefinitPages(nullptr);
    // What the view posted (scroll bars shown or hidden, repaints) is
    // handled within this input: events left queued would look like leaks
    // to every next run's leak check.
    QCoreApplication::sendPostedEvents();
    return 0;
}
