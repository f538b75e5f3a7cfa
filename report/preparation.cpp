// The preparation walks the template band by band. Every text is measured
// with the same 1200-dot font metrics, so a prepared page has the same line
// breaks and band heights on screen, paper and PDF.
#include "preparation.h"

#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <unordered_map>

#include "texte1252.h"

namespace ulbo::rapport {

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

QFontMetricsF MetriquesReference(const PoliceRapport& police) {
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int parMetre = qRound(UnitesParPouce / 0.0254);
        image.setDotsPerMeterX(parMetre);
        image.setDotsPerMeterY(parMetre);
        return image;
    }();
    return QFontMetricsF(PolicePour(police, &reference), &reference);
}

namespace {

// The length of the longest prefix of `mot` that fits in `largeur`, at
// least 1 (a single character wider than the box still takes a line).
qsizetype PlusLongPrefixe(QStringView mot, const QFontMetricsF& m, double largeur) {
    const auto tient = [&](qsizetype n) {
        return m.horizontalAdvance(mot.left(n).toString()) <= largeur;
    };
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

}  // namespace

QStringList Decoupe(const QString& texte, const QFontMetricsF& m, double largeur,
                    bool retourLigne) {
    QStringList lignes;
    if (texte.isEmpty()) return lignes;
    static const QRegularExpression sauts(QStringLiteral("\r\n|\r|\n"));
    for (QString paragraphe : texte.split(sauts)) {
        paragraphe.replace(u'\t', u' ');
        if (!retourLigne || m.horizontalAdvance(paragraphe) <= largeur) {
            lignes << paragraphe;
            continue;
        }
        QString ligne;
        bool commencee = false;
        for (QString mot : paragraphe.split(u' ')) {
            if (commencee) {
                const QString essai = ligne + u' ' + mot;
                if (m.horizontalAdvance(essai) <= largeur) {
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
    return lignes;
}

namespace {

struct Mesure {
    QFontMetricsF metriques;
    double interligne;
    double ascendante;
};

struct BandeFaite {
    double hauteur = 0;
    std::vector<ObjetPlace> objets;
};

class Preparateur : public Resolveur {
public:
    explicit Preparateur(const ContextePreparation& c) : c_(c), m_(c.modele) {}

    RapportPrepare Passe(int totalPages) {
        pages_.clear();
        page_ = 0;
        ligne_ = 0;
        totalPages_ = totalPages;
        if (!m_.donnees) return {};
        const auto trouve = c_.jeux.find(m_.donnees->jeu);
        if (trouve == c_.jeux.end() || !trouve->second)
            throw ErreurRapport(
                QStringLiteral("Le jeu de donn\u00E9es \u00AB %1 \u00BB est introuvable")
                    .arg(m_.donnees->jeu));
        TfrUserDataset& jeu = *trouve->second;
        const int nombre = jeu.RangeEndCount;
        // No record, no page.
        if (nombre <= 0) return {};
        NouvellePage();
        if (m_.titre) Place(*m_.titre, false);
        for (int r = 0; r < nombre; ++r) {
            jeu.SetRecNo(r);
            ligne_ = r + 1;
            Place(*m_.donnees, true);
            if (c_.progression) c_.progression(r + 1, nombre, page_);
        }
        jeu.SetRecNo(nombre);
        if (m_.resume) Place(*m_.resume, true);
        FinPage();
        return std::move(pages_);
    }

    Valeur Resout(const QString& nom) override {
        if (c_.rappel) {
            ulbo::ValeurRapport v;
            auto& octets = noms1252_[nom];
            if (octets.empty()) octets = Encode1252(nom);
            c_.rappel(octets, v);
            if (const auto* s = std::get_if<std::string>(&v)) return Decode1252(*s);
            if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
        }
        const QString n = nom.toUpper();
        if (n == u"PAGE#") return static_cast<std::int64_t>(page_);
        if (n == u"TOTALPAGES") return static_cast<std::int64_t>(totalPages_);
        if (n == u"LINE#") return static_cast<std::int64_t>(ligne_);
        if (n == u"DATE") return QLocale().toString(c_.maintenant.date(), QLocale::ShortFormat);
        if (n == u"TIME") return QLocale().toString(c_.maintenant.time(), QLocale::ShortFormat);
        throw ErreurRapport(QStringLiteral("Symbole non d\u00E9fini : %1").arg(nom));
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
        double croissance = 0;
        f.objets.reserve(b.objets.size());
        for (const ObjetModele& o : b.objets) {
            ObjetPlace p;
            p.genre = o.genre;
            p.couleur = o.couleur;
            p.epaisseur = o.epaisseur;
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
            p.police = o.police;
            p.fond = o.fond;
            p.alignement = o.alignement;
            p.bords = o.bords;
            p.couleurCadre = o.couleurCadre;
            p.interligne = m.interligne;
            p.ascendante = m.ascendante;
            f.objets.push_back(std::move(p));
        }
        f.hauteur = b.hauteur + croissance;
        return f;
    }

    void Pose(BandeFaite&& f, double y) {
        auto& objets = pages_.back().objets;
        const QPointF decalage(m_.marges.left(), y);
        for (ObjetPlace& o : f.objets) {
            o.rect.translate(decalage);
            o.trait.translate(decalage);
            objets.push_back(std::move(o));
        }
    }

    double Bas() const {
        return m_.page.height() - m_.marges.bottom() - (m_.pied ? m_.pied->hauteur : 0.0);
    }

    void PoseEntete() {
        enteteAFaire_ = false;
        if (!m_.entete) return;
        BandeFaite f = Construit(*m_.entete);
        const double h = f.hauteur;
        Pose(std::move(f), y_);
        y_ += h;
    }

    // A band that does not fit below what the page holds goes to the next page.
    void Place(const BandeModele& b, bool apresEntete) {
        if (apresEntete && enteteAFaire_) PoseEntete();
        BandeFaite f = Construit(b);
        if (contenu_ && y_ + f.hauteur > Bas()) {
            FinPage();
            NouvellePage();
            if (apresEntete) PoseEntete();
            f = Construit(b);  // again, for the new page's number
        }
        const double h = f.hauteur;
        Pose(std::move(f), y_);
        y_ += h;
        contenu_ = true;
    }

    void NouvellePage() {
        ++page_;
        pages_.push_back(PagePreparee{m_.page, {}});
        y_ = m_.marges.top();
        contenu_ = false;
        enteteAFaire_ = true;
    }

    void FinPage() {
        if (!m_.pied) return;
        BandeFaite f = Construit(*m_.pied);
        const double y = m_.page.height() - m_.marges.bottom() - f.hauteur;
        Pose(std::move(f), y);
    }

    const ContextePreparation& c_;
    const Modele& m_;
    RapportPrepare pages_;
    int page_ = 0;
    int totalPages_ = 0;
    int ligne_ = 0;
    double y_ = 0;
    bool contenu_ = false;
    bool enteteAFaire_ = false;
    std::unordered_map<const ObjetModele*, Mesure> mesures_;
    std::unordered_map<QString, std::string> noms1252_;
};

}  // namespace

RapportPrepare Prepare(const ContextePreparation& contexte) {
    Preparateur p(contexte);
    RapportPrepare pages = p.Passe(0);
    if (contexte.modele.deuxPasses && !pages.empty())
        pages = p.Passe(static_cast<int>(pages.size()));
    return pages;
}

}  // namespace ulbo::rapport
