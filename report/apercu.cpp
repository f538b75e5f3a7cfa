// The preview: a scroll area holding VuePages, and the button row of the
// .ui file. Drawing goes through DessinePage, as for paper and PDF.
#include "apercu.h"

#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

#include "ui_apercu.h"

namespace ulbo::rapport {

namespace {

constexpr int Marge = 16;  // pixels around and between the pages
constexpr double Zooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// While pages are written or printed the window starts no other output
// and loads nothing over them; the progress window closes at the end,
// whatever happens.
auto Occupe(bool& occupe, DialoguesRapport& dialogues) {
    occupe = true;
    return qScopeGuard([&occupe, &dialogues] {
        occupe = false;
        dialogues.FinProgression();
    });
}

// "Enregistrement : page 812 / 2501" in a progress window titled `titre`.
Avancement Progression(DialoguesRapport& dialogues, QWidget* fenetre, const QString& titre,
                       const QString& tache) {
    return [&dialogues, fenetre, titre, tache](int fait, int total) {
        dialogues.Progression(fenetre, titre,
                              QStringLiteral("%1 : page %2 / %3").arg(tache).arg(fait).arg(total),
                              fait, total);
    };
}

}  // namespace

VuePages::VuePages(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Dark);
}

double VuePages::Echelle() const {
    return logicalDpiX() / UnitesParPouce;
}

void VuePages::setPages(const RapportPrepare* pages) {
    pages_ = pages;
    surligne_.reset();
    Dispose();
}

void VuePages::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    Dispose();
}

void VuePages::setSurligne(std::optional<Occurrence> occurrence) {
    surligne_ = occurrence;
    update();
}

void VuePages::Dispose() {
    rects_.clear();
    int largeur = 0;
    int y = Marge;
    const double e = Echelle() * zoom_;
    if (pages_) {
        for (const PagePreparee& p : *pages_)
            largeur = std::max(largeur, qRound(p.taille.width() * e));
        for (const PagePreparee& p : *pages_) {
            const QSize taille(qRound(p.taille.width() * e), qRound(p.taille.height() * e));
            rects_.emplace_back(QPoint(Marge + (largeur - taille.width()) / 2, y), taille);
            y += taille.height() + Marge;
        }
    }
    resize(largeur + 2 * Marge, std::max(y, 2 * Marge));
    update();
}

QRect VuePages::RectPage(int page) const {
    if (page < 0 || page >= static_cast<int>(rects_.size())) return {};
    return rects_[page];
}

QRect VuePages::RectOccurrence(const Occurrence& o) const {
    const QRect page = RectPage(o.page);
    if (page.isNull() || !pages_) return {};
    const ObjetPlace& objet = (*pages_)[o.page].objets.at(o.objet);
    const double e = Echelle() * zoom_;
    const QRectF r(objet.rect.left() * e, (objet.rect.top() + o.ligne * objet.interligne) * e,
                   objet.rect.width() * e, objet.interligne * e);
    return r.toAlignedRect().translated(page.topLeft());
}

int VuePages::PageA(int y) const {
    for (std::size_t i = 0; i < rects_.size(); ++i)
        if (y < rects_[i].bottom() + Marge) return static_cast<int>(i);
    return std::max(0, static_cast<int>(rects_.size()) - 1);
}

void VuePages::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!pages_) return;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const QRect& r = rects_[i];
        if (!r.adjusted(0, 0, 4, 4).intersects(event->rect())) continue;
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 70));
        p.fillRect(r, Qt::white);
        p.save();
        p.setClipRect(r);
        p.translate(r.topLeft());
        TransformePour(p, zoom_);
        const Occurrence* s =
            surligne_ && surligne_->page == static_cast<int>(i) ? &*surligne_ : nullptr;
        DessinePage(p, (*pages_)[i], s);
        p.restore();
    }
}

// ---------------------------------------------------------------------------

