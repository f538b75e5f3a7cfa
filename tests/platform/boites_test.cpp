// The boxes as the user sees them: captions, icons, buttons, keys.
#include "boites.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace {

const QString Titre = QStringLiteral("Ulbo du Belsor ");

TEST(Boites, MessageSimple) {
    auto boite = ulbo::ConstruitBoiteMessage(Titre, QStringLiteral("Fichier est vide"));
    EXPECT_EQ(boite->windowTitle(), Titre);
    EXPECT_EQ(boite->windowTitle().size(), 15);
    EXPECT_EQ(boite->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(boite->text(), QStringLiteral("Fichier est vide"));
    ASSERT_EQ(boite->buttons().size(), 1);
    EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("OK"));
    EXPECT_EQ(boite->windowModality(), Qt::ApplicationModal);
}

TEST(Boites, BoiteErreur) {
    auto boite = ulbo::ConstruitBoiteErreur(Titre, QStringLiteral("Argument incorrect."));
    EXPECT_EQ(boite->windowTitle(), Titre);
    EXPECT_EQ(boite->icon(), QMessageBox::Critical);
    ASSERT_EQ(boite->buttons().size(), 1);
    EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("OK"));
}

TEST(Boites, EntreeEtEchapPressentOK) {
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (bool erreur : {false, true}) {
            auto boite = erreur ? ulbo::ConstruitBoiteErreur(Titre, QStringLiteral("x"))
                                : ulbo::ConstruitBoiteMessage(Titre, QStringLiteral("x"));
            boite->show();
            QTest::keyClick(boite.get(), touche);
            EXPECT_EQ(boite->clickedButton(), boite->buttons().front()) << touche;
            EXPECT_FALSE(boite->isVisible()) << touche;
        }
    }
}

TEST(Boites, TexteJamaisLuCommeBalisage) {
    const QString texte = QStringLiteral("<b>Club</b> &amp; <a href='x'>lien</a>");
    for (auto& boite :
         {ulbo::ConstruitBoiteMessage(Titre, texte), ulbo::ConstruitBoiteErreur(Titre, texte),
          ulbo::ConstruitBoiteAvertissement(texte)}) {
        EXPECT_EQ(boite->textFormat(), Qt::PlainText);
        EXPECT_EQ(boite->text(), texte);
    }
}

TEST(Boites, Avertissement) {
    const QString texte =
        QStringLiteral("Le courier électronique par défaut\r\rn'est pas installé correctement");
    auto boite = ulbo::ConstruitBoiteAvertissement(texte);
    EXPECT_EQ(boite->windowTitle(), QStringLiteral("Avertissement"));
    EXPECT_EQ(boite->icon(), QMessageBox::Warning);
    EXPECT_EQ(
        boite->text(),
        QStringLiteral("Le courier électronique par défaut\n\nn'est pas installé correctement"));
    ASSERT_EQ(boite->buttons().size(), 1);
    EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(boite->defaultButton(), boite->buttons().front());
    EXPECT_EQ(boite->windowModality(), Qt::ApplicationModal);
}

}  // namespace
