// The message boxes and the file dialog, built on Qt's own dialogs.
//
// The builders return the dialog without showing it, so that tests can look
// at what the user would see; the Qt services (services_qt.h) show them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

#include "services.h"

namespace ulbo {

// Plain message box: `titre`, no icon, one "OK" that Enter and Esc press.
std::unique_ptr<QMessageBox> ConstruitBoiteMessage(const QString& titre, const QString& texte);

// The application's error box: `titre`, error icon, one "OK".
std::unique_ptr<QMessageBox> ConstruitBoiteErreur(const QString& titre, const QString& texte);

// Warning dialog: "Avertissement", warning icon, one default "&Oui"; each
// carriage return of `texte` starts a new line.
std::unique_ptr<QMessageBox> ConstruitBoiteAvertissement(const QString& texte);

// The open-file dialog of a window, as its handlers use it: set the
// starting folder and the preset name, run it, then read the name chosen.
class OuvertureFichier {
public:
    OuvertureFichier(std::shared_ptr<ServiceDialogueFichier> service, QWidget* proprietaire)
        : service_(std::move(service)), proprietaire_(proprietaire) {}

    QString InitialDir;
    QString FileName;

    // True when the user chose a name, which is then in FileName.
    bool Execute();

private:
    std::shared_ptr<ServiceDialogueFichier> service_;
    QWidget* proprietaire_;
};

}  // namespace ulbo
