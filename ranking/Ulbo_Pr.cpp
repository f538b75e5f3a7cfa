#include "Ulbo_Pr.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "application.h"
#include "connexion.h"
#include "polices.h"
#include "texte1252.h"
#include "ui_Ulbo_Pr.h"
#include "version.h"

namespace ulbo {

namespace {

const QString NomAide = QStringLiteral("UlboDuBelsor.pdf");
const QString NomModele = QStringLiteral("UlboDuBelsor.frf");
const QString ModeleJoueurs = QStringLiteral("*.KVT");
const QString ModeleResultats = QStringLiteral("*.csv");
const QString Vide = QStringLiteral("Vide");
constexpr int LignesMinimumJoueurs = 3;
constexpr int LignesMinimumResultats = 2;
constexpr int JoursAgeMaximum = 300;

// The window's designed place, outer size and client area.
constexpr QPoint Coin(467, 354);
constexpr QSize TailleExterieure(521, 282);
constexpr QSize TailleClient(505, 243);

}  // namespace

TUlboFPr::TUlboFPr(const Services& services, QWidget* parent)
    : Fiche(services, parent),
      OpenDialog1(services.dialogueFichier, this),
      ui(std::make_unique<Ui::TUlboFPr>()) {
    // The controls sit on a client area of fixed size; a smaller window
    // scrolls it rather than squeezing the controls.
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);
    auto* contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("Contenu"));
    ui->setupUi(contenu);
    contenu->setFixedSize(TailleClient);
    AppliqueTaillesPolices(contenu);
    defilement->setWidget(contenu);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(defilement);

    setWindowTitle(
        QStringLiteral("(Vers. %1) Classement Clubs de la Ulbo des Clubs")
            .arg(QString::fromUtf8(Version.data(), static_cast<qsizetype>(Version.size()))));
    Place(Coin, TailleExterieure, TailleClient);
    ui->SpEd->DefinitLecteurSeparateur(
        [regional = services.regional] { return regional ? regional->SeparateurDecimal() : '.'; });

    FormCreate();

    frReport1.DefinitParent(this);
    frReport1.PreviewButtons = rapport::pbZoom | rapport::pbLoad | rapport::pbSave |
                               rapport::pbPrint | rapport::pbFind | rapport::pbHelp |
                               rapport::pbExit;
    frReport1.EnregistreJeu(&frUserDataset1);
    frReport1.OnGetValue = [this](const QString& nom) { return frReport1GetValue(nom); };
    rapport::Calendrier calendrier;
    if (services.horloge)
        calendrier.maintenant = [horloge = services.horloge] { return horloge->Maintenant(); };
    if (services.regional) {
        calendrier.date = [regional = services.regional](QDate date) {
            return regional->DateCourte(date);
        };
        calendrier.heure = [regional = services.regional](QTime heure) {
            return regional->HeureCourte(heure);
        };
    }
    frReport1.DefinitCalendrier(std::move(calendrier));

    ConnecteProtege(ui->BtApropos, &QPushButton::clicked, this, &TUlboFPr::BtAproposClick);
    ConnecteProtege(ui->BtAide, &QPushButton::clicked, this, &TUlboFPr::BtAideClick);
    ConnecteProtege(ui->Bt_Fichier, &QPushButton::clicked, this, &TUlboFPr::Bt_FichierClick);
    ConnecteProtege(ui->Bt_Result, &QPushButton::clicked, this, &TUlboFPr::Bt_ResultClick);
    ConnecteProtege(ui->BtArret, &QPushButton::clicked, this, &TUlboFPr::BtArretClick);
    ConnecteProtege(ui->Bt_Class, &QPushButton::clicked, this, &TUlboFPr::Bt_ClassClick);
    ConnecteProtege(ui->SpEd, &SpinEdit::change, this, &TUlboFPr::SpEdChange);
}

TUlboFPr::~TUlboFPr() = default;

void TUlboFPr::FormCreate() {
    CheminProg = Plateforme().application->DossierProgramme();
}

void TUlboFPr::BtAproposClick() {
    if (FinDemandee()) return;
    if (!Apropos) return;
    // Shown without waiting, or only brought to the front when it already is.
    Apropos->show();
    Apropos->raise();
    Apropos->activateWindow();
}

void TUlboFPr::BtArretClick() {
    if (FinDemandee()) return;
    finDemandee_ = true;
    ListeJoueurs.Vide();
    ListeResultats.Vide();
    ListeClubs.Vide();
    Plateforme().application->Termine();
}

void TUlboFPr::BtAideClick() {
    if (FinDemandee()) return;
    // Whether the document opened or not, the program says nothing.
    Plateforme().shell->Execute(nullptr, QStringLiteral("open"), CheminProg + NomAide, QString(),
                                QString(), SW_SHOW);
}

