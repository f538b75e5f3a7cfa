// The spin control: value, limits, change signal, steps, repetition,
// typing, pasting and leaving.
#include "spinedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>

namespace {

using ulbo::SpinEdit;

// A window holding the control and another control to move the focus to.
class SpinEditTest : public ::testing::Test {
protected:
    // Common starting point: limits -3 to 4 and the text "0". The two controls are children of
    // fenetre, which deletes them, so the test must not.
    void SetUp() override {
        fenetre.resize(200, 100);
        spin = new SpinEdit(&fenetre);
        spin->setGeometry(8, 8, 49, 32);
        autre = new QLineEdit(&fenetre);
        autre->setGeometry(8, 50, 100, 24);
        spin->setMinValue(-3);
        spin->setMaxValue(4);
        spin->setText(QStringLiteral("0"));
        fenetre.show();
    }

    // Notes the text at the moment of each signal, so the list gives both the number of changes
    // and their order; empty means that none was signalled.
    QStringList Changements(const std::function<void()>& action) {
        QStringList vus;
        auto connexion = QObject::connect(spin, &SpinEdit::change, [&] { vus << spin->text(); });
        action();
        // The connection must end here: its lambda refers to the local list, and a later change
        // would write to it after it is gone.
        QObject::disconnect(connexion);
        return vus;
    }

    // Fires the repetition by hand instead of waiting for it. QTimer reacts to an event carrying
    // its own identifier, which it has only while active, hence the checks first. A failed ASSERT
    // leaves this function, not the calling test.
    void Repete() {
        auto* minuterie = spin->findChild<QTimer*>(QStringLiteral("repetition"));
        ASSERT_NE(minuterie, nullptr);
        ASSERT_TRUE(minuterie->isActive());
        QTimerEvent evenement(minuterie->timerId());
        QCoreApplication::sendEvent(minuterie, &evenement);
    }

    // The search goes by object name, so renaming the timer in the control breaks these tests; the
    // result is null when there is none.
    QTimer* Minuterie() { return spin->findChild<QTimer*>(QStringLiteral("repetition")); }

    QWidget fenetre;
    SpinEdit* spin = nullptr;
    QLineEdit* autre = nullptr;
};

TEST_F(SpinEditTest, ValeurLueStrictementSinonLeMinimum) {
    struct Cas {
        QString texte;
        int valeur;
    };
    // A leading space, a sign and "$" for hexadecimal are read ("$1F" is 31), but a trailing space
    // is not. 2147483648 is one more than a 32-bit int holds and gives the minimum. "9" stays 9
    // although the maximum is 4: reading does not clamp.
    const Cas cas[] = {
        {"0", 0},  {"4", 4}, {"9", 9},  {"-12", -12}, {" 3", 3},   {"+2", 2},   {"$1F", 31},
        {"-", -3}, {"", -3}, {"+", -3}, {"3 ", -3},   {"1,5", -3}, {"abc", -3}, {"2147483648", -3},
    };
    for (const Cas& c : cas) {
        spin->setText(c.texte);
        EXPECT_EQ(spin->value(), c.valeur) << c.texte.toStdString();
    }
}

TEST_F(SpinEditTest, LeMinimumNeChangeRienDAutreEtNeSignaleRien) {
    spin->setText(QStringLiteral("9"));
    const QStringList vus = Changements([&] {
        spin->setMinValue(0);
        spin->setMinValue(-6);
    });
    EXPECT_TRUE(vus.isEmpty());
    EXPECT_EQ(spin->text(), QStringLiteral("9"));
    EXPECT_EQ(spin->minValue(), -6);
    // A text that is no integer brings out the minimum in force, the last one set.
    spin->setText(QStringLiteral("x"));
    EXPECT_EQ(spin->value(), -6);
}

TEST_F(SpinEditTest, UnChangementParTexteDifferentAucunPourUnTexteEgal) {
    const QStringList vus = Changements([&] {
        spin->setText(QStringLiteral("2"));
        spin->setText(QStringLiteral("2"));
        spin->setValue(2);
        spin->setValue(3);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, QStringLiteral("1"));
    });
    // Five texts are set or typed after the first "2", but the two that repeat it are silent.
    // Backspace empties "3", and the empty text counts as a change too.
    EXPECT_EQ(vus, (QStringList{"2", "3", "", "1"}));
}

