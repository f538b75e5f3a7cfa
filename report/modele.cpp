// Reading a template with QXmlStreamReader: a fixed structure of known
// elements and attributes; anything else is refused with a French message
// that names the file, the line and the fault. No document type, hence no
// entity, is accepted.
#include "modele.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace ulbo::rapport {

namespace {

// Builds a Modele from XML in one forward pass. LitModele checks the size and emptiness, then
// LecteurModele descends from the root to the page, its bands and their objects, each level
// checking its attributes before pulling its children through Enfant. Each element's method must
// leave the reader on that element's end tag, because Enfant takes the next end it meets as the
// parent's. A refusal anywhere throws Faute with the bare reason, and LitModele adds the file name
// and the reader's position.
struct Faute {
    QString texte;
};

// The attribute helpers look at the element the reader stands on, so attributes must be read
// before moving on to children.
class LecteurModele {
public:
    LecteurModele(const QByteArray& xml) : x_(xml) {}

    Modele Lit() {
        Modele m;
        bool racine = false, page = false;
        while (Suivant()) {
            if (x_.isStartElement()) {
                if (racine) Refuse(QStringLiteral("un seul élément « modele-rapport » est permis"));
                if (x_.name() != u"modele-rapport")
                    Refuse(QStringLiteral("l'élément racine doit être « "
                                          "modele-rapport », pas « %1 »")
                               .arg(x_.name()));
                racine = true;
                Attributs({u"version"});
                // A missing or empty version is accepted; otherwise only "1" is.
                if (const auto v = x_.attributes().value(QStringLiteral("version"));
                    !v.isEmpty() && v != u"1")
                    Refuse(QStringLiteral("version %1 inconnue").arg(v));
                while (Enfant()) {
                    if (x_.name() != u"page") Inattendu();
                    if (page) Refuse(QStringLiteral("un seul élément « page » est permis"));
                    page = true;
                    LitPage(m);
                }
            }
        }
        // These two checks need the whole document read, as only then is an absence certain. A
        // page without bands is accepted.
        if (!racine) Refuse(QStringLiteral("document vide"));
        if (!page) Refuse(QStringLiteral("l'élément « page » manque"));
        return m;
    }

    // Where the reader stopped, so for a bad attribute the position is that of its element's tag,
    // not of the attribute itself. Public because LitModele asks for it after the exception.
    qint64 Ligne() const { return x_.lineNumber(); }
    qint64 Colonne() const { return x_.columnNumber(); }

private:
    // Reads to the next element start or end, refusing what a template may not hold.
    bool Suivant() {
        for (;;) {
            const auto t = x_.readNext();
            switch (t) {
                // Refuse does not return, so the cases that end with it cannot fall into the next
                // one.
                case QXmlStreamReader::Invalid:
                    if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                        Refuse(QStringLiteral("fin de document inattendue"));
                    Refuse(QStringLiteral("XML mal formé"));
                case QXmlStreamReader::EndDocument:
                    return false;
                case QXmlStreamReader::DTD:
                    Refuse(QStringLiteral("une déclaration de type de document n'est pas permise"));
                case QXmlStreamReader::EntityReference:
                    Refuse(QStringLiteral("entité « %1 » inconnue").arg(x_.name()));
                case QXmlStreamReader::Characters:
                    // Indentation between elements arrives as characters too, hence the test for
                    // blanks.
                    if (!x_.isWhitespace())
                        Refuse(QStringLiteral("texte hors d'un élément « texte »"));
                    break;
                case QXmlStreamReader::StartElement:
                case QXmlStreamReader::EndElement:
                    return true;
                default:
                    break;  // declaration, comments, processing instructions
            }
        }
    }
    // The next child element of the current one; false at its end.
    bool Enfant() {
        // Returning false means the current element's end tag has been consumed. This holds only
        // if the previous child was read to its own end.
        if (!Suivant()) Refuse(QStringLiteral("fin de document inattendue"));
        return x_.isStartElement();
    }

