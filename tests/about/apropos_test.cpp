// The About window at rest: its frame, its layout, its history table and the
// cursor over the contact link.
#include <QFontInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include "aprop_logique.h"
#include "etiquette.h"
#include "fenetre_apropos.h"

namespace ulbo::test {
namespace {

using Apropos = FenetreApropos;

// Compares the live About window with fixed numbers: frame, control geometry, fonts, colours,
// stacking and tab order. The tests reach the window through `apropos` and its controls by name
// with Controle, and grab an image where the drawn pixels matter as well as the properties. Most
// only look; the others change the address, empty and refill the history table, or move the
// pointer, then check the state that results.
TEST_F(Apropos, CadreEtFond) {
    EXPECT_EQ(apropos->windowTitle(), QStringLiteral("(Version 1.18) A propos Ulbo du Belsor"));
    const Qt::WindowFlags drapeaux = apropos->windowFlags();
    EXPECT_EQ(drapeaux & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(drapeaux & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(drapeaux & Qt::WindowTitleHint);
    // The mask joins both hints, so either button alone makes this fail.
    EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(apropos->size(), QSize(323, 184));
    // Minimum and maximum equal to the size are what keep the user from resizing the window.
    EXPECT_EQ(apropos->minimumSize(), QSize(323, 184));
    EXPECT_EQ(apropos->maximumSize(), QSize(323, 184));
    EXPECT_FALSE(apropos->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(apropos->autoFillBackground());
    EXPECT_EQ(apropos->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(apropos->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(apropos->font().pixelSize(), 11);

    // At rest the window's own colours are what shows at the corners.
    const QImage vue = apropos->grab().toImage();
    // Both points lie outside the controls: x 320 is right of the memo, which ends at 312, and x 2
    // is left of it, as it starts at 8.
    EXPECT_EQ(vue.pixelColor(320, 2), QColor(255, 0, 0));
    EXPECT_EQ(vue.pixelColor(2, 180), QColor(255, 0, 0));
}

// One expected label. An x of 0 means that the left edge is not compared, and the alignment covers
// the horizontal part only.
struct Etiquetee {
    const char* nom;
    QRect geometrie;  // width 0: as wide as its text
    const char* texte;
    int pixels;
    bool souligne;
    Couleur couleur;
    Qt::Alignment alignement;
};

TEST_F(Apropos, EtiquettesDeLaTable) {
    const Etiquetee etiquettes[] = {
        {"nom", {96, 8, 0, 32}, "Tarvellin", 27, false, Couleur::clLime, Qt::AlignLeft},
        {"Label1", {96, 48, 0, 32}, "Aurèle", 27, false, Couleur::clLime, Qt::AlignLeft},
        {"Version",
         {56, 88, 190, 32},
         "Version : 1.18",
         27,
         false,
         Couleur::clLime,
         Qt::AlignHCenter},
        {"Label2", {16, 128, 59, 19}, "E-mail ", 16, false, Couleur::clLime, Qt::AlignLeft},
        {"Label3",
         {0, 128, 0, 19},
         "contact@example.org",
         16,
         true,
         Couleur::clBlue,
         Qt::AlignRight},
    };
    for (const Etiquetee& e : etiquettes) {
        auto* l = Controle<Etiquette>(e.nom);
        // Stops the test here, since the lines below dereference the label.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->parentWidget(), apropos.get()) << e.nom;
        EXPECT_EQ(l->text(), QString::fromUtf8(e.texte)) << e.nom;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << e.nom;
        // Measured with the label's own font, so the expected width of a label sized to its text
        // follows whatever font is in use.
        const int largeurTexte = l->fontMetrics().horizontalAdvance(l->text());
        const int largeur = e.geometrie.width() ? e.geometrie.width() : largeurTexte;
        EXPECT_EQ(l->width(), largeur) << e.nom;
        // Matters for the labels of fixed width, "Version" (190) and "Label2" (59): their text
        // must fit without being cut.
        EXPECT_LE(largeurTexte, l->width()) << e.nom;
        EXPECT_EQ(l->y(), e.geometrie.y()) << e.nom;
        EXPECT_EQ(l->height(), e.geometrie.height()) << e.nom;
        // Skips Label3, whose left edge depends on the width of its text; its right edge is
        // checked in AdresseJustifieeADroiteSur279.
        if (e.geometrie.x()) {
            EXPECT_EQ(l->x(), e.geometrie.x()) << e.nom;
        }
        EXPECT_EQ(l->font().family(), QStringLiteral("Century Schoolbook")) << e.nom;
        // font() gives back the family asked for, even when it is not installed; QFontInfo tells
        // the one really used, here C059, a Century Schoolbook lookalike. Without it the measured
        // widths could come from an unrelated font.
        EXPECT_TRUE(QFontInfo(l->font()).family().startsWith(QStringLiteral("C059"))) << e.nom;
        EXPECT_EQ(l->font().pixelSize(), e.pixels) << e.nom;
        EXPECT_TRUE(l->font().bold()) << e.nom;
        EXPECT_EQ(l->font().underline(), e.souligne) << e.nom;
        EXPECT_EQ(l->couleur(), e.couleur) << e.nom;
        EXPECT_FALSE(l->autoFillBackground()) << e.nom;  // on the window's red
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, e.alignement) << e.nom;
        // The label must carry no cursor of its own, because it would hide the one the window sets
        // over the link.
        EXPECT_FALSE(l->testAttribute(Qt::WA_SetCursor)) << e.nom;
    }
    // The address stays clear of "E-mail ".
    EXPECT_GT(Controle<QLabel>("Label3")->x(), Controle<QLabel>("Label2")->geometry().right());
    EXPECT_EQ(Controle<QLabel>("Version")->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
}

// The right edge is the fixed point: x + width stays 279, so the last pixel column is 278 and a
// longer address moves the left edge further left. A short and a long address follow the starting
// one to show that both x and width are worked out again.
TEST_F(Apropos, AdresseJustifieeADroiteSur279) {
    auto* lien = Controle<QLabel>("Label3");
    const QString adresses[] = {
        lien->text(),  // as shown at start
        QStringLiteral("a@b.fr"),
        QStringLiteral("secretariat.du.comite@ulbo-du-belsor.example.org"),
    };
    for (const QString& adresse : adresses) {
        apropos->AfficheAdresse(adresse);
        EXPECT_EQ(lien->text(), adresse);
        EXPECT_EQ(lien->x() + lien->width(), 279) << adresse.toStdString();
        EXPECT_EQ(lien->width(), lien->fontMetrics().horizontalAdvance(adresse));
        EXPECT_EQ(lien->geometry().top(), 128);
        EXPECT_EQ(lien->height(), 19);
    }
}

TEST_F(Apropos, ImageMemoBoutonEtPanneau) {
    auto* image = Controle<QLabel>("Image2");
    EXPECT_EQ(image->geometry(), QRect(16, 8, 65, 65));
    EXPECT_FALSE(image->hasScaledContents());
    EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const QImage dessin = image->pixmap().toImage();
    EXPECT_EQ(dessin.size(), QSize(60, 60));
    // The resource is read directly, because the label's pixmap need not keep the indexed format
    // and its colour table.
    const QImage fichier(QStringLiteral(":/apropos/image2.png"));
    EXPECT_EQ(fichier.format(), QImage::Format_Indexed8);
    EXPECT_LE(fichier.colorCount(), 16);
    // Drawn at the top left corner, neither stretched nor centred: the
    // picture's own pixels where it stands, the window's red beyond it.
    const QImage vue = apropos->grab().toImage();
    // Offsets within the 60 x 60 picture, two of them its opposite corners; adding (16, 8), the
    // label's origin, gives the place in the window. A stretched or centred picture would shift
    // these pixels.
    for (const QPoint p : {QPoint(0, 0), QPoint(59, 59), QPoint(30, 10), QPoint(10, 45)}) {
        EXPECT_EQ(vue.pixelColor(QPoint(16, 8) + p), fichier.pixelColor(p))
            << p.x() << "," << p.y();
    }
    // Offset 62 is past the picture's last pixel, 59, but still inside the label, 65 wide and
    // high, so the label must let the window's red show.
    EXPECT_EQ(vue.pixelColor(16 + 62, 8 + 62), QColor(255, 0, 0));

    auto* memo = Controle<QTextEdit>("Memo1");
    // The memo ends at 152 + 33 = 185, one row below the window's 184.
    EXPECT_EQ(memo->geometry(), QRect(8, 152, 305, 33));
    EXPECT_EQ(memo->toPlainText(),
              QStringLiteral("Toutes critiques afin d'améliorer ce programme \n"
                             "seront les bienvenues ainsi que les encouragements."));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->font().family(), QStringLiteral("Century Schoolbook"));
    EXPECT_EQ(memo->font().pixelSize(), 12);
    EXPECT_FALSE(memo->font().bold());
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 0, 0));
    // Both lines show above the window's bottom edge.
    EXPECT_EQ(memo->document()->blockCount(), 2);
    // Compared with the 32 rows that the window shows, not with the memo's own height of 33.
    EXPECT_LE(memo->document()->size().height(), 184 - 152);
    // Alignment belongs to each text block, so both lines are checked, not just the one holding
    // the text cursor.
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    auto* bouton = Controle<QPushButton>("Button1");
    EXPECT_EQ(bouton->geometry(), QRect(224, 56, 75, 25));
    EXPECT_EQ(bouton->text(), QStringLiteral("Historique"));
    // With no font set on the button itself, the size of 11 checked next is inherited from the
    // window.
    EXPECT_FALSE(bouton->testAttribute(Qt::WA_SetFont));  // the window's font
    EXPECT_EQ(bouton->font().pixelSize(), 11);

    auto* panneau = Controle<Panneau>("Panel1");
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_EQ(panneau->geometry(), QRect(0, 0, 89, 65));
    EXPECT_EQ(panneau->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(panneau->font().pixelSize(), 11);
    EXPECT_EQ(Controle<QWidget>("PaintBox1")->parentWidget(), panneau);
    EXPECT_EQ(Controle<QWidget>("PaintBox1")->geometry(), QRect(8, 8, 73, 49));
    EXPECT_EQ(Controle<QWidget>("PaintBox2")->parentWidget(), panneau);
    // Larger than the hidden panel at rest: it starts on row 64, the last of the panel's 65, and
    // reaches x 129 where the panel stops at 89. Qt clips a child to its parent.
    EXPECT_EQ(Controle<QWidget>("PaintBox2")->geometry(), QRect(24, 64, 105, 105));
}

TEST_F(Apropos, EmpilementEtTabulation) {
    // The labels and the picture lie beneath the memo, the button and the
    // panel, which are stacked in that order.
    const QObjectList enfants = apropos->children();
    // Qt keeps sibling widgets in stacking order in children(), the topmost last, so a smaller
    // rank means further beneath.
    auto rang = [&](const char* nom) { return enfants.indexOf(Controle<QWidget>(nom)); };
    for (const char* dessous : {"nom", "Label1", "Version", "Label3", "Image2", "Label2"}) {
        EXPECT_LT(rang(dessous), rang("Memo1")) << dessous;
    }
    EXPECT_LT(rang("Memo1"), rang("Button1"));
    EXPECT_LT(rang("Button1"), rang("Panel1"));

    QStringList vu;
    QWidget* w = Controle<QWidget>("Memo1");
    // The focus chain is a ring that also holds widgets the Tab key skips, hence the filter on the
    // policy. The walk ends on coming back to Memo1; the bound of 10 names stops it should the
    // ring cycle through focusable widgets without passing there.
    do {
        if (w->focusPolicy() & Qt::TabFocus) vu << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Controle<QWidget>("Memo1") && vu.size() < 10);
    EXPECT_EQ(vu, (QStringList{"Memo1", "Button1"}));
}

TEST_F(Apropos, TableDeLHistoriqueCreeeEtLiberee) {
    // The expected lines come from the same function that supplies the texts; their wording is
    // checked in aprop_logique_test.cpp.
    const std::vector<std::string> attendu = LignesHistorique();
    EXPECT_EQ(apropos->ListeHistorique.Lignes(), attendu);
    EXPECT_EQ(apropos->ListeHistorique.Nombre(), 11);
    // The window object outlives this call: only its table is emptied, so that it can be filled
    // again below.
    apropos->FormDestroy();
    EXPECT_EQ(apropos->ListeHistorique.Nombre(), 0);
    // Created again, it holds the history once, not twice.
    apropos->FormCreate();
    EXPECT_EQ(apropos->ListeHistorique.Lignes(), attendu);
}

TEST_F(Apropos, CurseurDeLaFenetreSurLeLien) {
    auto* lien = Controle<QLabel>("Label3");
    EXPECT_EQ(apropos->Curseur(), Qt::ArrowCursor);
    struct Pas {
        const char* ou;
        QPoint point;
        Qt::CursorShape curseur;
    };
    // The points alternate between on and off the link, so each step must change the cursor.
    // topRight() and bottomLeft() are pixels inside the rectangle, which makes the link's
    // outermost columns count as part of it.
    const Pas pas[] = {
        {"sur le lien", Centre("Label3"), Qt::PointingHandCursor},
        {"sur la fenetre", QPoint(300, 20), Qt::ArrowCursor},
        {"sur le lien encore", lien->geometry().topRight() + QPoint(0, 2), Qt::PointingHandCursor},
        {"sur E-mail", Centre("Label2"), Qt::ArrowCursor},
        {"sur le bord du lien", lien->geometry().bottomLeft(), Qt::PointingHandCursor},
    };
    for (const Pas& p : pas) {
        Survole(p.point);
        // The window's own record and the cursor Qt really holds must agree after each move.
        EXPECT_EQ(apropos->Curseur(), p.curseur) << p.ou;
        EXPECT_EQ(apropos->cursor().shape(), p.curseur) << p.ou;
        // The window's cursor changes, never the label's own.
        EXPECT_FALSE(lien->testAttribute(Qt::WA_SetCursor)) << p.ou;
    }
    // Leaving the window from the link gives the arrow back too.
    QEvent sortie(QEvent::Leave);
    // The last step left the pointer on the link, so the hand is showing when the label receives
    // the event.
    QApplication::sendEvent(lien, &sortie);
    EXPECT_EQ(apropos->Curseur(), Qt::ArrowCursor);
    // Hovering alone must start nothing: no shell call has been recorded.
    EXPECT_TRUE(faux.shell->appels.empty());
}

}  // namespace
}  // namespace ulbo::test