ApercuRapport::ApercuRapport(RapportPrepare pages, BoutonsApercu boutons,
                             DialoguesRapport& dialogues, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::ApercuRapport>()),
      pages_(std::move(pages)),
      dialogues_(dialogues) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    vue_ = new VuePages;
    ui->Defilement->setWidget(vue_);
    ui->Defilement->setBackgroundRole(QPalette::Dark);
    vue_->setPages(&pages_);

    const bool zoom = boutons.testFlag(pbZoom);
    ui->BtZoomPlus->setVisible(zoom);
    ui->BtZoomMoins->setVisible(zoom);
    ui->BtLargeur->setVisible(zoom);
    ui->BtPageEntiere->setVisible(zoom);
    ui->BtOuvrir->setVisible(boutons.testFlag(pbLoad));
    ui->BtEnregistrer->setVisible(boutons.testFlag(pbSave));
    ui->BtImprimer->setVisible(boutons.testFlag(pbPrint));
    ui->BtChercher->setVisible(boutons.testFlag(pbFind));
    ui->BtSuivant->setVisible(boutons.testFlag(pbFind));
    ui->BtAide->setVisible(boutons.testFlag(pbHelp));
    ui->BtFermer->setVisible(boutons.testFlag(pbExit));

    struct Lien {
        QToolButton* bouton;
        void (ApercuRapport::*action)();
        QKeySequence touche;
    };
    const Lien liens[] = {
        {ui->BtZoomPlus, &ApercuRapport::ZoomPlus, QKeySequence::ZoomIn},
        {ui->BtZoomMoins, &ApercuRapport::ZoomMoins, QKeySequence::ZoomOut},
        {ui->BtLargeur, &ApercuRapport::LargeurPage, {}},
        {ui->BtPageEntiere, &ApercuRapport::PageEntiere, {}},
        {ui->BtOuvrir, &ApercuRapport::Ouvrir, QKeySequence::Open},
        {ui->BtEnregistrer, &ApercuRapport::Enregistrer, QKeySequence::Save},
        {ui->BtImprimer, &ApercuRapport::Imprimer, QKeySequence::Print},
        {ui->BtChercher, &ApercuRapport::Chercher, QKeySequence::Find},
        {ui->BtSuivant, &ApercuRapport::Suivant, QKeySequence::FindNext},
        {ui->BtAide, &ApercuRapport::Aide, QKeySequence::HelpContents},
    };
    for (const Lien& l : liens) {
        connect(l.bouton, &QToolButton::clicked, this, l.action);
        if (!l.touche.isEmpty() && l.bouton->isVisibleTo(this)) {
            auto* raccourci = new QShortcut(l.touche, this);
            connect(raccourci, &QShortcut::activated, this, l.action);
        }
    }
    connect(ui->BtFermer, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->Defilement->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ApercuRapport::MetAJourEtat);

    if (const QScreen* ecran = screen()) {
        const QRect dispo = ecran->availableGeometry();
        resize(std::min(width(), dispo.width()), std::min(height(), dispo.height()));
    }
    MetAJourEtat();
}

ApercuRapport::~ApercuRapport() = default;

double ApercuRapport::Zoom() const {
    return vue_->Zoom();
}

int ApercuRapport::PageCourante() const {
    // The page at the middle of the view.
    return vue_->PageA(ui->Defilement->verticalScrollBar()->value() +
                       ui->Defilement->viewport()->height() / 2);
}

std::optional<Occurrence> ApercuRapport::OccurrenceCourante() const {
    if (courante_ < 0 || courante_ >= static_cast<int>(occurrences_.size())) return std::nullopt;
    return occurrences_[courante_];
}

void ApercuRapport::MetZoom(double zoom) {
    // Keep the page in view where it was.
    const int page = PageCourante();
    vue_->setZoom(zoom);
    ui->Defilement->verticalScrollBar()->setValue(vue_->RectPage(page).top() - Marge);
    MetAJourEtat();
}

void ApercuRapport::ZoomPlus() {
    for (const double z : Zooms)
        if (z > Zoom() + 1e-6) return MetZoom(z);
}

void ApercuRapport::ZoomMoins() {
    for (auto it = std::rbegin(Zooms); it != std::rend(Zooms); ++it)
        if (*it < Zoom() - 1e-6) return MetZoom(*it);
}

void ApercuRapport::LargeurPage() {
    double largeur = 0;
    for (const PagePreparee& p : pages_) largeur = std::max(largeur, p.taille.width());
    if (largeur <= 0) return;
    const int dispo = ui->Defilement->viewport()->width() - 2 * Marge;
    MetZoom(dispo / (largeur * vue_->Echelle()));
}

void ApercuRapport::PageEntiere() {
    if (pages_.empty()) return;
    const QSizeF t = pages_[std::min<std::size_t>(PageCourante(), pages_.size() - 1)].taille;
    const QSize dispo = ui->Defilement->maximumViewportSize() - QSize(2 * Marge, 2 * Marge);
    MetZoom(std::min(dispo.width() / (t.width() * vue_->Echelle()),
                     dispo.height() / (t.height() * vue_->Echelle())));
}

void ApercuRapport::Ouvrir() {
    if (occupe_) return;
    const QString chemin = dialogues_.FichierAOuvrir(
        this, QStringLiteral("Ouvrir un rapport pr\u00E9par\u00E9"),
        QStringLiteral("Rapport pr\u00E9par\u00E9 (*.frp);;Tous les fichiers (*)"));
    if (chemin.isEmpty()) return;
    RapportPrepare lues;
    try {
        lues = LitRapportPrepare(chemin);
    } catch (const ErreurRapport& e) {
        dialogues_.Erreur(this, e.Message());
        return;
    }
    pages_ = std::move(lues);
    occurrences_.clear();
    courante_ = -1;
    vue_->setPages(&pages_);
    ui->Defilement->verticalScrollBar()->setValue(0);
    MetAJourEtat();
}

