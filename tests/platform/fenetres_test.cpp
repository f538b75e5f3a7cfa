// The window base, the label, the radio group and the font set-up.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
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

TEST(Fiche, LaFenetreDeLApplicationEstLaPrincipale) {
    ulbo::test::ServicesFactices faux;
    auto autre = std::make_unique<Fiche>(faux.services());
    EXPECT_EQ(ulbo::FenetreApplication(), nullptr);
    auto principale = std::make_unique<Fiche>(faux.services());
    principale->SetPrincipale(true);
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
    panneau->SetEnfantRemplissant(enfant);
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 73, 49));
    // At once, hidden as it is, and after the parent's later resizes.
    panneau->RemplitParent();
    EXPECT_EQ(panneau->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 184, 84));
    parent.show();
    parent.resize(300, 150);
    EXPECT_EQ(panneau->geometry(), QRect(0, 0, 300, 150));
    EXPECT_EQ(enfant->geometry(), QRect(8, 8, 284, 134));

    // From each edge inward: the sunken border (2), the raised bevel (3),
    // the lowered bevel (3), then the button face.
    panneau->show();
    const QImage vue = panneau->grab().toImage();
    const QPalette& p = panneau->palette();
    const QPalette::ColorRole hautGauche[] = {QPalette::Dark,  QPalette::Shadow, QPalette::Light,
                                              QPalette::Light, QPalette::Light,  QPalette::Dark,
                                              QPalette::Dark,  QPalette::Dark,   QPalette::Button};
    const QPalette::ColorRole basDroite[] = {QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                             QPalette::Dark,  QPalette::Dark,     QPalette::Light,
                                             QPalette::Light, QPalette::Light,    QPalette::Button};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(vue.pixel(i, 75), p.color(hautGauche[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(150, i), p.color(hautGauche[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(299 - i, 75), p.color(basDroite[i]).rgb()) << i;
        EXPECT_EQ(vue.pixel(150, 149 - i), p.color(basDroite[i]).rgb()) << i;
    }
}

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
