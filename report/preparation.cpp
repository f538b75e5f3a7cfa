// The preparation walks the template band by band. Every text is measured
// with the same 1200-dot font metrics, so a prepared page has the same line
// breaks and band heights on screen, paper and PDF.
//
// A band goes where the page still holds it above the page footer, else on
// the next page. A band taller than a whole page is cut across pages
// between two lines of its stretching texts: its other objects stay on its
// first page, and each page it goes on to starts with the page header and,
// for the data band, the continuation band. A layout that cannot go on (a
// fixed part taller than the page, a header that leaves no room, a page
// that takes no further line) is refused with an error naming the band.
//
// With TOTALPAGES, the pages of the first pass are kept and only the texts
// that print it are evaluated again, with the page, record and line they
// were first evaluated with. Should one of them change its line count, the
// report is laid out a second time, as two full passes would.
#include "preparation.h"

#include <QImage>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace ulbo::rapport {

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();

// Qt measures advances in 26.6 fixed point, which overflows past about 33.5
// million units: a text this short cannot get there in any font size the
// template allows, a longer one is measured by pieces far below it.
constexpr qsizetype LongueurSure = 256;
constexpr double LargeurSure = 8.0e6;

// The width of `texte`; +inf when Qt gives no usable width.
double Largeur(const QString& texte, const QFontMetricsF& m) {
    if (texte.size() <= LongueurSure) {
        const double l = m.horizontalAdvance(texte);
        return l >= 0 ? l : Infini;
    }
    const qsizetype morceau = std::max<qsizetype>(
        LongueurSure, static_cast<qsizetype>(LargeurSure / std::max(m.maxWidth(), 1.0)));
    double total = 0;
    for (qsizetype debut = 0; debut < texte.size();) {
        qsizetype n = std::min(morceau, texte.size() - debut);
        // A surrogate pair stays in one piece.
        if (debut + n < texte.size() && texte.at(debut + n - 1).isHighSurrogate()) --n;
        const double l = m.horizontalAdvance(texte.mid(debut, n));
        if (!(l >= 0)) return Infini;
        total += l;
        debut += n;
    }
    return total;
}

// The length of the longest prefix of `mot` that fits in `largeur`, at
// least 1 (a single character wider than the box still takes a line).
qsizetype PlusLongPrefixe(QStringView mot, const QFontMetricsF& m, double largeur) {
    const auto tient = [&](qsizetype n) { return Largeur(mot.left(n).toString(), m) <= largeur; };
    if (mot.size() <= 1) return mot.size();
    qsizetype bon = 1;  // fits, or is the one character a line must take
    qsizetype mauvais = 2;
    while (mauvais <= mot.size() && tient(mauvais)) {
        bon = mauvais;
        mauvais *= 2;
    }
    if (mauvais > mot.size()) {
        if (tient(mot.size())) return mot.size();
        mauvais = mot.size();
    }
    while (mauvais - bon > 1) {
        const qsizetype milieu = bon + (mauvais - bon) / 2;
        (tient(milieu) ? bon : mauvais) = milieu;
    }
    return bon;
}

// One paragraph (a text without line breaks) into `lignes`.
void CoupeParagraphe(QString paragraphe, bool tabulations, const QFontMetricsF& m, double largeur,
                     bool retourLigne, QStringList& lignes) {
    if (tabulations) paragraphe.replace(u'\t', u' ');
    if (!retourLigne || Largeur(paragraphe, m) <= largeur) {
        lignes << paragraphe;
        return;
    }
    QString ligne;
    bool commencee = false;
    for (QString mot : paragraphe.split(u' ')) {
        if (commencee) {
            const QString essai = ligne + u' ' + mot;
            if (Largeur(essai, m) <= largeur) {
                ligne = essai;
                continue;
            }
            lignes << ligne;
        }
        // The word starts a line; cut it where it is wider than the box.
        // Each piece is found by measuring prefixes no longer than twice
        // the piece, so a huge word costs about its length, not its square.
        QStringView reste(mot);
        for (;;) {
            const qsizetype n = PlusLongPrefixe(reste, m, largeur);
            if (n == reste.size()) break;
            lignes << reste.left(n).toString();
            reste = reste.mid(n);
        }
        ligne = reste.toString();
        commencee = true;
    }
    lignes << ligne;
}

}  // namespace

