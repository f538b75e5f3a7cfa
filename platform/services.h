// The platform services the windows use, each behind a small interface.
//
// The windows receive a `Services` bundle when they are created and reach
// the system only through it: the Qt implementations (services_qt.h) in the
// program, fakes with queued answers in the tests. Nothing here is static.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace ulbo {

class TableTexte;

// The application object: its title, the program folder, the message loop.
class ServiceApplication {
public:
    virtual ~ServiceApplication() = default;
    // "Ulbo du Belsor ": the caption of every plain message box and error box.
    virtual QString Titre() const = 0;
    // The folder of the executable, ending with its path separator.
    virtual QString DossierProgramme() const = 0;
    // Asks the message loop to end; returns at once (the loop ends later).
    virtual void Termine() = 0;
    // Handles the pending events, then returns.
    virtual void TraiteMessages() = 0;
    // Waits `millisecondes` without handling any event.
    virtual void Pause(int millisecondes) = 0;
};

// The boxes the program shows. Each is modal to the whole application and
// returns when the user has closed it. Texts are shown as plain text.
class ServiceMessages {
public:
    virtual ~ServiceMessages() = default;
    // Plain message box: application title, no icon, one "OK" button that
    // Enter and Esc both press, centred on the screen.
    virtual void Message(const QString& texte) = 0;
    // The application's error box: application title, error icon, "OK".
    virtual void Erreur(const QString& texte) = 0;
    // Warning dialog: caption "Avertissement", warning icon, one default
    // button "&Oui". A carriage return in `texte` starts a new line.
    virtual void Avertissement(const QString& texte) = 0;
};

// The file-open dialog: one file, no extension added, and a typed name need
// not exist; a name with a wildcard filters the list.
class ServiceDialogueFichier {
public:
    virtual ~ServiceDialogueFichier() = default;
    // Opens in `dossier` with `nom` in the name box; the full name chosen,
    // or nothing when the user cancels.
    virtual std::optional<QString> Ouvre(QWidget* proprietaire, const QString& dossier,
                                         const QString& nom) = 0;
};

// A file opened for loading. Its date and its bytes come from that one
// opening: a file put in its place meanwhile is not taken for it.
class FichierOuvert {
public:
    virtual ~FichierOuvert() = default;
    // The last-change time, in local time.
    virtual QDateTime DateModification() const = 0;
    // Loads the bytes into `table` by the table's line rules. Throws
    // ErreurFichier naming the file when it is not a regular file or cannot
    // be read, ErreurTropVolumineux when the memory cannot hold it; the
    // table then keeps its lines.
    virtual void Charge(TableTexte& table) = 0;
};

// Files on disk.
class ServiceFichiers {
public:
    virtual ~ServiceFichiers() = default;
    // Opens `chemin` for loading. Throws ErreurDate when the name does not
    // exist or its date cannot be read.
    virtual std::unique_ptr<FichierOuvert> Ouvre(const QString& chemin) = 0;
};

// The computer's clock.
class ServiceHorloge {
public:
    virtual ~ServiceHorloge() = default;
    // Today's date (its start, 00:00, in local time).
    virtual QDate Aujourdhui() = 0;
    // The date and time now, in local time.
    virtual QDateTime Maintenant() = 0;
};

// The user's regional settings, read at start-up and again whenever the
// application is told that they changed.
class ServiceRegional {
public:
    virtual ~ServiceRegional() = default;
    // A date in the user's short date format.
    virtual QString DateCourte(QDate date) = 0;
    // A time of day in the user's short time format.
    virtual QString HeureCourte(QTime heure) = 0;
    // The first character of the user's decimal separator, as a
    // Windows-1252 byte; "." when it cannot be read.
    virtual char SeparateurDecimal() = 0;
};

// The shell: opens a document or a link in the program the system
// associates with it.
class ServiceShell {
public:
    virtual ~ServiceShell() = default;
    // Hands `fichier` to the shell with `verbe` ("open", "Open"...). The
    // result reads as on Windows: above 32 for success, 32 or less for a
    // failure (2 file not found, 31 no program associated). A null
    // `proprietaire` stands for the desktop window.
    virtual std::intptr_t Execute(QWidget* proprietaire, const QString& verbe,
                                  const QString& fichier, const QString& parametres,
                                  const QString& dossier, int affichage) = 0;
};

// The show command of a window opened by the shell.
inline constexpr int SW_SHOW = 5;

// Everything a window needs from the platform.
struct Services {
    std::shared_ptr<ServiceApplication> application;
    std::shared_ptr<ServiceMessages> messages;
    std::shared_ptr<ServiceDialogueFichier> dialogueFichier;
    std::shared_ptr<ServiceFichiers> fichiers;
    std::shared_ptr<ServiceHorloge> horloge;
    std::shared_ptr<ServiceRegional> regional;
    std::shared_ptr<ServiceShell> shell;
};

}  // namespace ulbo
