// The application's error box for handlers: a handler connected through
// ConnecteProtege shows its error where the signal calls it, and the
// program goes on; an exception from any other event handler is caught
// last by the application's event delivery. The sanitizer build checks
// these tests for leaks with no suppression: five boxes in a row leave
// nothing behind.
#include "application.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "connexion.h"
#include "factices.h"
#include "fiche.h"
#include "logique.h"

namespace {

using ulbo::test::BoiteVue;

// The one application object of the test program.
ulbo::Application& Application() {
    static int argc = 1;
    static char nom[] = "application_tests";
    static char* argv[] = {nom, nullptr};
    static ulbo::Application* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new ulbo::Application(argc, argv);
    }();
    return *application;
}

// A window with one handler that fails.
class FicheEssai : public ulbo::Fiche {
public:
    using Fiche::Fiche;
    void Echoue() { throw ulbo::ErreurDate(); }
};

TEST(Application, ErreurMontreeALaConnexionPuisOnContinue) {
    auto dernierRecours = std::make_shared<ulbo::test::FaussesMessages>();
    Application().DefinitMessages(dernierRecours);
    EXPECT_FALSE(Application().quitOnLastWindowClosed());

    ulbo::test::ServicesFactices services;
    FicheEssai fenetre(services.Plateforme());
    auto* indice = new QPushButton(&fenetre);
    auto* date = new QPushButton(&fenetre);
    auto* sain = new QPushButton(&fenetre);
    int clics = 0;
    ulbo::ConnecteProtege(
        indice, &QPushButton::clicked, &fenetre, [] { throw ulbo::ErreurIndice(5); },
        services.messages);
    ulbo::ConnecteProtege(date, &QPushButton::clicked, &fenetre, &FicheEssai::Echoue);
    ulbo::ConnecteProtege(sain, &QPushButton::clicked, &fenetre, [&] { ++clics; });
    fenetre.show();

    for (int i = 0; i < 5; ++i) QTest::mouseClick(indice, Qt::LeftButton);
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::mouseClick(sain, Qt::LeftButton);

    std::vector<BoiteVue> attendu(
        5, {BoiteVue::Erreur, QStringLiteral("Indice de liste hors limites (5)")});
    attendu.push_back(
        {BoiteVue::Erreur, QStringLiteral("Argument incorrect pour l'encodage de date.")});
    EXPECT_EQ(services.messages->vues, attendu);
    EXPECT_EQ(clics, 1);
    // Nothing reached the event delivery.
    EXPECT_TRUE(dernierRecours->vues.empty());
}

// An object whose event handler fails at its first event.
class Fragile : public QObject {
public:
    int evenements = 0;

protected:
    bool event(QEvent* evenement) override {
        if (evenement->type() != QEvent::User) return QObject::event(evenement);
        if (++evenements == 1) throw ulbo::ErreurIndice(7);
        return true;
    }
};

TEST(Application, DernierRecoursDeLaDistributionDesEvenements) {
    auto messages = std::make_shared<ulbo::test::FaussesMessages>();
    Application().DefinitMessages(messages);
    Fragile fragile;
    QEvent evenement(QEvent::User);
    // Counted as handled: the error has been shown.
    EXPECT_TRUE(QCoreApplication::sendEvent(&fragile, &evenement));
    EXPECT_TRUE(QCoreApplication::sendEvent(&fragile, &evenement));
    EXPECT_EQ(fragile.evenements, 2);
    EXPECT_EQ(messages->vues,
              (std::vector<BoiteVue>{
                  {BoiteVue::Erreur, QStringLiteral("Indice de liste hors limites (7)")}}));
}

}  // namespace
