// Reading templates: the default one, the file cases of LoadTemplateFile
// (missing, unreadable, not a template) and the template kept on failure.
#include "modele.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "dessin.h"
#include "faux.h"
#include "rapport.h"

using namespace ulbo::rapport;

namespace {

// One data band printing the club's place and name.
const char* const ModeleMinimal = R"(<?xml version="1.0" encoding="UTF-8"?>
<modele-rapport version="1">
  <page format="A4">
    <bande type="donnees" jeu="frUserDataset1" hauteur="6">
      <texte x="0" y="0" largeur="100" hauteur="5">[Clas]. [Club]</texte>
    </bande>
  </page>
</modele-rapport>
)";

// Writes `contenu` as file `nom` in the temporary folder, replacing one of that name, and returns
// its full path. The QFile closes when the function returns, so the bytes are on disk before the
// caller loads the path. The check is an EXPECT because ASSERT can't be used in a function that
// returns a value.
QString Ecrit(const QTemporaryDir& dir, const QString& nom, const QByteArray& contenu) {
    const QString chemin = dir.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
    return chemin;
}

// Googletest builds a new fixture for each test, so each starts with an empty folder and a report
// without a template. `rapport` is declared last and thus destroyed first, while the dataset whose
// address it was given still exists.
class Modeles : public ::testing::Test {
protected:
    // Two records, answered by a fake ranking of two clubs with one entry each. `classement.jeu`
    // has to be set after the assignment from Realiste, which replaces the whole object, pointer
    // included.
    void SetUp() override {
        jeu.RangeEndCount = 2;
        classement = ulbo::test::Realiste(2, 1);
        classement.jeu = &jeu;
        rapport.EnregistreJeu(&jeu);
        rapport.OnGetValue = classement.Rappel();
    }
    // The first text printed, or empty when no page.
    QString Premier() {
        // Lays the report out anew at each call, so the answer reflects the template held at that
        // moment. That is how the failure tests show which template survived. `value(0)` also
        // gives an empty string for a page without text.
        const RapportPrepare pages = rapport.PrepareReport();
        return pages.empty() ? QString() : ulbo::test::Textes(pages[0]).value(0);
    }
    QTemporaryDir dir;
    TfrUserDataset jeu;
    ulbo::test::Classement classement;
    TfrReport rapport;
};

TEST_F(Modeles, ModeleParDefaut) {
    QFile f(ulbo::test::ModeleDefaut());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Modele m = LitModele(f.readAll(), QStringLiteral("UlboDuBelsor.frf"));
    // The page is held in report units; dividing by UnitesParMm gives back millimetres, here the
    // 210 x 297 of an upright A4.
    EXPECT_NEAR(m.page.width() / UnitesParMm, 210.0, 1e-9);
    EXPECT_NEAR(m.page.height() / UnitesParMm, 297.0, 1e-9);
    // An ASSERT, since the bands are dereferenced below and a missing one must end the test here.
    ASSERT_TRUE(m.titre && m.entete && m.donnees && m.pied);
    EXPECT_FALSE(m.resume);
    EXPECT_EQ(m.donnees->jeu, QStringLiteral("frUserDataset1"));
    EXPECT_TRUE(m.deuxPasses);
    QStringList sources;
    // Keeps only the text objects, in the order the band holds them. The comparison below is on
    // the entire list, so a text added, removed or moved in the default template fails the test.
    for (const auto& o : m.donnees->objets)
        if (o.genre == ObjetPlace::Genre::Texte) sources << o.source;
    EXPECT_EQ(sources, (QStringList{"[Clas]", "[Club]", "[Score]", "[Nom]", "[Res]"}));
    // A club cut across pages goes on under its place and name.
    ASSERT_TRUE(m.suite);
    sources.clear();
    for (const auto& o : m.suite->objets)
        if (o.genre == ObjetPlace::Genre::Texte) sources << o.source;
    EXPECT_EQ(sources, (QStringList{"[Clas]", "[Club] (suite)"}));
}

