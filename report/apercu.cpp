// The preview: VuePages, a scroll area whose viewport paints the pages it
// shows, and the button row of the .ui file. Drawing goes through
// DessinePage, as for paper and PDF.
#include "apercu.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "sortie.h"
#include "ui_apercu.h"

namespace ulbo::rapport {

namespace {

// Lays the prepared pages out in one vertical column of pixels, scrolls and zooms that column, and
// ties the window's buttons and keys to it, to the search and to opening, saving and printing. The
// window owns the pages and the occurrences found; the view keeps a pointer to the pages and sizes
// derived from them, so a new set of pages must go through DefinitPages. The window commands the
// view directly, and the view answers with Deplacee and ZoomMolette, on which the window refreshes
// its labels or picks a new zoom. The exact scroll position is haut_, which the vertical bar
// stands for in steps of pas_ pixels.
constexpr int Marge = VuePages::Marge;
// Must stay in ascending order: ZoomVoisin takes the first match from either end.
constexpr double Zooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// The step of Zooms next to `zoom`, above it (`sens` > 0) or below it;
// `zoom` itself past the last step.
double ZoomVoisin(double zoom, int sens) {
    if (sens > 0) {
        // The small tolerance makes a zoom that equals a step up to rounding count as that step,
        // so the search moves on: 1.0 gives 1.25, and 0.9 gives 1.0.
        const auto plus = std::find_if(std::begin(Zooms), std::end(Zooms),
                                       [&](double z) { return z > zoom + 1e-6; });
        return plus != std::end(Zooms) ? *plus : zoom;
    }
    const auto moins = std::find_if(std::rbegin(Zooms), std::rend(Zooms),
                                    [&](double z) { return z < zoom - 1e-6; });
    return moins != std::rend(Zooms) ? *moins : zoom;
}

// While pages are written or printed the window starts no other output
// and loads nothing over them; the progress window closes at the end,
// whatever happens.
auto Occupe(bool& occupe, DialoguesRapport& dialogues) {
    occupe = true;
    // The guard must be kept in a named variable for the whole output: a discarded result would
    // clear the flag at once. It also runs when an exception leaves the scope.
    return qScopeGuard([&occupe, &dialogues] {
        occupe = false;
        dialogues.FinProgression();
    });
}

// "Enregistrement : page 812 / 2501" in a progress window titled `titre`.
Avancement Progression(DialoguesRapport& dialogues, QWidget* fenetre, const QString& titre,
                       const QString& tache) {
    // The dialogues are captured by reference and must outlive the callback; the two texts are
    // copied.
    return [&dialogues, fenetre, titre, tache](int fait, int total) {
        dialogues.Progression(fenetre, titre,
                              QStringLiteral("%1 : page %2 / %3").arg(tache).arg(fait).arg(total),
                              fait, total);
    };
}

// A page side in pixels: at least one, and never past what QRect
// arithmetic on one page can hold (a 3 m page at 800 % is 90,000 pixels).
constexpr int PixelsMax = 1 << 24;
// The upper bound is tested before the rounding, so an infinite or huge value never reaches the
// cast to int. 0.4 gives 1, and 1122.5 gives 1123.
int Pixels(double v) {
    if (!(v >= 1)) return 1;  // NaN too
    return v >= PixelsMax ? PixelsMax : static_cast<int>(std::lround(v));
}

// The vertical bar's range: past it, one step of the bar is several pixels.
constexpr qint64 BarreMax = 1 << 30;
constexpr int PasLigne = 40;  // pixels per arrow click or wheel line

}  // namespace

// Three coordinate systems meet in this class: layout units inside a page, pixels of the whole
// column (hauts_, RectPage), and pixels of the viewport. Echelle() * zoom_ leads from the first to
// the second; adding Decalage() to x and subtracting haut_ from y leads to the third.
VuePages::VuePages(QWidget* parent) : QAbstractScrollArea(parent) {
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    Dispose();
}

VuePages::~VuePages() = default;

// Pixels per layout unit at zoom 1; the callers multiply by the zoom.
double VuePages::Echelle() const {
    return logicalDpiX() / UnitesParPouce;
}

// Keeps the pointer without copying: the pages must outlive the view or the next call, and a
// change made to them in place needs a new call, since the layout is computed from them here. The
// highlight and the shown page refer to the old pages and are dropped; haut_ is reset before
// Dispose, which sets the bar from it.
void VuePages::DefinitPages(const RapportPrepare* pages) {
    pages_ = pages;
    surligne_.reset();
    montree_.reset();
    haut_ = 0;
    Dispose();
    emit Deplacee();
}

void VuePages::DefinitZoom(double zoom) {
    // A page shown by MontrePage stays at the top; otherwise what is at the
    // view's centre stays there.
    const std::optional<int> montree = montree_;
    // This overload clears montree_, hence the copy taken first.
    DefinitZoom(zoom, viewport()->rect().center());
    if (montree) MontrePage(*montree);
}

void VuePages::DefinitZoom(double zoom, QPoint fixe) {
    // A NaN would pass through std::clamp unchanged and spoil every size computed from it.
    if (!std::isfinite(zoom)) return;
    zoom = std::clamp(zoom, ZoomMin, ZoomMax);
    // Without pages there is no point to hold still; the zoom is kept for the pages loaded later.
    if (hauts_.empty()) {
        zoom_ = zoom;
        Dispose();
        return;
    }
    // The point under `fixe`, in layout units from its page's top left.
    const double avant = Echelle() * zoom_;
    // The position, the offset and the page rectangle must be read before Dispose replaces the old
    // layout. Example: with haut_ 500, fixe.y() 100, a page top at 200 and a scale of 1, the point
    // lies 400 units down the page. If the scale becomes 2 and the page top 380, the new haut_ is
    // 380 + 800 - 100 = 1080, and the point is again 100 pixels down the view. Margins do not grow
    // with the zoom, so scaling haut_ alone would drift.
    const qint64 yc = haut_ + fixe.y();
    const int page = PageA(yc);
    const double xc = fixe.x() - static_cast<double>(Decalage());
    const double u = static_cast<double>(yc - hauts_[page]) / avant;
    const double v = (xc - RectPage(page).left()) / avant;
    zoom_ = zoom;
    Dispose();
    const double apres = Echelle() * zoom_;
    // Setting a bar's value calls scrollContentsBy at once; placement_ makes it return without
    // touching haut_ or montree_.
    placement_ = true;
    // The bar cuts the value to its range, which is empty when the column fits the view; the bound
    // of 1e9 only keeps the cast within int.
    horizontalScrollBar()->setValue(static_cast<int>(
        std::clamp(std::round(RectPage(page).left() + v * apres - fixe.x()), 0.0, 1e9)));
    placement_ = false;
    // PlaceHaut clamps, so near either end of the column the point may move after all.
    PlaceHaut(hauts_[page] + std::llround(u * apres) - fixe.y());
    montree_.reset();
    emit Deplacee();
}

void VuePages::DefinitSurligne(std::optional<Occurrence> occurrence) {
    surligne_ = occurrence;
    viewport()->update();
}

// Fills hauts_ and tailles_, which hold one entry per page in the same order, then refits the
// bars. Needed after each change of pages or of zoom.
void VuePages::Dispose() {
    hauts_.clear();
    tailles_.clear();
    largeur_ = 0;
    const double e = Echelle() * zoom_;
    if (pages_) {
        hauts_.reserve(pages_->size());
        tailles_.reserve(pages_->size());
        // Tops are 64-bit: 128 pages at the PixelsMax height already reach 2^31.
        qint64 y = Marge;
        for (const PagePreparee& p : *pages_) {
            const QSize taille(Pixels(p.taille.width() * e), Pixels(p.taille.height() * e));
            hauts_.push_back(y);
            tailles_.push_back(taille);
            largeur_ = std::max(largeur_, taille.width());
            // Adds the rounded height that will be painted, so the gap between two pages is
            // exactly Marge at each zoom.
            y += taille.height() + Marge;
        }
    }
    MetAJourBarres();
    viewport()->update();
}

qint64 VuePages::HauteurColonne() const {
    if (hauts_.empty()) return 2 * Marge;
    return hauts_.back() + tailles_.back().height() + Marge;
}

qint64 VuePages::HautMax() const {
    return std::max<qint64>(0, HauteurColonne() - viewport()->height());
}

// The x of the column's left edge in the view: positive when the column is narrower and centred,
// otherwise minus the scroll. A column of 600 in a view of 800 gives 100; one of 1000 with the bar
// at 150 gives -150.
qint64 VuePages::Decalage() const {
    const int largeur = largeur_ + 2 * Marge;
    const int vue = viewport()->width();
    if (largeur <= vue) return (vue - largeur) / 2;
    return -horizontalScrollBar()->value();
}

// Refits both bars to the layout and the view size. The flag covers the range changes too, since
// they can move a bar's value while haut_ is already right.
void VuePages::MetAJourBarres() {
    placement_ = true;
    const qint64 max = HautMax();
    const int hauteur = std::max(1, viewport()->height());
    // Division rounded up, so that the range stays within BarreMax: a max of 2^30 or less gives
    // one pixel per step, 2^30 + 1 gives two.
    pas_ = std::max<qint64>(1, (max + BarreMax - 1) / BarreMax);
    // A smaller column or a taller view can leave the old position past the end.
    haut_ = std::clamp<qint64>(haut_, 0, max);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, static_cast<int>((max + pas_ - 1) / pas_));
    v->setPageStep(static_cast<int>(std::max<qint64>(1, hauteur / pas_)));
    v->setSingleStep(static_cast<int>(std::max<qint64>(1, PasLigne / pas_)));
    // The end is mapped apart because the division rounds down. With a max of 1073741825, pas_ is
    // 2 and the range 536870913, but max / 2 is 536870912, one step short of the bar's end.
    v->setValue(haut_ >= max ? v->maximum() : static_cast<int>(haut_ / pas_));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, largeur_ + 2 * Marge - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(PasLigne);
    placement_ = false;
}

