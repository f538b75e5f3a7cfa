// The window base, the label, the radio group and the font set-up.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "etiquette.h"
#include "factices.h"
#include "fiche.h"
#include "grouperadio.h"
#include "polices.h"

namespace {

using ulbo::Couleur;
using ulbo::Fiche;

TEST(Fiche, FermerLaFenetrePrincipaleTermineLeProgramme) {
    ulbo::test::ServicesFactices faux;
    Fiche principale(faux.services());
    principale.SetPrincipale(true);
    Fiche autre(faux.services());
    principale.show();
    autre.show();

    // Another window shown does not keep the program alive.
    EXPECT_TRUE(principale.close());
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_TRUE(autre.isVisible());
}

TEST(Fiche, FermerUneAutreFenetreLaCacheSeulement) {
    ulbo::test::ServicesFactices faux;
    Fiche autre(faux.services());
    autre.show();
    EXPECT_TRUE(autre.close());
    EXPECT_FALSE(autre.isVisible());
    EXPECT_EQ(faux.application->terminaisons, 0);
    autre.show();  // the same window comes back
    EXPECT_TRUE(autre.isVisible());
}

TEST(Fiche, EntreePresseLeBoutonQuiALeFocus) {
    ulbo::test::ServicesFactices faux;
    Fiche fiche(faux.services());
    auto* bouton = new QPushButton(&fiche);
    auto* inactif = new QPushButton(&fiche);
    auto* saisie = new QLineEdit(&fiche);
    inactif->setEnabled(false);
    int clics = 0;
    QObject::connect(bouton, &QPushButton::clicked, [&] { ++clics; });
    QObject::connect(inactif, &QPushButton::clicked, [&] { ++clics; });
    fiche.show();

    bouton->setFocus();
    QTest::keyClick(bouton, Qt::Key_Return);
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
    Fiche fiche(faux.services());
    auto* bouton = new QPushButton(&fiche);
    EXPECT_EQ(fiche.Curseur(), Qt::ArrowCursor);
    fiche.SetCurseur(Qt::PointingHandCursor);
    EXPECT_EQ(fiche.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(bouton->cursor().shape(), Qt::PointingHandCursor);  // inherited
    fiche.SetCurseur(Qt::ArrowCursor);
    EXPECT_EQ(fiche.Curseur(), Qt::ArrowCursor);
    EXPECT_EQ(fiche.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(bouton->cursor().shape(), Qt::ArrowCursor);
}

TEST(Fiche, PlaceSansCadreConnuLaZoneClienteFaitFoi) {
    ulbo::test::ServicesFactices faux;
    Fiche fiche(faux.services());
    fiche.Place(QPoint(467, 354), QSize(521, 282), QSize(505, 243));
    fiche.show();
    EXPECT_EQ(fiche.pos(), QPoint(467, 354));
    EXPECT_EQ(fiche.size(), QSize(505, 243));
}

TEST(Etiquette, CouleursEtTexteBrut) {
    QWidget fenetre;
    auto* etiquette = new ulbo::Etiquette(&fenetre);
    EXPECT_EQ(etiquette->textFormat(), Qt::PlainText);
    struct Cas {
        Couleur couleur;
        QColor peinte;
    };
    const Cas cas[] = {
        {Couleur::clGreen, QColor(0, 128, 0)},
        {Couleur::clRed, QColor(255, 0, 0)},
        {Couleur::clWindowText, fenetre.palette().color(QPalette::WindowText)},
    };
    for (const Cas& c : cas) {
        etiquette->setCouleur(c.couleur);
        EXPECT_EQ(etiquette->couleur(), c.couleur);
        EXPECT_EQ(etiquette->palette().color(QPalette::WindowText), c.peinte);
        EXPECT_EQ(etiquette->palette().color(QPalette::Window),
                  fenetre.palette().color(QPalette::Window));
    }
}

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
    groupe.setItemIndex(-1);
    EXPECT_EQ(groupe.itemIndex(), -1);
}

TEST(Polices, SubstitutsLibresEtTaillesEnPixels) {
    ulbo::InstallePolices();
    QWidget racine;
    racine.setProperty("taillePolicePx", 11);
    auto* bouton = new QPushButton(&racine);
    bouton->setFont(QFont(QStringLiteral("Arial")));
    bouton->setProperty("taillePolicePx", 19);
    auto* sans = new QPushButton(&racine);
    ulbo::AppliqueTaillesPolices(&racine);
    EXPECT_EQ(racine.font().pixelSize(), 11);
    EXPECT_EQ(bouton->font().pixelSize(), 19);
    EXPECT_EQ(bouton->font().family(), QStringLiteral("Arial"));
    EXPECT_FALSE(sans->testAttribute(Qt::WA_SetFont));  // only inherits

    for (const char* famille : {"MS Sans Serif", "Arial"}) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(famille))).family(),
                  QStringLiteral("Liberation Sans"))
            << famille;
    }
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Century Schoolbook"))).family().startsWith("C059"));
}

}  // namespace
