// A report template in memory: one page description and its bands, each
// holding text objects and lines, read from the template's XML text
// (format in docs/modele-rapport.md). Positions are layout units: x from
// the left margin, y from the top of the band.
//
// Besides what the file says, the reader notes which texts print the page
// number or the page count, so that the preparation knows which bands to
// build again on another page and which texts to finish once the pages are
// counted.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "expression.h"
#include "pages.h"

namespace ulbo::rapport {

struct ObjetModele : Apparence {
    ObjetPlace::Genre genre = ObjetPlace::Genre::Texte;
    QRectF rect;
    QLineF trait;
    QString source;
    TexteCompile texte;
    bool retourLigne = false;
    bool etirer = false;
    bool numeroPage = false;  // the text asks PAGE#
    bool totalPages = false;  // the text asks TOTALPAGES
};

struct BandeModele {
    QString type;  // as the template names it ("donnees"), for error messages
    double hauteur = 0.0;
    QString jeu;  // the data band's dataset
    std::vector<ObjetModele> objets;
    bool numeroPage = false;  // one of its texts asks PAGE#
};

struct Modele {
    QSizeF page;  // as laid out (landscape: width > height)
    QMarginsF marges;
    // `suite` heads each page that goes on with a data band cut across pages.
    std::optional<BandeModele> titre, entete, donnees, suite, pied, resume;
    bool deuxPasses = false;  // the template prints TOTALPAGES
};

// Reads a template. Throws ErreurRapport naming `nom` and the fault.
Modele LitModele(const QByteArray& xml, const QString& nom);

inline constexpr qint64 TailleModeleMax = 8 * 1024 * 1024;

}  // namespace ulbo::rapport
