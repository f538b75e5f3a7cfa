// The prepared report's files: the prepared-report format read back
// identical and damaged files refused, and PDF whose text is the ranking.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "faux.h"
#include "rapport.h"
#include "rapport_realiste.h"

using namespace ulbo::rapport;

namespace {

using Sorties = RapportRealiste<40>;

TEST_F(Sorties, RapportPrepareRelu) {
    const QString chemin = dir.filePath("classement.frp");
    QString erreur;
    ASSERT_TRUE(EnregistreRapportPrepare(pages, chemin, &erreur)) << erreur.toStdString();
    RapportPrepare relu;
    ASSERT_TRUE(LitRapportPrepare(chemin, relu, &erreur)) << erreur.toStdString();
    EXPECT_EQ(relu, pages);
    // Every field counts: a changed colour is seen.
    relu[0].objets[0].couleur = Qt::red;
    EXPECT_NE(relu, pages);
}

TEST_F(Sorties, RapportPrepareAbimeRefuse) {
    const QString bon = dir.filePath("bon.frp");
    ASSERT_TRUE(EnregistreRapportPrepare(pages, bon));
    QFile f(bon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    QByteArray grandNombre = octets.left(10);
    grandNombre.append("\x7F\xFF\xFF\xFF", 4);  // a huge count of objects
    const std::pair<const char*, QByteArray> cas[] = {
        {"vide", QByteArray()},
        {"texte", QByteArray("ceci n'est pas un rapport")},
        {"tronque", octets.left(octets.size() / 2)},
        {"trop long", octets + "x"},
        {"grand nombre", grandNombre},
    };
    for (const auto& [nom, contenu] : cas) {
        const QString chemin = dir.filePath(QString::fromUtf8(nom) + ".frp");
        QFile e(chemin);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write(contenu);
        e.close();
        RapportPrepare lues = {PagePreparee{}};
        QString erreur;
        const bool ok = LitRapportPrepare(chemin, lues, &erreur);
        EXPECT_FALSE(ok) << nom;
        EXPECT_EQ(lues.size(), 1u) << nom;  // left as it was
        EXPECT_TRUE(
            erreur.contains(QStringLiteral("n'est pas un rapport pr\u00E9par\u00E9 lisible")))
            << nom;
    }
    RapportPrepare lues;
    QString erreur;
    EXPECT_FALSE(LitRapportPrepare(dir.filePath("absent.frp"), lues, &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Impossible d'ouvrir le fichier")));
}

TEST_F(Sorties, PdfCherchableAvecSesAccents) {
    const QString chemin = dir.filePath("classement \u00E9t\u00E9.pdf");
    QString erreur;
    ASSERT_TRUE(EcritPdf(pages, chemin, &erreur)) << erreur.toStdString();
    bool outil = false;
    const QString texte = faux::TexteDuPdf(chemin, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext missing";
    for (const QString& attendu :
         {QStringLiteral("Classement des clubs"), QStringLiteral("R\u00E9sultats du 07/03/2024"),
          QStringLiteral("Besan\u00E7on"), QStringLiteral("Les C\u0153urs Vaillants"),
          QStringLiteral("BC Saint-\u00C9tienne"), QStringLiteral("LEF\u00C8VRE"),
          QStringLiteral("\u0152HLER"), QStringLiteral("GAR\u00C7ON"), QStringLiteral("70,00"),
          QStringLiteral("page 1 / %1").arg(pages.size()),
          QStringLiteral("page %1 / %1").arg(pages.size())})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
    // One PDF page per prepared page.
    EXPECT_EQ(texte.count(u'\f'), static_cast<qsizetype>(pages.size()));
}

// The PDF's pages keep the template's size and orientation.
TEST_F(Sorties, PdfEnPaysage) {
    rapport.ChargeModele(R"(<modele-rapport><page format="A5" orientation="paysage">
        <bande type="donnees" jeu="frUserDataset1" hauteur="50"><texte largeur="50" hauteur="5">[Club]</texte></bande>
        </page></modele-rapport>)",
                         QStringLiteral("paysage"));
    const RapportPrepare paysage = rapport.PrepareReport();
    ASSERT_GT(paysage.size(), 1u);
    const QString chemin = dir.filePath("paysage.pdf");
    ASSERT_TRUE(EcritPdf(paysage, chemin));
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (outil.isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    QProcess p;
    p.start(outil, {QStringLiteral("-l"), QStringLiteral("2"), chemin});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // A5 across: 210 x 148 mm, on the first and the second page.
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Page +1 size: +59[56](\\.\\d+)? x 4(19|20)(\\.\\d+)? "))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Page +2 size: +59[56](\\.\\d+)? x 4(19|20)(\\.\\d+)? "))))
        << info.toStdString();
}

TEST_F(Sorties, EcrituresImpossibles) {
    QString erreur;
    EXPECT_FALSE(EcritPdf(pages, dir.filePath("absent/x.pdf"), &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Impossible d'\u00E9crire le fichier")));
    EXPECT_FALSE(EcritPdf({}, dir.filePath("vide.pdf"), &erreur));
    EXPECT_FALSE(QFile::exists(dir.filePath("vide.pdf")));
    EXPECT_FALSE(EnregistreRapportPrepare(pages, dir.filePath("absent/x.frp"), &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Impossible d'\u00E9crire le fichier")));
}

// A colour in a prepared-report file is read field by field: only "none"
// and RGB, the two kinds the engine writes, are taken; any other kind byte,
// one Qt would store unchecked as its colour kind, refuses the file.
TEST(RapportPrepareCouleurs, SeulesAucuneEtRvbSontLues) {
    const auto fichier = [](qint8 genreCouleur) {
        QByteArray octets;
        QDataStream out(&octets, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x55465250) << quint16(1) << qint32(1);  // header, 1 page
        out << QSizeF(1000, 1400) << qint32(1);                 // 1 object
        out << qint8(0) << QRectF(10, 10, 500, 100) << QLineF() << QStringLiteral("Nord")
            << qint32(1) << QStringLiteral("Nord") << QStringLiteral("Arial") << 10.0 << false
            << false << false;
        // The text colour, as QColor writes it: kind, alpha, red, green, blue, pad.
        out << genreCouleur << quint16(0xFFFF) << quint16(0x1212) << quint16(0x3434)
            << quint16(0x5656) << quint16(0);
        out << QColor() << quint32(Qt::AlignLeft | Qt::AlignTop) << qint32(0) << 0.0
            << QColor(Qt::black) << 100.0 << 80.0;
        return octets;
    };
    struct Cas {
        qint8 genre;
        bool lu;
        QColor couleur;
    };
    const Cas cas[] = {
        {1, true, QColor(0x12, 0x34, 0x56)},
        {0, true, QColor()},
        {2, false, {}},  // HSV
        {5, false, {}},  // extended RGB
        {6, false, {}},  // past the last kind
        {-1, false, {}},
        {127, false, {}},
    };
    QTemporaryDir dir;
    for (const Cas& c : cas) {
        const QString chemin = dir.filePath(QStringLiteral("couleur%1.frp").arg(c.genre));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fichier(c.genre));
        f.close();
        RapportPrepare lues;
        QString erreur;
        EXPECT_EQ(LitRapportPrepare(chemin, lues, &erreur), c.lu) << int(c.genre);
        if (!c.lu) {
            EXPECT_TRUE(lues.empty()) << int(c.genre);
            EXPECT_TRUE(
                erreur.contains(QStringLiteral("n'est pas un rapport pr\u00E9par\u00E9 lisible")));
            continue;
        }
        ASSERT_EQ(lues.size(), 1u);
        ASSERT_EQ(lues[0].objets.size(), 1u);
        EXPECT_EQ(lues[0].objets[0].couleur, c.couleur) << int(c.genre);
        EXPECT_EQ(lues[0].objets[0].couleurCadre, QColor(Qt::black));
    }
}

}  // namespace
