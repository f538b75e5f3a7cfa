#include "fichiers.h"

#include <QDir>
#include <QFile>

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
    const QByteArray nomSysteme = QFile::encodeName(chemin);
    table.ChargeFichier(nomSysteme.toStdString(), Encode1252(QDir::toNativeSeparators(chemin)));
}

}  // namespace ulbo