TEST_F(SpinEditTest, PasDansLesLimites) {
    struct Cas {
        QString depart;
        std::function<void(SpinEdit*)> pas;
        QStringList changements;
    };
    const auto haut = [](SpinEdit* s) { QTest::mouseClick(s->BoutonHaut(), Qt::LeftButton); };
    const auto bas = [](SpinEdit* s) { QTest::mouseClick(s->BoutonBas(), Qt::LeftButton); };
    const auto toucheHaut = [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Up); };
    const auto toucheBas = [](SpinEdit* s) { QTest::keyClick(s, Qt::Key_Down); };
    // A step adds or takes 1 from value(), then clamps: "9" down gives 8, brought back to 4. The
    // empty text counts as -3, goes to -4 and returns to -3, which still signals because the text
    // differs.
    const Cas cas[] = {
        {"0", haut, {"1"}},
        {"0", bas, {"-1"}},
        {"0", toucheHaut, {"1"}},
        {"0", toucheBas, {"-1"}},
        {"4", haut, {}},  // at the maximum: nothing changes, nothing
                          // fires
        {"-3", bas, {}},  // at the minimum
        {"-3", toucheBas, {}},
        {"9", haut, {"4"}},  // from outside the limits, back within them
        {"9", bas, {"4"}},
        {"-", haut, {"-2"}},  // not an integer: steps from the minimum
        {"", toucheBas, {"-3"}},
    };
    for (const Cas& c : cas) {
        spin->setText(c.depart);
        EXPECT_EQ(Changements([&] { c.pas(spin); }), c.changements) << c.depart.toStdString();
    }
}

// Equal limits mean no limits at all: 9 goes up to 10 instead of falling back to 4, and leaving
// the control does not correct it either.
TEST_F(SpinEditTest, LimitesEgalesNeRetiennentRien) {
    spin->setMinValue(4);
    spin->setMaxValue(4);
    spin->setText(QStringLiteral("9"));
    QTest::mouseClick(spin->BoutonHaut(), Qt::LeftButton);
    EXPECT_EQ(spin->text(), QStringLiteral("10"));
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(spin, &sortie);
    EXPECT_EQ(spin->text(), QStringLiteral("10"));
}

TEST_F(SpinEditTest, FlecheTenueRepeteApres400PuisToutesLes100) {
    // The press itself makes the first step, from 0 to 1, and starts the timer; the timer's events
    // make the following ones.
    QTest::mousePress(spin->BoutonHaut(), Qt::LeftButton);
    EXPECT_EQ(spin->text(), QStringLiteral("1"));
    ASSERT_TRUE(Minuterie()->isActive());
    EXPECT_EQ(Minuterie()->interval(), SpinEdit::DelaiRepetition);
    EXPECT_EQ(SpinEdit::DelaiRepetition, 400);
    Repete();
    EXPECT_EQ(spin->text(), QStringLiteral("2"));
    EXPECT_EQ(Minuterie()->interval(), SpinEdit::IntervalleRepetition);
    EXPECT_EQ(SpinEdit::IntervalleRepetition, 100);
    Repete();
    Repete();
    Repete();  // held at the maximum: no more change
    EXPECT_EQ(spin->text(), QStringLiteral("4"));
    // Releasing stops the timer without a step of its own.
    QTest::mouseRelease(spin->BoutonHaut(), Qt::LeftButton);
    EXPECT_FALSE(Minuterie()->isActive());
    EXPECT_EQ(spin->text(), QStringLiteral("4"));
}

