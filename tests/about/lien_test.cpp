// The contact link: what the shell is handed, and the warning when it fails.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "boites.h"
#include "fenetre_apropos.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

using Lien = FenetreApropos;

// Each case changes the window title, clicks the link and compares what the fake shell received.
// The title is the only input that varies, so the expected links show that the subject is read
// from it at click time.
TEST_F(Lien, LeShellRecoitLeLienDeLaLegende) {
    struct Cas {
        const char* cas;
        QString legende;
        const char* lien;  // Windows-1252 bytes
    };
    // The second title adds ", encore" to the 38 characters of the first and must give the same
    // link, so the subject stops at 38. Shorter titles go in whole, and an empty one leaves
    // nothing after "subject=".
    const Cas cas[] = {
        {"la legende", QStringLiteral("(Version 1.18) A propos Ulbo du Belsor"),
         "mailto:contact@example.org?subject=(Version 1.18) A propos Ulbo du Belsor"},
        {"plus longue", QStringLiteral("(Version 1.18) A propos Ulbo du Belsor, encore"),
         "mailto:contact@example.org?subject=(Version 1.18) A propos Ulbo du Belsor"},
        {"plus courte", QStringLiteral("A propos é"),
         "mailto:contact@example.org?subject=A propos \xE9"},
        {"vide", QString(), "mailto:contact@example.org?subject="},
    };
    for (const Cas& c : cas) {
        // Emptied for each case, so that the count of 2 below covers this case's two clicks alone.
        faux.shell->appels.clear();
        apropos->setWindowTitle(c.legende);
        // Read at each click: twice the same link.
        Clique(Centre("Label3"));
        Clique(Centre("Label3"));
        ASSERT_EQ(faux.shell->appels.size(), 2u) << c.cas;
        for (const FauxShell::Appel& appel : faux.shell->appels) {
            // Compared as Windows-1252 bytes, where "é" is the single byte E9, not the two bytes
            // of UTF-8.
            EXPECT_EQ(Encode1252(appel.fichier), c.lien) << c.cas;
            EXPECT_EQ(appel.verbe, QStringLiteral("Open")) << c.cas;
            // The owner handed over is the main window, although the click lands in the About
            // window.
            EXPECT_EQ(appel.proprietaire, principale.get()) << c.cas;
            // isNull is stricter than isEmpty: an empty but non-null string would fail here.
            EXPECT_TRUE(appel.parametres.isNull()) << c.cas;
            EXPECT_TRUE(appel.dossier.isNull()) << c.cas;
            EXPECT_EQ(appel.affichage, SW_SHOW) << c.cas;
        }
    }
    EXPECT_TRUE(faux.messages->vues.empty());
}

TEST_F(Lien, AvertissementQuandLeShellEchoue) {
    const QString message =
        QStringLiteral("Le courier électronique par défaut\r\rn'est pas installé correctement");
    struct Cas {
        std::intptr_t resultat;
        bool avertit;
    };
    // The cases sit on both sides of the ShellExecute limit: values above 32 mean success, so 33
    // is silent and 32 already warns.
    for (const Cas c : {Cas{33, false}, Cas{42, false}, Cas{32, true}, Cas{31, true}, Cas{2, true},
                        Cas{0, true}}) {
        faux.messages->vues.clear();
        faux.shell->resultat = c.resultat;
        Clique(Centre("Label3"));
        if (c.avertit) {
            // Comparing the whole list also checks that one click gives one warning, not several.
            EXPECT_EQ(faux.messages->vues,
                      (std::vector<BoiteVue>{{BoiteVue::Avertissement, message}}))
                << c.resultat;
        } else {
            EXPECT_TRUE(faux.messages->vues.empty()) << c.resultat;
        }
        // Either way the window stays open and unchanged.
        EXPECT_TRUE(apropos->isVisible()) << c.resultat;
        EXPECT_EQ(apropos->windowTitle(), QStringLiteral("(Version 1.18) A propos Ulbo du Belsor"));
    }
    // The shell's calls are not cleared between cases, so six results leave six calls.
    EXPECT_EQ(faux.shell->appels.size(), 6u);

    // As the warning dialog shows it: two lines with an empty one between.
    const std::unique_ptr<QMessageBox> boite = ConstruitBoiteAvertissement(message);
    EXPECT_EQ(boite->windowTitle(), QStringLiteral("Avertissement"));
    EXPECT_EQ(boite->icon(), QMessageBox::Warning);
    // The message holds two carriage returns; the box must show them as two line feeds.
    EXPECT_EQ(boite->text(), QStringLiteral("Le courier électronique par défaut\n\n"
                                            "n'est pas installé correctement"));
    ASSERT_EQ(boite->buttons().size(), 1);
    EXPECT_EQ(boite->buttons().front()->text(), QStringLiteral("&Oui"));
    EXPECT_EQ(boite->defaultButton(), boite->buttons().front());
}

TEST_F(Lien, UnClicCommenceEtFiniSurLeLien) {
    auto* lien = Controle<QLabel>("Label3");
    QWindow* fenetre = apropos->windowHandle();
    // Pressed on the link, released beside it: no click.
    QTest::mousePress(fenetre, Qt::LeftButton, {}, Centre("Label3"));
    // Qt sends the release to the widget that took the press, so the label gets this one although
    // it falls 4 pixels outside its corner.
    QTest::mouseRelease(fenetre, Qt::LeftButton, {}, lien->geometry().topLeft() - QPoint(4, 4));
    // Pressed beside it, released on it: none either.
    QTest::mousePress(fenetre, Qt::LeftButton, {}, lien->geometry().topLeft() - QPoint(4, 4));
    QTest::mouseRelease(fenetre, Qt::LeftButton, {}, Centre("Label3"));
    // The right button opens nothing.
    QTest::mouseClick(fenetre, Qt::RightButton, {}, Centre("Label3"));
    EXPECT_TRUE(faux.shell->appels.empty());
    // A full left click on the same link, to show that the empty list above was not due to a dead
    // link.
    Clique(Centre("Label3"));
    EXPECT_EQ(faux.shell->appels.size(), 1u);
}

}  // namespace
}  // namespace ulbo::test
