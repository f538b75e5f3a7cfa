// The window base, the label, the radio group and the font set-up.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "etiquette.h"
#include "factices.h"
#include "fiche.h"
#include "grouperadio.h"
#include "panneau.h"
#include "polices.h"

namespace {

using ulbo::Couleur;
using ulbo::Fiche;

// The fake application only counts calls to Termine, so the test outlives the end of the "program"
// and can look at the window left open.
TEST(Fiche, FermerLaFenetrePrincipaleTermineLeProgramme) {
    ulbo::test::ServicesFactices faux;
    Fiche principale(faux.Plateforme());
    principale.DefinitPrincipale(true);
    Fiche autre(faux.Plateforme());
    principale.show();
    autre.show();

    // Another window shown does not keep the program alive.
    EXPECT_TRUE(principale.close());
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_TRUE(autre.isVisible());
}

TEST(Fiche, FermerUneAutreFenetreLaCacheSeulement) {
    ulbo::test::ServicesFactices faux;
    Fiche autre(faux.Plateforme());
    autre.show();
    EXPECT_TRUE(autre.close());
    EXPECT_FALSE(autre.isVisible());
    EXPECT_EQ(faux.application->terminaisons, 0);
    autre.show();  // the same window comes back
    EXPECT_TRUE(autre.isVisible());
}

// A focused button is pressed by Return, keypad Enter and Space, which makes three clicks.
// Ctrl+Return must add none, nor must Return typed in the edit box, so the count stays at 3 to the
// end.
TEST(Fiche, EntreePresseLeBoutonQuiALeFocus) {
    ulbo::test::ServicesFactices faux;
    Fiche fiche(faux.Plateforme());
    auto* bouton = new QPushButton(&fiche);
    auto* inactif = new QPushButton(&fiche);
    auto* saisie = new QLineEdit(&fiche);
    // Connected to the same counter, so a click reaching this disabled button by mistake would
    // show in the total.
    inactif->setEnabled(false);
    int clics = 0;
    QObject::connect(bouton, &QPushButton::clicked, [&] { ++clics; });
    QObject::connect(inactif, &QPushButton::clicked, [&] { ++clics; });
    fiche.show();

    bouton->setFocus();
    QTest::keyClick(bouton, Qt::Key_Return);
    // A real keypad Enter arrives with KeypadModifier set, so a handler that accepted only keys
    // without modifiers would miss it; Control, tried below, has to be refused.
    QTest::keyClick(bouton, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(bouton, Qt::Key_Space);
    EXPECT_EQ(clics, 3);
    QTest::keyClick(bouton, Qt::Key_Return, Qt::ControlModifier);
    saisie->setFocus();
    QTest::keyClick(saisie, Qt::Key_Return);
    EXPECT_EQ(clics, 3);
}

TEST(Fiche, CurseurDeLaFenetre) {
    ulbo::test::ServicesFactices faux;
    Fiche fiche(faux.Plateforme());
    auto* bouton = new QPushButton(&fiche);
    EXPECT_EQ(fiche.Curseur(), Qt::ArrowCursor);
    fiche.DefinitCurseur(Qt::PointingHandCursor);
    EXPECT_EQ(fiche.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);  // inherited
    fiche.DefinitCurseur(Qt::ArrowCursor);
    EXPECT_EQ(fiche.Curseur(), Qt::ArrowCursor);
    EXPECT_EQ(fiche.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(bouton->cursor().shape(), Qt::ArrowCursor);
}

// The designed place (corner 467,354, client 505 x 243) and openbox's frame
// around it (1 left and right, 20 above, 5 below: 507 x 268 outside).
TEST(PlaceDansLaZone, GardeLaPlacePrevueOuRentreJusteAssez) {
    // Corner and size of the client area at the designed place. The margins below are in Qt's
    // order: left, top, right, bottom.
    const QRect prevu(467, 354, 505, 243);
    const QMargins openbox(1, 20, 1, 5);
    struct Cas {
        const char* quoi;
        QRect prevu;
        QMargins cadre;
        QRect zone;
        QPoint attendu;
    };
    // The result is the corner of the frame, and it moves only as far as needed. One pixel too
    // small, the zone is 973 x 621, which gives 973 - 507 = 466 and 621 - 268 = 353. Zones need
    // not start at 0: on the screen to the left the right edge is at 0, hence -507. When the
    // window is larger than the zone its top left corner wins, so the caption stays in reach, and
    // an empty zone leaves the place as it was.
    const Cas cas[] = {
        {"grand ecran", prevu, openbox, {0, 0, 1600, 1000}, {467, 354}},
        {"bords touches", prevu, openbox, {0, 0, 467 + 507, 354 + 268}, {467, 354}},
        {"un pixel de trop", prevu, openbox, {0, 0, 467 + 506, 354 + 267}, {466, 353}},
        {"echelle 2", prevu, openbox, {0, 0, 800, 500}, {800 - 507, 500 - 268}},
        {"trop a droite", prevu, openbox, {0, 0, 900, 1000}, {900 - 507, 354}},
        {"cadre inconnu", prevu, {}, {0, 0, 960, 600}, {960 - 505, 354}},
        {"barre en haut", {467, 10, 505, 243}, openbox, {0, 30, 1600, 970}, {467, 30}},
        {"ecran a gauche", {-100, 50, 505, 243}, openbox, {-1280, 0, 1280, 1024}, {-507, 50}},
        {"plus grand que la zone", prevu, openbox, {10, 20, 400, 200}, {10, 20}},
        {"sans ecran", prevu, openbox, {}, {467, 354}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ulbo::PlaceDansLaZone(c.prevu, c.cadre, c.zone), c.attendu) << c.quoi;
    }
}

TEST(CentreDansLaZone, CentreParLeCadre) {
    struct Cas {
        const char* quoi;
        QSize client;
        QMargins cadre;
        QRect zone;
        QPoint attendu;
    };
    // Half of the space left around the frame, rounded down, then added to the zone's corner. With
    // openbox's frame the outside is 221 x 93, so (1600 - 221) / 2 = 689 and (1000 - 93) / 2 =
    // 453. In the last case 902 pixels do not fit in 800: x stays at the zone's left edge instead
    // of going negative, while y is still centred, (500 - 121) / 2 = 189.
    const Cas cas[] = {
        {"cadre openbox", {219, 72}, {1, 20, 1, 1}, {0, 0, 1600, 1000}, {689, 453}},
        {"sans cadre", {219, 72}, {}, {0, 0, 1600, 1000}, {690, 464}},
        {"zone decalee", {200, 100}, {}, {100, 50, 400, 300}, {200, 150}},
        {"plus grand que la zone", {900, 100}, {1, 20, 1, 1}, {0, 0, 800, 500}, {0, 189}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ulbo::CentreDansLaZone(c.client, c.cadre, c.zone), c.attendu) << c.quoi;
    }
}

// On the test screen (800 x 800, where the offscreen platform gives every
// window a 2-pixel frame as soon as it shows): the window at its designed
// place where it fits, moved in just enough where it does not, its client
// area kept.
TEST(Fiche, PlaceGardeLaFenetreDansLEcran) {
    struct Cas {
        const char* quoi;
        QPoint coin;
        QSize client;
        QPoint attendu;
    };
    // The frame adds 4 pixels each way, so a client of 505 x 243 takes 509 x 247 outside: x can be
    // at most 291 and y at most 553. Each axis is settled alone: the window wider than the screen
    // goes to x = 0 and keeps its y of 60.
    const Cas cas[] = {
        {"place prevue", {467, 354}, {505, 243}, {800 - 509, 354}},
        {"tient", {100, 200}, {505, 243}, {100, 200}},
        {"trop bas", {100, 700}, {505, 243}, {100, 800 - 247}},
        {"trop haut et a gauche", {-40, -30}, {505, 243}, {0, 0}},
        {"plus large que l'ecran", {50, 60}, {900, 243}, {0, 60}},
    };
    for (const Cas& c : cas) {
        ulbo::test::ServicesFactices faux;
        Fiche fiche(faux.Plateforme());
        // The middle size is the same in every case and must not show in the result: the window
        // ends up with the client size, and its corner is worked out from the real frame.
        fiche.Place(c.coin, QSize(521, 282), c.client);
        fiche.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fiche));
        // The expected corners are written for this screen and a 2-pixel frame; on any other
        // set-up the test stops here rather than report wrong places.
        ASSERT_EQ(fiche.screen()->availableGeometry(), QRect(0, 0, 800, 800));
        ASSERT_EQ(ulbo::CadreDe(fiche), QMargins(2, 2, 2, 2));
        EXPECT_EQ(fiche.pos(), c.attendu) << c.quoi;
        EXPECT_EQ(fiche.frameGeometry().topLeft(), c.attendu) << c.quoi;
        EXPECT_EQ(fiche.size(), c.client) << c.quoi;
    }
}

TEST(Fiche, LUtilisateurDeplaceLaFenetreOuIlVeut) {
    ulbo::test::ServicesFactices faux;
    Fiche fiche(faux.Plateforme());
    fiche.Place(QPoint(100, 100), QSize(521, 282), QSize(505, 243));
    fiche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fiche));
    fiche.move(600, 700);  // partly off the screen: the user's choice
    // Lets the move and whatever it queued be handled, so that a late correction of the place
    // would be seen by the check below.
    QCoreApplication::processEvents();
    EXPECT_EQ(fiche.pos(), QPoint(600, 700));
}

