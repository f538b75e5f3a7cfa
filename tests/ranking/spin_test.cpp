// The spin control on the main window: every change of its text runs the
// analysis again, while the results table holds at least 3 lines.
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "fenetre_test.h"
#include "grouperadio.h"
#include "spinedit.h"

namespace ulbo::test {
namespace {

// Drives the spin control by keys, mouse, focus and direct text, then checks the analysed player
// count and the ranking button's caption and state. The count is the base of 3 plus the number in
// the text: 2 gives 5, -3 gives 0. The set-up loads the files before each test, so each starts
// from that base.
class Spin : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        ChargeTout(60);  // base count 3
        spin = Controle<SpinEdit>("SpEd");
        classement = Controle<QPushButton>("Bt_Class");
    }

    // Sends the event straight to the control, so it has been handled on return and no real focus
    // change is needed.
    void Sort() {
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(spin, &sortie);
    }

    QString Legende(int n) const {
        return QStringLiteral("Edition du classement Club sur %1 joueurs").arg(n);
    }

    SpinEdit* spin = nullptr;
    QPushButton* classement = nullptr;
};

TEST_F(Spin, BaseTroisAuChargement) {
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 3);
    // The limits follow from the base: 3 - 3 leaves no player, 3 + 4 gives 7.
    EXPECT_EQ(spin->minValue(), -3);
    EXPECT_EQ(spin->maxValue(), 4);
    EXPECT_EQ(spin->text(), QStringLiteral("0"));
    EXPECT_EQ(classement->text(), Legende(3));
    EXPECT_TRUE(classement->isEnabled());
    EXPECT_EQ(fenetre->Analyse.ColMembre, 4);
    EXPECT_EQ(fenetre->Analyse.ColScore, 6);
    EXPECT_EQ(fenetre->Analyse.LigneDebut, 1);
    EXPECT_EQ(fenetre->Analyse.LigneFin, 60);
}

TEST_F(Spin, TaperNeufPuisQuitter) {
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("9"));
    // Typing is not held to the maximum: 3 + 9 = 12 is analysed at once. Leaving the field brings
    // the text back to 4, and that change runs the analysis again.
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 12);
    EXPECT_EQ(classement->text(), Legende(12));
    Sort();
    EXPECT_EQ(spin->text(), QStringLiteral("4"));
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 7);
    EXPECT_EQ(classement->text(), Legende(7));
    EXPECT_TRUE(classement->isEnabled());
}

TEST_F(Spin, TexteQuiNEstPasUnEntier) {
    for (const QString& texte : {QStringLiteral("-"), QString(), QStringLiteral("+")}) {
        // A valid text first gives 5 players, so the 0 below must come from the new text.
        spin->setText(QStringLiteral("2"));
        spin->setText(texte);
        EXPECT_EQ(fenetre->Analyse.NbJoueurs, 0) << texte.toStdString();
        EXPECT_EQ(classement->text(), Legende(0));
        EXPECT_FALSE(classement->isEnabled());
    }
    EXPECT_TRUE(faux.messages->vues.empty());
}

TEST_F(Spin, PasVersLeBasJusquAZeroPuisRien) {
    int analyses = 0;
    // Three clicks go from 0 to -3; the click and key after them must not add a fourth change.
    QObject::connect(spin, &SpinEdit::change, [&] { ++analyses; });
    for (int i = 0; i < 3; ++i) QTest::mouseClick(spin->BoutonBas(), Qt::LeftButton);
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 0);
    EXPECT_EQ(classement->text(), Legende(0));
    EXPECT_FALSE(classement->isEnabled());
    QTest::mouseClick(spin->BoutonBas(), Qt::LeftButton);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(analyses, 3);
    EXPECT_EQ(spin->text(), QStringLiteral("-3"));
}

TEST_F(Spin, QuatrePasVersLeHaut) {
    for (int i = 0; i < 5; ++i) QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("4"));
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 7);
    EXPECT_EQ(classement->text(), Legende(7));
}

TEST_F(Spin, RepetitionAnalyseAChaquePas) {
    QTest::mousePress(spin->BoutonHaut(), Qt::LeftButton);
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 4);
    auto* minuterie = spin->findChild<QTimer*>(QStringLiteral("repetition"));
    ASSERT_TRUE(minuterie && minuterie->isActive());
    // The timer's event is sent by hand to avoid waiting for it; QTimer ignores an event with
    // another id.
    QTimerEvent tic(minuterie->timerId());
    QCoreApplication::sendEvent(minuterie, &tic);
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 5);
    QTest::mouseRelease(spin->BoutonHaut(), Qt::LeftButton);
    EXPECT_FALSE(minuterie->isActive());
}

// Two lines are too few to analyse: the count and the minimum are 0, and stepping the text up to 2
// leaves the count there.
TEST_F(Spin, ResultatsDeDeuxLignesAnalysesUneFois) {
    faux.dialogue->reponses.push_back(
        Fichier(QStringLiteral("deux.csv"),
                "Rank;Pair;MemberID1;MemberID2;TotalPercentage\r\nBoard;1\r\n"));
    Clique("Bt_Result");
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 0);
    EXPECT_EQ(classement->text(), Legende(0));
    EXPECT_EQ(spin->minValue(), 0);
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), QStringLiteral("2"));
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 0);
    EXPECT_EQ(classement->text(), Legende(0));
    EXPECT_FALSE(classement->isEnabled());
}

TEST_F(Spin, TypeDeMarqueLuAuChangementSuivant) {
    EXPECT_EQ(fenetre->Analyse.ColScore, 6);
    QTest::mouseClick(Controle<GroupeRadio>("Tr_TypeMarque")->items()[1], Qt::LeftButton);
    // The click alone runs no analysis, so the old column stays until the spin control changes.
    EXPECT_EQ(fenetre->Analyse.ColScore, 6);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(fenetre->Analyse.ColScore, 7);
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, 4);
}

// The text -4 gives 3 - 4 = -1. Were it corrected to the minimum during the analysis, that change
// would start another one and the count would end at 0.
TEST_F(Spin, LeMinimumPoseParLAnalyseNeDeclenchePasDAnalyse) {
    // A text the new minimum would change stays as it is.
    spin->setText(QStringLiteral("-4"));
    EXPECT_EQ(spin->minValue(), -3);
    EXPECT_EQ(spin->text(), QStringLiteral("-4"));
    EXPECT_EQ(fenetre->Analyse.NbJoueurs, -1);
    EXPECT_EQ(classement->text(), Legende(-1));
    EXPECT_FALSE(classement->isEnabled());
}

}  // namespace
}  // namespace ulbo::test