void ApercuRapport::Enregistrer() {
    if (occupe_) return;
    const QString pdf = QStringLiteral("Document PDF (*.pdf)");
    const QString frp = QStringLiteral("Rapport pr\u00E9par\u00E9 (*.frp)");
    QString filtre = pdf;
    QString chemin = dialogues_.FichierAEnregistrer(this, QStringLiteral("Enregistrer le rapport"),
                                                    pdf + QStringLiteral(";;") + frp, &filtre);
    if (chemin.isEmpty()) return;
    bool enFrp = filtre == frp;
    if (chemin.endsWith(QStringLiteral(".frp"), Qt::CaseInsensitive))
        enFrp = true;
    else if (chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        enFrp = false;
    else
        chemin += enFrp ? QStringLiteral(".frp") : QStringLiteral(".pdf");
    // The progress window closes before the error box opens.
    try {
        const auto fin = Occupe(occupe_, dialogues_);
        const Avancement avancement =
            Progression(dialogues_, this, QStringLiteral("Enregistrement du rapport"),
                        QStringLiteral("Enregistrement"));
        if (enFrp)
            EnregistreRapportPrepare(pages_, chemin, avancement);
        else
            EcritPdf(pages_, chemin, avancement);
    } catch (const ErreurRapport& e) {
        dialogues_.Erreur(this, e.Message());
    }
}

void ApercuRapport::Imprimer() {
    if (pages_.empty() || occupe_) return;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Classement des clubs"));
    if (!dialogues_.Imprimante(this, imprimante, static_cast<int>(pages_.size()))) return;
    try {
        const auto fin = Occupe(occupe_, dialogues_);
        Imprime(pages_, imprimante,
                Progression(dialogues_, this, QStringLiteral("Impression du rapport"),
                            QStringLiteral("Impression")));
    } catch (const ErreurRapport& e) {
        dialogues_.Erreur(this, e.Message());
    }
}

void ApercuRapport::Chercher() {
    QString texte = cherche_;
    if (!dialogues_.TexteACherche(this, texte) || texte.isEmpty()) return;
    cherche_ = texte;
    occurrences_ = Cherche(pages_, texte);
    courante_ = -1;
    if (occurrences_.empty()) {
        vue_->setSurligne(std::nullopt);
        dialogues_.Information(
            this, QStringLiteral("Chercher"),
            QStringLiteral("Le texte \u00AB %1 \u00BB est introuvable.").arg(texte));
        return;
    }
    // The first occurrence from the page in view on.
    const int page = PageCourante();
    courante_ = 0;
    while (courante_ < static_cast<int>(occurrences_.size()) && occurrences_[courante_].page < page)
        ++courante_;
    if (courante_ >= static_cast<int>(occurrences_.size())) courante_ = 0;
    MontreOccurrence();
}

void ApercuRapport::Suivant() {
    if (occurrences_.empty()) return Chercher();
    if (++courante_ >= static_cast<int>(occurrences_.size())) {
        dialogues_.Information(
            this, QStringLiteral("Chercher"),
            QStringLiteral(
                "Fin du rapport : la recherche de \u00AB %1 \u00BB reprend au d\u00E9but.")
                .arg(cherche_));
        courante_ = 0;
    }
    MontreOccurrence();
}

void ApercuRapport::MontreOccurrence() {
    const auto o = OccurrenceCourante();
    vue_->setSurligne(o);
    if (!o) return;
    const QRect r = vue_->RectOccurrence(*o);
    ui->Defilement->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + Marge,
                                  r.height() / 2 + 3 * Marge);
    MetAJourEtat();
}

QString ApercuRapport::TexteAide() {
    return QStringLiteral(
        "Boutons de la pr\u00E9visualisation :\n\n"
        "Zoom + et Zoom \u2212 : agrandir ou r\u00E9duire les pages.\n"
        "Largeur de page : ajuster la page \u00E0 la largeur de la fen\u00EAtre.\n"
        "Page enti\u00E8re : montrer une page enti\u00E8re.\n"
        "Ouvrir : ouvrir un rapport pr\u00E9par\u00E9 enregistr\u00E9 auparavant (.frp).\n"
        "Enregistrer : enregistrer le rapport en document PDF (.pdf) ou comme rapport "
        "pr\u00E9par\u00E9 (.frp), que le bouton Ouvrir rouvre.\n"
        "Imprimer : choisir l'imprimante et les pages, puis imprimer.\n"
        "Chercher : chercher un texte dans le rapport ; il est surlign\u00E9 sur la page.\n"
        "Suivant : aller \u00E0 l'occurrence suivante du texte cherch\u00E9.\n"
        "Fermer : fermer la pr\u00E9visualisation.\n\n"
        "La molette fait d\u00E9filer les pages ; les touches Page pr\u00E9c\u00E9dente et "
        "Page suivante aussi.");
}

void ApercuRapport::Aide() {
    dialogues_.Information(this, QStringLiteral("Aide"), TexteAide());
}

void ApercuRapport::MetAJourEtat() {
    ui->LbPage->setText(QStringLiteral("Page %1 / %2")
                            .arg(pages_.empty() ? 0 : PageCourante() + 1)
                            .arg(pages_.size()));
    ui->LbZoom->setText(QStringLiteral("%1 %").arg(qRound(Zoom() * 100)));
}

}  // namespace ulbo::rapport