// FenetreApplication follows the life of the main window: null while only an ordinary window
// exists, and null again once the main one is destroyed, never a pointer to a dead window. The
// first check also relies on earlier tests having destroyed theirs.
TEST(Fiche, LaFenetreDeLApplicationEstLaPrincipale) {
    ulbo::test::ServicesFactices faux;
    auto autre = std::make_unique<Fiche>(faux.Plateforme());
    EXPECT_EQ(ulbo::FenetreApplication(), nullptr);
    auto principale = std::make_unique<Fiche>(faux.Plateforme());
    principale->DefinitPrincipale(true);
    EXPECT_EQ(ulbo::FenetreApplication(), principale.get());
    principale.reset();
    EXPECT_EQ(ulbo::FenetreApplication(), nullptr);
}

TEST(Panneau, RemplitSonParentEtSonEnfantRemplitLInterieur) {
    QWidget parent;
    parent.resize(200, 100);
    auto* panneau = new ulbo::Panneau(&parent);
    panneau->setGeometry(0, 0, 89, 65);
    panneau->hide();
    auto* enfant = new QWidget(panneau);
    panneau->DefinitEnfantRemplissant(enfant);
    // The border and the two bevels take 2 + 3 + 3 = 8 pixels on each side, so the child gets 89 -
    // 16 = 73 by 65 - 16 = 49.
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 73, 49));
    // At once, hidden as it is, and after the parent's later resizes.
    panneau->RemplitParent();
    EXPECT_EQ(panneau->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 184, 84));
    parent.show();
    // The panel is still hidden here; it has to follow its parent all the same, so that it has the
    // right size when it is shown.
    parent.resize(300, 150);
    EXPECT_EQ(panneau->geometry(), QRect(0, 0, 300, 150));
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 284, 134));

    // From each edge inward: the sunken border (2), the raised bevel (3),
    // the lowered bevel (3), then the button face.
    panneau->show();
    const QImage vue = panneau->grab().toImage();
    const QPalette& p = panneau->palette();
    // The index is the distance in pixels from the edge: 0 and 1 are the border, 2 to 4 the raised
    // bevel, 5 to 7 the lowered one, 8 the inside. The last sample falls on the child, a plain
    // QWidget that paints no background and lets the panel's face through.
    const QPalette::ColorRole hautGauche[] = {QPalette::Dark,  QPalette::Shadow, QPalette::Light,
                                              QPalette::Light, QPalette::Light,  QPalette::Dark,
                                              QPalette::Dark,  QPalette::Dark,   QPalette::Button};
    const QPalette::ColorRole basDroite[] = {QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                             QPalette::Dark,  QPalette::Dark,     QPalette::Light,
                                             QPalette::Light, QPalette::Light,    QPalette::Button};
    // Each edge is sampled near its middle, x = 150 or y = 75 in a panel of 300 x 150, well away
    // from the corners where the light and dark sides meet.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(vue.pixel(i, 75), p.color(hautGauche[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(150, i), p.color(hautGauche[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(299 - i, 75), p.color(basDroite[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(150, 149 - i), p.color(basDroite[i]).rgb()) << i;
    }
}