// Moves the view to an exact pixel, clamped to the column, with the bar set to the nearest step it
// can show. pas_ must already match the layout. It neither changes montree_ nor emits Deplacee;
// the callers do both, in that order.
void VuePages::PlaceHaut(qint64 haut) {
    haut_ = std::clamp<qint64>(haut, 0, HautMax());
    placement_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setValue(haut_ >= HautMax() ? v->maximum() : static_cast<int>(haut_ / pas_));
    placement_ = false;
    viewport()->update();
}

// Reached when the user moves a bar. The vertical distance given is in bar steps, not pixels, so
// it is ignored and worked out again from haut_.
void VuePages::scrollContentsBy(int dx, int) {
    if (placement_) return;  // the view set the bar itself, and repaints
    const QScrollBar* v = verticalScrollBar();
    const qint64 avant = haut_;
    // The last step of the bar stands for the exact end of the column, which need not be a
    // multiple of pas_.
    haut_ = v->value() >= v->maximum() ? HautMax() : std::min(HautMax(), qint64{v->value()} * pas_);
    // Once the user scrolls, the current page follows from the position again.
    montree_.reset();
    const qint64 dy = avant - haut_;
    // A short move shifts the pixels already drawn and repaints only the strip uncovered; a move
    // of a whole view or more leaves nothing to reuse. The test also keeps dy within int for the
    // cast.
    if (std::abs(dy) < viewport()->height() && std::abs(dx) < viewport()->width())
        viewport()->scroll(dx, static_cast<int>(dy));
    else
        viewport()->update();
    emit Deplacee();
}

