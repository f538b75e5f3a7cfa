// A main window on fake services, with real files in a temporary folder
// (their dates come from the fake file service). Its report shows its
// windows through fake dialogs that record them, so no test waits on a
// modal preview.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "Ulbo_Pr.h"
#include "application.h"
#include "factices.h"
#include "faux.h"
#include "polices.h"

// Readable failures: texts printed as UTF-8.
inline void PrintTo(const QString& texte, std::ostream* sortie) {
    *sortie << '"' << texte.toStdString() << '"';
}

namespace ulbo::test {

// The items of the scoring type's radio group (Tr_TypeMarque).
inline constexpr int ChoixPM = 0;
inline constexpr int ChoixIMPs = 1;

// A register of `lignes` players: member 1000 + i, three clubs in turn.
std::string Registre(int lignes);

// A results export: the header, `paires` ranked lines (members 1000 + 2i
// and 1001 + 2i, scores falling from 70,00), a "Board" line and two board
// lines after it.
std::string Resultats(int paires, const std::string& entete =
                                      "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;"
                                      "TotalScoreIMP");

class FenetreTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Writes `octets` to `nom` in the program folder, dated `date` (today at
    // 09:30 when not given). Returns its full name.
    QString Fichier(const QString& nom, const std::string& octets, QDateTime date = {});

    template <typename T>
    T* Controle(const char* nom) const {
        T* controle = fenetre->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(controle, nullptr) << nom;
        return controle;
    }

    // Clicks an enabled button as the user does.
    void Clique(const char* nom);
    // Runs a handler through the application's error box.
    void Protege(const std::function<void()>& action);

    // Loads a register, then results, both accepted.
    void ChargeTout(int paires = 60);

    QTemporaryDir dossier;
    QString cheminProg;
    ServicesFactices faux;
    std::shared_ptr<Dialogues> dialoguesRapport = std::make_shared<Dialogues>();
    std::unique_ptr<TUlboFPr> fenetre;
};

}  // namespace ulbo::test
