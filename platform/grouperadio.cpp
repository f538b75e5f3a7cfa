/*
 * Derives the choice from the buttons' checked states each time, with no index stored, so a click
 * and setItemIndex cannot disagree.
 */
#include "grouperadio.h"

#include <QRadioButton>

namespace ulbo {

GroupeRadio::GroupeRadio(QWidget* parent) : QGroupBox(parent) {}

QList<QRadioButton*> GroupeRadio::items() const {
    return findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

int GroupeRadio::itemIndex() const {
    const QList<QRadioButton*> liste = items();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i]->isChecked()) return static_cast<int>(i);
    }
    return -1;
}

void GroupeRadio::setItemIndex(int index) {
    const QList<QRadioButton*> liste = items();
    if (index >= 0 && index < liste.size()) {
        liste[index]->setChecked(true);
        return;
    }
    for (QRadioButton* item : liste) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted while each button is cleared.
        item->setAutoExclusive(false);
        item->setChecked(false);
        item->setAutoExclusive(true);
    }
}

}  // namespace ulbo