// The box keeps its own picture, separate from the caller's. Copie is called while a painter is
// still at work on the image, and the white laid over it afterwards must not reach the blue square
// in the box.
TEST(BoiteDessin, MontreLaDerniereImageCopieeEntiere) {
    QWidget fenetre;
    fenetre.resize(40, 30);
    auto* boite = new ulbo::BoiteDessin(&fenetre);
    boite->setGeometry(0, 0, 40, 30);
    fenetre.show();
    EXPECT_TRUE(boite->Image().isNull());

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.fillRect(0, 0, 10, 10, Qt::blue);
    boite->Copie(image);
    // Drawing goes on in the caller's image; the box keeps what it was given.
    peintre.fillRect(0, 0, 40, 30, Qt::white);
    peintre.end();
    EXPECT_EQ(boite->Image().pixelColor(5, 5), QColor(Qt::blue));
    // Image() shows what was stored, the grab what is really painted; both are checked.
    const QImage vue = boite->grab().toImage();
    EXPECT_EQ(vue.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(vue.pixelColor(20, 20), QColor(Qt::white));
}

TEST(Etiquette, CouleursEtTexteBrut) {
    QWidget fenetre;
    auto* etiquette = new ulbo::Etiquette(&fenetre);
    EXPECT_EQ(etiquette->textFormat(), Qt::PlainText);
    struct Cas {
        Couleur couleur;
        QColor peinte;
    };
    // clGreen is the dark green (0, 128, 0) and clLime the full one, which Qt calls green, so
    // taking Qt's constant by name would paint the wrong colour. clWindowText has no fixed value
    // and follows the palette.
    const Cas cas[] = {
        {Couleur::clGreen, QColor(0, 128, 0)},
        {Couleur::clRed, QColor(255, 0, 0)},
        {Couleur::clLime, QColor(0, 255, 0)},
        {Couleur::clBlue, QColor(0, 0, 255)},
        {Couleur::clWindowText, fenetre.palette().color(QPalette::WindowText)},
    };
    for (const Cas& c : cas) {
        etiquette->setCouleur(c.couleur);
        EXPECT_EQ(etiquette->couleur(), c.couleur);
        EXPECT_EQ(etiquette->palette().color(QPalette::WindowText), c.peinte);
        // Changing the text colour must leave the background as the window has it.
        EXPECT_EQ(etiquette->palette().color(QPalette::Window),
                  fenetre.palette().color(QPalette::Window));
    }
}

// An item's index is its rank among the buttons created in the group, and -1 means that none is
// chosen.
TEST(GroupeRadio, ElementChoisiDansLOrdreDesElements) {
    ulbo::GroupeRadio groupe;
    auto* premier = new QRadioButton(QStringLiteral("PM"), &groupe);
    auto* second = new QRadioButton(QStringLiteral("IMPs"), &groupe);
    EXPECT_EQ(groupe.itemIndex(), -1);
    premier->setChecked(true);
    EXPECT_EQ(groupe.itemIndex(), 0);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(groupe.itemIndex(), 1);
    EXPECT_FALSE(premier->isChecked());
    groupe.setItemIndex(0);
    EXPECT_EQ(groupe.itemIndex(), 0);
    // Qt ignores setChecked(false) on the checked button of an exclusive set, so setItemIndex
    // cannot clear the choice by simply unchecking it.
    groupe.setItemIndex(-1);
    EXPECT_EQ(groupe.itemIndex(), -1);
}

TEST(Polices, SubstitutsLibresEtTaillesEnPixels) {
    ulbo::InstallePolices();
    QWidget racine;
    // The size travels as a dynamic property on the widget. AppliqueTaillesPolices starts from the
    // root and turns it into a pixel size wherever it is set, leaving the family alone.
    racine.setProperty("taillePolicePx", 11);
    auto* bouton = new QPushButton(&racine);
    bouton->setFont(QFont(QStringLiteral("Arial")));
    bouton->setProperty("taillePolicePx", 19);
    auto* sans = new QPushButton(&racine);
    ulbo::AppliqueTaillesPolices(&racine);
    EXPECT_EQ(racine.font().pixelSize(), 11);
    EXPECT_EQ(bouton->font().pixelSize(), 19);
    EXPECT_EQ(bouton->font().family(), QStringLiteral("Arial"));
    // WA_SetFont is set on a widget given a font of its own. Without it the button goes on
    // following its parent's font.
    EXPECT_FALSE(sans->testAttribute(Qt::WA_SetFont));  // only inherits

    // QFont keeps the family that was asked for, which is why the button above still says Arial;
    // QFontInfo tells which font is really used.
    for (const char* famille : {"MS Sans Serif", "Arial"}) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(famille))).family(),
                  QStringLiteral("Liberation Sans"))
            << famille;
    }
    // Only the start is compared, since the name reported for a font can carry a suffix such as
    // its foundry.
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Century Schoolbook"))).family().startsWith("C059"));
}

}  // namespace