    [[noreturn]] void Refuse(const QString& texte) { throw Faute{texte}; }
    [[noreturn]] void Inattendu() {
        Refuse(QStringLiteral("élément « %1 » inattendu ici").arg(x_.name()));
    }

    // Refusing unknown names keeps a misspelled attribute from silently leaving its default in
    // force.
    void Attributs(std::initializer_list<QStringView> permis) {
        for (const auto& a : x_.attributes()) {
            bool ok = false;
            for (const auto p : permis) ok = ok || a.name() == p;
            if (!ok)
                Refuse(
                    QStringLiteral("attribut « %1 » inconnu sur « %2 »").arg(a.name(), x_.name()));
        }
    }
    // An attribute that is present but empty gives an empty string, not the default: format="" on
    // the page is therefore refused rather than read as A4.
    QString Texte(QStringView nom, const QString& defaut = {}) {
        const auto a = x_.attributes();
        return a.hasAttribute(nom.toString()) ? a.value(nom.toString()).toString() : defaut;
    }
    // A number within bounds; `defaut` when the attribute is absent (NaN: required).
    double Nombre(QStringView nom, double defaut, double min, double max) {
        const auto a = x_.attributes();
        if (!a.hasAttribute(nom.toString())) {
            // NaN can mark a required attribute because no value read from the file can be NaN.
            if (std::isnan(defaut))
                Refuse(QStringLiteral("attribut « %1 » manquant sur « %2 »").arg(nom, x_.name()));
            return defaut;
        }
        bool ok = false;
        const double v = QLocale::c().toDouble(a.value(nom.toString()).trimmed(), &ok);
        if (!ok || !std::isfinite(v))
            Refuse(QStringLiteral("« %1 » n'est pas un nombre (attribut « %2 »)")
                       .arg(a.value(nom.toString()), nom));
        // Both bounds are allowed, and they are in the unit of the attribute as written.
        if (v < min || v > max)
            Refuse(
                QStringLiteral("attribut « %1 » hors limites (%2 à %3) : %4")
                    .arg(nom, QString::number(min), QString::number(max), a.value(nom.toString())));
        return v;
    }
    // The bounds are in millimetres, checked before the conversion. A NaN default passes through
    // and keeps its meaning of a required attribute; negative lengths are refused unless the
    // caller lowers the minimum.
    double Mm(QStringView nom, double defaut, double min = 0.0, double max = 2000.0) {
        const double v = Nombre(nom, defaut, min, max);
        return v * UnitesParMm;
    }
    bool OuiNon(QStringView nom, bool defaut) {
        const QString v = Texte(nom);
        // An empty attribute counts as absent here, as it does in Couleur and Choix.
        if (v.isEmpty()) return defaut;
        if (v == u"oui") return true;
        if (v == u"non") return false;
        Refuse(QStringLiteral("attribut « %1 » : « oui » ou « non » "
                              "attendu, pas « %2 »")
                   .arg(nom, v));
    }
    QColor Couleur(QStringView nom, const QColor& defaut) {
        const QString v = Texte(nom);
        if (v.isEmpty()) return defaut;
        // An invalid colour stands for "none", and each caller decides its effect: no background,
        // no frame, or black for texts and lines.
        if (v == u"aucune") return QColor();
        // Stricter than QColor, which would also take colour names and other lengths of
        // hexadecimal digits.
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(v).hasMatch())
            Refuse(QStringLiteral("couleur « %1 » incorrecte (attribut « %2 », "
                                  "forme #RRVVBB attendue)")
                       .arg(v, nom));
        return QColor(v);
    }
    template <typename T>
    T Choix(QStringView nom, std::initializer_list<std::pair<QStringView, T>> choix, T defaut) {
        const QString v = Texte(nom);
        if (v.isEmpty()) return defaut;
        QStringList possibles;
        for (const auto& [texte, valeur] : choix) {
            if (v == texte) return valeur;
            // The loop has gone through every choice by the time of the refusal, so the message
            // lists them all in the order given by the caller.
            possibles << texte.toString();
        }
        Refuse(QStringLiteral("attribut « %1 » : « %2 » inconnu (%3)")
                   .arg(nom, v, possibles.join(QStringLiteral(", "))));
    }

