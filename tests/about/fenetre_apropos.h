// An About window on fake services, shown beside a main window, with the
// helpers its tests share.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <memory>

#include "aprop.h"
#include "factices.h"
#include "fiche.h"
#include "panneau.h"
#include "polices.h"

namespace ulbo::test {

class FenetreApropos : public ::testing::Test {
public:
    void SetUp() override {
        InstallePolices();
        principale = std::make_unique<Fiche>(faux.Plateforme());
        principale->DefinitPrincipale(true);
        principale->show();
        apropos = std::make_unique<TApropos>(faux.Plateforme());
        apropos->show();
        apropos->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(apropos.get()));
    }
    void TearDown() override {
        apropos.reset();
        principale.reset();
    }

    template <typename T>
    T* Controle(const char* nom) const {
        T* controle = apropos->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(controle, nullptr) << nom;
        return controle;
    }

    // The centre of a control, in the window's coordinates.
    QPoint Centre(const char* nom) const {
        QWidget* w = Controle<QWidget>(nom);
        return w->mapTo(apropos.get(), w->rect().center());
    }

    // Mouse events reach the window as the system sends them: to whatever
    // control is on top at that place.
    void Clique(QPoint ou) { QTest::mouseClick(apropos->windowHandle(), Qt::LeftButton, {}, ou); }
    void Survole(QPoint ou) { QTest::mouseMove(apropos->windowHandle(), ou); }

    ServicesFactices faux;
    std::unique_ptr<Fiche> principale;
    std::unique_ptr<TApropos> apropos;
};

}  // namespace ulbo::test
