// Test support: a report holding the default template and a realistic
// ranking of `clubs` clubs of 3 entries, prepared once per test, in the
// French locale.
#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "faux.h"
#include "rapport.h"

template <int clubs>
class RapportRealiste : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        classement = ulbo::test::Realiste(clubs, 3);
        classement.jeu = &jeu;
        jeu.RangeEndCount = static_cast<int>(classement.lignes.size());
        rapport.EnregistreJeu(&jeu);
        rapport.OnGetValue = classement.Rappel();
        ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
        pages = rapport.PrepareReport();
        ASSERT_GE(pages.size(), 2u);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QTemporaryDir dir;
    ulbo::rapport::TfrUserDataset jeu;
    ulbo::test::Classement classement;
    ulbo::rapport::TfrReport rapport;
    ulbo::rapport::RapportPrepare pages;
};
