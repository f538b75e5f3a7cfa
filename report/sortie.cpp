// The prepared report leaves the engine three ways: PDF (QPdfWriter at
// 1200 dots per inch), the printer, and the prepared-report file (.frp),
// a versioned QDataStream that the preview loads again. Reading a .frp
// bounds every count and checks every value, so a damaged file gives a
// message, not a crash.
#include <QDataStream>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>

#include "rapport.h"

namespace ulbo::rapport {

namespace {

constexpr quint32 MagiqueFrp = 0x55465250;  // "UFRP"
constexpr quint16 VersionFrp = 1;
constexpr qint32 NombreMax = 1000000;

QPageLayout MiseEnPage(const PagePreparee& page) {
    QSizeF mm = page.taille / UnitesParMm;
    const bool paysage = mm.width() > mm.height();
    if (paysage) mm.transpose();
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter),
                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void Rapporte(QString* erreur, const QString& texte) {
    if (erreur) *erreur = texte;
}

}  // namespace

bool EcritPdf(const RapportPrepare& pages, const QString& chemin, QString* erreur) {
    const QString echec =
        QStringLiteral("Impossible d'\u00E9crire le fichier \u00AB %1 \u00BB").arg(chemin);
    if (pages.empty()) {
        Rapporte(erreur, echec + QStringLiteral(" : le rapport n'a aucune page"));
        return false;
    }
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        Rapporte(erreur, echec + QStringLiteral(" : ") + fichier.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&fichier);
        pdf.setResolution(static_cast<int>(UnitesParPouce));
        pdf.setCreator(QStringLiteral("Ulbo du Belsor"));
        pdf.setPageLayout(MiseEnPage(pages.front()));
        QPainter peintre;
        if (!peintre.begin(&pdf)) {
            Rapporte(erreur, echec);
            return false;
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                pdf.setPageLayout(MiseEnPage(pages[i]));
                pdf.newPage();
            }
            peintre.save();
            TransformePour(peintre);
            DessinePage(peintre, pages[i]);
            peintre.restore();
        }
        peintre.end();
    }
    if (!fichier.commit()) {
        Rapporte(erreur, echec + QStringLiteral(" : ") + fichier.errorString());
        return false;
    }
    return true;
}

bool Imprime(const RapportPrepare& pages, QPrinter& imprimante) {
    if (pages.empty()) return false;
    int premiere = 0;
    int derniere = static_cast<int>(pages.size()) - 1;
    if (imprimante.printRange() == QPrinter::PageRange && imprimante.fromPage() > 0) {
        premiere = std::max(0, imprimante.fromPage() - 1);
        derniere = std::min(derniere, std::max(premiere, imprimante.toPage() - 1));
    }
    if (premiere > derniere) return false;
    imprimante.setFullPage(true);
    imprimante.setPageLayout(MiseEnPage(pages[premiere]));
    QPainter peintre;
    if (!peintre.begin(&imprimante)) return false;
    for (int i = premiere; i <= derniere; ++i) {
        if (i > premiere) {
            imprimante.setPageLayout(MiseEnPage(pages[i]));
            imprimante.newPage();
        }
        peintre.save();
        TransformePour(peintre);
        DessinePage(peintre, pages[i]);
        peintre.restore();
    }
    return peintre.end();
}

bool EnregistreRapportPrepare(const RapportPrepare& pages, const QString& chemin, QString* erreur) {
    QSaveFile fichier(chemin);
    const QString echec =
        QStringLiteral("Impossible d'\u00E9crire le fichier \u00AB %1 \u00BB").arg(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        Rapporte(erreur, echec + QStringLiteral(" : ") + fichier.errorString());
        return false;
    }
    QDataStream out(&fichier);
    out.setVersion(QDataStream::Qt_6_4);
    out << MagiqueFrp << VersionFrp << qint32(pages.size());
    for (const PagePreparee& page : pages) {
        out << page.taille << qint32(page.objets.size());
        for (const ObjetPlace& o : page.objets) {
            out << qint8(o.genre == ObjetPlace::Genre::Trait ? 1 : 0) << o.rect << o.trait
                << o.texte << qint32(o.lignes.size());
            for (const QString& l : o.lignes) out << l;
            out << o.police.famille << o.police.taille << o.police.gras << o.police.italique
                << o.police.souligne << o.couleur << o.fond << quint32(o.alignement.toInt())
                << qint32(o.bords) << o.epaisseur << o.couleurCadre << o.interligne << o.ascendante;
        }
    }
    if (out.status() != QDataStream::Ok || !fichier.commit()) {
        Rapporte(erreur, echec + QStringLiteral(" : ") + fichier.errorString());
        return false;
    }
    return true;
}

