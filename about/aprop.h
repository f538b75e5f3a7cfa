// The About window: the version, the author and the contact link, and the
// version history that scrolls on "Historique".
//
// Its layout comes from aprop.ui, its texts from the logic in
// aprop_logique.h. Start-up creates it once, second and hidden; the main
// window's "Apropos" button shows it. Like the main window it reaches the
// system only through the platform services it is given: the shell for the
// mail link, the message boxes for its warning, the application for the
// scroller's pauses and its processing of pending events.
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
    void Button1Click();
    void Label3Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void FormCreate();
    void FormDestroy();

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    std::unique_ptr<Ui::TApropos> ui;
    bool centree_ = false;
    bool pressionSurLien_ = false;
};

// The About window, from its creation at start-up to the end of the program.
extern TApropos* Apropos;

// The version history's lines: filled by FormCreate, released by
// FormDestroy, only read in between.
extern std::unique_ptr<TableTexte> ListeHistorique;

}  // namespace ulbo