void VuePages::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Page sizes do not depend on the window, so only the bars and the clamping of haut_ are
    // redone, not the layout.
    MetAJourBarres();
    emit Deplacee();
}

// In column pixels, each page centred on the widest one with the same integer halving as
// paintEvent, so both agree to the pixel. A page out of range gives a null rectangle, which the
// callers test for.
QRectF VuePages::RectPage(int page) const {
    if (page < 0 || page >= NombrePages()) return {};
    const QSize t = tailles_[page];
    return QRectF(Marge + (largeur_ - t.width()) / 2, static_cast<double>(hauts_[page]), t.width(),
                  t.height());
}

QRectF VuePages::RectOccurrence(const Occurrence& o) const {
    const QRectF page = RectPage(o.page);
    if (page.isNull() || !pages_) return {};
    const auto& objets = (*pages_)[o.page].objets;
    if (o.objet < 0 || o.objet >= static_cast<int>(objets.size())) return {};
    const ObjetPlace& objet = objets[o.objet];
    const double e = Echelle() * zoom_;
    // The band covers the object's full width and one line of its height. With a top of 50, a line
    // spacing of 10 and ligne 2, it starts at 70 units, then is scaled and moved to the page's
    // place in the column.
    return QRectF(objet.rect.left() * e, (objet.rect.top() + o.ligne * objet.interligne) * e,
                  objet.rect.width() * e, objet.interligne * e)
        .translated(page.topLeft());
}

