// Preparing a template into pages: the walk of the data band's dataset,
// the variables, the cutting of texts into lines with fixed font metrics,
// the stretching of bands and the page breaks.
#pragma once

class QPaintDevice;

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <map>

#include "modele.h"
#include "rapport.h"

namespace ulbo::rapport {

struct ContextePreparation {
    const Modele& modele;
    const std::map<QString, TfrUserDataset*>& jeux;
    const RappelValeur& rappel;
    QDateTime maintenant;                        // what DATE and TIME print
    const std::function<QString(QDate)>& date;   // how DATE writes it
    const std::function<QString(QTime)>& heure;  // how TIME writes it
    std::function<void(int fait, int total, int page)> progression;
};

RapportPrepare Prepare(const ContextePreparation& contexte);

// Cuts a text into the lines drawn in a box `largeur` wide (the inner
// margins already taken off), at the text's line breaks and, with
// `retourLigne`, between words (within a word when it is wider than the box).
QStringList Decoupe(const QString& texte, const QFontMetricsF& metriques, double largeur,
                    bool retourLigne);

}  // namespace ulbo::rapport
