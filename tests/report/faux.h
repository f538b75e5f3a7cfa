// Test support for the report engine: a ranking callback that answers the
// program's six variables from ranking rows through the pure logic, as the
// main window does, and dialogs that record what the user would have seen.
#pragma once

#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "logique.h"
#include "rapport.h"

namespace ulbo::test {

// UTF-8 source text to the program's Windows-1252 bytes.
std::string En1252(const char* utf8);

// Ranking rows "club;name;value;...;total;" (values in millionths, bytes
// in Windows-1252), answered as the main window answers them: the date as
// it stands, the other five names through ulbo::ValeurVariable, the
// logic's errors as the report's with the same texts.
struct Classement {
    std::vector<std::string> lignes;
    int n = 0;
    QString dateFichier = QStringLiteral("07/03/2024");
    char separateur = ',';
    const ulbo::rapport::TfrUserDataset* jeu = nullptr;
    std::vector<std::string> demandes;  // every name asked, in order, in Windows-1252
    std::vector<int> enregistrements;   // the record number at each call

    ulbo::rapport::ReponseRappel Repond(const QString& nom);
    ulbo::rapport::RappelValeur Rappel() {
        return [this](const QString& nom) { return Repond(nom); };
    }

private:
    ulbo::TableTexte table_;  // `lignes`, made at the first answer
};

// `clubs` clubs of `n` entries each, with accented club and player names,
// in descending order of total.
Classement Realiste(int clubs, int n);

// Fixed-point millionths to text with 2 decimals, as the report prints it.
std::string Score(std::int64_t millioniemes, char separateur);

class Dialogues : public ulbo::rapport::DialoguesRapport {
public:
    struct Progres {
        QString texte;
        int fait, total;
        QString titre;
    };
    std::vector<Progres> progression;
    int finsProgression = 0;
    std::vector<QString> erreurs;
    std::vector<std::pair<QString, QString>> informations;
    std::vector<ulbo::rapport::RapportPrepare> apercus;
    std::vector<ulbo::rapport::BoutonsApercu> boutons;
    // Queued answers.
    std::deque<QString> fichiers;                    // file dialogs; empty: cancelled
    std::deque<QString> filtres;                     // the save dialog's chosen filter
    std::deque<QString> recherches;                  // find box; empty: cancelled
    std::function<bool(QPrinter&, int)> imprimante;  // print dialog
    std::function<void()> pendantProgression;        // run at each progress report
    std::vector<QString> titresFichiers;

    using DialoguesRapport::Progression;
    void Progression(QWidget*, const QString& titre, const QString& texte, int fait,
                     int total) override {
        progression.push_back({texte, fait, total, titre});
        if (pendantProgression) pendantProgression();
    }
    void FinProgression() override { ++finsProgression; }
    void Erreur(QWidget*, const QString& texte) override { erreurs.push_back(texte); }
    void Information(QWidget*, const QString& titre, const QString& texte) override {
        informations.emplace_back(titre, texte);
    }
    void Apercu(QWidget*, ulbo::rapport::RapportPrepare pages,
                ulbo::rapport::BoutonsApercu b) override {
        apercus.push_back(std::move(pages));
        boutons.push_back(b);
    }
    QString FichierAOuvrir(QWidget*, const QString& titre, const QString&) override {
        titresFichiers.push_back(titre);
        return Prend(fichiers);
    }
    QString FichierAEnregistrer(QWidget*, const QString& titre, const QString&,
                                QString* filtre) override {
        titresFichiers.push_back(titre);
        if (!filtres.empty() && filtre) *filtre = Prend(filtres);
        return Prend(fichiers);
    }
    bool TexteACherche(QWidget*, QString& texte) override {
        texte = Prend(recherches);
        return !texte.isEmpty();
    }
    bool Imprimante(QWidget*, QPrinter& p, int nbPages) override {
        return imprimante && imprimante(p, nbPages);
    }

private:
    static QString Prend(std::deque<QString>& file) {
        if (file.empty()) return {};
        QString s = file.front();
        file.pop_front();
        return s;
    }
};

// The texts of a page's text objects, in drawing order.
QStringList Textes(const ulbo::rapport::PagePreparee& page);
// The pages' texts, one object a line, as UTF-8 for readable failures.
std::string Golden(const ulbo::rapport::RapportPrepare& pages);

// The default template's path in the source tree.
QString ModeleDefaut();

// Runs pdftotext on a PDF; empty when the tool is missing.
QString TexteDuPdf(const QString& pdf, bool* disponible = nullptr);

}  // namespace ulbo::test