TEST_F(SpinEditTest, UneFenetreModaleArreteLaRepetition) {
    // As when the change handler shows a message box while the arrow is held.
    QDialog boite;
    boite.setWindowModality(Qt::ApplicationModal);
    // The handler runs inside the press, so the box is already up when mousePress returns. It uses
    // show() because exec() would hold the test in the box's own event loop.
    QObject::connect(spin, &SpinEdit::change, &boite, [&] { boite.show(); });
    QTest::mousePress(spin->BoutonBas(), Qt::LeftButton);
    EXPECT_EQ(spin->text(), QStringLiteral("-1"));
    // Without a box that is really modal, the checks that follow would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &boite);
    EXPECT_FALSE(Minuterie()->isActive());
    EXPECT_FALSE(spin->BoutonBas()->isDown());
    boite.hide();
    EXPECT_EQ(spin->text(), QStringLiteral("-1"));
}

TEST_F(SpinEditTest, RepetitionSansBoutonEnfonceSArrete) {
    QTest::mousePress(spin->BoutonBas(), Qt::LeftButton);
    // The button comes up without a release event, so the timer is still running. Its next firing
    // must notice this and stop without stepping, leaving -1.
    spin->BoutonBas()->setDown(false);
    Repete();
    EXPECT_EQ(spin->text(), QStringLiteral("-1"));
    EXPECT_FALSE(Minuterie()->isActive());
}

TEST_F(SpinEditTest, FrappeLimiteeAuxChiffresSignesEtSeparateur) {
    struct Cas {
        char separateur;
        QString frappe;
        QString texte;
    };
    // A refused character is dropped and the typing goes on: "x1e3" leaves "13". Typing is
    // stricter than reading: "$1F" leaves "1", although value() would understand it whole.
    const Cas cas[] = {
        {',', "12", "12"},   {',', "1a2", "12"}, {',', "-3", "-3"},   {',', "+4", "+4"},
        {',', "1,5", "1,5"}, {',', "1.5", "15"}, {'.', "1.5", "1.5"}, {'.', "1,5", "15"},
        {',', " 7", "7"},    {',', "$1F", "1"},  {',', "x1e3", "13"},
    };
    for (const Cas& c : cas) {
        // The separator is captured by value, because the control outlives this array of cases.
        spin->DefinitLecteurSeparateur([s = c.separateur] { return s; });
        spin->clear();
        QTest::keyClicks(spin, c.frappe);
        EXPECT_EQ(spin->text(), c.texte) << c.frappe.toStdString() << " / " << c.separateur;
    }
}

// Pasting bypasses the filter applied to keys, so the text can hold anything; value() then falls
// back to the minimum, -3.
TEST_F(SpinEditTest, CollerPrendLeTexteTelQuel) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a 9;x"));
    spin->clear();
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin->text(), QStringLiteral("a 9;x"));
    EXPECT_EQ(spin->value(), -3);
}

TEST_F(SpinEditTest, QuitterRameneDansLesLimites) {
    struct Cas {
        QString texte;
        Qt::FocusReason raison;
        QString apres;
        QStringList changements;
    };
    // Leaving clamps the value and signals once if the text changes: "9" becomes "4". "-" reads as
    // -3, already within the limits, so the text is left as typed. Switching to another window is
    // not leaving the control, and "9" stays.
    const Cas cas[] = {
        {"9", Qt::TabFocusReason, "4", {"4"}},
        {"-7", Qt::MouseFocusReason, "-3", {"-3"}},
        {"2", Qt::TabFocusReason, "2", {}},
        {"-", Qt::TabFocusReason, "-", {}},  // not an integer: the minimum, within
        {"", Qt::BacktabFocusReason, "", {}},
        {"9", Qt::ActiveWindowFocusReason, "9", {}},  // another window came up
    };
    for (const Cas& c : cas) {
        // Set before the recording starts, so that its own signal is not counted.
        spin->setText(c.texte);
        const QStringList vus = Changements([&] {
            // Sent directly, which lets the test choose the reason and spares it from depending on
            // how the desktop gives out the focus.
            QFocusEvent sortie(QEvent::FocusOut, c.raison);
            QCoreApplication::sendEvent(spin, &sortie);
        });
        EXPECT_EQ(spin->text(), c.apres) << c.texte.toStdString();
        EXPECT_EQ(vus, c.changements) << c.texte.toStdString();
    }
}

}  // namespace