QRect VuePages::DansLaVue(const QRectF& colonne) const {
    if (colonne.isNull()) return {};
    // Cuts the rectangle to a range that int holds, since a far page's offset may not fit.
    constexpr double Borne = 1 << 28;
    const QRectF r =
        colonne.translated(static_cast<double>(Decalage()), -static_cast<double>(haut_)) &
        QRectF(-Borne, -Borne, 2 * Borne, 2 * Borne);
    return r.toAlignedRect();
}

int VuePages::PageA(qint64 y) const {
    if (hauts_.empty()) return 0;
    // The first page whose bottom is below y; page i ends a margin above
    // the next one's top.
    const auto suivante = std::upper_bound(hauts_.begin() + 1, hauts_.end(), y + Marge);
    return static_cast<int>(suivante - hauts_.begin()) - 1;
}

int VuePages::PageCourante() const {
    if (hauts_.empty()) return 0;
    // A short page near the end cannot reach the top of the view, because PlaceHaut clamps. The
    // position alone would then name an earlier page, and PageSuivante would ask for the same page
    // again and again.
    if (montree_) return *montree_;
    // MontrePage leaves Marge above a page; adding it back lands on that page's top.
    return PageA(haut_ + Marge);
}

void VuePages::MontrePage(int page) {
    // The window's page buttons rely on this test: without pages, DernierePage and PageSuivante
    // ask for page -1.
    if (page < 0 || page >= NombrePages()) return;
    PlaceHaut(hauts_[page] - Marge);
    montree_ = page;
    emit Deplacee();
}

// Scrolls by the least amount that brings the zone and its margin into view. Each upper or left
// edge is tested last, so a zone larger than the view shows its beginning. With haut_ 0, a view of
// 600, a zone from 700 to 720 and a margin of 30, the view moves to 750 - 600 = 150.
void VuePages::MontreZone(const QRectF& colonne, int marge, int page) {
    if (colonne.isNull()) return;
    const qint64 hauteur = viewport()->height();
    const qint64 dessus = std::llround(colonne.top()) - marge;
    const qint64 dessous = std::llround(colonne.bottom()) + marge;
    qint64 haut = haut_;
    if (dessous > haut + hauteur) haut = dessous - hauteur;
    if (dessus < haut) haut = dessus;
    QScrollBar* h = horizontalScrollBar();
    const int largeur = viewport()->width();
    const double gauche = colonne.left() - marge;
    const double droite = colonne.right() + marge;
    double x = h->value();
    if (droite > x + largeur) x = droite - largeur;
    if (gauche < x) x = gauche;
    placement_ = true;
    h->setValue(static_cast<int>(std::clamp(x, 0.0, 1e9)));
    placement_ = false;
    PlaceHaut(haut);
    // The window then names the page of the zone, even when an earlier page is still at the top of
    // the view.
    montree_ = page;
    emit Deplacee();
}

