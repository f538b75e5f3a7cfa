// The preview window: the prepared pages one under the other, with page
// navigation, zoom, load, save (PDF or prepared report), print, find and
// help. Its dialogs go through DialoguesRapport, so tests press its buttons
// for real.
#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "dessin.h"
#include "dialogues.h"

namespace Ui {
class ApercuRapport;
}

namespace ulbo::rapport {

// The pages drawn at a zoom, one under the other, in a column with a margin
// around and between them. The column is laid out in 64-bit pixels, since
// 100,000 pages at 800 % are far taller than an int (or a widget) can be;
// the viewport paints only the pages it shows, and the vertical scroll bar
// counts in steps of several pixels when the column is taller than its
// range. "Column" coordinates below are pixels from the column's top left
// corner; "view" coordinates are the viewport's.
class VuePages : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int Marge = 16;  // pixels around and between the pages

    explicit VuePages(QWidget* parent = nullptr);
    ~VuePages() override;

    void DefinitPages(const RapportPrepare* pages);
    int NombrePages() const { return static_cast<int>(hauts_.size()); }
    // Zooms, keeping the part of the page under `fixe` (a view point; by
    // default the view's centre) where it is.
    void DefinitZoom(double zoom);
    void DefinitZoom(double zoom, QPoint fixe);
    double Zoom() const { return zoom_; }
    // The zoom limits.
    static constexpr double ZoomMin = 0.1;
    static constexpr double ZoomMax = 8.0;
    void DefinitSurligne(std::optional<Occurrence> occurrence);
    // Pixels per layout unit at zoom 1.
    double Echelle() const;

    // Boxes in column coordinates; empty for a page that does not exist.
    QRectF RectPage(int page) const;
    QRectF RectOccurrence(const Occurrence& o) const;
    // The column's height and the column coordinate at the view's top.
    qint64 HauteurColonne() const;
    qint64 Haut() const { return haut_; }
    // A box of the column in view coordinates, cut to what int holds.
    QRect DansLaVue(const QRectF& colonne) const;
    // The page at a column height: the gap below a page is the next page's.
    int PageA(qint64 y) const;
    // The page in view: the one last shown by MontrePage while the view has
    // not moved since, otherwise the page at the view's top.
    int PageCourante() const;
    // Puts the page's top at the view's top (or as near as the end of the
    // column allows) and makes it the page in view.
    void MontrePage(int page);
    // Scrolls the least that shows `colonne` with `marge` pixels around it,
    // and makes `page` the page in view.
    void MontreZone(const QRectF& colonne, int marge, int page);

signals:
    // The view moved or zoomed: the page in view may have changed.
    void Deplacee();
    // Ctrl and the wheel turned by `crans` notches (> 0: away from the
    // user) with the mouse at `ou` in the view.
    void ZoomMolette(int crans, QPoint ou);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Dispose();
    void MetAJourBarres();
    void PlaceHaut(qint64 haut);
    qint64 HautMax() const;
    qint64 Decalage() const;  // the column's left edge in the view

    const RapportPrepare* pages_ = nullptr;
    double zoom_ = 1.0;
    std::optional<Occurrence> surligne_;
    // Each page's top in the column, its size in pixels, and the widest.
    std::vector<qint64> hauts_;
    std::vector<QSize> tailles_;
    int largeur_ = 0;
    qint64 haut_ = 0;             // the column's row at the view's top
    qint64 pas_ = 1;              // column pixels per step of the vertical bar
    bool placement_ = false;      // the bars are being set by the view itself
    std::optional<int> montree_;  // the page MontrePage showed, until the view moves
    int molette_ = 0;             // Ctrl+wheel turn not yet a whole notch
    CacheTextes cache_;           // the shaped texts, kept from one repaint to the next
};

class ApercuRapport : public QDialog {
    Q_OBJECT
public:
    ApercuRapport(RapportPrepare pages, BoutonsApercu boutons, DialoguesRapport& dialogues,
                  QWidget* parent = nullptr);
    ~ApercuRapport() override;

    const RapportPrepare& Pages() const { return pages_; }
    double Zoom() const;
    int PageCourante() const;
    std::optional<Occurrence> OccurrenceCourante() const;

    void ZoomPlus();
    void ZoomMoins();
    void LargeurPage();
    void PageEntiere();
    void PremierePage();
    void PagePrecedente();
    void PageSuivante();
    void DernierePage();
    // Goes to page `numero` (from 1), brought within the pages.
    void AllerALaPage(int numero);
    void Ouvrir();
    void Enregistrer();
    void Imprimer();
    void Chercher();
    void Suivant();
    void Aide();

    static QString TexteAide();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MetZoom(double zoom, std::optional<QPoint> fixe = std::nullopt);
    void ZoomMolette(int crans, QPoint ou);
    void PageTapee();
    void MontreOccurrence();
    void MetAJourEtat();

    std::unique_ptr<Ui::ApercuRapport> ui;
    VuePages* vue_;
    RapportPrepare pages_;
    DialoguesRapport& dialogues_;
    QString cherche_;
    std::vector<Occurrence> occurrences_;
    int courante_ = -1;
    bool occupe_ = false;  // pages being written or printed
};

}  // namespace ulbo::rapport
