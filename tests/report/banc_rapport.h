// The fixture of the report tests that prepare a ranking: a report with its
// dataset and the recording dialogs, French number formats, and a ranking
// handed to it by Classement().
#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "faux.h"
#include "rapport.h"

namespace ulbo::test {

class BancRapport : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        rapport.EnregistreJeu(&jeu);
        rapport.DefinitDialogues(dialogues);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    // The ranking the report prints from now on.
    void Classement(test::Classement c) {
        classement = std::move(c);
        classement.jeu = &jeu;
        jeu.RangeEndCount = static_cast<int>(classement.lignes.size());
        rapport.OnGetValue = classement.Rappel();
    }
    rapport::TfrUserDataset jeu;
    test::Classement classement;
    std::shared_ptr<test::Dialogues> dialogues = std::make_shared<test::Dialogues>();
    rapport::TfrReport rapport;
};

}  // namespace ulbo::test
