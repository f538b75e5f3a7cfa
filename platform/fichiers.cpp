#include "fichiers.h"

#include <QDir>
#include <new>
#include <stdexcept>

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

std::string NomDansErreur(const QString& chemin) {
    return Encode1252(QDir::toNativeSeparators(chemin));
}

void ChargeFichierTexte(FichierDisque& fichier, const QString& chemin, TableTexte& table) {
    std::string octets;
    // No file larger than the memory can be held; below that, the memory
    // may still run out while the file is read or split into lines.
    IssueLecture issue = fichier.Lit(octets, MemoirePhysique());
    if (issue == IssueLecture::Lu) {
        try {
            table.PrendOctets(std::move(octets));
            return;
        } catch (const std::bad_alloc&) {
            issue = IssueLecture::TropVolumineux;
        } catch (const std::length_error&) {
            issue = IssueLecture::TropVolumineux;
        }
    }
    // The bytes are freed by now: the error text has room to be made.
    if (issue == IssueLecture::TropVolumineux) throw ErreurTropVolumineux(NomDansErreur(chemin));
    throw ErreurFichier(NomDansErreur(chemin));
}

}  // namespace ulbo
