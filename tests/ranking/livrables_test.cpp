// What ships beside the program: the sample files give a real ranking, and
// the help document is a readable PDF that explains every message.
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "fenetre_test.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

using Livrables = FenetreTest;

// Loads the two shipped samples through the window's own buttons, with dialogs, dates and messages
// faked, and checks the ranking that comes out. A separate test extracts the help PDF's text and
// looks for the phrases it must hold.
TEST_F(Livrables, LesExemplesDonnentUnClassement) {
    const QString exemples = QStringLiteral(ULBO_EXEMPLES "/");
    for (const char* nom : {"Tarvelle-exemple.KVT", "Tournoi-exemple.csv"}) {
        // The faked date is keyed by full path, so the key must match the dialog's reply below.
        // Taking the day from the fake clock keeps both samples recent whenever the test runs.
        faux.fichiers->dates[exemples + QLatin1String(nom)] =
            QDateTime(faux.horloge->aujourdhui, QTime(8, 0));
    }
    faux.dialogue->reponses.push_back(exemples + QStringLiteral("Tarvelle-exemple.KVT"));
    Clique("Bt_Fichier");
    faux.dialogue->reponses.push_back(exemples + QStringLiteral("Tournoi-exemple.csv"));
    Clique("Bt_Result");
    ASSERT_TRUE(faux.messages->vues.empty());
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), 150);
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 3);
    EXPECT_EQ(Controle<QPushButton>("Bt_Class")->text(),
              QStringLiteral("Edition du classement Club sur 3 joueurs"));

    Clique("Bt_Class");
    ASSERT_TRUE(faux.messages->vues.empty());
    EXPECT_GE(fenetre->ListeClubs.Nombre(), 6);
    // Starting from the largest value lets the first line pass; after it, a total may equal the
    // one before but not exceed it.
    std::int64_t precedent = std::numeric_limits<std::int64_t>::max();
    bool accents = false;
    for (const std::string& ligne : fenetre->ListeClubs.Lignes()) {
        const std::int64_t total = LireEntier64(LireChamp(ligne, 8));
        EXPECT_LE(total, precedent);
        precedent = total;
        EXPECT_TRUE(LireChamp(ligne, 9).empty());
        // One accented letter on any line is enough.
        accents =
            accents || Decode1252(ligne).contains(QRegularExpression(QStringLiteral("[éèêàâôûç]")));
    }
    EXPECT_TRUE(accents);
}

TEST(AideLivree, DocumentPdfLisible) {
    const QString pdf = QStringLiteral(ULBO_AIDE_PDF);
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The PDF's presence is checked first, so a missing document fails even where the tool is not
    // installed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext absent";
    QProcess extraction;
    extraction.start(pdftotext,
                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(extraction.waitForFinished(20000));
    // Line breaks and runs of spaces become one space, so a phrase wrapped over two lines is still
    // found.
    const QString texte = QString::fromUtf8(extraction.readAllStandardOutput()).simplified();
    for (const char* attendu :
         {"Ulbo du Belsor", "version 1.18", "Fichier Joueurs de Tarvelle",
          "Fichier des résultats du Tournoi", "TotalPercentage", "TotalScoreIMP", "MemberID1",
          "Rank", "Board", "300 jours", "Fichier trop ancien", "Fichier est vide",
          "Fichier incompatible", "Argument incorrect pour l'encodage de date",
          "Impossible d'ouvrir le fichier", "n'est pas une valeur entière correcte",
          "Indice de liste hors limites", "Tarvelle-exemple.KVT", "Tournoi-exemple.csv"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    }
}

}  // namespace
}  // namespace ulbo::test
