// The boxes as the user sees them: captions, icons, buttons, keys.
#include "boites.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "fiche.h"

namespace {

// The trailing space belongs to the caption and brings it to 15 characters; the size check in
// MessageSimple fails if it is trimmed anywhere on the way.
const QString Titre = QStringLiteral("Ulbo du Belsor ");

TEST(Boites, MessageSimple) {
    auto boite = ulbo::ConstruitBoiteMessage(Titre, QStringLiteral("Fichier est vide"));
    EXPECT_EQ(boite->windowTitle(), Titre);
    EXPECT_EQ(boite->windowTitle().size(), 15);
    EXPECT_EQ(boite->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(boite->text(), QStringLiteral("Fichier est vide"));
    // An ASSERT because the next line calls front(), which is undefined on an empty list.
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
    // Key_Return is the main Enter key and Key_Enter the keypad's; Qt reports them as two keys, so
    // each is tried, on both kinds of box.
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (bool erreur : {false, true}) {
            auto boite = erreur ? ulbo::ConstruitBoiteErreur(Titre, QStringLiteral("x"))
                                : ulbo::ConstruitBoiteMessage(Titre, QStringLiteral("x"));
            // Shown with show() and not exec(), which would block here in its own event loop until
            // the box closed; the key can then be sent from this same thread.
            boite->show();
            QTest::keyClick(boite.get(), touche);
            // The box has closed but `boite` still owns it and its button, so both pointers can
            // still be compared. Escape must count as a press of OK, not as a close with no
            // button.
            EXPECT_EQ(boite->clickedButton(), boite->buttons().front()) << touche;
            EXPECT_FALSE(boite->isVisible()) << touche;
        }
    }
}

// Shown, each box is centred by its frame on the screen, and wide enough for
// openbox to show its whole caption (210 pixels were needed there for
// "Ulbo du Belsor " at 96 DPI; Qt alone makes "Fichier incompatible" 164).
TEST(Boites, CentreesParLeCadreEtAssezLargesPourLeTitre) {
    struct Cas {
        const char* texte;
        bool erreur;
    };
    const Cas cas[] = {
        {"Fichier incompatible", false},
        {"Fichier est vide", false},
        {"Fichier trop ancien", false},
        {"Argument incorrect pour l'encodage de date.", true},
        {"'Tarvelle 2023 - registre complet des joueurs licenciés de la région, mis à jour "
         "chaque trimestre' n'est pas une valeur entière correcte.",
         true},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        auto boite = c.erreur ? ulbo::ConstruitBoiteErreur(Titre, texte)
                              : ulbo::ConstruitBoiteMessage(Titre, texte);
        boite->show();
        // The frame is known only once the platform has mapped the window; measured earlier,
        // frameGeometry() could still equal geometry().
        ASSERT_TRUE(QTest::qWaitForWindowExposed(boite.get()));
        const QRect zone = boite->screen()->availableGeometry();
        const QRect cadre = boite->frameGeometry();
        // With no frame, centring by the frame and by the client area would give the same place,
        // and the checks below would prove nothing.
        ASSERT_NE(cadre, boite->geometry()) << c.texte;  // the frame is counted
        // One pixel of slack on each axis, since QRect::center() rounds: a span from 0 to 799 has
        // its centre at 399, not 399.5.
        EXPECT_LE(std::abs(cadre.center().x() - zone.center().x()), 1) << c.texte;
        EXPECT_LE(std::abs(cadre.center().y() - zone.center().y()), 1) << c.texte;
        EXPECT_GE(boite->width(), 210) << c.texte;
        // The long error is the case that matters here: its text must not push the box past the
        // edges of the screen.
        EXPECT_TRUE(zone.contains(cadre)) << c.texte;
        EXPECT_EQ(boite->windowTitle(), Titre);
        EXPECT_EQ(boite->text(), texte);
    }
    auto avertissement = ulbo::ConstruitBoiteAvertissement(QStringLiteral("x\r\ry"));
    avertissement->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(avertissement.get()));
    const QRect zone = avertissement->screen()->availableGeometry();
    // manhattanLength() adds the two axes, so 2 is the same slack as above, one pixel each way.
    EXPECT_LE((avertissement->frameGeometry().center() - zone.center()).manhattanLength(), 2);
}

TEST(Boites, TexteJamaisLuCommeBalisage) {
    const QString texte = QStringLiteral("<b>Club</b> &amp; <a href='x'>lien</a>");
    // The boxes are held by unique_ptr, which cannot be copied, so the loop takes them by
    // reference.
    for (auto& boite :
         {ulbo::ConstruitBoiteMessage(Titre, texte), ulbo::ConstruitBoiteErreur(Titre, texte),
          ulbo::ConstruitBoiteAvertissement(texte)}) {
        // text() gives back the string as set whatever the format, so only the format shows that
        // the tags and the entity will be drawn as typed.
        EXPECT_EQ(boite->textFormat(), Qt::PlainText);
        EXPECT_EQ(boite->text(), texte);
    }
}

TEST(Boites, Avertissement) {
    // Each \r of the input has to come out as one \n, so the pair leaves an empty line; the "n"
    // that follows is the first letter of "n'est".
    const QString texte =
        QStringLiteral("Le courier électronique par défaut\r\rn'est pas installé correctement");
    auto boite = ulbo::ConstruitBoiteAvertissement(texte);
    EXPECT_EQ(boite->windowTitle(), QStringLiteral("Avertissement"));
    EXPECT_EQ(boite->icon(), QMessageBox::Warning);
    EXPECT_EQ(
        boite->text(),
        QStringLiteral("Le courier électronique par défaut\n\nn'est pas installé correctement"));
    ASSERT_EQ(boite->buttons().size(), 1);
    // The ampersand marks the shortcut letter: the user sees "Oui" and text() returns the mark
    // with it.
    EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(boite->defaultButton(), boite->buttons().front());
    EXPECT_EQ(boite->windowModality(), Qt::ApplicationModal);
}

}  // namespace
