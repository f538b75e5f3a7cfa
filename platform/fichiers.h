// Paths and text files, between Qt's file names and the logic's bytes.
#pragma once

#include <QString>
#include <QStringView>
#include <string>

#include "lecture_fichier.h"
#include "logique.h"

namespace ulbo {

// The folder part of `chemin`, up to and including its last character that
// is one of `separateurs` ("\\:" on Windows, "/" elsewhere); empty when it
// has none.
QString DossierDuChemin(const QString& chemin, QStringView separateurs);

// The path separators of this system, as DossierDuChemin takes them.
QStringView SeparateursDuSysteme();

// A file's name in error texts: as the user knows it, in Windows-1252.
std::string NomDansErreur(const QString& chemin);

// Loads the bytes of `fichier`, opened from `chemin`, into `table`. When it
// cannot be read, throws ErreurFichier naming it; when the memory cannot
// hold it, ErreurTropVolumineux. The table then keeps its lines.
void ChargeFichierTexte(FichierDisque& fichier, const QString& chemin, TableTexte& table);

}  // namespace ulbo