void VuePages::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Ctrl and the wheel zoom by whole notches; a touchpad's small turns
    // add up to one.
    molette_ += event->angleDelta().y();
    // A notch is 120 units. The division truncates toward zero, so the remainder keeps its sign:
    // 250 gives 2 notches and leaves 10, -130 gives -1 and leaves -10.
    const int crans = molette_ / 120;
    molette_ -= crans * 120;
    if (crans != 0) emit ZoomMolette(crans, event->position().toPoint());
    event->accept();
}

void VuePages::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Ignoring the event passes it on to the parent; the scroll area itself would use
            // these keys to scroll.
            event->ignore();  // the window moves by page
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void VuePages::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect zone = event->rect();
    p.fillRect(zone, palette().color(QPalette::Dark));
    if (!pages_ || hauts_.empty()) return;
    const qint64 gauche = Decalage() + Marge;
    // Begins a little above the exposed area, so that a page ending just above it still gets its
    // shadow repainted.
    const qint64 dessus = haut_ + zone.top() - 4;  // the shadow below a page
    const qint64 dessous = haut_ + zone.bottom() + 1;
    // Only the pages that cross the exposed rows are visited, whatever the length of the report.
    for (int i = PageA(dessus); i < NombrePages() && hauts_[i] < dessous; ++i) {
        const QSize t = tailles_[i];
        const QRect r(static_cast<int>(gauche + (largeur_ - t.width()) / 2),
                      static_cast<int>(hauts_[i] - haut_), t.width(), t.height());
        if (!r.adjusted(0, 0, 4, 4).intersects(zone)) continue;
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 70));
        p.fillRect(r, Qt::white);
        p.save();
        // The clip is set in view pixels, so it has to come before the translation and the
        // scaling.
        p.setClipRect(r & zone);
        p.translate(r.topLeft());
        TransformePour(p, zoom_);
        // The highlight goes only to the page that holds the occurrence.
        const Occurrence* s = surligne_ && surligne_->page == i ? &*surligne_ : nullptr;
        DessinePage(p, (*pages_)[i], s, &cache_);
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
    vue_ = ui->Vue;
    // The view points at the member itself, so pages_ may be given new contents but the view must
    // be told each time. The signals are not connected yet, hence the MetAJourEtat that ends the
    // constructor.
    vue_->DefinitPages(&pages_);
    // Seven digits at most fit an int, so the only text allowed here that PageTapee cannot convert
    // is an empty one.
    ui->EdPage->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), this));
    ui->EdPage->setFixedWidth(ui->EdPage->fontMetrics().horizontalAdvance(u'0') * 6 + 12);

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
        // The page keys reach keyPressEvent from whichever child has the focus.
        {ui->BtPremierePage, &ApercuRapport::PremierePage, {}},
        {ui->BtPagePrecedente, &ApercuRapport::PagePrecedente, {}},
        {ui->BtPageSuivante, &ApercuRapport::PageSuivante, {}},
        {ui->BtDernierePage, &ApercuRapport::DernierePage, {}},
    };
    for (const Lien& l : liens) {
        connect(l.bouton, &QToolButton::clicked, this, l.action);
        // Hidden buttons get no shortcut, so the visibility has to be set first. isVisible() would
        // be false for all of them, as the window is not shown yet; isVisibleTo ignores that.
        if (!l.touche.isEmpty() && l.bouton->isVisibleTo(this)) {
            auto* raccourci = new QShortcut(l.touche, this);
            connect(raccourci, &QShortcut::activated, this, l.action);
        }
    }
    connect(ui->BtFermer, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->EdPage, &QLineEdit::returnPressed, this, &ApercuRapport::PageTapee);
    connect(ui->EdPage, &QLineEdit::editingFinished, this, [this] {
        ui->EdPage->setModified(false);  // a number left half typed gives way to the page shown
        MetAJourEtat();
    });
    connect(vue_, &VuePages::Deplacee, this, &ApercuRapport::MetAJourEtat);
    connect(vue_, &VuePages::ZoomMolette, this, &ApercuRapport::ZoomMolette);

    if (const QScreen* ecran = screen()) {
        const QRect dispo = ecran->availableGeometry();
        resize(std::min(width(), dispo.width()), std::min(height(), dispo.height()));
    }
    // The arrow keys then scroll the pages at once instead of going to another child.
    vue_->setFocus();
    MetAJourEtat();
}

