// The engine's error, and the fonts of the prepared pages.
#include "pages.h"

#include <QImage>
#include <QPaintDevice>

namespace ulbo::rapport {

// utf8_ converts message_, not the parameter, which has already been moved from; this needs
// message_ declared before utf8_.
ErreurRapport::ErreurRapport(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

QFont PolicePour(const PoliceRapport& police, const QPaintDevice* device) {
    QFont f(police.famille);
    const double dpi = device ? device->logicalDpiY() : UnitesParPouce;
    f.setPointSizeF(police.taille * UnitesParPouce / dpi);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setUnderline(police.souligne);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The one-pixel image only carries a resolution, 47244 dots per metre, which reads back as 1200
// dpi; it is built on the first call and kept.
QFontMetricsF MetriquesReference(const PoliceRapport& police) {
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int parMetre = qRound(UnitesParPouce / 0.0254);
        image.setDotsPerMeterX(parMetre);
        image.setDotsPerMeterY(parMetre);
        return image;
    }();
    // The image goes to both calls, since the font's size and its metrics each depend on the
    // device's resolution.
    return QFontMetricsF(PolicePour(police, &reference), &reference);
}

}  // namespace ulbo::rapport
