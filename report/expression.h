// The texts of a template's objects: literal parts and bracketed variables
// or expressions, compiled once when the template is read and evaluated
// for every band printed.
//
// "[Name]" alone is looked up by its exact spelling; a larger expression
// (names, numbers, quoted texts, + - * / and parentheses) looks each name
// up in capitals. A display format after " #" is removed first. The values
// found are final text: nothing they hold is ever read as brackets again.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace ulbo::rapport {

// Empty (unresolved), text, integer or real.
using Valeur = std::variant<std::monostate, QString, std::int64_t, double>;

// Resolves a name to its value; throws "Symbole non défini" when nothing does.
class Resolveur {
public:
    virtual ~Resolveur() = default;
    virtual Valeur Resout(const QString& nom) = 0;
};

struct Noeud;

// One bracketed part.
struct Champ {
    QString nomSeul;                          // the name when the bracket holds a name alone
    std::shared_ptr<const Noeud> expression;  // otherwise
    QString format;                           // the display format after " #", kept but not applied
    QString source;                           // the expression as written, for error messages
};

struct Segment {
    QString litteral;  // printed as it stands, when champ is null
    std::shared_ptr<const Champ> champ;
};

struct TexteCompile {
    std::vector<Segment> segments;
};

// Compiles a template text. Throws ErreurRapport (French) for a bracket
// left open or an expression that cannot be read. `noms` receives every
// name the text looks up, in capitals.
TexteCompile CompileTexte(const QString& source, QStringList* noms = nullptr);

// Evaluates the text against `resolveur`.
QString EvalueTexte(const TexteCompile& texte, Resolveur& resolveur);

// The text of a value, as printed.
QString TexteDe(const Valeur& valeur);

inline constexpr int ProfondeurMax = 32;
inline constexpr int LongueurExpressionMax = 1000;

}  // namespace ulbo::rapport
