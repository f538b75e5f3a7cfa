// The report engine: a template read from an XML file, prepared into pages
// from the program's datasets and variables, and shown in a modal preview
// from which the user prints, saves (PDF or prepared report) and loads.
//
// The main window owns one TfrReport and one TfrUserDataset, registers the
// dataset, sets the variable callback and calls LoadTemplateFile then
// ShowReportPreview. Every dialog the engine opens goes through
// DialoguesRapport, so tests run the real preparation with fakes.
//
// Layout unit: every position and size of a prepared page is in dots of
// 1/1200 inch (UnitesParPouce), whatever the device; screen, printer and PDF
// draw the same pages with DessinePage.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace ulbo::rapport {

inline constexpr double UnitesParPouce = 1200.0;
inline constexpr double UnitesParMm = UnitesParPouce / 25.4;

// ---------------------------------------------------------------------------
// Errors raised by the engine: a French message that says what failed and,
// for a file, names it. what() is the same text in UTF-8, for code that
// knows only std::exception.
class ErreurRapport : public std::exception {
public:
    explicit ErreurRapport(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// ---------------------------------------------------------------------------
// Prepared pages.

struct PoliceRapport {
    QString famille = QStringLiteral("Arial");
    double taille = 10.0;  // points
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool operator==(const PoliceRapport&) const = default;
};

enum Bord { BordGauche = 1, BordHaut = 2, BordDroite = 4, BordBas = 8 };

struct ObjetPlace {
    enum class Genre { Texte, Trait };
    Genre genre = Genre::Texte;
    QRectF rect;         // text object: its box on the page
    QLineF trait;        // line: its two ends on the page
    QString texte;       // the resolved text, as the user reads it
    QStringList lignes;  // the text cut into the lines drawn
    PoliceRapport police;
    QColor couleur = Qt::black;  // text, or the line's colour
    QColor fond;                 // invalid: no background
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignTop;
    int bords = 0;           // Bord flags of the frame
    double epaisseur = 0.0;  // frame or line width
    QColor couleurCadre = Qt::black;
    double interligne = 0.0;  // distance between two baselines
    double ascendante = 0.0;  // from the top of a line to its baseline
    bool operator==(const ObjetPlace&) const = default;
};

struct PagePreparee {
    QSizeF taille;  // as laid out: width > height for a landscape page
    std::vector<ObjetPlace> objets;
    bool operator==(const PagePreparee&) const = default;
};

using RapportPrepare = std::vector<PagePreparee>;

// Draws one page. The painter's coordinates must be layout units with the
// page's top-left corner at the origin (see TransformePour). On screen and
// in images only what falls in the painter's area is drawn (the device, its
// exposed part for a widget, the painter's clip); paper and PDF get it all.
void DessinePage(QPainter& peintre, const PagePreparee& page);

// One occurrence of a searched text, drawn highlighted.
struct Occurrence {
    int page = -1;
    int objet = 0;
    int ligne = 0;
    int debut = 0;
    int longueur = 0;
    bool operator==(const Occurrence&) const = default;
};
void DessinePage(QPainter& peintre, const PagePreparee& page, const Occurrence* surligne);

// Texts shaped once and then drawn from their glyphs: most lines of a
// ranking repeat an earlier one (a player's name, a score), so a writer
// keeps one cache for all its pages. Keyed by the font on the device and
// the text, and bounded: past 4,096 texts or 100,000 glyphs, those not drawn
// since the last such turn are dropped. Used by one thread at a time.
class CacheTextes {
public:
    CacheTextes();
    ~CacheTextes();
    CacheTextes(const CacheTextes&) = delete;
    CacheTextes& operator=(const CacheTextes&) = delete;
    struct Donnees;

private:
    friend void DessinePage(QPainter&, const PagePreparee&, const Occurrence*, CacheTextes*);
    std::unique_ptr<Donnees> d_;
};

// The same, with the shaped texts kept in `cache` from one call to the next
// (none: a cache for this page alone).
void DessinePage(QPainter& peintre, const PagePreparee& page, const Occurrence* surligne,
                 CacheTextes* cache);

// Scales `peintre` so that one layout unit is one 1/1200 inch on its device,
// times `zoom`.
void TransformePour(QPainter& peintre, double zoom = 1.0);

// The occurrences of `texte` in the pages, in reading order, case and
// accents ignored: "neraudin" finds "NÉRAUDIN" and "etang" "Étang", the
// accent written as one character or as a letter and its combining mark.
// "œ", "æ" and "ß" are letters of their own ("oe" does not find "œ").
// Each occurrence's start and length are those of the characters found in
// the line as drawn, their accents included.
std::vector<Occurrence> Cherche(const RapportPrepare& pages, const QString& texte);

// The document the report makes: the title of its PDF (saved or printed to
// a file) and of its print job, and the name the save dialog proposes; the
// creator written in its PDF.
QString TitreDocument();
QString CreateurDocument();

// Told after each page written: `fait` pages of `total`.
using Avancement = std::function<void(int fait, int total)>;

// Output. Each throws ErreurRapport when it fails, its message naming the
// file and the reason. A file is replaced only once complete: on failure
// the file that was there stays as it was and no temporary file is left.
void EcritPdf(const RapportPrepare& pages, const QString& chemin,
              const Avancement& avancement = {});
void EnregistreRapportPrepare(const RapportPrepare& pages, const QString& chemin,
                              const Avancement& avancement = {});
// Refuses a file holding more than a page can (see sortie.cpp for the
// bounds), saying why.
RapportPrepare LitRapportPrepare(const QString& chemin);
// Prints the pages in the printer's page range (all when none).
void Imprime(const RapportPrepare& pages, QPrinter& imprimante, const Avancement& avancement = {});

// ---------------------------------------------------------------------------
// The preview's buttons.
enum BoutonApercu {
    pbZoom = 0x01,
    pbLoad = 0x02,
    pbSave = 0x04,
    pbPrint = 0x08,
    pbFind = 0x10,
    pbHelp = 0x20,
    pbExit = 0x40,
};
Q_DECLARE_FLAGS(BoutonsApercu, BoutonApercu)
inline constexpr BoutonsApercu TousLesBoutons =
    BoutonsApercu(pbZoom | pbLoad | pbSave | pbPrint | pbFind | pbHelp | pbExit);

// Every window the engine shows. DialoguesQt is the real one.
class DialoguesRapport {
public:
    virtual ~DialoguesRapport() = default;
    // The progress window of a long task (preparing, saving, printing),
    // modal and not closable by the user: the first call opens it with
    // `titre`, the next ones update it, FinProgression closes it.
    virtual void Progression(QWidget* parent, const QString& titre, const QString& texte, int fait,
                             int total) = 0;
    virtual void FinProgression() = 0;
    // The preparation's progress window.
    void Progression(QWidget* parent, const QString& texte, int fait, int total) {
        Progression(parent, TitrePreparation(), texte, fait, total);
    }
    static QString TitrePreparation() { return QStringLiteral("Préparation du rapport"); }
    // A box captioned "Erreur" with an error icon.
    virtual void Erreur(QWidget* parent, const QString& texte) = 0;
    // A plain information box.
    virtual void Information(QWidget* parent, const QString& titre, const QString& texte) = 0;
    // The modal preview; returns when the user closes it.
    virtual void Apercu(QWidget* parent, RapportPrepare pages, BoutonsApercu boutons) = 0;
    // File dialogs: an empty result means cancelled. The save dialog
    // proposes TitreDocument() + ".pdf" and takes the name typed as one
    // name, whatever it holds.
    virtual QString FichierAOuvrir(QWidget* parent, const QString& titre,
                                   const QString& filtre) = 0;
    virtual QString FichierAEnregistrer(QWidget* parent, const QString& titre,
                                        const QString& filtres, QString* filtreChoisi) = 0;
    // The find box: false when cancelled.
    virtual bool TexteACherche(QWidget* parent, QString& texte) = 0;
    // The print dialog: false when cancelled.
    virtual bool Imprimante(QWidget* parent, QPrinter& imprimante, int nbPages) = 0;
};

class DialoguesQt : public DialoguesRapport {
public:
    DialoguesQt();
    ~DialoguesQt() override;
    using DialoguesRapport::Progression;
    void Progression(QWidget* parent, const QString& titre, const QString& texte, int fait,
                     int total) override;
    void FinProgression() override;
    void Erreur(QWidget* parent, const QString& texte) override;
    void Information(QWidget* parent, const QString& titre, const QString& texte) override;
    void Apercu(QWidget* parent, RapportPrepare pages, BoutonsApercu boutons) override;
    QString FichierAOuvrir(QWidget* parent, const QString& titre, const QString& filtre) override;
    QString FichierAEnregistrer(QWidget* parent, const QString& titre, const QString& filtres,
                                QString* filtreChoisi) override;
    bool TexteACherche(QWidget* parent, QString& texte) override;
    bool Imprimante(QWidget* parent, QPrinter& imprimante, int nbPages) override;

private:
    struct Progres;
    std::unique_ptr<Progres> progres_;
    // The folder of the last file saved or opened: the next dialog opens
    // there. Empty at first: the save dialog opens in the documents folder.
    QString dernierDossier_;
};

// ---------------------------------------------------------------------------
// The dataset that a data band walks: RangeEndCount records numbered from 0.
class TfrUserDataset {
public:
    explicit TfrUserDataset(QString nom = QStringLiteral("frUserDataset1"))
        : nom_(std::move(nom)) {}
    const QString& Name() const { return nom_; }
    int RangeEndCount = 0;
    // The current record, set by the engine while it walks the dataset.
    int RecNo() const { return recNo_; }
    void SetRecNo(int recNo) { recNo_ = recNo; }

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

    void setParent(QWidget* parent) { parent_ = parent; }
    void setDialogues(std::shared_ptr<DialoguesRapport> dialogues);
    DialoguesRapport& Dialogues() { return *dialogues_; }
    // The clock and the formats of DATE and TIME; a member left empty keeps
    // the one set before. At first: the computer's clock and the short
    // formats of QLocale().
    void setCalendrier(Calendrier calendrier);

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

Q_DECLARE_OPERATORS_FOR_FLAGS(ulbo::rapport::BoutonsApercu)
