/*
 * An integer edit box whose only stored value is its text: reading parses that text, and stepping
 * or correcting rewrites it. Arrow presses, timer ticks and the Up and Down keys all pass through
 * one step function, which reads the value, adds the increment and writes the bounded result. A
 * held arrow is tracked by its direction and one timer, which are set and cleared together.
 * Release, a modal window, or a hidden or disabled control ends the repetition.
 */
#include "spinedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "logique.h"
#include "texte1252.h"

namespace ulbo {

namespace {

constexpr int LargeurBoutons = 15;

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(parent), haut_(new QToolButton(this)), bas_(new QToolButton(this)) {
    for (QToolButton* bouton : {haut_, bas_}) {
        // The arrows never take the focus themselves; Presse gives it to the edit box instead.
        bouton->setFocusPolicy(Qt::NoFocus);
        bouton->setCursor(Qt::ArrowCursor);
        bouton->setAutoRaise(false);
    }
    haut_->setObjectName(QStringLiteral("boutonHaut"));
    bas_->setObjectName(QStringLiteral("boutonBas"));
    haut_->setArrowType(Qt::UpArrow);
    bas_->setArrowType(Qt::DownArrow);
    setTextMargins(0, 0, LargeurBoutons, 0);

    // As a member, the timer is destroyed before QObject deletes its children, so this parent link
    // causes no double deletion.
    repetition_.setParent(this);
    repetition_.setObjectName(QStringLiteral("repetition"));
    connect(&repetition_, &QTimer::timeout, this, &SpinEdit::Repete);
    connect(haut_, &QToolButton::pressed, this, [this] { Presse(+1); });
    connect(bas_, &QToolButton::pressed, this, [this] { Presse(-1); });
    connect(haut_, &QToolButton::released, this, &SpinEdit::ArreteRepetition);
    connect(bas_, &QToolButton::released, this, &SpinEdit::ArreteRepetition);
    connect(this, &QLineEdit::textChanged, this, &SpinEdit::change);
}

int SpinEdit::value() const {
    try {
        return LireEntier(Encode1252(text()));
    } catch (const ErreurPlateforme&) {
        return min_;
    }
}

// Equal limits mean no limits. The 64-bit parameter lets a sum beyond int arrive intact, and the
// last clamp then holds it at the nearest int.
int SpinEdit::Borne(std::int64_t valeur) const {
    if (max_ != min_) {
        if (valeur < min_) {
            valeur = min_;
        } else if (valeur > max_) {
            valeur = max_;
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(valeur, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void SpinEdit::setValue(int valeur) {
    const QString texte = QString::fromStdString(TexteEntier(Borne(valeur)));
    // An equal text changes nothing and signals nothing.
    if (texte != text()) setText(texte);
}

// With limits 0 to 10 and an increment of 5, a step up from 9 gives 14, held at 10. Unreadable
// text steps from the minimum.
void SpinEdit::Pas(int sens) {
    setValue(Borne(static_cast<std::int64_t>(value()) + std::int64_t{sens} * increment_));
}

void SpinEdit::Presse(int sens) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    // A modal window shown meanwhile takes the mouse from the arrow.
    window()->installEventFilter(this);
    // Direction and timer are set before the step because Pas can emit change at once: if its
    // handler opens a modal window, eventFilter must already find a repetition to stop.
    sensRepete_ = sens;
    repetition_.start(DelaiRepetition);
    Pas(sens);
}

void SpinEdit::Repete() {
    QToolButton* bouton = sensRepete_ > 0 ? haut_ : bas_;
    // A modal window (a message box shown by the change handler) takes the
    // mouse from the arrow: the repetition stops, as when it is released.
    QWidget* modale = QApplication::activeModalWidget();
    // The control's own window may itself be the modal one, which must not stop the repetition.
    const bool capturePerdue = modale != nullptr && modale != window();
    if (capturePerdue || !bouton->isDown() || !isVisible() || !isEnabled()) {
        // setDown emits no released signal, so the timer has to be stopped explicitly.
        if (capturePerdue) bouton->setDown(false);
        ArreteRepetition();
        return;
    }
    // The first tick comes after the long delay; from here on the shorter interval applies.
    repetition_.setInterval(IntervalleRepetition);
    Pas(sensRepete_);
}

bool SpinEdit::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::WindowBlocked && objet == window() && sensRepete_ != 0) {
        (sensRepete_ > 0 ? haut_ : bas_)->setDown(false);
        ArreteRepetition();
    }
    return QLineEdit::eventFilter(objet, evenement);
}

void SpinEdit::ArreteRepetition() {
    repetition_.stop();
    sensRepete_ = 0;
}

bool SpinEdit::ToucheAcceptee(QChar c) const {
    if (c.unicode() < 0x20) return true;  // editing keys
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-') return true;
    const char separateur = separateur_ ? separateur_() : '.';
    return c == Decode1252(std::string_view(&separateur, 1)).front();
}

void SpinEdit::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Up || evenement->key() == Qt::Key_Down) {
        Pas(evenement->key() == Qt::Key_Up ? +1 : -1);
        evenement->accept();
        return;
    }
    // Shortcuts (paste, undo...) go through: a pasted text is taken as is.
    const bool raccourci = evenement->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!raccourci) {
        const QString texte = evenement->text();
        // One refused character rejects the whole key event. Keys without text pass, since all_of
        // is true for an empty range.
        if (!std::all_of(texte.begin(), texte.end(),
                         [this](QChar c) { return ToucheAcceptee(c); })) {
            QApplication::beep();
            evenement->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(evenement);
}

void SpinEdit::focusOutEvent(QFocusEvent* evenement) {
    QLineEdit::focusOutEvent(evenement);
    // Only leaving the control for another control of the window counts;
    // another window coming to the front (a message box) leaves it as it is.
    if (evenement->reason() == Qt::ActiveWindowFocusReason ||
        evenement->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Unreadable text reads as the minimum, already within ordinary limits, so it stays as typed.
    const int valeur = value();
    if (Borne(valeur) != valeur) setValue(valeur);
}

void SpinEdit::resizeEvent(QResizeEvent* evenement) {
    QLineEdit::resizeEvent(evenement);
    PlaceBoutons();
}

void SpinEdit::PlaceBoutons() {
    const int cadre = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int hauteur = height() - 2 * cadre;
    const int x = width() - cadre - LargeurBoutons;
    haut_->setGeometry(x, cadre, LargeurBoutons, hauteur / 2);
    // The lower arrow takes the odd pixel: a height of 19 splits into 9 and 10.
    bas_->setGeometry(x, cadre + hauteur / 2, LargeurBoutons, hauteur - hauteur / 2);
}

}  // namespace ulbo