    void LitPage(Modele& m) {
        Attributs({u"format", u"largeur", u"hauteur", u"orientation", u"marge-gauche",
                   u"marge-haut", u"marge-droite", u"marge-bas"});
        const QString format = Texte(u"format", QStringLiteral("A4"));
        QSizeF mm;
        if (format == u"A4")
            mm = {210, 297};
        else if (format == u"A3")
            mm = {297, 420};
        else if (format == u"A5")
            mm = {148, 210};
        else if (format == u"Letter")
            mm = {215.9, 279.4};
        else if (format == u"Legal")
            mm = {215.9, 355.6};
        else if (format == u"libre")
            mm = {Nombre(u"largeur", NAN, 20, 2000), Nombre(u"hauteur", NAN, 20, 2000)};
        else
            Refuse(
                QStringLiteral("format de page « %1 » inconnu (A4, A3, A5, Letter, Legal ou libre)")
                    .arg(format));
        // Dimensions given with a named format are refused rather than ignored.
        if (format != u"libre" && (x_.attributes().hasAttribute(QStringLiteral("largeur")) ||
                                   x_.attributes().hasAttribute(QStringLiteral("hauteur"))))
            Refuse(
                QStringLiteral("« largeur » et « hauteur » ne vont qu'avec le "
                               "format « libre »"));
        // A free size is taken as given unless an orientation is asked.
        const bool paysage = Choix<bool>(u"orientation", {{u"portrait", false}, {u"paysage", true}},
                                         format == u"libre" && mm.width() > mm.height());
        // Turns the page only when its shape differs from the one asked: A4 in "paysage" goes from
        // 210×297 to 297×210. A free 300×200 page without orientation stays as it is. The margins
        // read below apply to the page already turned.
        if (paysage != (mm.width() > mm.height())) mm.transpose();
        m.page = mm * UnitesParMm;
        m.marges = QMarginsF(Mm(u"marge-gauche", 10), Mm(u"marge-haut", 10),
                             Mm(u"marge-droite", 10), Mm(u"marge-bas", 10));
        // The opposite margins together must take less than nine tenths of the page: on an upright
        // A4, left and right must stay under 189 mm.
        if (m.marges.left() + m.marges.right() >= m.page.width() * 0.9 ||
            m.marges.top() + m.marges.bottom() >= m.page.height() * 0.9)
            Refuse(QStringLiteral("les marges ne laissent pas de place sur la page"));
        while (Enfant()) {
            if (x_.name() != u"bande") Inattendu();
            LitBande(m);
        }
    }

    void LitBande(Modele& m) {
        Attributs({u"type", u"hauteur", u"jeu"});
        const QString type = Texte(u"type");
        // Points at the slot in m for this type, used both to detect a second band and to store
        // the finished one. It is no longer null after the chain below, whose last two branches
        // refuse.
        std::optional<BandeModele>* place = nullptr;
        if (type == u"titre")
            place = &m.titre;
        else if (type == u"entete-page")
            place = &m.entete;
        else if (type == u"donnees")
            place = &m.donnees;
        else if (type == u"suite-donnees")
            place = &m.suite;
        else if (type == u"pied-page")
            place = &m.pied;
        else if (type == u"resume")
            place = &m.resume;
        else if (type.isEmpty())
            Refuse(QStringLiteral("attribut « type » manquant sur « bande »"));
        else
            Refuse(QStringLiteral("type de bande « %1 » inconnu (titre, entete-page, "
                                  "donnees, suite-donnees, pied-page ou resume)")
                       .arg(type));
        // Checked before the children are read, so a second band of a type never replaces the
        // first.
        if (place->has_value())
            Refuse(QStringLiteral("une seule bande de type « %1 » est permise").arg(type));
        BandeModele b;
        b.type = type;
        // The height is required, but zero is accepted.
        b.hauteur = Mm(u"hauteur", NAN, 0, 1000);
        b.jeu = Texte(u"jeu");
        if (type == u"donnees" && b.jeu.isEmpty())
            Refuse(
                QStringLiteral("la bande de données doit nommer son jeu de données "
                               "(attribut « jeu »)"));
        if (type != u"donnees" && !b.jeu.isEmpty())
            Refuse(QStringLiteral("seule la bande de données a un jeu de données"));
        while (Enfant()) {
            // Tested before each addition, so 10000 objects fit and the next child is refused,
            // whatever its name.
            if (b.objets.size() >= 10000) Refuse(QStringLiteral("trop d'objets dans une bande"));
            if (x_.name() == u"texte") {
                b.objets.push_back(LitTexte(m));
                // One text using the page number is enough to mark the whole band.
                b.numeroPage = b.numeroPage || b.objets.back().numeroPage;
            } else if (x_.name() == u"trait") {
                b.objets.push_back(LitTrait());
            } else {
                Inattendu();
            }
        }
        *place = std::move(b);
    }

