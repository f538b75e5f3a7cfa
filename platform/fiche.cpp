#include "fiche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ulbo {

Fiche::Fiche(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {}

void Fiche::DefinitCurseur(Qt::CursorShape curseur) {
    if (curseur == curseur_) return;
    curseur_ = curseur;
    if (curseur == Qt::ArrowCursor) {
        unsetCursor();
    } else {
        setCursor(curseur);
    }
}

void Fiche::Place(QPoint coin, QSize exterieur, QSize client) {
    coin_ = coin;
    exterieur_ = exterieur;
    placee_ = true;
    move(coin);
    resize(client);
}

void Fiche::closeEvent(QCloseEvent* evenement) {
    QWidget::closeEvent(evenement);
    if (evenement->isAccepted() && principale_ && services_.application) {
        services_.application->Termine();
    }
}

void Fiche::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (dejaMontree_) return;
    dejaMontree_ = true;
#ifdef _WIN32
    // Windows knows the frame when the window first shows: the outer size
    // then holds. Elsewhere the frame comes later, or not at all, and the
    // client area, which fits the window's content, stands.
    const QSize cadre = frameGeometry().size() - size();
    if (exterieur_.isValid() && !cadre.isNull() && !isMaximized() && !isMinimized()) {
        resize(exterieur_ - cadre);
    }
#endif
    GardeDansLEcran();
    attendCadre_ = placee_ && CadreDe(*this).isNull();
}

bool Fiche::event(QEvent* evenement) {
    const bool resultat = QWidget::event(evenement);
    // A window manager frames the window after it is shown, and the frame
    // it adds can reach past the screen's edge.
    if (CadreArrive(*this, *evenement, attendCadre_)) GardeDansLEcran();
    return resultat;
}

void Fiche::GardeDansLEcran() {
    if (!placee_ ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
    const QScreen* ecran = QGuiApplication::screenAt(coin_);
    if (!ecran) ecran = screen();
    if (!ecran) return;
    const QPoint coin =
        PlaceDansLaZone(QRect(coin_, size()), CadreProbable(*this), ecran->availableGeometry());
    PlaceLeCadre(*this, coin);
}

void Fiche::keyPressEvent(QKeyEvent* evenement) {
    // A button outside a dialog lets Enter through to its window.
    const bool entree = evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter;
    auto* bouton = qobject_cast<QPushButton*>(focusWidget());
    if (entree && (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && bouton &&
        bouton->isEnabled() && bouton->isVisible()) {
        evenement->accept();
        bouton->click();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

namespace {

// The start of a span `longueur` long inside the `etendue` from `debut`:
// `voulu` where the span fits there, the nearest start that fits otherwise.
int DansLEtendue(int voulu, int longueur, int debut, int etendue) {
    if (longueur >= etendue) return debut;
    return std::clamp(voulu, debut, debut + etendue - longueur);
}

}  // namespace

QPoint PlaceDansLaZone(const QRect& prevu, const QMargins& cadre, const QRect& zone) {
    if (zone.isEmpty()) return prevu.topLeft();
    const QSize exterieur = prevu.size().grownBy(cadre);
    return {DansLEtendue(prevu.x(), exterieur.width(), zone.x(), zone.width()),
            DansLEtendue(prevu.y(), exterieur.height(), zone.y(), zone.height())};
}

QPoint CentreDansLaZone(QSize client, const QMargins& cadre, const QRect& zone) {
    const QSize exterieur = client.grownBy(cadre);
    const QPoint centre(zone.x() + (zone.width() - exterieur.width()) / 2,
                        zone.y() + (zone.height() - exterieur.height()) / 2);
    return PlaceDansLaZone(QRect(centre, client), cadre, zone);
}

void PlaceLeCadre(QWidget& fenetre, QPoint coin) {
    // Before the window system has framed a window that exists, move()
    // places its client area, and the frame then grows around it.
    QPoint ou = coin;
    if (fenetre.testAttribute(Qt::WA_WState_Created) && CadreDe(fenetre).isNull()) {
        const QMargins cadre = CadreProbable(fenetre);
        ou += QPoint(cadre.left(), cadre.top());
    }
    if (ou != fenetre.pos()) fenetre.move(ou);
}

QMargins CadreDe(const QWidget& fenetre) {
    const QRect cadre = fenetre.frameGeometry();
    const QRect client = fenetre.geometry();
    return {client.left() - cadre.left(), client.top() - cadre.top(),
            cadre.right() - client.right(), cadre.bottom() - client.bottom()};
}

QMargins CadreProbable(const QWidget& fenetre) {
    const QMargins propre = CadreDe(fenetre);
    if (!propre.isNull()) return propre;
    for (const QWidget* autre : QApplication::topLevelWidgets()) {
        if (autre == &fenetre || !autre->isVisible()) continue;
        const QMargins cadre = CadreDe(*autre);
        if (!cadre.isNull()) return cadre;
    }
    return {};
}

bool CadreArrive(const QWidget& fenetre, const QEvent& evenement, bool& attend) {
    if (!attend) return false;
    switch (evenement.type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            break;
        default:
            return false;
    }
    if (CadreDe(fenetre).isNull()) return false;
    attend = false;
    return true;
}

Fiche* FenetreApplication() {
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        auto* fiche = qobject_cast<Fiche*>(fenetre);
        if (fiche && fiche->EstPrincipale()) return fiche;
    }
    return nullptr;
}

void MontreFichePrincipale(Fiche& fiche) {
#ifdef _WIN32
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    GetStartupInfoW(&demarrage);
    if (demarrage.dwFlags & STARTF_USESHOWWINDOW) {
        switch (demarrage.wShowWindow) {
            case SW_MAXIMIZE:
                fiche.showMaximized();
                return;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                fiche.showMinimized();
                return;
            default:
                break;
        }
    }
#endif
    fiche.show();
}

}  // namespace ulbo