void TUlboFPr::Bt_FichierClick() {
    if (FinDemandee()) return;
    ListeJoueurs.Vide();
    ui->Bt_Result->setEnabled(false);
    ui->Lb_Joueurs->setCouleur(Couleur::clGreen);
    ui->Lb_Result->setCouleur(Couleur::clGreen);
    ui->Lb_Joueurs->setText(Vide);
    ui->Bt_Class->setEnabled(false);
    if (ChoisitEtCharge(ListeJoueurs, *ui->Lb_Joueurs, ModeleJoueurs, LignesMinimumJoueurs)) {
        ui->Bt_Result->setEnabled(true);
    }
}

void TUlboFPr::Bt_ResultClick() {
    if (FinDemandee()) return;
    ListeResultats.Vide();
    ui->Bt_Class->setEnabled(false);
    ui->Lb_Result->setCouleur(Couleur::clGreen);
    ui->Lb_Result->setText(Vide);
    if (ChoisitEtCharge(ListeResultats, *ui->Lb_Result, ModeleResultats, LignesMinimumResultats)) {
        AnalyseResultat();
    }
}

// The steps both file buttons share, once their own resets are done: pick
// the file, date it, apply the age rule, load it, count its lines.
bool TUlboFPr::ChoisitEtCharge(TableTexte& table, Etiquette& etiquette, const QString& modele,
                               int lignesMinimum) {
    OpenDialog1.InitialDir = CheminProg;
    OpenDialog1.FileName = modele;
    if (!OpenDialog1.Execute()) return false;

    // The file is opened once: the date shown, the age rule and the bytes
    // loaded all come from that one opening, so that a file put in its
    // place meanwhile cannot pass the rule for it.
    const std::unique_ptr<FichierOuvert> fichier =
        Plateforme().fichiers->Ouvre(OpenDialog1.FileName);
    const QDate date = fichier->DateModification().date();
    const QDate limite = Plateforme().horloge->Aujourdhui().addDays(-JoursAgeMaximum);
    etiquette.setCouleur(date < limite ? Couleur::clRed : Couleur::clWindowText);
    etiquette.setText(Plateforme().regional->DateCourte(date));
    if (etiquette.couleur() == Couleur::clRed) {
        Plateforme().messages->Message(Decode1252(MessageTropAncien));
        return false;
    }

    fichier->Charge(table);
    if (table.Nombre() >= lignesMinimum) return true;
    Plateforme().messages->Message(Decode1252(MessageVide));
    return false;
}

void TUlboFPr::SpEdChange() {
    if (FinDemandee()) return;
    if (ListeResultats.Nombre() > 2) AnalyseResultat();
}

void TUlboFPr::AnalyseResultat() {
    const IssueAnalyse issue =
        ulbo::AnalyseResultat(ListeResultats, TypeDuChoix(ui->Tr_TypeMarque->itemIndex()),
                              Encode1252(ui->SpEd->text()), ui->SpEd->minValue(), Analyse);
    Analyse = issue.resultats;
    // None of these fires an event, so no second analysis starts here.
    ui->SpEd->setMinValue(issue.minimumSpin);
    if (issue.legendeChangee) ui->Bt_Class->setText(Decode1252(issue.legende));
    ui->Bt_Class->setEnabled(issue.boutonActif);
    if (issue.incompatible) Plateforme().messages->Message(Decode1252(MessageIncompatible));
}

void TUlboFPr::Bt_ClassClick() {
    if (FinDemandee()) return;
    CalculClassement(ListeJoueurs, ListeResultats, Analyse, ListeClubs);
    if (ListeClubs.Nombre() == 0) return;
    frUserDataset1.RangeEndCount = ListeClubs.Nombre();
    // Read again at every click, so a template changed on disk counts from
    // the next report on. A missing file keeps the template loaded before.
    try {
        frReport1.LoadTemplateFile(CheminProg + NomModele);
    } catch (const rapport::ErreurRapport& e) {
        // The report's texts are Unicode already: shown as they are.
        Plateforme().messages->Erreur(TexteErreur(e.Message()));
        return;
    }
    frReport1.ShowReportPreview();
}

rapport::ReponseRappel TUlboFPr::frReport1GetValue(const QString& ParName) {
    if (FinDemandee()) return std::nullopt;
    // The caption itself: in Windows-1252 bytes, a locale's own digits
    // would become "?".
    if (ParName == u"DateFichier") return DateFichier();
    ValeurRapport valeur;
    try {
        valeur = ValeurVariable(Encode1252(ParName), frUserDataset1.RecNo(), ListeClubs,
                                Analyse.NbJoueurs, {}, SeparateurDecimal());
    } catch (const ErreurPlateforme& e) {
        throw rapport::ErreurRapport(Decode1252(e.what()));
    }
    if (const auto* texte = std::get_if<std::string>(&valeur)) return Decode1252(*texte);
    if (const auto* nombre = std::get_if<std::int64_t>(&valeur)) return qint64{*nombre};
    return std::nullopt;
}

QString TUlboFPr::DateFichier() const {
    return ui->Lb_Result->text();
}

char TUlboFPr::SeparateurDecimal() const {
    return Plateforme().regional ? Plateforme().regional->SeparateurDecimal() : '.';
}

}  // namespace ulbo
