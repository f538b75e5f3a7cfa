// The main window and the club ranking's state.
//
// The window's controls come from Ulbo_Pr.ui. Its handlers do their work
// through the pure logic (logique.h) and reach the system through the
// platform services handed to the window. The state the handlers share (the
// three tables, the analysis results and the program folder) is the
// window's own; the report's variable callback reads it through the window.
// Start-up hands the window the About window its "Apropos" button shows.
//
// The window owns the report (frReport1) and the dataset its data band walks
// (frUserDataset1): the ranking button hands them the ranking rows, and the
// report asks frReport1GetValue for each bracketed variable while it prints.
// The report takes its clock and its date and time formats from the
// window's services, so that it writes dates as the window shows them.
//
// Every handler is connected through ConnecteProtege: an error it raises is
// shown in the error box as the signal returns.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "boites.h"
#include "fiche.h"
#include "logique.h"
#include "rapport.h"

namespace Ui {
class TUlboFPr;
}

namespace ulbo {

class Etiquette;

class TUlboFPr : public Fiche {
    Q_OBJECT
public:
    explicit TUlboFPr(const Services& services, QWidget* parent = nullptr);
    ~TUlboFPr() override;

    // The handlers, each connected to its control.
    // The window's creation: sets the program folder.
    void FormCreate();
    // "Apropos": shows the About window without waiting.
    void BtAproposClick();
    // "Arrêt": releases the tables and ends the program.
    void BtArretClick();
    // "Aides": opens the help document of the program folder.
    void BtAideClick();
    // "Fichier Joueurs de Tarvelle": chooses and loads the players' register.
    void Bt_FichierClick();
    // "Fichier des résultats du Tournoi": chooses, loads and analyses them.
    void Bt_ResultClick();
    // The spin control's text (N) changed: analyses the results again.
    void SpEdChange();
    // "Edition du classement Club": ranks the clubs and previews the report.
    void Bt_ClassClick();
    // The report's variable callback: the value of "DateFichier" (the date
    // label's caption as it stands), "Clas", "Club", "Score", "Nom" or "Res"
    // for the dataset's current record; nothing for any other name. The
    // logic's errors come out as the report's, with the same texts.
    rapport::ReponseRappel frReport1GetValue(const QString& ParName);

    // What the report asks of the window: the results file's date as the
    // window shows it ("DateFichier"), and the user's decimal separator.
    QString DateFichier() const;
    char SeparateurDecimal() const;

    // The file-open dialog both file buttons share.
    OuvertureFichier OpenDialog1;
    // One record per ranking row; the record count is set before each report.
    rapport::TfrUserDataset frUserDataset1{QStringLiteral("frUserDataset1")};
    // The report, with no template until the first click loads one. Its
    // dialogs have this window as parent and are modal to the application.
    rapport::TfrReport frReport1;

    // The About window, handed over by start-up; shown by "Apropos". Null
    // (the button does nothing) until then, or once it is destroyed.
    QPointer<Fiche> Apropos;

    // The register's lines, the results file's lines and the ranking rows:
    // empty until loaded, released by "Arrêt".
    TableTexte ListeJoueurs;
    TableTexte ListeResultats;
    TableTexte ListeClubs;

    // ColScore, ColMembre, LigneDebut, LigneFin and NbJoueurs (N): 0 until
    // the first analysis, then as the last analysis left them.
    ResultatsAnalyse Analyse;

    // The folder of the executable, ending with its path separator, so that
    // a file name is appended to it directly. Set by FormCreate; never
    // changed afterwards.
    QString CheminProg;

private:
    void AnalyseResultat();
    bool ChoisitEtCharge(TableTexte& table, Etiquette& etiquette, const QString& modele,
                         int lignesMinimum);
    // True once "Arrêt" has released the tables: every later event is
    // ignored until the program ends.
    bool FinDemandee() const { return finDemandee_; }

    std::unique_ptr<Ui::TUlboFPr> ui;
    bool finDemandee_ = false;
};

}  // namespace ulbo
