// The platform services on Qt 6: what the program itself uses.
#pragma once

#include <QLocale>
#include <QObject>
#include <functional>

#include "lecture_fichier.h"
#include "services.h"

namespace ulbo {

class ApplicationQt : public ServiceApplication {
public:
    explicit ApplicationQt(QString titre) : titre_(std::move(titre)) {}
    QString Titre() const override { return titre_; }
    QString DossierProgramme() const override;
    void Termine() override;
    void TraiteMessages() override;
    void Pause(int millisecondes) override;

private:
    QString titre_;
};

// Qt's own boxes (boites.h), centred on the screen, modal to the application.
class MessagesQt : public ServiceMessages {
public:
    explicit MessagesQt(std::shared_ptr<ServiceApplication> application)
        : application_(std::move(application)) {}
    void Message(const QString& texte) override;
    void Erreur(const QString& texte) override;
    void Avertissement(const QString& texte) override;

private:
    std::shared_ptr<ServiceApplication> application_;
};

// Qt's own file dialog (ConstruitDialogueOuverture), never the desktop's, so
// that it behaves the same everywhere.
class DialogueFichierQt : public ServiceDialogueFichier {
public:
    std::optional<QString> Ouvre(QWidget* proprietaire, const QString& dossier,
                                 const QString& nom) override;
};

// A file on disk, opened once (FichierDisque): the date of that opening,
// and its bytes.
class FichierOuvertQt : public FichierOuvert {
public:
    explicit FichierOuvertQt(const QString& chemin) : chemin_(chemin), disque_(chemin) {}
    // False when the name does not exist or its date cannot be read.
    bool Existe() const { return disque_.Existe(); }
    QDateTime DateModification() const override { return disque_.Date(); }
    void Charge(TableTexte& table) override;

private:
    QString chemin_;
    FichierDisque disque_;
};

class FichiersQt : public ServiceFichiers {
public:
    std::unique_ptr<FichierOuvert> Ouvre(const QString& chemin) override;
};

class HorlogeQt : public ServiceHorloge {
public:
    QDate Aujourdhui() override { return QDate::currentDate(); }
    QDateTime Maintenant() override { return QDateTime::currentDateTime(); }
};

// Reads the settings from `lecteur` (the system's locale in the program) at
// creation and again at each QEvent::LocaleChange the application receives.
class RegionalQt : public QObject, public ServiceRegional {
    Q_OBJECT
public:
    explicit RegionalQt(std::function<QLocale()> lecteur = [] { return QLocale::system(); });
    QString DateCourte(QDate date) override;
    QString HeureCourte(QTime heure) override;
    char SeparateurDecimal() override { return separateur_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Lit();

    std::function<QLocale()> lecteur_;
    QLocale locale_;
    char separateur_ = '.';
};

// On Windows, ShellExecuteA. Elsewhere `programme` (xdg-open) with the file
// as its one argument, never through a shell; its exit status gives the
// result. A program still running after `attenteMs` has started the viewer
// in the foreground: that counts as success, and it is left running.
class ShellQt : public ServiceShell {
public:
    explicit ShellQt(QString programme = QStringLiteral("xdg-open"), int attenteMs = 1500)
        : programme_(std::move(programme)), attenteMs_(attenteMs) {}
    std::intptr_t Execute(QWidget* proprietaire, const QString& verbe, const QString& fichier,
                          const QString& parametres, const QString& dossier,
                          int affichage) override;

private:
    QString programme_;
    int attenteMs_;
};

// All of the above, the application's title given.
Services CreeServicesQt(const QString& titre);

}  // namespace ulbo