QStringList Decoupe(const QString& texte, const QFontMetricsF& m, double largeur,
                    bool retourLigne) {
    QStringList lignes;
    if (texte.isEmpty()) return lignes;
    // CR LF, CR and LF each end a line; a break at the very end leaves a
    // last, empty line.
    const QChar* c = texte.constData();
    const qsizetype n = texte.size();
    qsizetype sauts = 0;
    bool tabulations = false;
    for (qsizetype i = 0; i < n; ++i) {
        sauts += c[i] == u'\n' || c[i] == u'\r';
        tabulations = tabulations || c[i] == u'\t';
    }
    lignes.reserve(sauts + 1);
    qsizetype debut = 0;
    for (qsizetype i = 0; sauts > 0 && i < n; ++i) {
        if (c[i] != u'\n' && c[i] != u'\r') continue;
        CoupeParagraphe(texte.mid(debut, i - debut), tabulations, m, largeur, retourLigne, lignes);
        if (c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    CoupeParagraphe(texte.mid(debut), tabulations, m, largeur, retourLigne, lignes);
    return lignes;
}

namespace {

// Slack of the fit tests, in layout units: far below anything printed, it
// keeps a band that fills the room exactly from being cut by rounding.
constexpr double Jeu = 1e-6;

struct Mesure {
    QFontMetricsF metriques;
    double interligne;
    double ascendante;
};

// A band built for one record: one placed object per template object, from
// the band's top, and what its texts were evaluated with.
struct BandeFaite {
    double hauteur = 0;
    double etendue = 0;  // down to its lowest object, when one goes past its height
    std::vector<ObjetPlace> objets;
    const BandeModele* modele = nullptr;
    int page = 0;
    int enregistrement = 0;
    int ligne = 0;
};

// A placed text that prints TOTALPAGES, with what it was evaluated with.
struct ARevoir {
    std::size_t page = 0;
    std::size_t objet = 0;
    const ObjetModele* modele = nullptr;
    int numeroPage = 0;
    int enregistrement = 0;
    int ligne = 0;
    qsizetype lignes = 0;    // the text's line count
    qsizetype premiere = 0;  // a piece of a cut text: its first line
    qsizetype nombre = -1;   // and its line count; -1: the whole text
};

QString Mm(double unites) {
    return QLocale().toString(std::max(unites, 0.0) / UnitesParMm, 'f', 1);
}

// The lowest point of an object (template or placed) from its band's top.
template <typename Objet>
double BasDe(const Objet& o) {
    return o.genre == ObjetPlace::Genre::Trait ? std::max(o.trait.y1(), o.trait.y2())
                                               : o.rect.bottom();
}

// The refusal of band `bande`, `quoi` (its whole height or its fixed part)
// measuring `hauteur` where the page offers `place` `ou`.
ErreurRapport TropHaute(const QString& bande, const QString& quoi, double hauteur, double place,
                        const QString& ou) {
    return ErreurRapport(QStringLiteral("La bande « %1 » est plus haute que la page : %2 mesure "
                                        "%3 mm, la page n'offre que %4 mm %5.")
                             .arg(bande, quoi, Mm(hauteur), Mm(place), ou));
}

bool Etire(const ObjetModele& o) {
    return o.genre == ObjetPlace::Genre::Texte && o.etirer;
}

// How many lines of `interligne` a box `hauteur` high holds, at most `max`.
qsizetype LignesTenant(double hauteur, double interligne, qsizetype max) {
    const double n = std::floor((hauteur - 2 * MargeTexteY + Jeu) / interligne);
    if (!(n > 0)) return 0;
    return n >= static_cast<double>(max) ? max : static_cast<qsizetype>(n);
}

class Preparateur : public Resolveur {
public:
    explicit Preparateur(const ContextePreparation& c) : c_(c), m_(c.modele) {}

    RapportPrepare Passe(int totalPages) {
        pages_.clear();
        aRevoir_.clear();
        page_ = 0;
        ligne_ = 0;
        totalPages_ = totalPages;
        if (!m_.donnees) return {};
        const auto trouve = c_.jeux.find(m_.donnees->jeu);
        if (trouve == c_.jeux.end() || !trouve->second)
            throw ErreurRapport(
                QStringLiteral("Le jeu de données « %1 » est introuvable").arg(m_.donnees->jeu));
        jeu_ = trouve->second;
        nombre_ = jeu_->RangeEndCount;
        // No record, no page.
        if (nombre_ <= 0) return {};
        VerifiePied();
        NouvellePage();
        if (m_.titre) Place(*m_.titre, false);
        for (int r = 0; r < nombre_; ++r) {
            jeu_->DefinitRecNo(r);
            ligne_ = r + 1;
            Place(*m_.donnees, true);
            if (c_.progression) c_.progression(r + 1, nombre_, page_);
        }
        jeu_->DefinitRecNo(nombre_);
        if (m_.resume) Place(*m_.resume, true);
        FinPage();
        return std::move(pages_);
    }

    // Evaluates again, for `totalPages` pages, the texts of `pages` (the
    // last pass's) that print TOTALPAGES. False when one of them changes
    // its line count: the pages must then be laid out again.
    bool Revoit(RapportPrepare& pages, int totalPages) {
        totalPages_ = totalPages;
        // The pieces of a cut text share its one evaluation.
        std::map<std::tuple<const ObjetModele*, int, int, int>, QStringList> coupes;
        bool memes = true;
        for (const ARevoir& r : aRevoir_) {
            const ObjetModele& o = *r.modele;
            const auto cle = std::make_tuple(&o, r.numeroPage, r.enregistrement, r.ligne);
            const auto faite = r.nombre < 0 ? coupes.end() : coupes.find(cle);
            QString texte;
            QStringList lignes;
            if (faite != coupes.end()) {
                lignes = faite->second;
            } else {
                page_ = r.numeroPage;
                ligne_ = r.ligne;
                jeu_->DefinitRecNo(r.enregistrement);
                texte = EvalueTexte(o.texte, *this);
                lignes = Decoupe(texte, MesureDe(o).metriques, o.rect.width() - 2 * MargeTexteX,
                                 o.retourLigne);
                if (r.nombre >= 0) coupes.emplace(cle, lignes);
            }
            if (lignes.size() != r.lignes) {
                memes = false;
                break;
            }
            ObjetPlace& p = pages[r.page].objets[r.objet];
            if (r.nombre < 0) {
                p.texte = texte;
                p.lignes = std::move(lignes);
            } else {
                p.lignes = lignes.mid(r.premiere, r.nombre);
                p.texte = p.lignes.join(u'\n');
            }
        }
        jeu_->DefinitRecNo(nombre_);
        return memes;
    }

    Valeur Resout(const QString& nom) override {
        if (c_.rappel) {
            if (ReponseRappel v = c_.rappel(nom)) {
                if (auto* s = std::get_if<QString>(&*v)) return std::move(*s);
                return static_cast<std::int64_t>(std::get<qint64>(*v));
            }
        }
        const QString n = nom.toUpper();
        if (n == u"PAGE#") return static_cast<std::int64_t>(page_);
        if (n == u"TOTALPAGES") return static_cast<std::int64_t>(totalPages_);
        if (n == u"LINE#") return static_cast<std::int64_t>(ligne_);
        if (n == u"DATE") return c_.date(c_.maintenant.date());
        if (n == u"TIME") return c_.heure(c_.maintenant.time());
        throw ErreurRapport(QStringLiteral("Symbole non défini : %1").arg(nom));
    }

private:
    const Mesure& MesureDe(const ObjetModele& o) {
        auto it = mesures_.find(&o);
        if (it == mesures_.end()) {
            QFontMetricsF fm = MetriquesReference(o.police);
            it = mesures_.emplace(&o, Mesure{fm, fm.lineSpacing(), fm.ascent()}).first;
        }
        return it->second;
    }

    BandeFaite Construit(const BandeModele& b) {
        BandeFaite f;
        f.modele = &b;
        f.page = page_;
        f.enregistrement = jeu_->RecNo();
        f.ligne = ligne_;
        double croissance = 0;
        f.objets.reserve(b.objets.size());
        for (const ObjetModele& o : b.objets) {
            ObjetPlace p;
            p.genre = o.genre;
            static_cast<Apparence&>(p) = o;
            if (o.genre == ObjetPlace::Genre::Trait) {
                p.trait = o.trait;
                f.objets.push_back(std::move(p));
                continue;
            }
            const Mesure& m = MesureDe(o);
            p.texte = EvalueTexte(o.texte, *this);
            p.lignes =
                Decoupe(p.texte, m.metriques, o.rect.width() - 2 * MargeTexteX, o.retourLigne);
            double hauteur = o.rect.height();
            if (o.etirer) {
                hauteur = std::max(hauteur, p.lignes.size() * m.interligne + 2 * MargeTexteY);
                croissance = std::max(croissance, hauteur - o.rect.height());
            }
            p.rect = QRectF(o.rect.topLeft(), QSizeF(o.rect.width(), hauteur));
            p.interligne = m.interligne;
            p.ascendante = m.ascendante;
            f.objets.push_back(std::move(p));
        }
        f.hauteur = b.hauteur + croissance;
        f.etendue = f.hauteur;
        for (const ObjetPlace& p : f.objets) f.etendue = std::max(f.etendue, BasDe(p));
        return f;
    }

    // Remembers object `i` of `f`, about to go on the current page, when
    // its text prints TOTALPAGES.
    void Note(const BandeFaite& f, std::size_t i, qsizetype premiere, qsizetype nombre) {
        const ObjetModele& o = f.modele->objets[i];
        if (!o.totalPages) return;
        aRevoir_.push_back({pages_.size() - 1, pages_.back().objets.size(), &o, f.page,
                            f.enregistrement, f.ligne, f.objets[i].lignes.size(), premiere,
                            nombre});
    }

    // Object `i` of `f` whole, its band's top at `y`.
    void PoseObjet(BandeFaite& f, std::size_t i, double y) {
        ObjetPlace& o = f.objets[i];
        const QPointF decalage(m_.marges.left(), y);
        o.rect.translate(decalage);
        o.trait.translate(decalage);
        Note(f, i, 0, -1);
        pages_.back().objets.push_back(std::move(o));
    }

    void Pose(BandeFaite&& f, double y) {
        for (std::size_t i = 0; i < f.objets.size(); ++i) PoseObjet(f, i, y);
    }

    // Lines [premiere, premiere + nombre) of the cut text `i` of `f`, in a
    // box that holds them, its top at `haut`, at least `hauteur` high.
    void PoseMorceau(const BandeFaite& f, std::size_t i, qsizetype premiere, qsizetype nombre,
                     double haut, double hauteur) {
        const ObjetPlace& entier = f.objets[i];
        ObjetPlace o = entier;
        o.lignes = entier.lignes.mid(premiere, nombre);
        o.texte = o.lignes.join(u'\n');
        o.rect = QRectF(entier.rect.left() + m_.marges.left(), haut, entier.rect.width(),
                        std::max(hauteur, nombre * entier.interligne + 2 * MargeTexteY));
        Note(f, i, premiere, nombre);
        pages_.back().objets.push_back(std::move(o));
    }

    double Bas() const {
        return m_.page.height() - m_.marges.bottom() - (m_.pied ? m_.pied->hauteur : 0.0);
    }

    // Where the room left on the page lies, for the error messages: below
    // the page header or the continuation band, above the footer.
    QString Entre(bool entete, bool suite) const {
        QString dessus;
        if (suite)
            dessus = QStringLiteral("la bande « %1 »").arg(m_.suite->type);
        else if (entete)
            dessus = QStringLiteral("l'en-tête de page");
        if (dessus.isEmpty())
            return m_.pied ? QStringLiteral("au-dessus du pied de page")
                           : QStringLiteral("entre les marges");
        return m_.pied ? QStringLiteral("entre %1 et le pied de page").arg(dessus)
                       : QStringLiteral("sous %1").arg(dessus);
    }

    void VerifiePied() const {
        if (!m_.pied) return;
        const double place = m_.page.height() - m_.marges.top() - m_.marges.bottom();
        if (m_.pied->hauteur > place + Jeu)
            throw TropHaute(m_.pied->type, QStringLiteral("elle"), m_.pied->hauteur, place,
                            QStringLiteral("entre les marges"));
    }

    void PoseEntete() {
        enteteAFaire_ = false;
        if (!m_.entete) return;
        BandeFaite f = Construit(*m_.entete);
        const double h = f.hauteur;
        if (y_ + f.etendue > Bas() + Jeu)
            throw TropHaute(m_.entete->type, QStringLiteral("elle"), f.etendue, Bas() - y_,
                            Entre(false, false));
        Pose(std::move(f), y_);
        y_ += h;
        hauteurEntete_ = h;
    }

    // The height a band needs on its first page whatever its texts: its
    // designed height and the designed boxes of its objects.
    static double PartieFixe(const BandeModele& b) {
        double fixe = b.hauteur;
        for (const ObjetModele& o : b.objets) fixe = std::max(fixe, BasDe(o));
        return fixe;
    }

    // Whether a band too tall for a whole page starts here: its fixed part
    // and the first line of each text it cuts fit above the footer.
    bool CommenceIci(const BandeFaite& f) const {
        const double place = Bas() - y_;
        if (PartieFixe(*f.modele) > place + Jeu) return false;
        for (std::size_t i = 0; i < f.objets.size(); ++i) {
            const ObjetPlace& o = f.objets[i];
            if (Etire(f.modele->objets[i]) && o.rect.bottom() > place + Jeu &&
                LignesTenant(place - o.rect.top(), o.interligne, 1) == 0)
                return false;
        }
        return true;
    }

    // A band goes below what the page holds; one that does not fit there
    // goes to the next page, or is cut across pages when no page holds it.
    void Place(const BandeModele& b, bool apresEntete) {
        if (apresEntete && enteteAFaire_) PoseEntete();
        BandeFaite f = Construit(b);
        if (contenu_ && y_ + f.etendue > Bas() + Jeu) {
            const double pageNeuve =
                Bas() - m_.marges.top() - (apresEntete && m_.entete ? hauteurEntete_ : 0.0);
            if (f.etendue <= pageNeuve + Jeu || !CommenceIci(f)) {
                FinPage();
                NouvellePage();
                if (apresEntete) PoseEntete();
                if (b.numeroPage) f = Construit(b);  // again, for the new page's number
            }
        }
        if (y_ + f.etendue <= Bas() + Jeu) {
            const double h = f.hauteur;
            Pose(std::move(f), y_);
            y_ += h;
        } else {
            Coupe(f);
        }
        contenu_ = true;
    }

    // Cuts `f` across pages from y_: the objects that do not stretch and
    // the texts that fit stay on this page; each cut text goes on, line by
    // line, on the next pages, the texts of one top and line spacing cut
    // at the same line. The texts are those of the first page.
    void Coupe(BandeFaite& f) {
        const BandeModele& b = *f.modele;
        const double fixe = PartieFixe(b);
        if (y_ + fixe > Bas() + Jeu)
            throw TropHaute(b.type, QStringLiteral("sa partie fixe"), fixe, Bas() - y_,
                            Entre(!enteteAFaire_ && m_.entete, false));
        const bool suite = &b == &*m_.donnees && m_.suite;
        // Lines of each cut text already placed; -1 for the other objects.
        std::vector<qsizetype> faites(f.objets.size(), -1);
        double place = Bas() - y_;
        const double y0 = y_;
        for (std::size_t i = 0; i < f.objets.size(); ++i) {
            const ObjetPlace& o = f.objets[i];
            if (!Etire(b.objets[i]) || o.rect.bottom() <= place + Jeu) {
                PoseObjet(f, i, y0);
                continue;
            }
            faites[i] = LignesTenant(place - o.rect.top(), o.interligne, o.lignes.size());
            if (faites[i] > 0)
                PoseMorceau(f, i, 0, faites[i], y0 + o.rect.top(), b.objets[i].rect.height());
        }
        y_ = y0 + f.hauteur;
        for (;;) {
            // The top of what is left, in the band's coordinates.
            double reste = Infini;
            std::size_t premier = 0;
            for (std::size_t i = 0; i < f.objets.size(); ++i) {
                const ObjetPlace& o = f.objets[i];
                if (faites[i] < 0 || faites[i] == o.lignes.size()) continue;
                const double haut = o.rect.top() + faites[i] * o.interligne;
                if (haut < reste) {
                    reste = haut;
                    premier = i;
                }
            }
            if (reste == Infini) return;
            FinPage();
            NouvellePage();
            PoseEntete();
            if (suite) {
                BandeFaite s = Construit(*m_.suite);
                const double h = s.hauteur;
                Pose(std::move(s), y_);
                y_ += h;
            }
            const double haut = y_;
            place = Bas() - haut;
            qsizetype posees = 0;
            double bas = 0;
            for (std::size_t i = 0; i < f.objets.size(); ++i) {
                const ObjetPlace& o = f.objets[i];
                if (faites[i] < 0 || faites[i] == o.lignes.size()) continue;
                const double decalage = o.rect.top() + faites[i] * o.interligne - reste;
                const qsizetype n =
                    LignesTenant(place - decalage, o.interligne, o.lignes.size() - faites[i]);
                if (n == 0) continue;
                PoseMorceau(f, i, faites[i], n, haut + decalage, 0);
                faites[i] += n;
                posees += n;
                bas = std::max(bas, decalage + n * o.interligne + 2 * MargeTexteY);
            }
            if (posees == 0)
                throw ErreurRapport(
                    QStringLiteral("La bande « %1 » ne peut pas se poursuivre sur la "
                                   "page suivante : une ligne y demande %2 mm, la page n'offre "
                                   "que %3 mm %4.")
                        .arg(b.type, Mm(f.objets[premier].interligne + 2 * MargeTexteY), Mm(place),
                             Entre(m_.entete.has_value(), suite)));
            y_ = haut + std::max(bas, f.hauteur - reste);
        }
    }

    void NouvellePage() {
        ++page_;
        const std::size_t avant = pages_.empty() ? 0 : pages_.back().objets.size();
        pages_.push_back(PagePreparee{m_.page, {}});
        pages_.back().objets.reserve(avant);  // pages tend to hold as many objects
        y_ = m_.marges.top();
        contenu_ = false;
        enteteAFaire_ = true;
        hauteurEntete_ = 0;
    }

    void FinPage() {
        if (!m_.pied) return;
        BandeFaite f = Construit(*m_.pied);
        const double y = m_.page.height() - m_.marges.bottom() - f.hauteur;
        Pose(std::move(f), y);
    }

    const ContextePreparation& c_;
    const Modele& m_;
    TfrUserDataset* jeu_ = nullptr;
    int nombre_ = 0;
    RapportPrepare pages_;
    std::vector<ARevoir> aRevoir_;
    int page_ = 0;
    int totalPages_ = 0;
    int ligne_ = 0;
    double y_ = 0;
    double hauteurEntete_ = 0;
    bool contenu_ = false;
    bool enteteAFaire_ = false;
    std::unordered_map<const ObjetModele*, Mesure> mesures_;
};

}  // namespace

RapportPrepare Prepare(const ContextePreparation& contexte) {
    Preparateur p(contexte);
    RapportPrepare pages = p.Passe(0);
    if (contexte.modele.deuxPasses && !pages.empty()) {
        const int total = static_cast<int>(pages.size());
        if (!p.Revoit(pages, total)) pages = p.Passe(total);
    }
    return pages;
}

}  // namespace ulbo::rapport