TEST_F(Modeles, PaysageEtFormatLibre) {
    // A5 is 148 x 210 mm upright; "paysage" swaps the sides, so the width becomes 210 and the
    // height 148.
    const Modele paysage = LitModele(
        R"(<modele-rapport><page format="A5" orientation="paysage"/></modele-rapport>)", "x");
    EXPECT_NEAR(paysage.page.width() / UnitesParMm, 210.0, 1e-9);
    EXPECT_NEAR(paysage.page.height() / UnitesParMm, 148.0, 1e-9);
    // With "libre" the size comes from `largeur` and `hauteur`, in millimetres like the margins.
    const Modele libre = LitModele(
        R"(<modele-rapport><page format="libre" largeur="100" hauteur="50" marge-gauche="5"/></modele-rapport>)",
        "x");
    EXPECT_NEAR(libre.page.width() / UnitesParMm, 100.0, 1e-9);
    EXPECT_NEAR(libre.page.height() / UnitesParMm, 50.0, 1e-9);
    EXPECT_NEAR(libre.marges.left() / UnitesParMm, 5.0, 1e-9);
}

// The frame's sides as the template names them, passed on to the placed
// object and drawn on those sides only; no frame colour, no frame.
TEST_F(Modeles, CadreLuPasseEtTrace) {
    // Each case pairs the attributes pasted into the text element with the sides they must give.
    // Extra spaces and a repeated side change nothing: "  bas gauche  bas " is just bottom and
    // left. In the last case "aucune" as the colour cancels all four sides asked for by "tout".
    const struct {
        const char* attributs;
        Bords attendus;
    } cas[] = {
        {"", {}},
        {"cadre=\"aucun\"", {}},
        {"cadre=\"tout\"", TousLesBords},
        {"cadre=\"gauche\"", Bord::Gauche},
        {"cadre=\"haut\"", Bord::Haut},
        {"cadre=\"droite\"", Bord::Droite},
        {"cadre=\"bas\"", Bord::Bas},
        {"cadre=\"  bas gauche  bas \"", Bord::Bas | Bord::Gauche},
        {"cadre=\"haut droite\"", Bord::Haut | Bord::Droite},
        {"cadre=\"tout\" couleur-cadre=\"aucune\"", {}},
    };
    // A single record, so that the band is printed once and the page holds exactly one object, as
    // asserted below.
    jeu.RangeEndCount = 1;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attributs);
        // The text element is left empty, so any ink found around the box can only come from its
        // frame.
        const QByteArray xml =
            QByteArray(
                "<modele-rapport><page format=\"A5\"><bande type=\"donnees\" "
                "jeu=\"frUserDataset1\" hauteur=\"40\"><texte x=\"10\" y=\"10\" largeur=\"60\" "
                "hauteur=\"20\" epaisseur-cadre=\"0.5\" ") +
            c.attributs + "></texte></bande></page></modele-rapport>";
        // The same XML is checked twice: parsed directly here, to see what the reader makes of it,
        // then through the file and the preparation, to see that the sides reach the placed
        // object.
        const Modele m = LitModele(xml, QStringLiteral("cadre.frf"));
        ASSERT_TRUE(m.donnees);
        ASSERT_EQ(m.donnees->objets.size(), 1u);
        EXPECT_EQ(m.donnees->objets[0].bords, c.attendus);

        ASSERT_TRUE(rapport.LoadTemplateFile(Ecrit(dir, QStringLiteral("cadre.frf"), xml)));
        const RapportPrepare pages = rapport.PrepareReport();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].objets.size(), 1u);
        const ObjetPlace& o = pages[0].objets[0];
        EXPECT_EQ(o.bords, c.attendus);

        // At 96 dots per inch, ink near the middle of each side or none.
        QImage image(600, 800, QImage::Format_RGB32);
        // 96 dots per inch is 96 / 0.0254, about 3780 dots per metre. An A5 page is then about 559
        // x 794 pixels and fits in the 600 x 800 image.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            // The inner block destroys the painter, which ends the painting before the pixels are
            // read.
            QPainter peintre(&image);
            TransformePour(peintre);
            DessinePage(peintre, pages[0]);
        }
        // From report units to pixels, to find the box in the image. 60 x 20 mm comes to about 227
        // x 76 pixels.
        const double k = 96.0 / UnitesParPouce;
        const QRectF r(o.rect.x() * k, o.rect.y() * k, o.rect.width() * k, o.rect.height() * k);
        // True when a pixel in the 7 x 7 square around the point is not pure white. The 3 pixels
        // of slack absorb rounding and the line's thickness. The nearest other side is some 38
        // pixels away, so its ink can't be mistaken for this one's.
        const auto encre = [&](QPointF milieu) {
            for (int dx = -3; dx <= 3; ++dx)
                for (int dy = -3; dy <= 3; ++dy)
                    if (image.pixel(qRound(milieu.x()) + dx, qRound(milieu.y()) + dy) !=
                        qRgb(255, 255, 255))
                        return true;
            return false;
        };
        const QPointF centre = r.center();
        // Each side is tested at its middle, away from the corners where two sides meet. Comparing
        // with the flag checks both ways: ink where a side is expected, none where it is not.
        EXPECT_EQ(encre({r.left(), centre.y()}), c.attendus.testFlag(Bord::Gauche));
        EXPECT_EQ(encre({centre.x(), r.top()}), c.attendus.testFlag(Bord::Haut));
        EXPECT_EQ(encre({r.right(), centre.y()}), c.attendus.testFlag(Bord::Droite));
        EXPECT_EQ(encre({centre.x(), r.bottom()}), c.attendus.testFlag(Bord::Bas));
    }
}

