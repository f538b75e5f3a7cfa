// A fixed-size label whose caption and font colour the handlers set.
//
// Its text is always plain: a caption may come from a file. The colour is
// kept as one of the few colours the windows name, so that a handler can
// test it as well as set it.
#pragma once

#include <QColor>
#include <QLabel>

namespace ulbo {

enum class Couleur {
    clWindowText,  // the system's colour for text in windows
    clGreen,       // red 0, green 128, blue 0
    clRed,         // red 255, green 0, blue 0
    clLime,        // red 0, green 255, blue 0
    clBlue,        // red 0, green 0, blue 255
};

class Etiquette : public QLabel {
    Q_OBJECT
public:
    explicit Etiquette(QWidget* parent = nullptr);

    void setCouleur(Couleur couleur);
    Couleur couleur() const { return couleur_; }

private:
    Couleur couleur_ = Couleur::clWindowText;
};

}  // namespace ulbo
