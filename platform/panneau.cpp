#include "panneau.h"

#include <QEvent>
#include <QPainter>

namespace ulbo {

namespace {

// `largeur` nested one-pixel rectangles inward from `cadre`: top and left
// edges in `hautGauche`, bottom and right in `basDroite`. Returns the rectangle
// left inside.
QRect Cadre(QPainter& peintre, QRect cadre, const QColor& hautGauche, const QColor& basDroite,
            int largeur) {
    for (int i = 0; i < largeur && cadre.width() > 1 && cadre.height() > 1; ++i) {
        peintre.fillRect(QRect(cadre.left(), cadre.top(), cadre.width(), 1), hautGauche);
        peintre.fillRect(QRect(cadre.left(), cadre.top(), 1, cadre.height()), hautGauche);
        peintre.fillRect(QRect(cadre.left(), cadre.bottom(), cadre.width(), 1), basDroite);
        peintre.fillRect(QRect(cadre.right(), cadre.top() + 1, 1, cadre.height() - 1), basDroite);
        cadre.adjust(1, 1, -1, -1);
    }
    return cadre;
}

}  // namespace

Panneau::Panneau(QWidget* parent) : QWidget(parent) {
    if (parent) parent->installEventFilter(this);
}

void Panneau::RemplitParent() {
    remplitParent_ = true;
    Dispose();
}

void Panneau::DefinitEnfantRemplissant(QWidget* enfant) {
    remplissant_ = enfant;
    Dispose();
}

void Panneau::Dispose() {
    // Geometry is set directly rather than from resize events, which a
    // hidden widget only receives when it is shown.
    if (remplitParent_ && parentWidget()) setGeometry(parentWidget()->rect());
    if (remplissant_) remplissant_->setGeometry(rect().adjusted(Marge, Marge, -Marge, -Marge));
}

bool Panneau::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == parentWidget() && evenement->type() == QEvent::Resize && remplitParent_) {
        Dispose();
    }
    return QWidget::eventFilter(objet, evenement);
}

void Panneau::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    const QPalette& p = palette();
    QRect reste = rect();
    // The sunken border: shadow and dark shadow above, highlight and light below.
    reste = Cadre(peintre, reste, p.color(QPalette::Dark), p.color(QPalette::Light), 1);
    reste =
        Cadre(peintre, reste, p.color(QPalette::Shadow), p.color(QPalette::Midlight), Bordure - 1);
    reste = Cadre(peintre, reste, p.color(QPalette::Light), p.color(QPalette::Dark), Biseau);
    reste = Cadre(peintre, reste, p.color(QPalette::Dark), p.color(QPalette::Light), Biseau);
    peintre.fillRect(reste, p.color(QPalette::Button));
}

BoiteDessin::BoiteDessin(QWidget* parent) : QWidget(parent) {}

void BoiteDessin::Copie(const QImage& image) {
    // A deep copy: the caller goes on drawing on its image, maybe with a
    // painter still open on it, which a shared copy would follow.
    image_ = image.copy();
    repaint();
}

void BoiteDessin::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter peintre(this);
    peintre.drawImage(QPoint(0, 0), image_);
}

}  // namespace ulbo