TEST_F(Modeles, FichierAbsentRendFauxEtGardeLeModele) {
    // A missing file is an ordinary answer, false, not an exception; with nothing loaded before,
    // the report stays without a template.
    EXPECT_FALSE(rapport.LoadTemplateFile(dir.filePath("absent.frf")));
    EXPECT_TRUE(rapport.ModeleVide());
    ASSERT_TRUE(rapport.LoadTemplateFile(Ecrit(dir, "UlboDuBelsor.frf", ModeleMinimal)));
    const QString avant = Premier();
    // "[Clas]. [Club]" filled in for the first record: place 1, the literal ". ", then the club's
    // name.
    EXPECT_EQ(avant, QStringLiteral("1. Bridge Club de Besançon"));
    // Deleted after a successful load: the template loaded before stays.
    ASSERT_TRUE(QFile::remove(dir.filePath("UlboDuBelsor.frf")));
    EXPECT_FALSE(rapport.LoadTemplateFile(dir.filePath("UlboDuBelsor.frf")));
    EXPECT_EQ(Premier(), avant);
}

TEST_F(Modeles, FichierIllisibleNommeDansLErreur) {
    // Loaded first so that the last check of the test has a template to find intact after the
    // failed loads.
    ASSERT_TRUE(rapport.LoadTemplateFile(Ecrit(dir, "bon.frf", ModeleMinimal)));
    // A folder exists but cannot be read as a file.
    const QString dossier = dir.filePath("dossier été.frf");
    // Unlike a missing file, a path that exists but can't be opened throws. The space and the
    // accent in the name must come through unchanged in the message.
    ASSERT_TRUE(QDir().mkdir(dossier));
    try {
        rapport.LoadTemplateFile(dossier);
        ADD_FAILURE() << "no error";
    } catch (const ErreurRapport& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'ouvrir le fichier ") +
                                   QDir::toNativeSeparators(dossier));
    }
    if (geteuid() != 0) {  // root reads anything
        // The file is written before its permissions are all removed, as it could not be opened
        // for writing afterwards.
        const QString interdit = Ecrit(dir, "interdit.frf", ModeleMinimal);
        QFile::setPermissions(interdit, QFileDevice::Permissions());
        EXPECT_THROW(rapport.LoadTemplateFile(interdit), ErreurRapport);
    }
    EXPECT_EQ(Premier(), QStringLiteral("1. Bridge Club de Besançon"));
}

