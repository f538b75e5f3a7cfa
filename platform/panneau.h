// A framed panel and a paint box, the surfaces the About window's history
// scrolls on.
//
// The panel is painted in the button-face colour inside a sunken border of
// 2 pixels, a raised outer bevel and a lowered inner bevel of 3 pixels each.
// It can be told to cover its parent's client area, and to have one child
// fill its inside. The paint box draws nothing by itself: a handler composes
// an image off-screen and copies it onto the box whole.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace ulbo {

class Panneau : public QWidget {
    Q_OBJECT
public:
    static constexpr int Bordure = 2;
    static constexpr int Biseau = 3;
    // From each edge to the inside: the border and both bevels.
    static constexpr int Marge = Bordure + 2 * Biseau;

    explicit Panneau(QWidget* parent = nullptr);

    // Covers the parent's client area: at once, whether the panel is shown
    // or not, and whenever the parent is resized afterwards.
    void RemplitParent();
    bool RemplitLeParent() const { return remplitParent_; }

    // `enfant` (a child of the panel) fills the inside of the border and
    // bevels, at once and whenever the panel is resized.
    void DefinitEnfantRemplissant(QWidget* enfant);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Dispose();

    bool remplitParent_ = false;
    QPointer<QWidget> remplissant_;
};

class BoiteDessin : public QWidget {
    Q_OBJECT
public:
    explicit BoiteDessin(QWidget* parent = nullptr);

    // Draws `image` at the box's top left corner now, not at the next event
    // processing: the caller may pause before it lets events through.
    void Copie(const QImage& image);

    // The last image copied; null until the first copy.
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QImage image_;
};

}  // namespace ulbo
