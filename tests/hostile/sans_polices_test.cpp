// The report on a computer with no font at all: this program runs with a
// fontconfig configuration that names no font folder (see CMakeLists.txt).
// The preparation is refused, before it starts, with a message that names
// the families the template asks for and what stands in for them; no page is
// prepared and no preview opens. Prepared anyway, the pages, the preview and
// the PDF would hold no letter.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <memory>

#include "faux.h"
#include "polices.h"
#include "rapport.h"

namespace {

using ulbo::rapport::TexteErreurPreparation;

const char* const TroisPolices =
    "<modele-rapport><page format=\"A4\">"
    "<bande type=\"titre\" hauteur=\"8\"><texte largeur=\"100\" hauteur=\"6\" "
    "police=\"Century Schoolbook\">Titre</texte><trait x1=\"0\" y1=\"7\" x2=\"100\" "
    "y2=\"7\"/></bande>"
    "<bande type=\"donnees\" jeu=\"frUserDataset1\" hauteur=\"6\">"
    "<texte largeur=\"50\" hauteur=\"5\">[Club]</texte>"
    "<texte x=\"60\" largeur=\"50\" hauteur=\"5\" police=\"Nimporte Quoi\">[Score]</texte>"
    "<texte x=\"120\" largeur=\"50\" hauteur=\"5\" police=\"Century Schoolbook\">[Nom]</texte>"
    "</bande></page></modele-rapport>";

TEST(SansPolices, PreparationRefuseeEnNommantLesPolices) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"));
    ulbo::InstallePolices();
    struct Cas {
        QByteArray modele;  // empty: the default template
        QString polices;
    };
    const Cas cas[] = {
        {{}, QStringLiteral("Arial (Liberation Sans)")},
        {TroisPolices,
         QStringLiteral("Century Schoolbook (C059), Arial (Liberation Sans), Nimporte Quoi")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.polices.toStdString());
        ulbo::test::Classement classement = ulbo::test::Realiste(3, 2);
        ulbo::rapport::TfrUserDataset jeu;
        classement.jeu = &jeu;
        jeu.RangeEndCount = static_cast<int>(classement.lignes.size());
        ulbo::rapport::TfrReport rapport;
        auto dialogues = std::make_shared<ulbo::test::Dialogues>();
        rapport.DefinitDialogues(dialogues);
        rapport.EnregistreJeu(&jeu);
        rapport.OnGetValue = classement.Rappel();
        if (c.modele.isEmpty()) {
            ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
        } else {
            rapport.ChargeModele(c.modele, QStringLiteral("trois.frf"));
        }

        rapport.ShowReportPreview();
        EXPECT_EQ(dialogues->erreurs,
                  (std::vector<QString>{TexteErreurPreparation(
                      QStringLiteral("Aucune police installée ne peut écrire le rapport : %1. "
                                     "Installez ces polices, puis relancez le programme.")
                          .arg(c.polices))}));
        EXPECT_TRUE(dialogues->apercus.empty());
        EXPECT_TRUE(dialogues->progression.empty());
        EXPECT_TRUE(classement.demandes.empty());
    }
}

}  // namespace
