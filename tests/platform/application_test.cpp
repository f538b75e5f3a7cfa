// The application object: an error leaving a handler run by a real click is
// shown in the error box, and the program goes on.
#include "application.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "factices.h"
#include "logique.h"

// An exception that crosses Qt's event delivery, as here on purpose, leaves
// a few of Qt's own bookkeeping objects behind; the leak checker of
// sanitizer builds is told to look past Qt's libraries in this test only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Core.so\nleak:libQt6Gui.so\nleak:libQt6Widgets.so\n";
}

namespace {

TEST(Application, ErreurDUnGestionnaireMontreePuisOnContinue) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nom[] = "application_tests";
    char* argv[] = {nom, nullptr};
    ulbo::Application application(argc, argv);
    auto messages = std::make_shared<ulbo::test::FaussesMessages>();
    application.SetMessages(messages);
    EXPECT_FALSE(application.quitOnLastWindowClosed());

    QWidget fenetre;
    auto* indice = new QPushButton(&fenetre);
    auto* date = new QPushButton(&fenetre);
    auto* sain = new QPushButton(&fenetre);
    int clics = 0;
    QObject::connect(indice, &QPushButton::clicked, [] { throw ulbo::ErreurIndice(5); });
    QObject::connect(date, &QPushButton::clicked, [] { throw ulbo::ErreurDate(); });
    QObject::connect(sain, &QPushButton::clicked, [&] { ++clics; });
    fenetre.show();

    QTest::mouseClick(indice, Qt::LeftButton);
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::mouseClick(sain, Qt::LeftButton);
    QTest::mouseClick(indice, Qt::LeftButton);

    using ulbo::test::BoiteVue;
    const std::vector<BoiteVue> attendu = {
        {BoiteVue::Erreur, QStringLiteral("Indice de liste hors limites (5)")},
        {BoiteVue::Erreur, QStringLiteral("Argument incorrect pour l'encodage de date.")},
        {BoiteVue::Erreur, QStringLiteral("Indice de liste hors limites (5)")},
    };
    EXPECT_EQ(messages->vues, attendu);
    EXPECT_EQ(clics, 1);
}

}  // namespace