namespace {

bool Fini(double v) {
    return std::isfinite(v) && std::abs(v) < 1e9;
}
bool Fini(const QRectF& r) {
    return Fini(r.x()) && Fini(r.y()) && Fini(r.width()) && Fini(r.height());
}
bool Fini(const QLineF& l) {
    return Fini(l.x1()) && Fini(l.y1()) && Fini(l.x2()) && Fini(l.y2());
}

// A colour as QColor's stream operator writes it (kind, alpha, red, green,
// blue, pad), read field by field: QColor's own reader stores any kind byte
// unchecked, an out-of-range enum. Only the two kinds the engine writes,
// none and RGB, are accepted.
bool LitCouleur(QDataStream& in, QColor& couleur) {
    qint8 genre = 0;
    quint16 a = 0, r = 0, v = 0, b = 0, pad = 0;
    in >> genre >> a >> r >> v >> b >> pad;
    if (genre == QColor::Invalid)
        couleur = QColor();
    else if (genre == QColor::Rgb)
        couleur = QColor(QColor::Rgb, a, r, v, b, pad);
    else
        return false;
    return true;
}

bool LitObjet(QDataStream& in, ObjetPlace& o) {
    qint8 genre = 0;
    qint32 nLignes = 0;
    in >> genre >> o.rect >> o.trait >> o.texte >> nLignes;
    if (in.status() != QDataStream::Ok || (genre != 0 && genre != 1) || nLignes < 0 ||
        nLignes > NombreMax)
        return false;
    o.genre = genre ? ObjetPlace::Genre::Trait : ObjetPlace::Genre::Texte;
    for (qint32 i = 0; i < nLignes && in.status() == QDataStream::Ok; ++i) {
        QString l;
        in >> l;
        o.lignes << l;
    }
    quint32 alignement = 0;
    qint32 bords = 0;
    in >> o.police.famille >> o.police.taille >> o.police.gras >> o.police.italique >>
        o.police.souligne;
    if (!LitCouleur(in, o.couleur) || !LitCouleur(in, o.fond)) return false;
    in >> alignement >> bords >> o.epaisseur;
    if (!LitCouleur(in, o.couleurCadre)) return false;
    in >> o.interligne >> o.ascendante;
    o.alignement = Qt::Alignment::fromInt(static_cast<int>(alignement));
    o.bords = bords;
    return in.status() == QDataStream::Ok && Fini(o.rect) && Fini(o.trait) &&
           o.police.taille >= 1 && o.police.taille <= 400 && Fini(o.epaisseur) &&
           o.epaisseur >= 0 && Fini(o.interligne) && Fini(o.ascendante) && bords >= 0 &&
           bords <= 15 &&
           (alignement & ~quint32(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) == 0;
}

}  // namespace

bool LitRapportPrepare(const QString& chemin, RapportPrepare& pages, QString* erreur) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        Rapporte(erreur, QStringLiteral("Impossible d'ouvrir le fichier %1").arg(chemin));
        return false;
    }
    const QString abime =
        QStringLiteral("Le fichier \u00AB %1 \u00BB n'est pas un rapport pr\u00E9par\u00E9 lisible")
            .arg(chemin);
    QDataStream in(&fichier);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magique = 0;
    quint16 version = 0;
    qint32 nPages = 0;
    in >> magique >> version >> nPages;
    if (in.status() != QDataStream::Ok || magique != MagiqueFrp) {
        Rapporte(erreur, abime);
        return false;
    }
    if (version != VersionFrp) {
        Rapporte(erreur, abime + QStringLiteral(" : version %1 inconnue").arg(version));
        return false;
    }
    if (nPages <= 0 || nPages > NombreMax) {
        Rapporte(erreur, abime);
        return false;
    }
    RapportPrepare lues;
    for (qint32 p = 0; p < nPages; ++p) {
        PagePreparee page;
        qint32 nObjets = 0;
        in >> page.taille >> nObjets;
        if (in.status() != QDataStream::Ok || nObjets < 0 || nObjets > NombreMax ||
            !(page.taille.width() > 0 && page.taille.width() < 1e6) ||
            !(page.taille.height() > 0 && page.taille.height() < 1e6)) {
            Rapporte(erreur, abime);
            return false;
        }
        for (qint32 i = 0; i < nObjets; ++i) {
            ObjetPlace o;
            if (!LitObjet(in, o)) {
                Rapporte(erreur, abime);
                return false;
            }
            page.objets.push_back(std::move(o));
        }
        lues.push_back(std::move(page));
    }
    if (!in.atEnd()) {
        Rapporte(erreur, abime);
        return false;
    }
    pages = std::move(lues);
    return true;
}

}  // namespace ulbo::rapport
