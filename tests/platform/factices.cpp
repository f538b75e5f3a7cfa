#include "factices.h"

#include "logique.h"

namespace ulbo::test {

QDateTime FauxFichiers::DateModification(const QString& chemin) {
    const auto date = dates.constFind(chemin);
    if (date == dates.constEnd()) throw ErreurDate();
    return *date;
}

}  // namespace ulbo::test