// Defined here, where ui_apercu.h makes Ui::ApercuRapport complete, as the unique_ptr needs to
// delete it.
ApercuRapport::~ApercuRapport() = default;

double ApercuRapport::Zoom() const {
    return vue_->Zoom();
}

int ApercuRapport::PageCourante() const {
    return vue_->PageCourante();
}

std::optional<Occurrence> ApercuRapport::OccurrenceCourante() const {
    // -1 means no occurrence; the upper test matters while Suivant shows its message, with
    // courante_ already past the end.
    if (courante_ < 0 || courante_ >= static_cast<int>(occurrences_.size())) return std::nullopt;
    return occurrences_[courante_];
}

void ApercuRapport::MetZoom(double zoom, std::optional<QPoint> fixe) {
    if (fixe)
        vue_->DefinitZoom(zoom, *fixe);
    else
        vue_->DefinitZoom(zoom);
    // Called here because DefinitZoom emits nothing when there are no pages.
    MetAJourEtat();
}

void ApercuRapport::ZoomPlus() {
    if (const double z = ZoomVoisin(Zoom(), 1); z != Zoom()) MetZoom(z);
}

void ApercuRapport::ZoomMoins() {
    if (const double z = ZoomVoisin(Zoom(), -1); z != Zoom()) MetZoom(z);
}

void ApercuRapport::ZoomMolette(int crans, QPoint ou) {
    // The same steps as the buttons, the point under the mouse kept.
    double zoom = Zoom();
    // One step per notch; at the last step ZoomVoisin returns the same zoom, so further notches
    // change nothing.
    for (; crans != 0; crans += crans > 0 ? -1 : 1) zoom = ZoomVoisin(zoom, crans);
    if (zoom != Zoom()) MetZoom(zoom, ou);
}

void ApercuRapport::LargeurPage() {
    double largeur = 0;
    for (const PagePreparee& p : pages_) largeur = std::max(largeur, p.taille.width());
    if (largeur <= 0) return;
    const int dispo = vue_->viewport()->width() - 2 * Marge;
    // The widest page decides, so no page is cut. If it takes 800 pixels at zoom 1 and 1200 are
    // free, the zoom is 1.5; DefinitZoom clamps the result.
    MetZoom(dispo / (largeur * vue_->Echelle()));
}

void ApercuRapport::PageEntiere() {
    if (pages_.empty()) return;
    const QSizeF t = pages_[std::min<std::size_t>(PageCourante(), pages_.size() - 1)].taille;
    // The view's size as it would be without scroll bars, so the result does not depend on whether
    // they show now.
    const QSize dispo = vue_->maximumViewportSize() - QSize(2 * Marge, 2 * Marge);
    MetZoom(std::min(dispo.width() / (t.width() * vue_->Echelle()),
                     dispo.height() / (t.height() * vue_->Echelle())));
}

void ApercuRapport::PremierePage() {
    vue_->MontrePage(0);
}