    // Takes the whole model because a text can set deuxPasses, which belongs to the template and
    // not to the band.
    ObjetModele LitTexte(Modele& m) {
        Attributs({u"x", u"y", u"largeur", u"hauteur", u"police", u"taille", u"gras", u"italique",
                   u"souligne", u"couleur", u"fond", u"alignement", u"alignement-vertical",
                   u"cadre", u"epaisseur-cadre", u"couleur-cadre", u"retour-ligne", u"etirer"});
        ObjetModele o;
        // The position defaults to 0, but the width and height are required.
        o.rect = QRectF(Mm(u"x", 0), Mm(u"y", 0), Mm(u"largeur", NAN), Mm(u"hauteur", NAN));
        o.police.famille = Texte(u"police", QStringLiteral("Arial"));
        // Read with Nombre, not Mm, so the size is kept unconverted.
        o.police.taille = Nombre(u"taille", 10, 1, 400);
        o.police.gras = OuiNon(u"gras", false);
        o.police.italique = OuiNon(u"italique", false);
        o.police.souligne = OuiNon(u"souligne", false);
        o.couleur = Couleur(u"couleur", Qt::black);
        // A text needs a colour, so "aucune" falls back to black; for the background below it
        // stays invalid.
        if (!o.couleur.isValid()) o.couleur = Qt::black;
        o.fond = Couleur(u"fond", QColor());
        const Qt::Alignment h = Choix<Qt::Alignment>(u"alignement",
                                                     {{u"gauche", Qt::AlignLeft},
                                                      {u"centre", Qt::AlignHCenter},
                                                      {u"droite", Qt::AlignRight}},
                                                     Qt::AlignLeft);
        const Qt::Alignment v = Choix<Qt::Alignment>(
            u"alignement-vertical",
            {{u"haut", Qt::AlignTop}, {u"milieu", Qt::AlignVCenter}, {u"bas", Qt::AlignBottom}},
            Qt::AlignTop);
        o.alignement = h | v;
        o.bords = Cadre(Texte(u"cadre"));
        o.epaisseur = Mm(u"epaisseur-cadre", 0.2, 0, 10);
        o.couleurCadre = Couleur(u"couleur-cadre", Qt::black);
        // Has to follow the reading of "cadre": a frame colour of "aucune" removes the borders
        // whatever that attribute asked for.
        if (!o.couleurCadre.isValid()) o.bords = {};
        o.retourLigne = OuiNon(u"retour-ligne", false);
        o.etirer = OuiNon(u"etirer", false);
        // The element's text, exactly; an element inside it is refused.
        QString source;
        // Does not use Suivant, which refuses characters that are not blank. The content may
        // arrive in several pieces, for example around a comment, so they are appended, blanks
        // included.
        for (;;) {
            const auto t = x_.readNext();
            if (t == QXmlStreamReader::Characters)
                source += x_.text();
            else if (t == QXmlStreamReader::EndElement)
                break;
            else if (t == QXmlStreamReader::StartElement)
                Inattendu();
            else if (t == QXmlStreamReader::EntityReference)
                Refuse(QStringLiteral("entité « %1 » inconnue").arg(x_.name()));
            else if (t == QXmlStreamReader::Invalid)
                Refuse(QStringLiteral("XML mal formé"));
        }
        o.source = source;
        QStringList noms;
        // Turned into a Faute so that an expression error also gets the file name and position,
        // here at the end of the element.
        try {
            o.texte = CompileTexte(source, &noms);
        } catch (const ErreurRapport& e) {
            Refuse(e.Message());
        }
        // CompileTexte lists names in capitals, so "[Page#]" is recognised as well.
        o.numeroPage = noms.contains(QStringLiteral("PAGE#"));
        o.totalPages = noms.contains(QStringLiteral("TOTALPAGES"));
        // Only ever set here, so one such text in any band is enough for the whole template.
        if (o.totalPages) m.deuxPasses = true;
        return o;
    }

