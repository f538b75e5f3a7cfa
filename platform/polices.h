// Fonts and Qt's own translations, set up once at start.
#pragma once

class QCoreApplication;
class QWidget;

namespace ulbo {

// Maps the windows' fonts to free, metric-compatible ones where the
// originals are missing: "MS Sans Serif" and "Arial" to Liberation Sans,
// "Century Schoolbook" to C059.
void InstallePolices();

// Loads Qt's French translations (dialogs, standard buttons). False when
// they are not installed; Qt then speaks English.
bool ChargeTraductionsQt(QCoreApplication& application);

// A layout file can only give fonts in points; the windows are laid out in
// pixels. Gives every widget under `racine` (itself included) that carries
// the property "taillePolicePx" a font of that pixel size.
void AppliqueTaillesPolices(QWidget* racine);

}  // namespace ulbo
