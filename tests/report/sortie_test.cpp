// The prepared report's files: the prepared-report format read back
// identical, damaged files and files holding more than a page can refused,
// PDF whose text is the ranking (and the same as the plain drawText route
// gave), the progress shown while saving and printing, saves that fail
// half-way keeping the old file, and pages drawn only where they show.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#endif

#include "apercu.h"
#include "dessin.h"
#include "faux.h"
#include "modele.h"
#include "preparation.h"
#include "rapport.h"
#include "rapport_realiste.h"
#include "sortie.h"

using namespace ulbo::rapport;

namespace {

using Sorties = RapportRealiste<40>;

// Whether `sortie` runs through; its error's message when it throws one.
template <typename F>
::testing::AssertionResult Reussit(F&& sortie) {
    // Only an ErreurRapport becomes a failed result, whose text ASSERT_TRUE then prints. Another
    // kind of exception leaves the helper and reaches the test framework, which fails the test.
    try {
        sortie();
    } catch (const ErreurRapport& e) {
        return ::testing::AssertionFailure() << e.Message().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The message of the error `sortie` throws; null when it throws none.
template <typename F>
QString Erreur(F&& sortie) {
    // The message comes back as a string so that a test can compare it whole or by its beginning.
    // As in Reussit, exceptions of other types pass through.
    try {
        sortie();
    } catch (const ErreurRapport& e) {
        return e.Message();
    }
    // Null, not merely empty: callers that use isNull() can tell "nothing was thrown" from an
    // error whose message is an empty string.
    return QString();
}

// Saves the pages the fixture prepared and reads them into a separate object, so the comparison
// covers the whole trip through the file. The later change to one colour shows that the equality
// used here looks inside the objects and does not stop at counts.
TEST_F(Sorties, RapportPrepareRelu) {
    const QString chemin = dir.filePath("classement.frp");
    ASSERT_TRUE(Reussit([&] { EnregistreRapportPrepare(pages, chemin); }));
    RapportPrepare relu;
    ASSERT_TRUE(Reussit([&] { relu = LitRapportPrepare(chemin); }));
    EXPECT_EQ(relu, pages);
    // Every field counts: a changed colour is seen.
    relu[0].objets[0].couleur = Qt::red;
    EXPECT_NE(relu, pages);
}

TEST_F(Sorties, RapportPrepareAbimeRefuse) {
    const QString bon = dir.filePath("bon.frp");
    ASSERT_TRUE(Reussit([&] { EnregistreRapportPrepare(pages, bon); }));
    QFile f(bon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    QByteArray grandNombre = octets.left(10);
    grandNombre.append("\x7F\xFF\xFF\xFF", 4);  // a huge count of objects
    // The reader has to use up the file exactly. Half of the bytes are refused, and so is the
    // complete file followed by one extra byte, which a reader that stopped after the last object
    // would let through.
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
        // The file was closed just before, so its bytes are on disk when the reader opens it. Each
        // case has its own file name, since the message checked below quotes the path.
        const QString erreur = Erreur([&] { LitRapportPrepare(chemin); });
        // Only the beginning is compared, because a reason can follow it after a colon, as the
        // cases of RapportPrepareBorne show.
        EXPECT_TRUE(erreur.startsWith(
            QStringLiteral("Le fichier « %1 » n'est pas un rapport préparé lisible")
                .arg(QDir::toNativeSeparators(chemin))))
            << nom;
    }
    // A file that cannot be opened is told apart from one that opens but cannot be read: it has
    // its own message, compared whole here.
    const QString absent = dir.filePath("absent.frp");
    EXPECT_EQ(Erreur([&] { LitRapportPrepare(absent); }),
              QStringLiteral("Impossible d'ouvrir le fichier %1").arg(absent));
}

TEST_F(Sorties, PdfCherchableAvecSesAccents) {
    // The space and the accent in the name are part of the test: the path has to reach both the
    // PDF writer and the text extractor unharmed.
    const QString chemin = dir.filePath("classement été.pdf");
    ASSERT_TRUE(Reussit([&] { EcritPdf(pages, chemin); }));
    bool outil = false;
    const QString texte = ulbo::test::TexteDuPdf(chemin, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext missing";
    // The last two texts are the footers of the first and last pages. One arg() call replaces both
    // %1 marks of the last one, so a report of 5 pages looks for "page 5 / 5", which proves that
    // the total was filled in and that the last page was written.
    for (const QString& attendu :
         {QStringLiteral("Classement des clubs"), QStringLiteral("Résultats du 07/03/2024"),
          QStringLiteral("Besançon"), QStringLiteral("Les Cœurs Vaillants"),
          QStringLiteral("BC Saint-Étienne"), QStringLiteral("LEFÈVRE"), QStringLiteral("ŒHLER"),
          QStringLiteral("GARÇON"), QStringLiteral("70,00"),
          QStringLiteral("page 1 / %1").arg(pages.size()),
          QStringLiteral("page %1 / %1").arg(pages.size())})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
    // One PDF page per prepared page.
    EXPECT_EQ(texte.count(u'\f'), static_cast<qsizetype>(pages.size()));
}

// The PDF's pages keep the template's size and orientation.
TEST_F(Sorties, PdfEnPaysage) {
    // Only the template changes; the dataset of 40 clubs and the callback stay as the fixture set
    // them. A5 across is 148 mm high and so holds at most two bands of 50 mm, which guarantees the
    // second page that the size check needs.
    rapport.ChargeModele(R"(<modele-rapport><page format="A5" orientation="paysage">
        <bande type="donnees" jeu="frUserDataset1" hauteur="50"><texte largeur="50" hauteur="5">[Club]</texte></bande>
        </page></modele-rapport>)",
                         QStringLiteral("paysage"));
    const RapportPrepare paysage = rapport.PrepareReport();
    ASSERT_GT(paysage.size(), 1u);
    const QString chemin = dir.filePath("paysage.pdf");
    ASSERT_TRUE(Reussit([&] { EcritPdf(paysage, chemin); }));
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The skip comes after the PDF was written, so a machine without the tool still checks that
    // writing succeeds.
    if (outil.isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    QProcess p;
    // With "-l 2" pdfinfo prints a size line for each page up to the second, instead of one size
    // for the document. A layout applied to the first page alone would show up there.
    p.start(outil, {QStringLiteral("-l"), QStringLiteral("2"), chemin});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // A5 across: 210 x 148 mm, on the first and the second page.
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Page +1 size: +59[56](\\.\\d+)? x 4(19|20)(\\.\\d+)? "))))
        << info.toStdString();
    // PDF sizes are in points: 210 / 25.4 * 72 = 595.3 and 148 / 25.4 * 72 = 419.5. The pattern
    // takes 595 or 596 by 419 or 420, with or without decimals, so that rounding does not fail the
    // test. Width before height shows that the page lies across.
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Page +2 size: +59[56](\\.\\d+)? x 4(19|20)(\\.\\d+)? "))))
        << info.toStdString();
}

TEST_F(Sorties, EcrituresImpossibles) {
    // Builds the part of the message that the writers share, up to the colon. What follows for a
    // missing folder comes from the system, so those cases compare the beginning only.
    const auto echec = [&](const char* nom) {
        return QStringLiteral("Impossible d'écrire le fichier « %1 » : ")
            .arg(QDir::toNativeSeparators(dir.filePath(nom)));
    };
    EXPECT_TRUE(Erreur([&] {
                    EcritPdf(pages, dir.filePath("absent/x.pdf"));
                }).startsWith(echec("absent/x.pdf")));
    // A report without pages is refused with a fixed reason, so the whole message can be compared.
    // The next check makes sure that the refusal leaves no empty file behind.
    EXPECT_EQ(Erreur([&] { EcritPdf({}, dir.filePath("vide.pdf")); }),
              echec("vide.pdf") + QStringLiteral("le rapport n'a aucune page"));
    EXPECT_FALSE(QFile::exists(dir.filePath("vide.pdf")));
    EXPECT_TRUE(Erreur([&] {
                    EnregistreRapportPrepare(pages, dir.filePath("absent/x.frp"));
                }).startsWith(echec("absent/x.frp")));
}

// A colour in a prepared-report file is read field by field: only "none"
// and RGB, the two kinds the engine writes, are taken; any other kind byte,
// one Qt would store unchecked as its colour kind, refuses the file.
TEST(RapportPrepareCouleurs, SeulesAucuneEtRvbSontLues) {
    // Builds a complete one-page, one-object file in which only the kind byte of the text colour
    // varies. The fields must follow the order OctetsFrp uses; one value missing or of another
    // width would shift all that comes after it, and the file would be refused for the wrong
    // reason.
    const auto fichier = [](qint8 genreCouleur) {
        QByteArray octets;
        QDataStream out(&octets, QIODevice::WriteOnly);
        // QDataStream's encoding of Qt types depends on its version, so it is fixed here instead
        // of following the Qt the test is built with.
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x55465250) << quint16(1) << qint32(1);  // header, 1 page
        out << QSizeF(1000, 1400) << qint32(1);                 // 1 object
        out << qint8(0) << QRectF(10, 10, 500, 100) << QLineF() << QStringLiteral("Nord")
            << qint32(1) << QStringLiteral("Nord") << QStringLiteral("Arial") << 10.0 << false
            << false << false;
        // The text colour, as QColor writes it: kind, alpha, red, green, blue, pad.
        out << genreCouleur << quint16(0xFFFF) << quint16(0x1212) << quint16(0x3434)
            << quint16(0x5656) << quint16(0);
        // The background is an invalid QColor, which is kind 0, and the frame is plain black RGB.
        // The file thus holds both accepted kinds besides the colour under test.
        out << QColor() << quint32(Qt::AlignLeft | Qt::AlignTop) << qint32(0) << 0.0
            << QColor(Qt::black) << 100.0 << 80.0;
        return octets;
    };
    struct Cas {
        qint8 genre;
        bool lu;
        QColor couleur;
    };
    // QColor keeps 16 bits a channel and widens 8-bit values by repeating the byte: 0x12 becomes
    // 0x12 * 0x101 = 0x1212, hence the first expected colour. Kind 0 has to give a plain QColor()
    // although the file's channels hold 0x1212, 0x3434 and 0x5656.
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
        const QString erreur = Erreur([&] { lues = LitRapportPrepare(chemin); });
        // isNull() is what separates "read" from "refused" here, relying on Erreur returning a
        // null string when nothing is thrown.
        EXPECT_EQ(erreur.isNull(), c.lu) << int(c.genre);
        if (!c.lu) {
            EXPECT_TRUE(erreur.contains(QStringLiteral("n'est pas un rapport préparé lisible")));
            continue;
        }
        ASSERT_EQ(lues.size(), 1u);
        ASSERT_EQ(lues[0].objets.size(), 1u);
        EXPECT_EQ(lues[0].objets[0].couleur, c.couleur) << int(c.genre);
        // The frame colour lies after the text colour in the file. Finding it black shows that the
        // reader took the right number of bytes for the colours before it.
        EXPECT_EQ(lues[0].objets[0].couleurCadre, QColor(Qt::black));
    }
}

// ---------------------------------------------------------------------------
// Test support.

QByteArray Lit(const QString& chemin) {
    // A file that cannot be opened gives the same empty array as an empty file, so comparisons
    // against Lit mean something only when the expected bytes are not empty.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // An ASSERT inside a helper ends the helper, not the test that called it: the failure is
    // recorded and the caller carries on. The file is flushed and closed when f goes out of scope,
    // so it can be read as soon as Ecrit returns.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    ASSERT_EQ(f.write(octets), octets.size());
}

QStringList Fichiers(const QString& dossier) {
    // Hidden and system files are listed too, so a temporary file whose name starts with a dot is
    // seen. Sorting by name gives a fixed order to compare with.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The prepared-report format written field by field, as the engine writes
// it, so that a test can make the files the engine's own writer refuses.
QByteArray OctetsFrp(const RapportPrepare& pages) {
    // The counts are written from the real sizes and nothing is checked, so objects beyond the
    // limits go into the file as they are. The accepted cases of RapportPrepareBorne compare these
    // bytes with those of EnregistreRapportPrepare, so a change of the format has to be made here
    // as well.
    QByteArray octets;
    QDataStream out(&octets, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(0x55465250) << quint16(1) << qint32(pages.size());
    for (const PagePreparee& page : pages) {
        out << page.taille << qint32(page.objets.size());
        for (const ObjetPlace& o : page.objets) {
            // Both the rectangle and the line's end points are written whatever the kind of
            // object, so an object has the same fields in the file for a text and for a line. The
            // number of text lines comes before the lines themselves because the reader needs it
            // to know where the font begins.
            out << qint8(o.genre == ObjetPlace::Genre::Trait ? 1 : 0) << o.rect << o.trait
                << o.texte << qint32(o.lignes.size());
            for (const QString& l : o.lignes) out << l;
            out << o.police.famille << o.police.taille << o.police.gras << o.police.italique
                << o.police.souligne << o.couleur << o.fond << quint32(o.alignement.toInt())
                << qint32(o.bords.toInt()) << o.epaisseur << o.couleurCadre << o.interligne
                << o.ascendante;
        }
    }
    return octets;
}

// A text object at (x, y) mm, `largeur` x `hauteur` mm, with the line
// metrics the preparation gives its font.
ObjetPlace Texte(double x, double y, double largeur, double hauteur, QStringList lignes,
                 Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignTop,
                 PoliceRapport police = {}) {
    // The metrics come from the reference font, in the same units as the rectangle. The box keeps
    // the height it is given, even when the lines need more, which is how tests make texts that
    // overflow.
    const QFontMetricsF m = MetriquesReference(police);
    ObjetPlace o;
    o.rect = QRectF(x * UnitesParMm, y * UnitesParMm, largeur * UnitesParMm, hauteur * UnitesParMm);
    // The joined text must be built before the next statement moves the lines away; in the other
    // order it would be empty.
    o.texte = lignes.join(u'\n');
    o.lignes = std::move(lignes);
    o.police = police;
    o.alignement = alignement;
    o.interligne = m.lineSpacing();
    o.ascendante = m.ascent();
    return o;
}

const QSizeF A4(210 * UnitesParMm, 297 * UnitesParMm);

QString TexteBrutDuPdf(const QString& pdf) {
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the result is a null string for whatever file is given, and two of those
    // compare equal. TexteDuPdfInchange therefore skips before it relies on this function.
    if (outil.isEmpty()) return {};
    QProcess p;
    p.start(outil, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// ---------------------------------------------------------------------------
// The PDF's text.

// Pages as every PDF drew them before texts were shaped once and drawn as
// glyph runs: each line laid out by drawText in the clip of its box, placed
// with the device's metrics. The text of its PDF is what a PDF's must stay.
void DessineCommeAvant(QPainter& p, const PagePreparee& page) {
    p.save();
    for (const ObjetPlace& o : page.objets) {
        // Drawn lines add nothing to the text of a PDF, and a text without lines has nothing to
        // place.
        if (o.genre == ObjetPlace::Genre::Trait || o.lignes.isEmpty()) continue;
        const QFont police = PolicePour(o.police, p.device());
        const QFontMetricsF fm(police, p.device());
        const double bloc = o.lignes.size() * o.interligne;
        double haut = o.rect.top() + MargeTexteY;
        if (o.alignement & Qt::AlignVCenter)
            haut = o.rect.center().y() - bloc / 2;
        else if (o.alignement & Qt::AlignBottom)
            haut = o.rect.bottom() - MargeTexteY - bloc;
        // The state is saved for each object because IntersectClip can only narrow the clip.
        // Without the restore below, the second box would be cut by the first, and boxes that do
        // not overlap would lose their text.
        p.save();
        p.setClipRect(o.rect, Qt::IntersectClip);
        p.setFont(police);
        p.setPen(o.couleur);
        for (int j = 0; j < o.lignes.size(); ++j) {
            const QString& ligne = o.lignes[j];
            double x = o.rect.left() + MargeTexteX;
            // drawText with a point starts at the left end of the baseline and knows no alignment,
            // so right and centred lines are shifted by their own measured width. The width comes
            // from metrics made for the same device, so that it matches what is drawn.
            if (o.alignement & Qt::AlignRight)
                x = o.rect.right() - MargeTexteX - fm.horizontalAdvance(ligne);
            else if (o.alignement & Qt::AlignHCenter)
                x = o.rect.center().x() - fm.horizontalAdvance(ligne) / 2;
            p.drawText(QPointF(x, haut + j * o.interligne + o.ascendante), ligne);
        }
        p.restore();
    }
    p.restore();
}

void PdfCommeAvant(const RapportPrepare& pages, const QString& chemin) {
    QPdfWriter pdf(chemin);
    pdf.setResolution(static_cast<int>(UnitesParPouce));
    const auto miseEnPage = [](const PagePreparee& page) {
        // QPageLayout wants the size upright and the direction apart. A page of 210 x 148 mm is
        // turned into 148 x 210 and marked Landscape; passing it across and Landscape as well
        // would turn it twice.
        QSizeF mm = page.taille / UnitesParMm;
        const bool paysage = mm.width() > mm.height();
        if (paysage) mm.transpose();
        return QPageLayout(QPageSize(mm, QPageSize::Millimeter),
                           paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // The first page takes the layout in force when the painter opens the document, so it is set
    // before the painter is made.
    pdf.setPageLayout(miseEnPage(pages.front()));
    // Declared after the writer, the painter is destroyed before it, which ends the document and
    // completes the file by the time the function returns.
    QPainter peintre(&pdf);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new layout applies from the next page on, so it has to be set before newPage(). The
        // first page already exists once the painter has begun, and calling newPage() for it would
        // leave a blank page in front.
        if (i > 0) {
            pdf.setPageLayout(miseEnPage(pages[i]));
            pdf.newPage();
        }
        // Each page starts from the painter's initial state, so what TransformePour sets for one
        // page is not applied on top of the page before.
        peintre.save();
        TransformePour(peintre);
        DessineCommeAvant(peintre, pages[i]);
        peintre.restore();
    }
}

// The realistic ranking, and a page of every kind of text: each alignment,
// bold, italic, underlined, "œ" and "€", a tab, and a text longer than its
// box, whose hidden lines a PDF has always kept.
TEST_F(Sorties, TexteDuPdfInchange) {
    // The added page goes on a copy of the fixture's pages and is written by both routes. The
    // extracted texts must then be equal, through the helper and through plain pdftotext, so a
    // change in the glyphs' mapping or in the spacing between words is caught.
    PoliceRapport gras;
    gras.gras = true;
    PoliceRapport italique;
    italique.italique = true;
    italique.taille = 14;
    PoliceRapport souligne;
    souligne.souligne = true;
    RapportPrepare toutes = pages;
    toutes.push_back(PagePreparee{
        A4,
        {Texte(20, 20, 170, 6, {QStringLiteral("Œuvre de l'été : 12,50 € pour le cœur")}),
         Texte(20, 30, 170, 6, {QStringLiteral("Total : 1 234,56 €")}, Qt::AlignRight, gras),
         Texte(20, 40, 170, 8, {QStringLiteral("Classement général")}, Qt::AlignHCenter, italique),
         Texte(20, 50, 170, 5,
               {QStringLiteral("Première ligne"), QStringLiteral("Deuxième, cachée"),
                QStringLiteral("Troisième"), QStringLiteral("Quatrième"),
                QStringLiteral("Cinquième"), QStringLiteral("Sixième, cachée loin du cadre")}),
         Texte(20, 90, 170, 6, {QStringLiteral("Souligné")}, Qt::AlignLeft, souligne),
         Texte(20, 100, 170, 6, {QStringLiteral("Avant\tAprès la tabulation")}),
         Texte(20, 110, 60, 30,
               {QStringLiteral("NOËL Zoé"), QStringLiteral("ŒHLER René"),
                QStringLiteral("GARÇON Anaïs")},
               Qt::AlignRight | Qt::AlignVCenter),
         Texte(100, 110, 60, 30, {QStringLiteral("En bas"), QStringLiteral("à droite")},
               Qt::AlignRight | Qt::AlignBottom)}});
    const QString nouveau = dir.filePath("nouveau.pdf");
    const QString avant = dir.filePath("avant.pdf");
    ASSERT_TRUE(Reussit([&] { EcritPdf(toutes, nouveau); }));
    PdfCommeAvant(toutes, avant);
    bool outil = false;
    const QString texte = ulbo::test::TexteDuPdf(nouveau, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext missing";
    EXPECT_EQ(texte, ulbo::test::TexteDuPdf(avant));
    EXPECT_EQ(TexteBrutDuPdf(nouveau), TexteBrutDuPdf(avant));
    for (const QString& attendu : {QStringLiteral("Œuvre de l'été : 12,50 € pour le cœur"),
                                   QStringLiteral("Sixième, cachée loin du cadre"),
                                   QStringLiteral("LEFÈVRE"), QStringLiteral("Besançon")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString();
    // The fonts are in the file.
    const QString polices = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (polices.isEmpty()) GTEST_SKIP() << "pdffonts missing";
    QProcess p;
    p.start(polices, {nouveau});
    ASSERT_TRUE(p.waitForFinished(30000));
    // mid(2) drops the two heading lines of pdffonts' table and leaves one line a font.
    const QStringList lignes =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(lignes.size(), 3);  // regular, bold, italic
    // The yes/no columns of pdffonts are, in order, embedded, subset and Unicode map. Embedding
    // and the map are required, the latter because searching and copying text depend on it;
    // subsetting may go either way.
    for (const QString& l : lignes)
        EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes "))))
            << l.toStdString();
}

// ---------------------------------------------------------------------------
// Saving and printing from the preview: the progress window.

class SortiesDepuisLApercu : public Sorties {
protected:
    void Clique(ApercuRapport& a, const char* bouton) {
        // Buttons are found by object name, so renaming one in the preview breaks these tests with
        // its name in the failure. The click goes through the button as a user's would, and the
        // callers read the recorded dialogs as soon as Clique returns.
        auto* b = a.findChild<QToolButton*>(QString::fromLatin1(bouton));
        ASSERT_NE(b, nullptr) << bouton;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Prints to `fichier` from the print dialog, pages [de, a] (0: all).
    void ImprimeVers(const QString& fichier, int de = 0, int a = 0) {
        // This stands in for the user's choices in the print dialog and runs later, when the
        // button is clicked. That is why the path and the range are captured by copy: the
        // parameters are gone by then.
        dialogues.imprimante = [=](QPrinter& p, int) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(fichier);
            // The range is set only when one is asked for; otherwise the printer keeps its default
            // of printing all pages.
            if (de > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(de, a);
            }
            return true;
        };
    }
    // Holds both the answers given to the preview and the record of what it showed. The record
    // grows from one output to the next, so a test with several outputs clears what it counts in
    // between.
    ulbo::test::Dialogues dialogues;
};

TEST_F(SortiesDepuisLApercu, ProgressionPageParPage) {
    const int n = static_cast<int>(pages.size());
    ASSERT_GE(n, 3);
    struct Cas {
        const char* nom;
        QString fichier, filtre;  // no filter: printed
        QString titre, tache;
        int total;
    };
    const QString enregistrement = QStringLiteral("Enregistrement du rapport");
    // The total is the number of pages put out, not the number in the report. Printing pages 2 to
    // 3 must therefore report "Impression : page 1 / 2" and then "page 2 / 2", counting from the
    // start of the range.
    const Cas cas[] = {
        {"pdf", dir.filePath("classement.pdf"), QStringLiteral("Document PDF (*.pdf)"),
         enregistrement, QStringLiteral("Enregistrement"), n},
        {"frp", dir.filePath("classement.frp"), QStringLiteral("Rapport préparé (*.frp)"),
         enregistrement, QStringLiteral("Enregistrement"), n},
        {"impression des pages 2 à 3",
         dir.filePath("impression.pdf"),
         {},
         QStringLiteral("Impression du rapport"),
         QStringLiteral("Impression"),
         2},
    };
    // One preview serves all the cases, so each output also checks that the one before left the
    // window ready for another.
    ApercuRapport apercu(pages, TousLesBoutons, dialogues);
    for (const Cas& c : cas) {
        dialogues.progression.clear();
        dialogues.finsProgression = 0;
        if (c.filtre.isEmpty()) {
            ImprimeVers(c.fichier, 2, 3);
            Clique(apercu, "BtImprimer");
        } else {
            dialogues.fichiers = {c.fichier};
            dialogues.filtres = {c.filtre};
            Clique(apercu, "BtEnregistrer");
        }
        EXPECT_TRUE(dialogues.erreurs.empty()) << c.nom;
        EXPECT_TRUE(QFile::exists(c.fichier)) << c.nom;
        // One call a page, no more and no fewer. This is an ASSERT because the loop below indexes
        // the record up to the total.
        ASSERT_EQ(dialogues.progression.size(), static_cast<std::size_t>(c.total)) << c.nom;
        for (int k = 0; k < c.total; ++k) {
            const auto& vu = dialogues.progression[k];
            EXPECT_EQ(vu.titre, c.titre) << c.nom;
            EXPECT_EQ(vu.texte,
                      QStringLiteral("%1 : page %2 / %3").arg(c.tache).arg(k + 1).arg(c.total))
                << c.nom;
            EXPECT_EQ(vu.fait, k + 1) << c.nom;
            EXPECT_EQ(vu.total, c.total) << c.nom;
        }
        EXPECT_EQ(dialogues.finsProgression, 1) << c.nom;
    }
    // A save that fails at once still closes the progress window, then says why.
    dialogues.progression.clear();
    dialogues.finsProgression = 0;
    dialogues.fichiers = {dir.filePath("absent/classement.pdf")};
    Clique(apercu, "BtEnregistrer");
    EXPECT_EQ(dialogues.finsProgression, 1);
    // The error list was not cleared, but each case above checked that it was empty, so the single
    // entry comes from this save.
    ASSERT_EQ(dialogues.erreurs.size(), 1u);
    EXPECT_TRUE(dialogues.erreurs[0].contains(QDir::toNativeSeparators(dir.filePath("absent"))));
}

// Pages asked past the last one: nothing is printed, and the error box
// says so once the progress window has closed.
TEST_F(SortiesDepuisLApercu, ImpressionHorsDesPages) {
    ApercuRapport apercu(pages, TousLesBoutons, dialogues);
    const QString fichier = dir.filePath("impression.pdf");
    const int n = static_cast<int>(pages.size());
    // With n pages, the range n + 1 to n + 2 shares no page with the report, whatever its length.
    ImprimeVers(fichier, n + 1, n + 2);
    Clique(apercu, "BtImprimer");
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_EQ(dialogues.finsProgression, 1);
    EXPECT_EQ(dialogues.erreurs,
              std::vector<QString>{QStringLiteral("L'impression du rapport a échoué.")});
}

// While a save runs, nothing the window receives starts another output or
// loads pages over the ones being written.
TEST_F(SortiesDepuisLApercu, RienNeCommencePendantUneSortie) {
    ApercuRapport apercu(pages, TousLesBoutons, dialogues);
    int imprimantes = 0;
    // The comma expression counts the call and then answers false, so a print dialog that opened
    // by mistake would be counted without anything being printed.
    dialogues.imprimante = [&](QPrinter&, int) { return ++imprimantes, false; };
    bool fait = false;
    dialogues.pendantProgression = [&] {
        // The hook runs at each progress report of the save. The flag is set before the clicks, so
        // an output wrongly started by one of them would report progress, come back here and
        // return at once instead of nesting without end.
        if (fait) return;
        fait = true;
        dialogues.fichiers = {dir.filePath("autre.frp")};
        Clique(apercu, "BtEnregistrer");
        Clique(apercu, "BtImprimer");
        Clique(apercu, "BtOuvrir");
    };
    dialogues.fichiers = {dir.filePath("classement.pdf")};
    Clique(apercu, "BtEnregistrer");
    // Shows that the hook did run; without it, the checks below would pass on a save that reported
    // no progress and so tested nothing.
    EXPECT_TRUE(fait);
    EXPECT_EQ(dialogues.titresFichiers.size(), 1u);  // the first save's dialog only
    EXPECT_EQ(imprimantes, 0);
    // The click on the open button had a file name ready to receive, so pages still equal to the
    // originals mean that it loaded nothing.
    EXPECT_EQ(apercu.Pages(), pages);
    EXPECT_EQ(dialogues.finsProgression, 1);
    EXPECT_TRUE(dialogues.erreurs.empty());
    // Once it is over, the buttons work again.
    dialogues.pendantProgression = {};
    dialogues.fichiers = {dir.filePath("ensuite.frp")};
    Clique(apercu, "BtEnregistrer");
    EXPECT_TRUE(QFile::exists(dir.filePath("ensuite.frp")));
}

// The real progress window: titled as asked, it stays up when the user
// tries to close it, and goes with FinProgression.
TEST(FenetreDeProgression, NeSeFermeQuALaFin) {
    QWidget parent;
    parent.show();
    DialoguesQt dialogues;
    dialogues.Progression(&parent, QStringLiteral("Enregistrement du rapport"),
                          QStringLiteral("Enregistrement : page 1 / 3"), 1, 3);
    auto* fenetre = parent.findChild<QProgressDialog*>();
    ASSERT_NE(fenetre, nullptr);
    // QProgressDialog may wait for its minimum duration before it appears. Showing it here avoids
    // the delay and makes the visibility check below meaningful.
    fenetre->show();
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Enregistrement du rapport"));
    EXPECT_EQ(fenetre->labelText(), QStringLiteral("Enregistrement : page 1 / 3"));
    EXPECT_TRUE(fenetre->isModal());
    // Escape and close() are two separate ways out of a dialog: the key rejects it, while close()
    // sends a close event and returns false when that event is refused. The window has to
    // withstand both.
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_FALSE(fenetre->close());
    EXPECT_TRUE(fenetre->isVisible());
    dialogues.Progression(&parent, QStringLiteral("Enregistrement du rapport"),
                          QStringLiteral("Enregistrement : page 3 / 3"), 3, 3);
    // Read through the pointer found earlier: the second call has to update the same window, not
    // put another one over it.
    EXPECT_EQ(fenetre->labelText(), QStringLiteral("Enregistrement : page 3 / 3"));
    dialogues.FinProgression();
    // The window must be gone from the parent's children as soon as FinProgression returns. One
    // that was just hidden, or left to deleteLater(), would still be found.
    EXPECT_EQ(parent.findChild<QProgressDialog*>(), nullptr);
}

// ---------------------------------------------------------------------------
// Saves that fail half-way: the file that was there stays as it was, no
// temporary file is left, and the message names the file and the reason.

#ifdef __linux__
// The system refuses any write past `octets` in a file of this process
// (EFBIG), as a full disk refuses the next block.
class TailleLimitee {
public:
    // The signal is ignored before the limit is lowered, because SIGXFSZ ends the process by
    // default; once it is ignored, the write fails with EFBIG instead. Only the soft limit is
    // changed, since a lowered hard limit could not be raised again without privileges.
    explicit TailleLimitee(rlim_t octets) {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant_;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // Undone in reverse order: the signal stays ignored until the old limit is back. The limit
    // holds for the whole process, so the object should live no longer than the output under test.
    ~TailleLimitee() {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    // The limit and the signal handler in force before, kept so that the destructor can put them
    // back.
    rlimit avant_{};
    void (*signal_)(int) = SIG_DFL;
};
#endif

enum class Sortie { Pdf, Frp, Impression };

struct SortieRatee {
    const char* nom;
    Sortie sortie;
    double coupure;  // the share of the file written before writes fail
};

class EnregistrementRate : public SortiesDepuisLApercu {
protected:
    static QString Nom(Sortie s) {
        return s == Sortie::Frp ? QStringLiteral("classement.frp")
                                : QStringLiteral("classement.pdf");
    }
    // Saves or prints the pages to `chemin` from the preview.
    void Sort(Sortie s, const QString& chemin) {
        // Each output has a preview of its own, so nothing carries over from the complete run to
        // the one that fails.
        ApercuRapport apercu(pages, TousLesBoutons, dialogues);
        if (s == Sortie::Impression) {
            ImprimeVers(chemin);
            Clique(apercu, "BtImprimer");
        } else {
            dialogues.fichiers = {chemin};
            Clique(apercu, "BtEnregistrer");
        }
    }
    const QByteArray ancien = QByteArray("Le classement de la semaine dernière. ").repeated(100);
};

TEST_F(EnregistrementRate, AncienFichierGarde) {
#ifndef __linux__
    GTEST_SKIP() << "file size limits are Linux's";
#else
    const SortieRatee cas[] = {
        {"pdf coupé au milieu", Sortie::Pdf, 0.5},
        {"pdf dont seule la dernière écriture échoue", Sortie::Pdf, 1.0},
        {"frp coupé au milieu", Sortie::Frp, 0.5},
        {"frp dont seule la dernière écriture échoue", Sortie::Frp, 1.0},
        {"impression dans un fichier coupée", Sortie::Impression, 0.5},
    };
    for (const SortieRatee& c : cas) {
        // A fresh folder for each case, apart from the one holding the complete file, so that the
        // listing afterwards shows exactly what the failed output left.
        QTemporaryDir essai;
        const QString chemin = essai.filePath(Nom(c.sortie));
        // The size of the whole file, written elsewhere.
        Sort(c.sortie, dir.filePath(QStringLiteral("entier-") + Nom(c.sortie)));
        const qint64 entier =
            QFileInfo(dir.filePath(QStringLiteral("entier-") + Nom(c.sortie))).size();
        // A file that was not written has size 0, and a limit derived from it would prove nothing.
        // The test stops here in that case.
        ASSERT_GT(entier, 1000) << c.nom;
        Ecrit(chemin, ancien);
        dialogues.erreurs.clear();
        dialogues.finsProgression = 0;
        {
            // For a complete file of 10,000 bytes, a share of 0.5 allows 5,000 bytes and a share
            // of 1.0 allows 9,999, so that the very last byte is what fails. The old file is
            // written before the limit starts, and the block ends it before the results are
            // checked.
            const TailleLimitee limite(c.coupure < 1 ? static_cast<rlim_t>(entier * c.coupure)
                                                     : entier - 1);
            Sort(c.sortie, chemin);
        }
        EXPECT_EQ(Lit(chemin), ancien) << c.nom;
        EXPECT_EQ(Fichiers(essai.path()), QStringList{Nom(c.sortie)}) << c.nom;
        EXPECT_EQ(dialogues.finsProgression, 1) << c.nom;
        ASSERT_EQ(dialogues.erreurs.size(), 1u) << c.nom;
        const QString attendu = QStringLiteral("Impossible d'écrire le fichier « %1 » : ")
                                    .arg(QDir::toNativeSeparators(chemin));
        // A save gives the system's own reason for EFBIG, so its message is compared whole. For
        // printing, only the beginning that names the file is fixed.
        if (c.sortie == Sortie::Impression)
            EXPECT_TRUE(dialogues.erreurs[0].startsWith(attendu))
                << dialogues.erreurs[0].toStdString();
        else
            EXPECT_EQ(dialogues.erreurs[0].toStdString(),
                      (attendu + qt_error_string(EFBIG)).toStdString())
                << c.nom;
    }
#endif
}

// A disk that is really full: a small file system of its own, mounted for
// this test's thread alone. Skipped where mounting is not allowed.
TEST_F(EnregistrementRate, DisquePlein) {
#ifndef __linux__
    GTEST_SKIP() << "mounting a file system is Linux's here";
#else
    const QString disque = dir.filePath(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkpath(disque));
    // The order matters. The thread first gets its own mount table, then "/" is made private with
    // all below it so that the new mount does not spread to the rest of the system, and only then
    // is the small disk mounted. Each step needs rights that a test machine may not give, hence
    // the skip with the system's reason.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", QFile::encodeName(disque).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // The guard also runs when an ASSERT leaves the test early. MNT_DETACH takes the disk out of
    // the tree even if something still has it open, and this happens before the fixture removes
    // its temporary folder.
    const auto demonte =
        qScopeGuard([&] { umount2(QFile::encodeName(disque).constData(), MNT_DETACH); });
    // The old file, and a filler leaving 8 KiB free: less than any of the
    // files, whole, takes.
    Ecrit(disque + QStringLiteral("/remplissage"),
          QByteArray(64 * 1024 - 8 * 1024 - ancien.size(), 'x'));
    for (const Sortie s : {Sortie::Pdf, Sortie::Frp, Sortie::Impression}) {
        const QString chemin = disque + u'/' + Nom(s);
        Ecrit(chemin, ancien);
        dialogues.erreurs.clear();
        dialogues.finsProgression = 0;
        Sort(s, chemin);
        EXPECT_EQ(Lit(chemin), ancien);
        EXPECT_EQ(Fichiers(disque), (QStringList{Nom(s), QStringLiteral("remplissage")}));
        EXPECT_EQ(dialogues.finsProgression, 1);
        ASSERT_EQ(dialogues.erreurs.size(), 1u);
        // A full disk has its own message, which tells the user what to do, where the size limit
        // of AncienFichierGarde gives the general one with the system's reason.
        EXPECT_EQ(dialogues.erreurs[0].toStdString(),
                  QStringLiteral("Espace disque insuffisant pour enregistrer le fichier « %1 ». "
                                 "Libérez de la place ou choisissez un autre dossier.")
                      .arg(QDir::toNativeSeparators(chemin))
                      .toStdString());
        // The next output may have another name; leaving this file would take up space on the
        // small disk and add a name to the next listing.
        QFile::remove(chemin);
    }
#endif
}

// ---------------------------------------------------------------------------
// Prepared-report files holding more than a page can.

TEST(RapportPrepareBorne, PlusQuUnePageNePeutTenir) {
    QTemporaryDir dir;
    const QString unMillion = dir.filePath(QStringLiteral("un million de lignes.frp"));
    {
        // Three texts of 1,000,000 one-character lines.
        const ObjetPlace o = Texte(10, 10, 100, 100, QStringList(1000000, QStringLiteral("x")));
        Ecrit(unMillion, OctetsFrp({PagePreparee{A4, {o, o, o}}}));
    }
    // The limit is written with the French locale's digit grouping, whose separator is left to
    // QLocale. The reasons in the table below stop before it for the same purpose: "plus de 10" is
    // the beginning of the number.
    EXPECT_EQ(
        Erreur([&] { LitRapportPrepare(unMillion); }),
        QStringLiteral("Le fichier « %1 » n'est pas un rapport préparé lisible : un "
                       "texte de la page 1 compte plus de %2 lignes")
            .arg(QDir::toNativeSeparators(unMillion), QLocale(QLocale::French).toString(20000)));

    const ObjetPlace bon = Texte(10, 10, 100, 10, {QStringLiteral("Nord")});
    // Starts from a copy of an object that is accepted and changes what the case is about, so a
    // refusal can be put down to that change.
    const auto avec = [&](auto change) {
        ObjetPlace o = bon;
        change(o);
        return o;
    };
    const PagePreparee page{A4, {bon}};
    struct Cas {
        const char* nom;
        RapportPrepare pages;
        const char* raison;  // empty: read
    };
    // The first case is accepted and sits at the edges: a page of 3000 x 10 mm, texts of 20,000
    // lines, 40,001 lines on one page and a line of 10,000 characters. The refused ones go past
    // them: 3001 mm or 9 mm, 60,000 lines on a page, 10,001 characters, 10,001 objects, 100,001
    // pages. A good page placed first checks that the message names page 2.
    const Cas cas[] = {
        {"aux bornes",
         {page,
          PagePreparee{
              QSizeF(3000, 10) * UnitesParMm,
              {avec([](ObjetPlace& o) { o.lignes = QStringList(20000, QStringLiteral("ab")); }),
               avec([](ObjetPlace& o) { o.lignes = QStringList(20000, QStringLiteral("y")); }),
               avec([](ObjetPlace& o) { o.lignes = {QString(10000, u'w')}; })}}},
         ""},
        {"trop de lignes sur une page",
         {page, PagePreparee{A4, std::vector<ObjetPlace>(3, avec([](ObjetPlace& o) {
                                                             o.lignes = QStringList(
                                                                 20000, QStringLiteral("z"));
                                                         }))}},
         "la page 2 compte plus de 50"},
        {"trop d'objets",
         {PagePreparee{A4, std::vector<ObjetPlace>(10001, bon)}},
         "la page 1 compte plus de 10"},
        {"trop de pages", RapportPrepare(100001, page), "il compte plus de 100"},
        {"page trop haute",
         {page, PagePreparee{QSizeF(210, 3001) * UnitesParMm, {bon}}},
         "la page 2 n'a pas une taille de papier"},
        {"page trop étroite",
         {PagePreparee{QSizeF(9, 297) * UnitesParMm, {bon}}},
         "la page 1 n'a pas une taille de papier"},
        {"ligne trop longue",
         {PagePreparee{A4, {avec([](ObjetPlace& o) { o.lignes = {QString(10001, u'w')}; })}}},
         "une ligne de la page 1 compte plus de 10"},
        {"objet à 200 m",
         {PagePreparee{A4, {avec([](ObjetPlace& o) { o.rect.moveTop(200000 * UnitesParMm); })}}},
         "un objet de la page 1 est placé à plus de 100 m de la page"},
        {"lignes les unes sur les autres",
         {PagePreparee{A4, {avec([](ObjetPlace& o) {
                           o.lignes = {QStringLiteral("a"), QStringLiteral("b")};
                           o.interligne = 0;
                       })}}},
         "un texte de la page 1 a des lignes posées les unes sur les autres"},
        {"cadre de quatre côtés",
         {PagePreparee{A4, {avec([](ObjetPlace& o) {
                           o.bords = TousLesBords;
                           o.couleurCadre = Qt::blue;
                       })}}},
         ""},
        {"côté de cadre inconnu",
         {PagePreparee{A4, {avec([](ObjetPlace& o) { o.bords = Bords::fromInt(16); })}}},
         "un objet de la page 1 est abîmé"},
        {"côtés de cadre négatifs",
         {PagePreparee{A4, {avec([](ObjetPlace& o) { o.bords = Bords::fromInt(-1); })}}},
         "un objet de la page 1 est abîmé"},
        {"trait de 20 cm",
         {PagePreparee{A4, {avec([](ObjetPlace& o) {
                           o.genre = ObjetPlace::Genre::Trait;
                           o.lignes.clear();
                           o.epaisseur = 200 * UnitesParMm;
                       })}}},
         "un trait de la page 1 est plus épais que 100 mm"},
    };
    for (const Cas& c : cas) {
        const QString chemin = dir.filePath(QStringLiteral("cas.frp"));
        // Written by the test's own function, as the engine's writer refuses most of these pages
        // and would leave nothing to read.
        Ecrit(chemin, OctetsFrp(c.pages));
        RapportPrepare lu;
        const QString erreurLue = Erreur([&] { lu = LitRapportPrepare(chemin); });
        // The writer takes what the reader takes, and refuses the rest.
        const QString ecrit = dir.filePath(QStringLiteral("ecrit.frp"));
        // Both outputs reuse their file names from case to case. Without this removal, a file from
        // an accepted case would make a later refusal look as if it had written something.
        QFile::remove(ecrit);
        const QString erreurEcrite = Erreur([&] { EnregistreRapportPrepare(c.pages, ecrit); });
        if (!*c.raison) {
            EXPECT_TRUE(erreurLue.isNull()) << c.nom << ": " << erreurLue.toStdString();
            EXPECT_EQ(lu, c.pages) << c.nom;
            EXPECT_TRUE(erreurEcrite.isNull()) << c.nom << ": " << erreurEcrite.toStdString();
            // Same bytes from both writers: the test's copy of the format and the engine's agree,
            // so the refused files above are refused for their content and not for a difference in
            // layout.
            EXPECT_EQ(Lit(ecrit), Lit(chemin)) << c.nom;
            continue;
        }
        EXPECT_TRUE(erreurLue.startsWith(
            QStringLiteral("Le fichier « %1 » n'est pas un rapport préparé lisible : %2")
                .arg(QDir::toNativeSeparators(chemin), QString::fromUtf8(c.raison))))
            << c.nom << ": " << erreurLue.toStdString();
        EXPECT_FALSE(QFile::exists(ecrit)) << c.nom;
        // The reason is looked for anywhere in the text, because the writer puts another sentence
        // in front of it than the reader does.
        EXPECT_TRUE(erreurEcrite.contains(QString::fromUtf8(c.raison)))
            << c.nom << ": " << erreurEcrite.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Pages drawn only where they show.

// A device that keeps the outlines of the glyphs it receives: Qt hands an
// engine that draws no text itself each text as a path to fill.
class Releve : public QPaintDevice {
public:
    Releve(QSize taille, int dpi) : taille_(taille), dpi_(dpi) {}
    // QPaintDevice declares this function const yet wants a pointer through which the engine can
    // be changed, which is why moteur_ is mutable.
    QPaintEngine* paintEngine() const override { return &moteur_; }
    // The glyph contours received since the last call.
    int Contours() { return std::exchange(moteur_.contours, 0); }

protected:
    // The painter and the fonts size themselves by these answers, so they must agree with each
    // other. At 96 dpi, 794 x 1123 pixels give 794 * 25.4 / 96 = 210 mm and 297 mm, an A4 page.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return taille_.width();
            case PdmHeight:
                return taille_.height();
            case PdmWidthMM:
                return qRound(taille_.width() * 25.4 / dpi_);
            case PdmHeightMM:
                return qRound(taille_.height() * 25.4 / dpi_);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Moteur : QPaintEngine {
        Moteur() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // State changes are ignored, the clip among them, so outlines outside the clip are counted
        // as well. The count therefore measures what the drawing code sends, not what would be
        // visible.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // A contour starts with a "move to" element, so counting those counts contours whatever
        // their shape: one for an "x", two for an "o".
        void drawPath(const QPainterPath& chemin) override {
            for (int i = 0; i < chemin.elementCount(); ++i)
                contours += chemin.elementAt(i).isMoveTo();
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }
        int contours = 0;
    };
    QSize taille_;
    int dpi_;
    mutable Moteur moteur_;
};

// Three texts of 1,000,000 one-character lines: one in a box that hides
// all but a few, one stretched to hold them all, one below the page. Drawn
// on screen, the page is what its first lines make, and only they are sent.
TEST(DessinDesPages, SeulesLesLignesQuiSeVoient) {
    const QStringList unMillion(1000000, QStringLiteral("x"));
    const auto page = [](const QStringList& lignes) {
        ObjetPlace boite = Texte(10, 10, 60, 50, lignes);
        ObjetPlace etiree = Texte(80, 10, 60, 0, lignes);
        // The height can be set only once the line spacing is known: all the lines plus a margin
        // above and below. This box hides nothing itself, so leaving lines out has to come from
        // the page's edge or the clip.
        etiree.rect.setHeight(lignes.size() * etiree.interligne + 2 * MargeTexteY);
        ObjetPlace dessous = Texte(150, 300, 50, 1e4, lignes);
        return PagePreparee{A4, {boite, etiree, dessous}};
    };
    const PagePreparee grande = page(unMillion);
    const PagePreparee courte = page(unMillion.mid(0, 200));  // past what an A4 page shows
    const auto image = [](const PagePreparee& p) {
        // An A4 page at 96 dpi, the same size as the recording device below, so the pixel
        // comparison and the contour counts speak of the same area.
        QImage i(794, 1123, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::white);
        QPainter peintre(&i);
        TransformePour(peintre);
        DessinePage(peintre, p);
        return i;
    };
    EXPECT_EQ(image(grande), image(courte));
    Releve releve(QSize(794, 1123), 96);
    const auto contours = [&](const PagePreparee& p, const QRectF& clip) {
        QPainter peintre(&releve);
        // The clip is set before TransformePour and so is in device pixels: a height of 150 out of
        // 1123 is roughly the top eighth of the page.
        if (!clip.isNull()) peintre.setClipRect(clip);
        TransformePour(peintre);
        DessinePage(peintre, p);
        // Painting has to end before the count is read, and before another painter can begin on
        // the same device.
        peintre.end();
        return releve.Contours();
    };
    const int visibles = contours(grande, {});
    EXPECT_EQ(visibles, contours(courte, {}));
    EXPECT_GT(visibles, 60);  // 'x' has one contour: the lines of two texts on one page
    EXPECT_LT(visibles, 200);
    // A clip around the top of the page draws less again.
    const int enHaut = contours(grande, QRectF(0, 0, 794, 150));
    EXPECT_GT(enHaut, 0);
    EXPECT_LT(enHaut, visibles / 2);

    // The preview repaints a small exposed part: only its lines are drawn.
    RapportPrepare pages = {grande};
    VuePages vue;
    vue.resize(900, 1300);
    vue.show();
    vue.DefinitPages(&pages);
    vue.viewport()->render(&releve, QPoint(), QRegion(0, 0, 794, 1200));
    // Reading the count also resets it, so the next figure belongs to the strip of 60 pixels
    // alone.
    const int pageEntiere = releve.Contours();
    vue.viewport()->render(&releve, QPoint(), QRegion(0, 100, 794, 60));
    const int bande = releve.Contours();
    EXPECT_GT(pageEntiere, 60);
    EXPECT_GT(bande, 0);
    EXPECT_LT(bande, pageEntiere / 2);
}

}  // namespace

namespace {

// The PDF says the same of itself whether it was saved or printed to a file.
TEST_F(SortiesDepuisLApercu, TitreEtCreateurDuPdf) {
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (outil.isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    ApercuRapport apercu(pages, TousLesBoutons, dialogues);
    const QString enregistre = dir.filePath(QStringLiteral("enregistré.pdf"));
    const QString imprime = dir.filePath(QStringLiteral("imprimé.pdf"));
    dialogues.fichiers = {enregistre};
    Clique(apercu, "BtEnregistrer");
    ImprimeVers(imprime);
    Clique(apercu, "BtImprimer");
    ASSERT_TRUE(dialogues.erreurs.empty());
    for (const QString& pdf : {enregistre, imprime}) {
        QProcess p;
        p.start(outil, {pdf});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // pdfinfo prints one field a line; the multiline option lets ^ and $ match at each of
        // them, so the value has to be exactly this text with nothing after it.
        for (const char* ligne : {"^Title: +Classement des clubs$", "^Creator: +Ulbo du Belsor$"})
            EXPECT_TRUE(info.contains(
                QRegularExpression(QString::fromUtf8(ligne), QRegularExpression::MultilineOption)))
                << pdf.toStdString() << ": " << info.toStdString();
    }
}

}  // namespace