    Bords Cadre(const QString& texte) {
        if (texte.isEmpty() || texte == u"aucun") return {};
        // "tout" and "aucun" are valid only alone; beside other words they are refused as unknown
        // borders.
        if (texte == u"tout") return TousLesBords;
        Bords bords;
        // Skipping empty parts allows several spaces between words, and an attribute of spaces
        // alone gives no border. Repeating a word has no further effect.
        for (const QString& mot : texte.split(u' ', Qt::SkipEmptyParts)) {
            if (mot == u"gauche")
                bords |= Bord::Gauche;
            else if (mot == u"haut")
                bords |= Bord::Haut;
            else if (mot == u"droite")
                bords |= Bord::Droite;
            else if (mot == u"bas")
                bords |= Bord::Bas;
            else
                Refuse(QStringLiteral("bord « %1 » inconnu dans « cadre » "
                                      "(gauche, haut, droite, bas, tout ou aucun)")
                           .arg(mot));
        }
        return bords;
    }

    ObjetModele LitTrait() {
        Attributs({u"x1", u"y1", u"x2", u"y2", u"epaisseur", u"couleur"});
        ObjetModele o;
        o.genre = ObjetPlace::Genre::Trait;
        // All four coordinates are required, each from 0 to 2000 mm.
        o.trait = QLineF(Mm(u"x1", NAN), Mm(u"y1", NAN), Mm(u"x2", NAN), Mm(u"y2", NAN));
        o.epaisseur = Mm(u"epaisseur", 0.2, 0, 10);
        o.couleur = Couleur(u"couleur", Qt::black);
        if (!o.couleur.isValid()) o.couleur = Qt::black;
        // Does two jobs: it refuses a child and consumes the end tag of the line. Without it,
        // LitBande would take that end tag for the band's own and stop early.
        if (Enfant()) Inattendu();
        return o;
    }

    QXmlStreamReader x_;
};

}  // namespace

Modele LitModele(const QByteArray& xml, const QString& nom) {
    const QString debut =
        QStringLiteral("Le fichier « %1 » n'est pas un modèle de rapport valide").arg(nom);
    // Refused before the XML reader sees any of it, so the cost of reading is bounded.
    if (xml.size() > TailleModeleMax)
        throw ErreurRapport(debut + QStringLiteral(" : fichier trop volumineux"));
    // A blank file gets its own message with a fixed position, as no reader exists yet to give
    // one.
    if (xml.trimmed().isEmpty())
        throw ErreurRapport(debut + QStringLiteral(" (ligne 1, colonne 1) : document vide"));
    // Declared outside the try block so that the handler can still ask it for the position.
    LecteurModele lecteur(xml);
    try {
        return lecteur.Lit();
    } catch (const Faute& f) {
        // The arguments fill only the second part, so a "%1" in the file name is left alone; the
        // reason goes in last, so nothing is substituted into it either.
        throw ErreurRapport(debut + QStringLiteral(" (ligne %1, colonne %2) : %3")
                                        .arg(lecteur.Ligne())
                                        .arg(lecteur.Colonne())
                                        .arg(f.texte));
    }
}

}  // namespace ulbo::rapport
