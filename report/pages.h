// The prepared pages: what the preparation makes and every output draws.
// Pages hold placed objects (texts already cut into lines, lines), each
// with its font, colours and frame.
//
// Layout unit: every position and size of a prepared page is in dots of
// 1/1200 inch (UnitesParPouce), whatever the device; screen, printer and PDF
// draw the same pages (see dessin.h).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

class QPaintDevice;

namespace ulbo::rapport {

inline constexpr double UnitesParPouce = 1200.0;
inline constexpr double UnitesParMm = UnitesParPouce / 25.4;

// Inner margins of a text object's box.
inline constexpr double MargeTexteX = 0.6 * UnitesParMm;
inline constexpr double MargeTexteY = 0.3 * UnitesParMm;

// Errors raised by the engine: a French message that says what failed and,
// for a file, names it. what() is the same text in UTF-8, for code that
// knows only std::exception.
class ErreurRapport : public std::exception {
public:
    explicit ErreurRapport(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

struct PoliceRapport {
    QString famille = QStringLiteral("Arial");
    double taille = 10.0;  // points
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool operator==(const PoliceRapport&) const = default;
};

// The font of a text object for drawing on `device`, sized so that its
// size in layout units is the same on every device.
QFont PolicePour(const PoliceRapport& police, const QPaintDevice* device);
// The font metrics every layout is computed with (1200 dots per inch).
QFontMetricsF MetriquesReference(const PoliceRapport& police);

// The sides of a text object's frame.
enum class Bord { Gauche = 1, Haut = 2, Droite = 4, Bas = 8 };
Q_DECLARE_FLAGS(Bords, Bord)
Q_DECLARE_OPERATORS_FOR_FLAGS(Bords)
inline constexpr Bords TousLesBords = Bord::Gauche | Bord::Haut | Bord::Droite | Bord::Bas;

// How an object looks: what the template gives each object, passed on
// whole to the object placed on a page.
struct Apparence {
    PoliceRapport police;
    QColor couleur = Qt::black;  // text, or the line's colour
    QColor fond;                 // invalid: no background
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignTop;
    Bords bords;             // the sides of the frame
    double epaisseur = 0.0;  // frame or line width
    QColor couleurCadre = Qt::black;
    bool operator==(const Apparence&) const = default;
};

struct ObjetPlace : Apparence {
    enum class Genre { Texte, Trait };
    Genre genre = Genre::Texte;
    QRectF rect;              // text object: its box on the page
    QLineF trait;             // line: its two ends on the page
    QString texte;            // the resolved text, as the user reads it
    QStringList lignes;       // the text cut into the lines drawn
    double interligne = 0.0;  // distance between two baselines
    double ascendante = 0.0;  // from the top of a line to its baseline
    bool operator==(const ObjetPlace&) const = default;
};

struct PagePreparee {
    QSizeF taille;  // as laid out: width > height for a landscape page
    std::vector<ObjetPlace> objets;
    bool operator==(const PagePreparee&) const = default;
};

using RapportPrepare = std::vector<PagePreparee>;

}  // namespace ulbo::rapport
