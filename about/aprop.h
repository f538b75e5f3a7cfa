// The About window: the version, the author and the contact link, and the
// version history that scrolls on "Historique".
//
// Its layout comes from aprop.ui, its texts from the logic in
// aprop_logique.h. Start-up creates it once, second and hidden, and hands
// it to the main window, whose "Apropos" button shows it. Like the main
// window it reaches the system only through the platform services it is
// given: the shell for the mail link, the message boxes for its warning, the
// application for the scroller's pauses and its processing of pending events.
#pragma once

#include <memory>

#include "fiche.h"
#include "logique.h"

namespace Ui {
class TApropos;
}

namespace ulbo {

class TApropos : public Fiche {
    Q_OBJECT
public:
    explicit TApropos(const Services& services, QWidget* parent = nullptr);
    ~TApropos() override;

    // Puts `adresse` in the contact link, as wide as its text and
    // right-justified on the link's fixed right edge.
    void AfficheAdresse(const QString& adresse);

    // The handlers, each connected to its event.
    // "Historique": scrolls the version history up over the window.
    void Button1Click();
    // The contact link clicked: opens a new mail to the address.
    void Label3Click();
    // The mouse over the contact link, then off it: the hand cursor, then
    // the arrow.
    void Label3MouseEnter();
    void Label3MouseLeave();
    // Fills the history table.
    void FormCreate();
    // Releases the history table.
    void FormDestroy();

    // The version history's lines: filled by FormCreate, released by
    // FormDestroy, only read in between.
    TableTexte ListeHistorique;

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::unique_ptr<Ui::TApropos> ui;
    bool centree_ = false;
    bool pressionSurLien_ = false;
};

}  // namespace ulbo
