// A window of the program: the base of the main window and of the About
// window.
//
// Closing the main window ends the program (through the application
// service), even while another window is shown; closing any other window
// only hides it. Enter presses the button that has the focus, as Space does.
// A window also carries its own mouse cursor and its designed place and size,
// kept inside the screen's available area.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "services.h"

namespace ulbo {

class Fiche : public QWidget {
    Q_OBJECT
public:
    explicit Fiche(Services services, QWidget* parent = nullptr);

    // The main window: closing it ends the program.
    void DefinitPrincipale(bool principale) { principale_ = principale; }
    bool EstPrincipale() const { return principale_; }

    // The cursor shown over the window and over every control of it that
    // has no cursor of its own.
    void DefinitCurseur(Qt::CursorShape curseur);
    Qt::CursorShape Curseur() const { return curseur_; }

    // Puts the window's outer top-left corner at `coin`. Its outer size is
    // `exterieur` where the frame's size is known when the window is first
    // shown (Windows); elsewhere its client area is `client`. When it is
    // shown, a window that would reach past the available area of the
    // screen under `coin` is moved in just enough (PlaceDansLaZone), once
    // with the frame known so far and again when the window system first
    // gives the frame.
    void Place(QPoint coin, QSize exterieur, QSize client);

    // The platform services the window was given.
    const Services& Plateforme() const { return services_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void GardeDansLEcran();

    Services services_;
    bool principale_ = false;
    Qt::CursorShape curseur_ = Qt::ArrowCursor;
    QPoint coin_;
    QSize exterieur_;
    bool placee_ = false;
    bool dejaMontree_ = false;
    bool attendCadre_ = false;
};

// Where a window's outer top-left corner goes so that the window lies inside
// `zone`, a screen's available area. `prevu` is the designed corner and
// client size, `cadre` the frame around the client area (null where it is
// not known). The designed corner when the whole window fits; otherwise,
// along each axis where it does not, the nearest corner that fits, or the
// zone's left or top edge when the window is larger than the zone (its
// caption stays reachable). An empty zone changes nothing.
QPoint PlaceDansLaZone(const QRect& prevu, const QMargins& cadre, const QRect& zone);

// The outer top-left corner that centres a window of client size `client`
// and frame `cadre` on `zone` (a pixel left and up where the odd one out
// cannot be shared), kept inside the zone as PlaceDansLaZone keeps it.
QPoint CentreDansLaZone(QSize client, const QMargins& cadre, const QRect& zone);

// Puts the outer top-left corner of top-level `fenetre`, frame included, at
// `coin`, before or after the window system has framed it (before, with the
// frame CadreProbable expects).
void PlaceLeCadre(QWidget& fenetre, QPoint coin);

// While `attend` is set: true, and `attend` cleared, at the first of
// `fenetre`'s events (moved, resized, activated, painted) after which its
// frame is known. A window manager frames a window only after it is shown.
bool CadreArrive(const QWidget& fenetre, const QEvent& evenement, bool& attend);

// The frame around a shown top-level window's client area: null until the
// window system has framed it, and always without a window manager.
QMargins CadreDe(const QWidget& fenetre);

// The frame `fenetre` has, or while it has none yet, the frame of another
// shown top-level window (the window manager frames them alike, give or
// take a resize border); null when no window is framed.
QMargins CadreProbable(const QWidget& fenetre);

// The application's window, which owns what the shell opens for the
// program: its main window, or null while there is none.
Fiche* FenetreApplication();

// Shows the main window as the program was started: maximised or minimised
// when its shortcut says so, at its designed place and size otherwise.
void MontreFichePrincipale(Fiche& fiche);

}  // namespace ulbo
