// The About window beside the main window, as start-up makes them: shown by
// "Apropos", and gone with the program when the main window ends it, even in
// the middle of a scroll.
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "Ulbo_Pr.h"
#include "fenetre_apropos.h"

namespace ulbo::test {
namespace {

// The application as the program has it: pending events really processed,
// and the end of the program asked of the real message loop.
class ApplicationBoucle : public FausseApplication {
public:
    void Termine() override {
        FausseApplication::Termine();
        QCoreApplication::exit(0);
    }
    void TraiteMessages() override {
        FausseApplication::TraiteMessages();
        QCoreApplication::processEvents();
    }
};

class Demarrage : public ::testing::Test {
public:
    void SetUp() override {
        InstallePolices();
        faux.application = application;
        Cree();
    }
    void TearDown() override { Detruit(); }

    // In start-up's order: the main window, then the About window, hidden,
    // handed to the main window.
    void Cree() {
        principale = std::make_unique<TUlboFPr>(faux.Plateforme());
        principale->DefinitPrincipale(true);
        apropos = std::make_unique<TApropos>(faux.Plateforme());
        principale->Apropos = apropos.get();
        principale->show();
    }
    // At the end the About window goes first.
    void Detruit() {
        apropos.reset();
        principale.reset();
    }

    QPushButton* Bouton(QWidget* fenetre, const char* nom) {
        auto* bouton = fenetre->findChild<QPushButton*>(QString::fromLatin1(nom));
        EXPECT_NE(bouton, nullptr) << nom;
        return bouton;
    }

    // Runs the message loop until the program asks it to end, as start-up
    // does, `debut` first; false when it had to be stopped.
    bool Boucle(const std::function<void()>& debut) {
        const bool quitte = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, principale.get(), debut);
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        garde.start(30000);
        const int code = QCoreApplication::exec();
        QApplication::setQuitOnLastWindowClosed(quitte);
        return code == 0;
    }

    std::shared_ptr<ApplicationBoucle> application = std::make_shared<ApplicationBoucle>();
    ServicesFactices faux;
    std::unique_ptr<TUlboFPr> principale;
    std::unique_ptr<TApropos> apropos;
};

// The test screen (800 x 800) is narrower than the main window's designed
// place reaches (467 + 505 and the frame): the window comes in from the
// right edge just enough, at its designed height, its client area whole.
TEST_F(Demarrage, FenetrePrincipaleRentreDansUnPetitEcran) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principale.get()));
    ASSERT_EQ(principale->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    const QRect cadre = principale->frameGeometry();
    EXPECT_EQ(cadre.right(), 799);
    EXPECT_EQ(cadre.top(), 354);
    EXPECT_EQ(principale->size(), QSize(505, 243));
}

TEST_F(Demarrage, AproposMontreLaFenetreSansBloquerEtGardeSaPlace) {
    EXPECT_FALSE(apropos->isVisible());
    const auto historique = apropos->ListeHistorique.Lignes();
    EXPECT_EQ(historique.size(), 11u);

    // Shown, centred on the screen, in front; the handler has returned.
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    QTest::mouseClick(Bouton(principale.get(), "BtApropos"), Qt::LeftButton);
    EXPECT_TRUE(apropos->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(apropos.get()));
    QRect centre(QPoint(), apropos->frameGeometry().size());
    centre.moveCenter(apropos->screen()->geometry().center());
    EXPECT_EQ(apropos->frameGeometry().topLeft(), centre.topLeft());
    EXPECT_TRUE(Bouton(principale.get(), "Bt_Fichier")->isEnabled());

    // Moved, then "Apropos" again while shown, then closed and shown again:
    // the same window at the same place, with the same history.
    apropos->move(30, 40);
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    QTest::mouseClick(Bouton(principale.get(), "BtApropos"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(apropos.get()));
    EXPECT_EQ(apropos->pos(), QPoint(30, 40));
    EXPECT_TRUE(apropos->close());
    EXPECT_FALSE(apropos->isVisible());
    EXPECT_EQ(faux.application->terminaisons, 0);
    QTest::mouseClick(Bouton(principale.get(), "BtApropos"), Qt::LeftButton);
    EXPECT_TRUE(apropos->isVisible());
    EXPECT_EQ(apropos->pos(), QPoint(30, 40));
    EXPECT_EQ(apropos->ListeHistorique.Lignes(), historique);
    EXPECT_EQ(principale->Apropos, apropos.get());

    // Once the About window is gone, "Apropos" does nothing.
    apropos.reset();
    EXPECT_EQ(principale->Apropos, nullptr);
    QTest::mouseClick(Bouton(principale.get(), "BtApropos"), Qt::LeftButton);
    EXPECT_TRUE(faux.messages->vues.empty());
}

TEST_F(Demarrage, FermerLaFenetrePrincipaleTermineAvecLaFenetreAproposMontree) {
    apropos->show();
    ASSERT_TRUE(Boucle([&] { EXPECT_TRUE(principale->close()); }));
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_TRUE(apropos->isVisible());  // until the program destroys it
    Detruit();
}

TEST_F(Demarrage, LaFinDemandeePendantLeDefilementVientQuandIlARendLaMain) {
    struct Cas {
        const char* cas;
        std::function<void(Demarrage&)> fin;
    };
    const Cas cas[] = {
        {"Arret", [](Demarrage& t) { t.Bouton(t.principale.get(), "BtArret")->click(); }},
        {"fermeture", [](Demarrage& t) { t.principale->close(); }},
    };
    for (const Cas& c : cas) {
        if (!principale) Cree();
        application->pauses.clear();
        application->terminaisons = 0;
        apropos->show();
        bool defilementFini = false;
        int traitements = 0;
        application->pendantTraitement = [&] {
            ++traitements;
            if (traitements == 5) c.fin(*this);
            // Later events still reach the main window; "Arrêt" has left
            // nothing for them to use.
            if (traitements == 6) Bouton(principale.get(), "BtApropos")->click();
        };
        ASSERT_TRUE(Boucle([&] {
            Bouton(apropos.get(), "Button1")->click();
            defilementFini = true;
        })) << c.cas;
        application->pendantTraitement = nullptr;

        // The loop ended only once the scroll had run all its steps and its
        // final pause.
        EXPECT_TRUE(defilementFini) << c.cas;
        EXPECT_EQ(application->terminaisons, 1) << c.cas;
        ASSERT_FALSE(application->pauses.empty()) << c.cas;
        EXPECT_EQ(application->pauses.back(), 2000) << c.cas;
        EXPECT_EQ(static_cast<int>(application->pauses.size()), traitements + 1) << c.cas;
        EXPECT_GT(traitements, 150) << c.cas;
        Detruit();
    }
}

}  // namespace
}  // namespace ulbo::test
