#include "fiche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ulbo {

Fiche::Fiche(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {}

void Fiche::SetCurseur(Qt::CursorShape curseur) {
    if (curseur == curseur_) return;
    curseur_ = curseur;
    if (curseur == Qt::ArrowCursor) {
        unsetCursor();
    } else {
        setCursor(curseur);
    }
}

void Fiche::Place(QPoint coin, QSize exterieur, QSize client) {
    exterieur_ = exterieur;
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
