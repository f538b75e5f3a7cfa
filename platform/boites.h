// The message boxes and the file dialog, built on Qt's own dialogs.
//
// The builders return the dialog without showing it, so that tests can look
// at what the user would see; the Qt services (services_qt.h) show them.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <memory>

#include "services.h"

namespace ulbo {

// Each box is centred by its frame on the screen of the program's main
// window, and at least LargeurPourLeTitre wide (as far as the screen allows).

// The width of a box whose caption `titre` the window manager shows whole.
int LargeurPourLeTitre(const QString& titre);

// Plain message box: `titre`, no icon, one "OK" that Enter and Esc press.
std::unique_ptr<QMessageBox> ConstruitBoiteMessage(const QString& titre, const QString& texte);

// The application's error box: `titre`, error icon, one "OK".
std::unique_ptr<QMessageBox> ConstruitBoiteErreur(const QString& titre, const QString& texte);

// Warning dialog: "Avertissement", warning icon, one default "&Oui"; each
// carriage return of `texte` starts a new line.
std::unique_ptr<QMessageBox> ConstruitBoiteAvertissement(const QString& texte);

// Qt's own open-file dialog (never the desktop's), modal to the
// application, in `dossier` with `nom` in its name box. One file; a typed
// name need not exist and gets no extension. A name that holds a wildcard
// ("*" or "?") filters the list instead of being chosen: the preset `nom`
// at once, any other when the user presses Enter on it (";" or a blank
// between patterns, a folder before the last one to go there). The list
// keeps folders and the files that match, case ignored.
std::unique_ptr<QFileDialog> ConstruitDialogueOuverture(QWidget* proprietaire,
                                                        const QString& dossier, const QString& nom);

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
