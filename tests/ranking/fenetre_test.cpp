/*
 * Builds the text inputs and drives the main window for the ranking tests. SetUp points the fake
 * services at a temporary folder and opens the window on them. Tests then write files there, queue
 * their paths as dialog answers and click the real buttons.
 */
#include "fenetre_test.h"

#include <QPushButton>

namespace ulbo::test {

std::string Registre(int lignes) {
    // The accents are single Latin-1 bytes, not UTF-8 sequences.
    static const char* const clubs[] = {"Cercle de l'\xC9tang", "Bridge des Tilleuls",
                                        "Amicale du Vieux Pont"};
    std::string texte;
    for (int i = 0; i < lignes; ++i) {
        texte += std::to_string(1000 + i) + ";NOM" + std::to_string(i) + ";Pr\xE9nom;;S;" +
                 clubs[i % 3] + "\r\n";
    }
    return texte;
}

std::string Resultats(int paires, const std::string& entete) {
    std::string texte = entete + "\r\n";
    for (int i = 0; i < paires; ++i) {
        const int centiemes = 7000 - 37 * i;
        // Adding 100 and dropping the first digit keeps the leading zero: for i = 27, 6001 gives
        // "60" and 101 cut to "01", so "60,01".
        const std::string score =
            std::to_string(centiemes / 100) + "," + std::to_string(100 + centiemes % 100).substr(1);
        texte += std::to_string(i + 1) + ";" + std::to_string(i + 1) + ";A - B;" +
                 std::to_string(1000 + 2 * i) + ";" + std::to_string(1001 + 2 * i) + ";" + score +
                 ";" + std::to_string(i % 7 - 3) + ",5\r\n";
    }
    texte += "Board;North;South\r\n1;3SA;4P\r\n2;2C;1SA\r\n";
    return texte;
}

void FenetreTest::SetUp() {
    InstallePolices();
    cheminProg = dossier.path() + QLatin1Char('/');
    faux.application->dossier = cheminProg;
    fenetre = std::make_unique<TUlboFPr>(faux.Plateforme());
    fenetre->frReport1.DefinitDialogues(dialoguesRapport);
    fenetre->show();
}

void FenetreTest::TearDown() {
    // Destroys the window while the fakes it was built on still exist.
    fenetre.reset();
}

QString FenetreTest::Fichier(const QString& nom, const std::string& octets, QDateTime date) {
    const QString chemin = cheminProg + nom;
    QFile fichier(chemin);
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets.data(), static_cast<qint64>(octets.size()));
    fichier.close();
    faux.fichiers->dates[chemin] =
        date.isValid() ? date : QDateTime(faux.horloge->aujourdhui, QTime(9, 30));
    return chemin;
}

void FenetreTest::Clique(const char* nom) {
    auto* bouton = Controle<QPushButton>(nom);
    // A failed assertion leaves only this method; the calling test goes on.
    ASSERT_TRUE(bouton->isEnabled()) << nom;
    QTest::mouseClick(bouton, Qt::LeftButton);
}

void FenetreTest::Protege(const std::function<void()>& action) {
    ulbo::Protege(*faux.messages, action);
}

void FenetreTest::ChargeTout(int paires) {
    // The answer is queued before the click, which runs the handler at once. The 200 members, 1000
    // to 1199, cover up to 100 pairs.
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tarvelle.KVT"), Registre(200)));
    Clique("Bt_Fichier");
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tournoi.csv"), Resultats(paires)));
    Clique("Bt_Result");
}

}  // namespace ulbo::test
