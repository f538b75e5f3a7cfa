// The prepared-report reader on arbitrary bytes, from a file as the
// preview's load button reads it. A file is read or refused with
// ErreurRapport and its French message, never with another exception or a
// crash. Pages that read are what the preview then does with them:
// saved again and read back equal, searched, and drawn.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>

#include "qt_hors_ecran.h"
#include "rapport.h"
#include "verifie.h"

namespace {

using namespace ulbo::rapport;
using ulbo::fuzz::Verifie;

QString Temporaire(const char* nom) {
    return QDir::temp().filePath(QStringLiteral("ulbo-fuzz-%1-%2.frp").arg(getpid()).arg(nom));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ulbo::fuzz::DemarreQt();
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

    Cherche(pages, QStringLiteral("a"));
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
    return 0;
}