void ApercuRapport::PagePrecedente() {
    vue_->MontrePage(std::max(0, PageCourante() - 1));
}

void ApercuRapport::PageSuivante() {
    vue_->MontrePage(std::min(vue_->NombrePages() - 1, PageCourante() + 1));
}

void ApercuRapport::DernierePage() {
    vue_->MontrePage(vue_->NombrePages() - 1);
}

void ApercuRapport::AllerALaPage(int numero) {
    // std::clamp needs a lower bound no greater than the upper one, which zero pages would break.
    // Otherwise 0 goes to the first page and 9999 to the last.
    if (pages_.empty()) return;
    vue_->MontrePage(std::clamp(numero, 1, vue_->NombrePages()) - 1);
}

void ApercuRapport::PageTapee() {
    bool nombre = false;
    const int numero = ui->EdPage->text().toInt(&nombre);
    // Cleared before the move, because Deplacee leads to MetAJourEtat, which leaves a modified
    // field alone. An empty field thus goes back to the current page.
    ui->EdPage->setModified(false);
    if (nombre) AllerALaPage(numero);
    MetAJourEtat();
    ui->EdPage->selectAll();  // the next number typed replaces this one
}

void ApercuRapport::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
            return PagePrecedente();
        case Qt::Key_PageDown:
            return PageSuivante();
        case Qt::Key_Home:
            return PremierePage();
        case Qt::Key_End:
            return DernierePage();
        default:
            QDialog::keyPressEvent(event);
    }
}

void ApercuRapport::Ouvrir() {
    // While an output runs, it reads pages_ by reference, so they must not be replaced.
    if (occupe_) return;
    const QString chemin =
        dialogues_.FichierAOuvrir(this, QStringLiteral("Ouvrir un rapport préparé"),
                                  QStringLiteral("Rapport préparé (*.frp);;Tous les fichiers (*)"));
    if (chemin.isEmpty()) return;
    RapportPrepare lues;
    try {
        // Read into a local first: if it fails, the report on screen stays as it was.
        lues = LitRapportPrepare(chemin);
    } catch (const ErreurRapport& e) {
        dialogues_.Erreur(this, e.Message());
        return;
    }
    pages_ = std::move(lues);
    // Occurrences hold page and object numbers of the old report. The search text is kept for the
    // next search.
    occurrences_.clear();
    courante_ = -1;
    vue_->DefinitPages(&pages_);
    MetAJourEtat();
}

