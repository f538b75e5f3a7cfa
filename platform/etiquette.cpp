#include "etiquette.h"

namespace ulbo {

Etiquette::Etiquette(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void Etiquette::setCouleur(Couleur couleur) {
    couleur_ = couleur;
    // Only the text colour is the label's own; every other colour, and
    // clWindowText itself, follows the window.
    QPalette palette;
    switch (couleur) {
        case Couleur::clGreen:
            palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
            break;
        case Couleur::clRed:
            palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
            break;
        case Couleur::clLime:
            palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
            break;
        case Couleur::clBlue:
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            break;
        case Couleur::clWindowText:
            break;
    }
    setPalette(palette);
}

}  // namespace ulbo
