// A titled group of radio items, one of which is chosen.
//
// The items are the group's own radio buttons, in the order they were
// created (the layout file places them, in as many columns as it likes).
// Choosing an item runs nothing; the window reads the choice when it needs it.
#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

namespace ulbo {

class GroupeRadio : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupeRadio(QWidget* parent = nullptr);

    // The chosen item, from 0; -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);

    QList<QRadioButton*> items() const;
};

}  // namespace ulbo
