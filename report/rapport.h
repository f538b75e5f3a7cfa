// The report engine's front end: a template read from an XML file,
// prepared into pages from the program's datasets and variables, and shown
// in a modal preview from which the user prints, saves (PDF or prepared
// report) and loads.
//
// The main window owns one TfrReport and one TfrUserDataset, registers the
// dataset, sets the variable callback and calls LoadTemplateFile then
// ShowReportPreview. Every dialog the engine opens goes through
// DialoguesRapport, so tests run the real preparation with fakes.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "dialogues.h"
#include "pages.h"

class QWidget;

namespace ulbo::rapport {

// The dataset that a data band walks: RangeEndCount records numbered from 0.
class TfrUserDataset {
public:
    explicit TfrUserDataset(QString nom = QStringLiteral("frUserDataset1"))
        : nom_(std::move(nom)) {}
    const QString& Name() const { return nom_; }
    int RangeEndCount = 0;
    // The current record, set by the engine while it walks the dataset.
    int RecNo() const { return recNo_; }
    void DefinitRecNo(int recNo) { recNo_ = recNo; }

private:
    QString nom_;
    int recNo_ = 0;
};

// What the program answers for a variable: a text or an integer, or
// nothing (std::nullopt), which leaves the name to the engine's own
// variables (PAGE#, DATE...) and then to the "Symbole non défini" error.
using ReponseRappel = std::optional<std::variant<QString, qint64>>;

// The variable callback, asked for every bracketed name as the template
// spells it. What it throws ends the preparation; an ErreurRapport is shown
// with its message.
using RappelValeur = std::function<ReponseRappel(const QString& nom)>;

// The time that DATE and TIME print, read once per preparation, and how
// they are written. A program gives its own clock and regional settings so
// that the report writes dates as its windows do.
struct Calendrier {
    std::function<QDateTime()> maintenant = {};
    std::function<QString(QDate)> date = {};
    std::function<QString(QTime)> heure = {};
};

struct Modele;

class TfrReport {
public:
    TfrReport();
    ~TfrReport();
    TfrReport(const TfrReport&) = delete;
    TfrReport& operator=(const TfrReport&) = delete;

    RappelValeur OnGetValue;
    BoutonsApercu PreviewButtons = TousLesBoutons;

    // The datasets that data bands find by name (not owned).
    void EnregistreJeu(TfrUserDataset* jeu);

    // A missing file: false, nothing changed. A file that exists but cannot
    // be read ("Impossible d'ouvrir le fichier ..."), or that is not a valid
    // template: ErreurRapport naming the file and the fault. In both error
    // cases the template loaded before stays.
    bool LoadTemplateFile(const QString& chemin);
    // Reads a template from its text; `nom` names it in errors.
    void ChargeModele(const QByteArray& xml, const QString& nom);
    // True when the template prints nothing: none loaded yet, or no data band.
    bool ModeleVide() const;

    // Prepares the report and shows it in the modal preview. A preparation
    // error is shown in the "Erreur" box and no preview opens; no page
    // prepared, nothing is shown. Nothing is thrown.
    void ShowReportPreview();

    // Prepares the pages (two passes when the template prints TOTALPAGES).
    // Throws what the preparation or the callback throws. `progression`
    // is called once per record.
    RapportPrepare PrepareReport(
        const std::function<void(int fait, int total, int page)>& progression = {});

    void DefinitParent(QWidget* parent) { parent_ = parent; }
    void DefinitDialogues(std::shared_ptr<DialoguesRapport> dialogues);
    DialoguesRapport& Dialogues() { return *dialogues_; }
    // The clock and the formats of DATE and TIME; a member left empty keeps
    // the one set before. At first: the computer's clock and the short
    // formats of QLocale().
    void DefinitCalendrier(Calendrier calendrier);

private:
    std::unique_ptr<Modele> modele_;
    std::map<QString, TfrUserDataset*> jeux_;
    std::shared_ptr<DialoguesRapport> dialogues_;
    Calendrier calendrier_;
    QWidget* parent_ = nullptr;
};

// The text that ShowReportPreview shows for a preparation error.
QString TexteErreurPreparation(const QString& message);

}  // namespace ulbo::rapport
