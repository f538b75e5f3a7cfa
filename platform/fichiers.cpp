#include "fichiers.h"

#include <QDir>

#include "texte1252.h"

namespace ulbo {

QString DossierDuChemin(const QString& chemin, QStringView separateurs) {
    for (qsizetype i = chemin.size() - 1; i >= 0; --i) {
        if (separateurs.contains(chemin[i])) return chemin.left(i + 1);
    }
    return {};
}

QStringView SeparateursDuSysteme() {
#ifdef _WIN32
    return u"\\:";
#else
    return u"/";
#endif
}

void ChargeFichierTexte(TableTexte& table, const QString& chemin) {
    // The table takes the path in UTF-8 and hands it to the system as its
    // own path type, accents included.
    table.ChargeFichier(chemin.toStdString(), Encode1252(QDir::toNativeSeparators(chemin)));
}

}  // namespace ulbo
