// A small hand-written reader and evaluator for the bracketed expressions:
// no code runs but these few operations, and nesting is bounded.
#include "expression.h"

#include <QLocale>
#include <QtNumeric>
#include <cmath>
#include <limits>

#include "pages.h"

namespace ulbo::rapport {

// Compiles a text with bracketed parts once, then evaluates it against a Resolveur as often as
// needed. CompileTexte cuts the source into literals and fields; a field holding more than a lone
// name goes to Lecteur, a recursive-descent reader with one method per precedence level, which
// builds a tree of Noeud. EvalueTexte then joins the segments in order, calling Evalue on each
// tree and TexteDe on each value. Syntax errors are thrown while compiling; arithmetic errors only
// appear during evaluation.
struct Noeud {
    enum class Genre { Valeur, Nom, Negatif, Plus, Moins, Fois, Divise };
    Genre genre = Genre::Valeur;
    Valeur valeur;  // Genre::Valeur
    QString nom;    // Genre::Nom, in capitals
    // Negatif uses gauche alone, the four binary operators use both, and Valeur and Nom leave both
    // null.
    std::shared_ptr<const Noeud> gauche, droite;
};

namespace {

bool DebutNom(QChar c) {
    return c.isLetter() || c == u'_';
}
// Digits and "#" are allowed only after the first character, so "PAGE#" is one name while "2A" is
// none.
bool SuiteNom(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

[[noreturn]] void Incorrecte(const QString& expression, const QString& detail) {
    throw ErreurRapport(QStringLiteral("Expression incorrecte [%1] : %2").arg(expression, detail));
}

// Holds a reference to the text, which must outlive the reader and stay unchanged while Lit runs.
class Lecteur {
public:
    Lecteur(const QString& texte, QStringList* noms) : t_(texte), noms_(noms) {}

    std::shared_ptr<const Noeud> Lit() {
        Blancs();
        if (pos_ >= t_.size()) Incorrecte(t_, QStringLiteral("expression vide"));
        auto n = Somme(0);
        Blancs();
        // Somme stops at the first character it cannot use, so leftovers must be refused here: "1
        // 2" reads 1, then fails on "2".
        if (pos_ < t_.size())
            Incorrecte(t_, QStringLiteral("caractère inattendu « %1 »").arg(t_[pos_]));
        return n;
    }

private:
    void Blancs() {
        while (pos_ < t_.size() && t_[pos_].isSpace()) ++pos_;
    }
    // Skips blanks even when it answers false; they have no meaning between the parts of an
    // expression.
    bool Prend(QChar c) {
        Blancs();
        if (pos_ < t_.size() && t_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    static std::shared_ptr<const Noeud> Binaire(Noeud::Genre g, std::shared_ptr<const Noeud> a,
                                                std::shared_ptr<const Noeud> b) {
        auto n = std::make_shared<Noeud>();
        n->genre = g;
        n->gauche = std::move(a);
        n->droite = std::move(b);
        return n;
    }
    // Bounds the recursion of the reader. A chain such as a+b+c does not raise p although its tree
    // deepens to the left; there the limit on the bracket's length bounds the depth.
    void Profondeur(int p) {
        if (p > ProfondeurMax) Incorrecte(t_, QStringLiteral("imbrication trop profonde"));
    }

    std::shared_ptr<const Noeud> Somme(int p) {
        Profondeur(p);
        auto n = Produit(p);
        // Looping, rather than recursing on the right, makes the operators group from the left:
        // "10-4-3" becomes (10-4)-3, so 3.
        for (;;) {
            if (Prend(u'+'))
                n = Binaire(Noeud::Genre::Plus, n, Produit(p));
            else if (Prend(u'-'))
                n = Binaire(Noeud::Genre::Moins, n, Produit(p));
            else
                return n;
        }
    }
    // Called by Somme for each operand, so * and / bind tighter than + and -.
    std::shared_ptr<const Noeud> Produit(int p) {
        auto n = Facteur(p);
        for (;;) {
            if (Prend(u'*'))
                n = Binaire(Noeud::Genre::Fois, n, Facteur(p));
            else if (Prend(u'/'))
                n = Binaire(Noeud::Genre::Divise, n, Facteur(p));
            else
                return n;
        }
    }
    std::shared_ptr<const Noeud> Facteur(int p) {
        // Checks one level more than Somme does, so 31 nested parentheses are read and the 32nd is
        // refused.
        Profondeur(p + 1);
        Blancs();
        if (pos_ >= t_.size()) Incorrecte(t_, QStringLiteral("fin d'expression inattendue"));
        const QChar c = t_[pos_];
        if (c == u'-' || c == u'+') {
            ++pos_;
            // A sign applies to the next factor only: "-2*3" is (-2)*3. Each sign counts as a
            // level of nesting, which also bounds a long run of them.
            auto f = Facteur(p + 1);
            // A leading plus leaves no node, so it does not require its operand to be a number.
            if (c == u'+') return f;
            auto n = std::make_shared<Noeud>();
            n->genre = Noeud::Genre::Negatif;
            n->gauche = std::move(f);
            return n;
        }
        if (c == u'(') {
            ++pos_;
            auto n = Somme(p + 1);
            if (!Prend(u')')) Incorrecte(t_, QStringLiteral("parenthèse « ) » attendue"));
            return n;
        }
        auto n = std::make_shared<Noeud>();
        if (c == u'\'' || c == u'"') {
            // Quoted text; the quote doubled stands for itself.
            QString texte;
            ++pos_;
            for (;;) {
                if (pos_ >= t_.size())
                    Incorrecte(t_, QStringLiteral("texte entre guillemets non terminé"));
                if (t_[pos_] == c) {
                    // Looks one character ahead to tell a doubled quote from the closing one:
                    // 'l''an' gives l'an. The other kind of quote is an ordinary character here.
                    if (pos_ + 1 < t_.size() && t_[pos_ + 1] == c) {
                        texte += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                texte += t_[pos_++];
            }
            n->valeur = texte;
            return n;
        }
        if (c.isDigit()) {
            const qsizetype debut = pos_;
            while (pos_ < t_.size() && t_[pos_].isDigit()) ++pos_;
            bool reel = false;
            // The point belongs to the number only when a digit follows. "3." therefore leaves its
            // point unread, and it is refused as an unexpected character.
            if (pos_ + 1 < t_.size() && t_[pos_] == u'.' && t_[pos_ + 1].isDigit()) {
                reel = true;
                ++pos_;
                while (pos_ < t_.size() && t_[pos_].isDigit()) ++pos_;
            }
            const QString chiffres = t_.mid(debut, pos_ - debut);
            bool ok = false;
            if (reel) {
                // The C locale keeps the decimal point valid whatever the user's language.
                n->valeur = QLocale::c().toDouble(chiffres, &ok);
            } else {
                // An integer beyond 64 bits is refused below, not turned into a real.
                n->valeur = static_cast<std::int64_t>(chiffres.toLongLong(&ok));
            }
            if (!ok) Incorrecte(t_, QStringLiteral("nombre trop grand « %1 »").arg(chiffres));
            return n;
        }
        if (DebutNom(c)) {
            const qsizetype debut = pos_;
            while (pos_ < t_.size() && SuiteNom(t_[pos_])) ++pos_;
            n->genre = Noeud::Genre::Nom;
            n->nom = t_.mid(debut, pos_ - debut).toUpper();
            // Every occurrence is added, so a name used twice is listed twice.
            if (noms_) noms_->append(n->nom);
            return n;
        }
        Incorrecte(t_, QStringLiteral("caractère inattendu « %1 »").arg(c));
    }

    const QString& t_;
    QStringList* noms_;
    qsizetype pos_ = 0;
};

// A blank anywhere makes this false: "[ Total ]" goes through Lecteur and is looked up as TOTAL,
// whereas "[Total]" keeps its spelling.
bool NomSeul(const QString& s) {
    if (s.isEmpty() || !DebutNom(s[0])) return false;
    for (const QChar c : s)
        if (!SuiteNom(c)) return false;
    return true;
}

// Where " #" starts the display format, outside quoted texts; -1 if none.
qsizetype DebutFormat(const QString& s) {
    // Null means outside quotes. A doubled quote closes the text and reopens it at once, so the
    // state stays right without a special case.
    QChar guillemet;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!guillemet.isNull()) {
            if (c == guillemet) guillemet = QChar();
        } else if (c == u'\'' || c == u'"') {
            guillemet = c;
        } else if (c == u' ' && i + 1 < s.size() && s[i + 1] == u'#') {
            return i;
        }
    }
    return -1;
}

// A text operand of - * / must read as a number; an empty value (a name a
// resolver left unanswered) is no number either.
Valeur Nombre(const Valeur& v, const QString& expression) {
    if (std::holds_alternative<std::monostate>(v))
        throw ErreurRapport(
            QStringLiteral("Opération impossible sur une valeur vide dans [%1]").arg(expression));
    if (const auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        const QString t = s->trimmed();
        // Integers are tried first so that "12" keeps exact integer arithmetic. The C reading
        // comes before the user's locale and wins when both would accept the text.
        const qlonglong i = t.toLongLong(&ok);
        if (ok) return static_cast<std::int64_t>(i);
        double d = QLocale::c().toDouble(t, &ok);
        if (!ok) d = QLocale().toDouble(t, &ok);
        if (ok) return d;
        throw ErreurRapport(QStringLiteral("Opération impossible sur le texte « %1 » dans [%2]")
                                .arg(*s, expression));
    }
    return v;
}

// Expects a value that has passed through Nombre; on a text or an empty value std::get would
// throw.
double Reel(const Valeur& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
}

// Evaluates both operands, left first, before looking at the operator. The expression's source is
// passed down only for error messages.
Valeur Evalue(const Noeud& n, Resolveur& r, const QString& expression) {
    using G = Noeud::Genre;
    switch (n.genre) {
        case G::Valeur:
            return n.valeur;
        case G::Nom:
            return r.Resout(n.nom);
        case G::Negatif: {
            const Valeur v = Nombre(Evalue(*n.gauche, r, expression), expression);
            if (const auto* i = std::get_if<std::int64_t>(&v)) {
                // The smallest 64-bit integer has no positive counterpart, so its negation is
                // given as a real.
                if (*i == std::numeric_limits<std::int64_t>::min()) return -static_cast<double>(*i);
                return -*i;
            }
            return -std::get<double>(v);
        }
        default:
            break;
    }
    const Valeur a = Evalue(*n.gauche, r, expression);
    const Valeur b = Evalue(*n.droite, r, expression);
    // Must come before Nombre, which would refuse most texts. One text operand is enough to join:
    // '2'+3 gives "23", while '2'*3 gives 6. An empty value beside a text adds nothing.
    if (n.genre == G::Plus &&
        (std::holds_alternative<QString>(a) || std::holds_alternative<QString>(b)))
        return TexteDe(a) + TexteDe(b);
    const Valeur x = Nombre(a, expression);
    const Valeur y = Nombre(b, expression);
    const auto* xi = std::get_if<std::int64_t>(&x);
    const auto* yi = std::get_if<std::int64_t>(&y);
    if (n.genre == G::Divise) {
        // Tested before the remainder below, since an integer remainder by zero is undefined.
        if (Reel(y) == 0.0)
            throw ErreurRapport(QStringLiteral("Division par zéro dans [%1]").arg(expression));
        // An exact quotient stays an integer: 6/3 gives 2, 7/2 gives the real 3.5. A divisor of -1
        // goes to reals because the smallest integer divided by it would overflow.
        if (xi && yi && *yi != -1 && *xi % *yi == 0) return *xi / *yi;
        return Reel(x) / Reel(y);
    }
    if (xi && yi) {
        std::int64_t z = 0;
        bool deborde = false;
        if (n.genre == G::Plus) deborde = qAddOverflow(*xi, *yi, &z);
        if (n.genre == G::Moins) deborde = qSubOverflow(*xi, *yi, &z);
        if (n.genre == G::Fois) deborde = qMulOverflow(*xi, *yi, &z);
        // On overflow the result falls through to the real computation below, losing some
        // precision instead of wrapping round.
        if (!deborde) return z;
    }
    if (n.genre == G::Plus) return Reel(x) + Reel(y);
    if (n.genre == G::Moins) return Reel(x) - Reel(y);
    return Reel(x) * Reel(y);
}

}  // namespace

QString TexteDe(const Valeur& valeur) {
    if (const auto* s = std::get_if<QString>(&valeur)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&valeur)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&valeur)) {
        if (!std::isfinite(*d)) return QString();
        // Fifteen significant digits hide binary rounding: 0.1+0.2 prints as 0.3, with the decimal
        // sign of the user's locale.
        return QLocale().toString(*d, 'g', 15);
    }
    return QString();
}

// "Page [PAGE#] sur" gives three segments: a literal, a field and a literal. A "]" outside
// brackets is ordinary text, since it is searched for only after a "[".
TexteCompile CompileTexte(const QString& source, QStringList* noms) {
    TexteCompile texte;
    qsizetype pos = 0;
    while (pos < source.size()) {
        const qsizetype ouvre = source.indexOf(u'[', pos);
        if (ouvre < 0) {
            texte.segments.push_back({source.mid(pos), nullptr});
            break;
        }
        if (ouvre > pos) texte.segments.push_back({source.mid(pos, ouvre - pos), nullptr});
        // Brackets do not nest: the first "]" closes the field, even within quotes.
        const qsizetype ferme = source.indexOf(u']', ouvre + 1);
        if (ferme < 0)
            throw ErreurRapport(
                QStringLiteral("Crochet « [ » sans « ] » dans le texte « %1 »").arg(source));
        QString contenu = source.mid(ouvre + 1, ferme - ouvre - 1);
        // The limit covers the format too and is checked before any reading; the message quotes
        // only the first 40 characters.
        if (contenu.size() > LongueurExpressionMax)
            Incorrecte(contenu.left(40) + QStringLiteral("…"),
                       QStringLiteral("expression trop longue"));
        auto champ = std::make_shared<Champ>();
        champ->source = contenu;
        // Removed before the lone-name test, so "Total #0.00" still counts as the name "Total",
        // with "0.00" as format. The source above was copied earlier and keeps the whole bracket.
        if (const qsizetype f = DebutFormat(contenu); f >= 0) {
            champ->format = contenu.mid(f + 2);
            contenu.truncate(f);
        }
        if (NomSeul(contenu)) {
            champ->nomSeul = contenu;
            if (noms) noms->append(contenu.toUpper());
        } else {
            champ->expression = Lecteur(contenu, noms).Lit();
        }
        texte.segments.push_back({QString(), std::move(champ)});
        pos = ferme + 1;
    }
    return texte;
}

// Changes nothing in the compiled text, so one TexteCompile can serve repeated calls. An exception
// from a field abandons the whole result.
QString EvalueTexte(const TexteCompile& texte, Resolveur& resolveur) {
    QString resultat;
    for (const Segment& s : texte.segments) {
        if (!s.champ) {
            resultat += s.litteral;
        } else if (!s.champ->nomSeul.isEmpty()) {
            resultat += TexteDe(resolveur.Resout(s.champ->nomSeul));
        } else {
            resultat += TexteDe(Evalue(*s.champ->expression, resolveur, s.champ->source));
        }
    }
    return resultat;
}

}  // namespace ulbo::rapport
