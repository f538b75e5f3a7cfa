// Drawing a prepared page: the one routine behind the preview, the printer
// and the PDF. Vertical positions come from the page itself; only the
// horizontal placing of each line uses the device's own font metrics, so
// alignment stays exact where glyph widths differ slightly.
#include <QPaintDevice>
#include <QPainter>

#include "modele.h"
#include "preparation.h"
#include "rapport.h"

namespace ulbo::rapport {

void TransformePour(QPainter& peintre, double zoom) {
    const double echelle = peintre.device()->logicalDpiX() / UnitesParPouce * zoom;
    peintre.scale(echelle, echelle);
}

void DessinePage(QPainter& peintre, const PagePreparee& page) {
    DessinePage(peintre, page, nullptr);
}

namespace {

void DessineTexte(QPainter& p, const ObjetPlace& o, const Occurrence* surligne) {
    if (o.fond.isValid()) p.fillRect(o.rect, o.fond);
    if (!o.lignes.isEmpty()) {
        const QFont police = PolicePour(o.police, p.device());
        const QFontMetricsF fm(police, p.device());
        const double bloc = o.lignes.size() * o.interligne;
        double haut = o.rect.top() + MargeTexteY;
        if (o.alignement & Qt::AlignVCenter)
            haut = o.rect.center().y() - bloc / 2;
        else if (o.alignement & Qt::AlignBottom)
            haut = o.rect.bottom() - MargeTexteY - bloc;
        p.save();
        p.setClipRect(o.rect, Qt::IntersectClip);
        p.setFont(police);
        for (int j = 0; j < o.lignes.size(); ++j) {
            const QString& ligne = o.lignes[j];
            double x = o.rect.left() + MargeTexteX;
            if (o.alignement & Qt::AlignRight)
                x = o.rect.right() - MargeTexteX - fm.horizontalAdvance(ligne);
            else if (o.alignement & Qt::AlignHCenter)
                x = o.rect.center().x() - fm.horizontalAdvance(ligne) / 2;
            const double y = haut + j * o.interligne;
            if (surligne && surligne->ligne == j) {
                const double debut = fm.horizontalAdvance(ligne.left(surligne->debut));
                const double fin =
                    fm.horizontalAdvance(ligne.left(surligne->debut + surligne->longueur));
                p.fillRect(QRectF(x + debut, y, fin - debut, o.interligne), QColor(255, 214, 0));
            }
            p.setPen(o.couleur);
            p.drawText(QPointF(x, y + o.ascendante), ligne);
        }
        p.restore();
    }
    if (o.bords) {
        QPen stylo(o.couleurCadre, o.epaisseur, Qt::SolidLine, Qt::SquareCap);
        p.setPen(stylo);
        const QRectF r = o.rect;
        if (o.bords & BordGauche) p.drawLine(r.topLeft(), r.bottomLeft());
        if (o.bords & BordHaut) p.drawLine(r.topLeft(), r.topRight());
        if (o.bords & BordDroite) p.drawLine(r.topRight(), r.bottomRight());
        if (o.bords & BordBas) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

}  // namespace

void DessinePage(QPainter& p, const PagePreparee& page, const Occurrence* surligne) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t i = 0; i < page.objets.size(); ++i) {
        const ObjetPlace& o = page.objets[i];
        if (o.genre == ObjetPlace::Genre::Trait) {
            p.setPen(QPen(o.couleur, o.epaisseur, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(o.trait);
        } else {
            const bool ici = surligne && surligne->objet == static_cast<int>(i);
            DessineTexte(p, o, ici ? surligne : nullptr);
        }
    }
    p.restore();
}

std::vector<Occurrence> Cherche(const RapportPrepare& pages, const QString& texte) {
    std::vector<Occurrence> trouvees;
    if (texte.isEmpty()) return trouvees;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& objets = pages[p].objets;
        for (std::size_t o = 0; o < objets.size(); ++o) {
            if (objets[o].genre != ObjetPlace::Genre::Texte) continue;
            const QStringList& lignes = objets[o].lignes;
            for (int l = 0; l < lignes.size(); ++l) {
                for (qsizetype i = lignes[l].indexOf(texte, 0, Qt::CaseInsensitive); i >= 0;
                     i = lignes[l].indexOf(texte, i + texte.size(), Qt::CaseInsensitive)) {
                    trouvees.push_back({static_cast<int>(p), static_cast<int>(o), l,
                                        static_cast<int>(i), static_cast<int>(texte.size())});
                }
            }
        }
    }
    return trouvees;
}

}  // namespace ulbo::rapport
