// The main window at start, its layout, "Aides", "Arrêt" and closing.
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "etiquette.h"
#include "fenetre_test.h"
#include "grouperadio.h"
#include "spinedit.h"

namespace ulbo::test {
namespace {

using Demarrage = FenetreTest;

// A new window offers only the first step of the chain, the register button; the two buttons after
// it wait for their data. Building the window must also have no outside effect: no box, no dialog,
// no document opened, no request to end.
TEST_F(Demarrage, EtatAuDemarrage) {
    EXPECT_EQ(fenetre->windowTitle(),
              QStringLiteral("(Vers. 1.18) Classement Clubs de la Ulbo des Clubs"));
    EXPECT_EQ(fenetre->CheminProg, cheminProg);
    for (const TableTexte* table :
         {&fenetre->ListeJoueurs, &fenetre->ListeResultats, &fenetre->ListeClubs})
        EXPECT_EQ(table->Nombre(), 0);
    EXPECT_EQ(fenetre->Apropos, nullptr);
    // Compared with a value-initialised result, so a default changed in ResultatsAnalyse is not
    // noticed here.
    EXPECT_EQ(fenetre->Analyse, ResultatsAnalyse{});

    EXPECT_TRUE(Controle<QPushButton>("BtAide")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>("BtArret")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>("BtApropos")->isEnabled());
    EXPECT_TRUE(Controle<QPushButton>("Bt_Fichier")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>("Bt_Result")->isEnabled());
    EXPECT_FALSE(Controle<QPushButton>("Bt_Class")->isEnabled());
    for (const char* nom : {"Lb_Joueurs", "Lb_Result"}) {
        EXPECT_EQ(Controle<Etiquette>(nom)->text(), QStringLiteral("Vide"));
        EXPECT_EQ(Controle<Etiquette>(nom)->couleur(), Couleur::clGreen);
        // Checks the colour really painted, not just the name stored in the label. This green is
        // (0, 128, 0), darker than Qt::green, which is (0, 255, 0).
        EXPECT_EQ(Controle<Etiquette>(nom)->palette().color(QPalette::WindowText),
                  QColor(0, 128, 0));
    }
    auto* spin = Controle<SpinEdit>("SpEd");
    EXPECT_EQ(spin->text(), QStringLiteral("0"));
    EXPECT_EQ(spin->value(), 0);
    // The spin value is an offset added to the N found by the analysis, hence a range with
    // negative values.
    EXPECT_EQ(spin->minValue(), -4);
    EXPECT_EQ(spin->maxValue(), 4);
    EXPECT_EQ(spin->increment(), 1);
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_FALSE(spin->isReadOnly());
    EXPECT_EQ(Controle<GroupeRadio>("Tr_TypeMarque")->itemIndex(), ChoixPM);

    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(faux.dialogue->ouvertures.empty());
    EXPECT_TRUE(faux.shell->appels.empty());
    EXPECT_EQ(faux.application->terminaisons, 0);
}

// One expected control. The rectangle is x, y, width, height relative to "Contenu", and the text
// is what Texte reads from the widget.
struct Place {
    const char* nom;
    QRect geometrie;
    const char* texte;
    // The font's size in pixels, not in points.
    int pixels;
};

// The designed layout, in client coordinates.
const Place Disposition[] = {
    {"BtAide", {24, 8, 129, 33}, "Aides", 19},
    {"BtArret", {184, 8, 145, 33}, "Arrêt", 19},
    {"BtApropos", {360, 8, 129, 33}, "Apropos", 19},
    {"Tr_TypeMarque", {16, 48, 481, 57}, "Type Marque", 13},
    {"Bt_Fichier", {8, 120, 305, 33}, "Fichier Joueurs de Tarvelle", 19},
    {"Lb_Joueurs", {328, 120, 161, 33}, "Vide", 27},
    {"Bt_Result", {8, 160, 305, 33}, "Fichier des résultats du Tournoi", 19},
    {"Lb_Result", {328, 160, 161, 33}, "Vide", 27},
    {"SpEd", {8, 200, 49, 32}, "0", 19},
    {"Bt_Class", {64, 200, 433, 33}, "Edition du classement Club", 19},
};

// Reads the visible text of whichever kind of widget it is given, as each kind keeps it under
// another method. qobject_cast gives null for the wrong kind, so the first match answers; any
// other widget gives an empty string, which would fail against Disposition.
QString Texte(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

// Compares each control with the designed layout, then checks what the table cannot hold:
// alignment, frames and the items inside the group.
TEST_F(Demarrage, DispositionDeChaqueControle) {
    QWidget* contenu = Controle<QWidget>("Contenu");
    ASSERT_NE(contenu, nullptr);
    EXPECT_EQ(contenu->size(), QSize(505, 243));
    // The container has its own font; the controls in the table must all replace it with Arial.
    EXPECT_EQ(contenu->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(contenu->font().pixelSize(), 11);
    for (const Place& p : Disposition) {
        auto* w = Controle<QWidget>(p.nom);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), contenu) << p.nom;
        EXPECT_EQ(w->geometry(), p.geometrie) << p.nom;
        EXPECT_EQ(Texte(w), QString::fromUtf8(p.texte)) << p.nom;
        EXPECT_EQ(w->font().family(), QStringLiteral("Arial")) << p.nom;
        EXPECT_EQ(w->font().pixelSize(), p.pixels) << p.nom;
        EXPECT_FALSE(w->font().bold()) << p.nom;
        EXPECT_FALSE(w->font().italic()) << p.nom;
        // font() tells what was asked for, QFontInfo what the system really uses. Arial must
        // resolve to Liberation Sans, otherwise text widths would vary from one machine to
        // another.
        EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans")) << p.nom;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_FALSE(b->text().contains(u'&')) << p.nom;  // no access key
            // Neither default nor auto-default, so the Enter key does not press a button through
            // the dialog mechanism.
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << p.nom;
        }
        for (const Place& q : Disposition) {
            // Compared by address, since a rectangle always intersects itself. Neighbours may be
            // close: SpEd covers x 8 to 56 and Bt_Class starts at 64.
            if (&p != &q) {
                EXPECT_FALSE(p.geometrie.intersects(q.geometrie)) << p.nom << q.nom;
            }
        }
    }
    for (const char* nom : {"Lb_Joueurs", "Lb_Result"}) {
        EXPECT_EQ(Controle<QLabel>(nom)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_FALSE(Controle<QLabel>(nom)->autoFillBackground());
        EXPECT_EQ(Controle<QLabel>(nom)->frameShape(), QFrame::NoFrame);
    }

    // Two items side by side in the group, the second with two blanks.
    const QList<QRadioButton*> items = Controle<GroupeRadio>("Tr_TypeMarque")->items();
    // An ASSERT, because items 0 and 1 are read just below.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("PM = Points Matchs (paires)"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("IMPs =  International Match Points"));
    EXPECT_EQ(items[0]->geometry().top(), items[1]->geometry().top());
    EXPECT_LT(items[0]->geometry().right(), items[1]->geometry().left());
    for (QRadioButton* item : items) {
        EXPECT_EQ(item->font().pixelSize(), 13);
        // The group's own size with its corner at 0,0, because an item's geometry is relative to
        // its parent and not to the window.
        EXPECT_TRUE(QRect(0, 0, 481, 57).contains(item->geometry()));
    }
}

// Tab order differs from the order on screen: it starts at "Apropos", the last button of the top
// row.
TEST_F(Demarrage, OrdreDeTabulation) {
    const QStringList attendu = {"BtApropos", "BtAide",           "Bt_Fichier",
                                 "Bt_Result", "BtArret",          "Bt_Class",
                                 "SpEd",      "Tr_TypeMarque_PM", "Tr_TypeMarque_IMPs"};
    QStringList vu;
    QWidget* w = Controle<QWidget>("BtApropos");
    // The focus chain is a ring, so the walk ends when it comes back to its starting widget. The
    // test comes after the body, since the first widget is also the last.
    do {
        // The chain also holds widgets that Tab never stops at, such as containers. Only the focus
        // policy is looked at, so Bt_Result and Bt_Class are listed although they are disabled at
        // the start.
        if (w->focusPolicy() & Qt::TabFocus) vu << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Controle<QWidget>("BtApropos") && vu.size() < 20);
    EXPECT_EQ(vu, attendu);
}

TEST_F(Demarrage, PlaceTailleEtDefilement) {
    EXPECT_EQ(fenetre->pos(), QPoint(467, 354));
    EXPECT_EQ(fenetre->size(), QSize(505, 243));
    auto* defilement = fenetre->findChild<QScrollArea*>();
    ASSERT_NE(defilement, nullptr);
    // Lets the pending layout events run, so that the scroll area has its final geometry before it
    // is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(defilement->geometry(), QRect(0, 0, 505, 243));
    EXPECT_FALSE(defilement->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(defilement->verticalScrollBar()->isVisible());

    // Made smaller, the window keeps its controls where they are and scrolls.
    fenetre->resize(300, 150);
    QCoreApplication::processEvents();
    EXPECT_TRUE(defilement->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(defilement->verticalScrollBar()->isVisible());
    // Relative to the contents, so scrolling or resizing the window must not change it.
    EXPECT_EQ(Controle<QWidget>("Bt_Class")->geometry(), QRect(64, 200, 433, 33));
    fenetre->resize(700, 400);
    QCoreApplication::processEvents();
    // In a larger window the contents keep their size instead of stretching.
    EXPECT_EQ(Controle<QWidget>("Contenu")->size(), QSize(505, 243));
    EXPECT_FALSE(defilement->horizontalScrollBar()->isVisible());
}

TEST_F(Demarrage, AidesOuvreLeDocumentDuDossierDuProgramme) {
    faux.shell->resultat = 2;  // no document: the program says nothing
    Clique("BtAide");
    // The second click shows that a failure is not remembered: the document is asked for again,
    // which makes two calls.
    Clique("BtAide");
    ASSERT_EQ(faux.shell->appels.size(), 2u);
    const FauxShell::Appel& appel = faux.shell->appels.front();
    EXPECT_EQ(appel.proprietaire, nullptr);  // the desktop window
    EXPECT_EQ(appel.verbe, QStringLiteral("open"));
    EXPECT_EQ(appel.fichier, cheminProg + QStringLiteral("UlboDuBelsor.pdf"));
    EXPECT_TRUE(appel.parametres.isEmpty());
    EXPECT_TRUE(appel.dossier.isEmpty());
    EXPECT_EQ(appel.affichage, 5);
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(Controle<QPushButton>("BtAide")->isEnabled());
}

TEST_F(Demarrage, CheminDAideSansSeparateurAjoute) {
    // At a drive's root the folder already ends with its separator.
    faux.application->dossier = QStringLiteral("C:\\");
    // Built after the folder was changed, so that this window works with the drive's root.
    TUlboFPr racine(faux.Plateforme());
    racine.BtAideClick();
    ASSERT_EQ(faux.shell->appels.size(), 1u);
    // Adding a separator without looking would give two backslashes after "C:".
    EXPECT_EQ(faux.shell->appels.front().fichier, QStringLiteral("C:\\UlboDuBelsor.pdf"));
}

// "Arrêt" empties the three tables and asks the application to end, but the window stays until the
// event loop stops. The second half sends it every kind of event in that interval.
TEST_F(Demarrage, ArretLibereLesTablesUneSeuleFois) {
    ChargeTout();
    // The ranking table is filled only by a ranking, so one row is added by hand: club, then name
    // and value for each player, then the total, here 1000000 + 2000000 = 3000000.
    fenetre->ListeClubs.Ajoute("Club;A B;1000000;C D;2000000;3000000;");
    const TableTexte* tables[] = {&fenetre->ListeJoueurs, &fenetre->ListeResultats,
                                  &fenetre->ListeClubs};
    // If a table were already empty, finding it empty after the click would prove nothing.
    for (const TableTexte* table : tables) ASSERT_GT(table->Nombre(), 0);
    // An About window handed over, to see that "Apropos" is ignored too.
    Fiche apropos(faux.Plateforme());
    fenetre->Apropos = &apropos;
    Clique("BtArret");
    for (const TableTexte* table : tables) EXPECT_EQ(table->Nombre(), 0);
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_TRUE(fenetre->isVisible());  // until the loop ends

    // Until the program ends, every event is ignored: nothing is released
    // again, no table is touched, nothing is shown.
    const std::size_t ouvertures = faux.dialogue->ouvertures.size();
    Clique("BtArret");
    Clique("Bt_Fichier");
    Clique("Bt_Result");
    Clique("Bt_Class");
    Clique("BtAide");
    Clique("BtApropos");
    QTest::keyClick(Controle<SpinEdit>("SpEd"), Qt::Key_Up);
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_EQ(faux.dialogue->ouvertures.size(), ouvertures);
    EXPECT_TRUE(faux.shell->appels.empty());
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_FALSE(apropos.isVisible());
    for (const TableTexte* table : tables) EXPECT_EQ(table->Nombre(), 0);
    // Nor does the report get any value from the released tables.
    EXPECT_FALSE(fenetre->frReport1GetValue(QStringLiteral("Club")).has_value());
    // The date does not come from a table, yet it is refused as well: after "Arrêt" the callback
    // answers no name.
    EXPECT_FALSE(fenetre->frReport1GetValue(QStringLiteral("DateFichier")).has_value());
}

// Closing the window also asks the application to end, but unlike "Arrêt" it leaves the tables
// filled and the buttons working.
TEST_F(Demarrage, FermerLaFenetreTermineSansLibererLesTables) {
    ChargeTout();
    const auto joueurs = fenetre->ListeJoueurs.Lignes();
    // Marks the window as the main one before it is closed; the request to end is expected in that
    // role.
    fenetre->DefinitPrincipale(true);
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(faux.application->terminaisons, 1);
    EXPECT_EQ(fenetre->ListeJoueurs.Lignes(), joueurs);
    // Events still reach the window until the loop ends.
    const std::size_t ouvertures = faux.dialogue->ouvertures.size();
    Clique("Bt_Fichier");
    // Exactly one more dialog: the click is handled as usual, where after "Arrêt" it would be
    // ignored.
    EXPECT_EQ(faux.dialogue->ouvertures.size(), ouvertures + 1);
}

// Choosing the other scoring type only moves the selection. The caption, the analysis and the
// loaded lines stay as they were, and the ranking button stays enabled.
TEST_F(Demarrage, ChoisirIMPsNeLanceRien) {
    ChargeTout();
    const QString legende = Controle<QPushButton>("Bt_Class")->text();
    // Copies, so that the comparisons below are not made between the window's data and itself.
    const ResultatsAnalyse avant = fenetre->Analyse;
    const auto lignes = fenetre->ListeResultats.Lignes();
    // A real click on the second item, IMPs, so the group's own signals run as they would for a
    // user.
    QTest::mouseClick(Controle<GroupeRadio>("Tr_TypeMarque")->items()[1], Qt::LeftButton);
    EXPECT_EQ(Controle<GroupeRadio>("Tr_TypeMarque")->itemIndex(), ChoixIMPs);
    EXPECT_EQ(Controle<QPushButton>("Bt_Class")->text(), legende);
    EXPECT_TRUE(Controle<QPushButton>("Bt_Class")->isEnabled());
    EXPECT_EQ(fenetre->Analyse, avant);
    EXPECT_EQ(fenetre->ListeResultats.Lignes(), lignes);
    EXPECT_TRUE(faux.messages->vues.empty());
}

}  // namespace
}  // namespace ulbo::test
