// A window of the program: the base of the main window and of the About
// window.
//
// Closing the main window ends the program (through the application
// service), even while another window is shown; closing any other window
// only hides it. Enter presses the button that has the focus, as Space does.
// A window also carries its own mouse cursor and its designed place and size.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

#include "services.h"

namespace ulbo {

class Fiche : public QWidget {
    Q_OBJECT
public:
    explicit Fiche(Services services, QWidget* parent = nullptr);

    // The main window: closing it ends the program.
    void SetPrincipale(bool principale) { principale_ = principale; }
    bool EstPrincipale() const { return principale_; }

    // The cursor shown over the window and over every control of it that
    // has no cursor of its own.
    void SetCurseur(Qt::CursorShape curseur);
    Qt::CursorShape Curseur() const { return curseur_; }

    // Puts the window's outer top-left corner at `coin`. Its outer size is
    // `exterieur` where the frame's size is known when the window is first
    // shown (Windows); elsewhere its client area is `client`.
    void Place(QPoint coin, QSize exterieur, QSize client);

    const Services& services() const { return services_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    Services services_;
    bool principale_ = false;
    Qt::CursorShape curseur_ = Qt::ArrowCursor;
    QSize exterieur_;
    bool dejaMontree_ = false;
};

// The application's window, which owns what the shell opens for the
// program: its main window, or null while there is none.
Fiche* FenetreApplication();

// Shows the main window as the program was started: maximised or minimised
// when its shortcut says so, at its designed place and size otherwise.
void MontreFichePrincipale(Fiche& fiche);

}  // namespace ulbo
