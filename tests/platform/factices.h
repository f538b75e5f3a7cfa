// Fake platform services for window tests: they answer from queues and
// record what the user would have seen.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services.h"

namespace ulbo::test {

class FausseApplication : public ServiceApplication {
public:
    QString titre = QStringLiteral("Ulbo du Belsor ");
    QString dossier = QStringLiteral("/opt/ulbo/");
    int terminaisons = 0;
    int traitements = 0;
    std::vector<int> pauses;
    std::function<void()> pendantTraitement;  // runs inside TraiteMessages

    QString Titre() const override { return titre; }
    QString DossierProgramme() const override { return dossier; }
    void Termine() override { ++terminaisons; }
    void TraiteMessages() override {
        ++traitements;
        if (pendantTraitement) pendantTraitement();
    }
    void Pause(int millisecondes) override { pauses.push_back(millisecondes); }
};

struct BoiteVue {
    enum Genre { Message, Erreur, Avertissement } genre;
    QString texte;
    bool operator==(const BoiteVue&) const = default;
};

class FaussesMessages : public ServiceMessages {
public:
    std::vector<BoiteVue> vues;

    void Message(const QString& texte) override { vues.push_back({BoiteVue::Message, texte}); }
    void Erreur(const QString& texte) override { vues.push_back({BoiteVue::Erreur, texte}); }
    void Avertissement(const QString& texte) override {
        vues.push_back({BoiteVue::Avertissement, texte});
    }
};

class FauxDialogueFichier : public ServiceDialogueFichier {
public:
    struct Ouverture {
        QString dossier;
        QString nom;
    };
    // The next answers: a name chosen, or std::nullopt for a cancel. An
    // empty queue cancels.
    std::deque<std::optional<QString>> reponses;
    std::vector<Ouverture> ouvertures;

    std::optional<QString> Ouvre(QWidget*, const QString& dossier, const QString& nom) override {
        ouvertures.push_back({dossier, nom});
        if (reponses.empty()) return std::nullopt;
        std::optional<QString> reponse;
        reponse.swap(reponses.front());
        reponses.pop_front();
        return reponse;
    }
};

// Dates and contents by name. A name without a date does not exist; the
// bytes of one with a date are its entry in `contenus`, or else those of
// the real file of that name on disk, read by the program's own reader
// (a name with neither cannot be opened).
class FauxFichiers : public ServiceFichiers {
public:
    QMap<QString, QDateTime> dates;
    std::map<QString, std::string> contenus;
    std::vector<QString> ouverts;  // every name opened, in order

    std::unique_ptr<FichierOuvert> Ouvre(const QString& chemin) override;
};

// Today, and the time now on that day.
class FausseHorloge : public ServiceHorloge {
public:
    QDate aujourdhui{2024, 3, 7};
    QTime heure{14, 5};
    QDate Aujourdhui() override { return aujourdhui; }
    QDateTime Maintenant() override { return QDateTime(aujourdhui, heure); }
};

// Dates as dd/MM/yyyy, times as HH:mm, and the separator set by the test.
class FauxRegional : public ServiceRegional {
public:
    char separateur = ',';
    QString DateCourte(QDate date) override { return date.toString(QStringLiteral("dd/MM/yyyy")); }
    QString HeureCourte(QTime heure) override { return heure.toString(QStringLiteral("HH:mm")); }
    char SeparateurDecimal() override { return separateur; }
};

class FauxShell : public ServiceShell {
public:
    struct Appel {
        QWidget* proprietaire;
        QString verbe, fichier, parametres, dossier;
        int affichage;
    };
    std::intptr_t resultat = 42;
    std::vector<Appel> appels;

    std::intptr_t Execute(QWidget* proprietaire, const QString& verbe, const QString& fichier,
                          const QString& parametres, const QString& dossier,
                          int affichage) override {
        appels.push_back({proprietaire, verbe, fichier, parametres, dossier, affichage});
        return resultat;
    }
};

// One of each, and the bundle a window takes.
struct ServicesFactices {
    std::shared_ptr<FausseApplication> application = std::make_shared<FausseApplication>();
    std::shared_ptr<FaussesMessages> messages = std::make_shared<FaussesMessages>();
    std::shared_ptr<FauxDialogueFichier> dialogue = std::make_shared<FauxDialogueFichier>();
    std::shared_ptr<FauxFichiers> fichiers = std::make_shared<FauxFichiers>();
    std::shared_ptr<FausseHorloge> horloge = std::make_shared<FausseHorloge>();
    std::shared_ptr<FauxRegional> regional = std::make_shared<FauxRegional>();
    std::shared_ptr<FauxShell> shell = std::make_shared<FauxShell>();

    // The fakes as the services a window takes.
    Services Plateforme() const {
        return {application, messages, dialogue, fichiers, horloge, regional, shell};
    }
};

}  // namespace ulbo::test
