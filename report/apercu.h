// The preview window: the prepared pages one under the other, with zoom,
// load, save (PDF or prepared report), print, find and help. Its dialogs
// go through DialoguesRapport, so tests press its buttons for real.
#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>
#include <optional>

#include "rapport.h"

namespace Ui {
class ApercuRapport;
}

namespace ulbo::rapport {

// The pages drawn at a zoom, one under the other.
class VuePages : public QWidget {
    Q_OBJECT
public:
    explicit VuePages(QWidget* parent = nullptr);
    void setPages(const RapportPrepare* pages);
    void setZoom(double zoom);
    double Zoom() const { return zoom_; }
    void setSurligne(std::optional<Occurrence> occurrence);
    // The page's box in the widget, and that of an occurrence.
    QRect RectPage(int page) const;
    QRect RectOccurrence(const Occurrence& o) const;
    // Pixels per layout unit at zoom 1.
    double Echelle() const;
    int PageA(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Dispose();
    const RapportPrepare* pages_ = nullptr;
    double zoom_ = 1.0;
    std::optional<Occurrence> surligne_;
    std::vector<QRect> rects_;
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
    void Ouvrir();
    void Enregistrer();
    void Imprimer();
    void Chercher();
    void Suivant();
    void Aide();

    static QString TexteAide();

private:
    void MetZoom(double zoom);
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