TEST_F(Modeles, ModeleIncorrectNommeLeFichierEtLaFaute) {
    // `faute` is only a fragment of the expected message, in UTF-8, so the wording around it is
    // left free.
    struct Cas {
        const char* contenu;
        const char* faute;
    };
    // Each document is paired with the fault to be reported. Some faults lie in values that are
    // fine alone: margins of 150 and 150 mm add up to 300, more than the page's width.
    const Cas cas[] = {
        {"", "document vide"},
        {"ceci n'est pas du XML", "XML mal formé"},
        {"<modele-rapport><page>", "fin de document inattendue"},
        {"<rapport/>", "l'élément racine doit être « modele-rapport »"},
        {"<modele-rapport/>", "l'élément « page » manque"},
        {"<!DOCTYPE m [<!ENTITY e SYSTEM "
         "\"file:///etc/passwd\">]><modele-rapport>&e;</modele-rapport>",
         "déclaration de type de document"},
        {"<modele-rapport version=\"2\"><page/></modele-rapport>", "version 2 inconnue"},
        {"<modele-rapport><page/><page/></modele-rapport>", "un seul élément « page »"},
        {"<modele-rapport><page format=\"B7\"/></modele-rapport>", "format de page « B7 » inconnu"},
        {"<modele-rapport><page marge-gauche=\"150\" marge-droite=\"150\"/></modele-rapport>",
         "les marges"},
        {"<modele-rapport><page><tableau/></page></modele-rapport>",
         "élément « tableau » inattendu"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\" "
         "couleur=\"#000000\"/></page></modele-rapport>",
         "attribut « couleur » inconnu sur « bande »"},
        {"<modele-rapport><page><bande type=\"titre\"/></page></modele-rapport>",
         "attribut « hauteur » manquant"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"cinq\"/></page></modele-rapport>",
         "« cinq » n'est pas un nombre"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"-1\"/></page></modele-rapport>",
         "hors limites"},
        {"<modele-rapport><page><bande type=\"corps\" hauteur=\"5\"/></page></modele-rapport>",
         "type de bande « corps » inconnu"},
        {"<modele-rapport><page><bande type=\"donnees\" hauteur=\"5\"/></page></modele-rapport>",
         "doit nommer son jeu de données"},
        {"<modele-rapport><page><bande type=\"pied-page\" hauteur=\"5\"/><bande type=\"pied-page\" "
         "hauteur=\"5\"/></page></modele-rapport>",
         "une seule bande de type « pied-page »"},
        {"<modele-rapport><page><bande type=\"suite-donnees\" hauteur=\"5\"/><bande "
         "type=\"suite-donnees\" hauteur=\"5\"/></page></modele-rapport>",
         "une seule bande de type « suite-donnees »"},
        {"<modele-rapport><page><bande type=\"suite-donnees\" hauteur=\"5\" "
         "jeu=\"frUserDataset1\"/></page></modele-rapport>",
         "seule la bande de données a un jeu de données"},
        {"<modele-rapport><page><bande type=\"suite\" hauteur=\"5\"/></page></modele-rapport>",
         "type de bande « suite » inconnu (titre, entete-page, donnees, suite-donnees, "
         "pied-page ou resume)"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\">[Club</texte></bande></page></modele-rapport>",
         "Crochet « [ » sans « ] »"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\">[1 +]</texte></bande></page></modele-rapport>",
         "Expression incorrecte [1 +]"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\" couleur=\"rouge\">x</texte></bande></page></modele-rapport>",
         "couleur « rouge » incorrecte"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\" gras=\"vrai\">x</texte></bande></page></modele-rapport>",
         "« oui » ou « non » attendu"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\" cadre=\"dessus\">x</texte></bande></page></modele-rapport>",
         "bord « dessus » inconnu"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><texte largeur=\"10\" "
         "hauteur=\"5\">a<b>x</b></texte></bande></page></modele-rapport>",
         "élément « b » inattendu"},
        {"<modele-rapport><page><bande type=\"titre\" hauteur=\"5\"><trait x1=\"0\" y1=\"0\" "
         "x2=\"1\"/></bande></page></modele-rapport>",
         "attribut « y2 » manquant sur « trait »"},
        {"<modele-rapport><page>du texte</page></modele-rapport>", "texte hors d'un élément"},
    };
    // Loaded once, before the loop, and never again: the check closing each round thus also covers
    // the failures of the rounds before it.
    ASSERT_TRUE(rapport.LoadTemplateFile(Ecrit(dir, "bon.frf", ModeleMinimal)));
    int i = 0;
    for (const Cas& c : cas) {
        // A new name each round (faux0.frf, faux1.frf and so on), so the path in the message must
        // be that of the file just refused.
        const QString chemin = Ecrit(dir, QStringLiteral("faux%1.frf").arg(i++), c.contenu);
        try {
            rapport.LoadTemplateFile(chemin);
            ADD_FAILURE() << c.contenu << " accepted";
        } catch (const ErreurRapport& e) {
            // The expected start stops just before the line number, which is therefore not
            // checked.
            const QString debut = QStringLiteral(
                                      "Le fichier « %1 » n'est pas un modèle de "
                                      "rapport valide (ligne ")
                                      .arg(QDir::toNativeSeparators(chemin));
            EXPECT_TRUE(e.Message().startsWith(debut)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.faute)))
                << e.Message().toStdString();
            // what() is the same text, in UTF-8.
            EXPECT_EQ(QString::fromUtf8(e.what()), e.Message());
        }
        // The good template must still print after the refusal, so a document that fails partway
        // through reading must leave nothing of itself in the report.
        EXPECT_EQ(Premier(), QStringLiteral("1. Bridge Club de Besançon")) << c.contenu;
    }
}

}  // namespace