void ApercuRapport::Enregistrer() {
    if (occupe_) return;
    const QString pdf = QStringLiteral("Document PDF (*.pdf)");
    const QString frp = QStringLiteral("Rapport préparé (*.frp)");
    QString filtre = pdf;
    QString chemin = dialogues_.FichierAEnregistrer(this, QStringLiteral("Enregistrer le rapport"),
                                                    pdf + QStringLiteral(";;") + frp, &filtre);
    if (chemin.isEmpty()) return;
    // An extension typed in the name wins over the chosen filter: "a.frp" under the PDF filter is
    // saved as .frp, while "a.b" under it becomes "a.b.pdf".
    bool enFrp = filtre == frp;
    if (chemin.endsWith(QStringLiteral(".frp"), Qt::CaseInsensitive))
        enFrp = true;
    else if (chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        enFrp = false;
    else
        chemin += enFrp ? QStringLiteral(".frp") : QStringLiteral(".pdf");
    // The progress window closes before the error box opens.
    try {
        // Declared inside the try block so that it is destroyed before the catch body runs.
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
    imprimante.setDocName(TitreDocument());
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
    // The text of the last search is handed to the dialogue; giving up leaves the earlier
    // occurrences and highlight untouched.
    if (!dialogues_.TexteACherche(this, texte) || texte.isEmpty()) return;
    cherche_ = texte;
    occurrences_ = Cherche(pages_, texte);
    courante_ = -1;
    if (occurrences_.empty()) {
        vue_->DefinitSurligne(std::nullopt);
        dialogues_.Information(this, QStringLiteral("Chercher"),
                               QStringLiteral("Le texte « %1 » est introuvable.").arg(texte));
        return;
    }
    // The first occurrence from the page in view on.
    const int page = PageCourante();
    courante_ = 0;
    // Relies on the occurrences being in page order. With hits on pages 2, 5 and 9, a search from
    // page 4 starts at 5, and one from page 10 goes back to 2.
    while (courante_ < static_cast<int>(occurrences_.size()) && occurrences_[courante_].page < page)
        ++courante_;
    if (courante_ >= static_cast<int>(occurrences_.size())) courante_ = 0;
    MontreOccurrence();
}

void ApercuRapport::Suivant() {
    // With nothing found yet, or after a failed search, the button asks for a text.
    if (occurrences_.empty()) return Chercher();
    if (++courante_ >= static_cast<int>(occurrences_.size())) {
        dialogues_.Information(
            this, QStringLiteral("Chercher"),
            QStringLiteral("Fin du rapport : la recherche de « %1 » reprend au début.")
                .arg(cherche_));
        courante_ = 0;
    }
    MontreOccurrence();
}

void ApercuRapport::MontreOccurrence() {
    const auto o = OccurrenceCourante();
    // Without a current occurrence this removes the old highlight.
    vue_->DefinitSurligne(o);
    if (!o) return;
    vue_->MontreZone(vue_->RectOccurrence(*o), 3 * Marge, o->page);
    MetAJourEtat();
}

QString ApercuRapport::TexteAide() {
    return QStringLiteral(
        "Boutons de la prévisualisation :\n\n"
        "Zoom + et Zoom − : agrandir ou réduire les pages (Ctrl et la molette aussi).\n"
        "Largeur de page : ajuster la page à la largeur de la fenêtre.\n"
        "Page entière : montrer une page entière.\n"
        "Ouvrir : ouvrir un rapport préparé enregistré auparavant (.frp).\n"
        "Enregistrer : enregistrer le rapport en document PDF (.pdf) ou comme rapport "
        "préparé (.frp), que le bouton Ouvrir rouvre.\n"
        "Imprimer : choisir l'imprimante et les pages, puis imprimer.\n"
        "Chercher : chercher un texte dans le rapport, sans tenir compte des majuscules ni des "
        "accents (« etang » trouve « Étang ») ; il est surligné sur la page.\n"
        "Suivant : aller à l'occurrence suivante du texte cherché.\n"
        "Boutons de page : ‹ page précédente, › page suivante, « première page, » dernière "
        "page.\n"
        "Numéro de page : tapez un numéro puis Entrée pour aller à cette page.\n"
        "Fermer : fermer la prévisualisation.\n\n"
        "La molette fait défiler les pages. Les touches Page précédente et Page suivante "
        "passent d'une page à l'autre, Début et Fin vont à la première et à la dernière page.");
}

void ApercuRapport::Aide() {
    dialogues_.Information(this, QStringLiteral("Aide"), TexteAide());
}

void ApercuRapport::MetAJourEtat() {
    const int n = static_cast<int>(pages_.size());
    // With no pages this is 0, and the tests below then disable all four page buttons.
    const int page = n == 0 ? 0 : PageCourante() + 1;
    ui->LbPage->setText(QStringLiteral("Page %1 / %2").arg(page).arg(n));
    // A number being typed stays until Enter or the field is left.
    if (!ui->EdPage->isModified()) ui->EdPage->setText(QString::number(page));
    ui->LbZoom->setText(QStringLiteral("%1 %").arg(qRound(Zoom() * 100)));
    ui->BtPremierePage->setEnabled(page > 1);
    ui->BtPagePrecedente->setEnabled(page > 1);
    ui->BtPageSuivante->setEnabled(page < n);
    ui->BtDernierePage->setEnabled(page < n);
}

}  // namespace ulbo::rapport
