/*
 * Prepares the fonts and Qt's French texts, and turns a pixel size stored as a widget property
 * into a real font. The functions share no state of their own.
 */
#include "polices.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace ulbo {

void InstallePolices() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Century Schoolbook"), QStringLiteral("C059"));
}

bool ChargeTraductionsQt(QCoreApplication& application) {
    auto* traducteur = new QTranslator(&application);
    if (!traducteur->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application owns the translator from its creation, so one that loaded nothing would
        // otherwise stay until the application ends.
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

void AppliqueTaillesPolices(QWidget* racine) {
    QList<QWidget*> widgets = racine->findChildren<QWidget*>();
    widgets.prepend(racine);
    for (QWidget* widget : widgets) {
        const QVariant taille = widget->property("taillePolicePx");
        if (!taille.isValid()) continue;
        // Starting from the widget's current font keeps its family and style; the pixel size
        // replaces any point size.
        QFont police = widget->font();
        police.setPixelSize(taille.toInt());
        widget->setFont(police);
    }
}

}  // namespace ulbo
