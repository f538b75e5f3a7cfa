// A spin control: an edit box that holds an integer text, with two small
// arrow buttons.
//
// Unlike a standard spin box it keeps whatever the user types or pastes:
// its value is its text read strictly as an integer, or its minimum when the
// text is not one. It signals `change` on every change of its text (none for
// an equal text). The arrows and the Up and Down keys step the value within
// the limits; a held arrow repeats after 400 ms, then every 100 ms. Leaving
// the control brings the value within the limits, except while the two
// limits are equal. Setting a limit changes nothing else and signals nothing.
#pragma once

#include <QLineEdit>
#include <QTimer>
#include <cstdint>
#include <functional>

class QToolButton;

namespace ulbo {

class SpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int value() const;
    // Writes `valeur`, held within the limits unless they are equal.
    void setValue(int valeur);

    int minValue() const { return min_; }
    void setMinValue(int minimum) { min_ = minimum; }
    int maxValue() const { return max_; }
    void setMaxValue(int maximum) { max_ = maximum; }
    int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }

    // Where the user's decimal separator (a Windows-1252 byte) is read, at
    // each key typed; "." until set.
    void DefinitLecteurSeparateur(std::function<char()> lecteur) {
        separateur_ = std::move(lecteur);
    }

    QToolButton* BoutonHaut() const { return haut_; }
    QToolButton* BoutonBas() const { return bas_; }

    static constexpr int DelaiRepetition = 400;
    static constexpr int IntervalleRepetition = 100;

signals:
    void change();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    int Borne(std::int64_t valeur) const;
    void Pas(int sens);
    void Presse(int sens);
    void Repete();
    void ArreteRepetition();
    bool ToucheAcceptee(QChar c) const;
    void PlaceBoutons();

    int min_ = 0;
    int max_ = 0;
    int increment_ = 1;
    std::function<char()> separateur_;
    QToolButton* haut_;
    QToolButton* bas_;
    QTimer repetition_;
    int sensRepete_ = 0;
};

}  // namespace ulbo
