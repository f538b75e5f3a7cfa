// Paths and text files, between Qt's file names and the logic's bytes.
#pragma once

#include <QString>
#include <QStringView>

#include "logique.h"

namespace ulbo {

// The folder part of `chemin`, up to and including its last character that
// is one of `separateurs` ("\\:" on Windows, "/" elsewhere); empty when it
// has none.
QString DossierDuChemin(const QString& chemin, QStringView separateurs);

// The path separators of this system, as DossierDuChemin takes them.
QStringView SeparateursDuSysteme();

// Loads the whole file into `table` (TableTexte::ChargeFichier). When it
// cannot be opened, throws ErreurFichier naming the file as the user knows
// it, in Windows-1252.
void ChargeFichierTexte(TableTexte& table, const QString& chemin);

}  // namespace ulbo
