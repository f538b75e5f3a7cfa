// The preview window, its buttons pressed for real: zoom, find with its
// highlight, help, save and load, print; and the buttons shown.
#include "apercu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <deque>
#include <functional>
#include <tuple>

#include "dessin.h"
#include "faux.h"
#include "preparation.h"
#include "rapport.h"
#include "rapport_realiste.h"
#include "sortie.h"

using namespace ulbo::rapport;

namespace {

class Apercu : public RapportRealiste<30> {
protected:
    QToolButton* Bouton(ApercuRapport& a, const char* nom) {
        auto* b = a.findChild<QToolButton*>(QString::fromLatin1(nom));
        EXPECT_NE(b, nullptr) << nom;
        return b;
    }
    void Clique(ApercuRapport& a, const char* nom) {
        if (QToolButton* b = Bouton(a, nom)) QTest::mouseClick(b, Qt::LeftButton);
    }
    ulbo::test::Dialogues dialogues;
};

TEST_F(Apercu, LegendeEtBoutonsMontres) {
    const char* const tous[] = {"BtZoomPlus", "BtZoomMoins",   "BtLargeur",  "BtPageEntiere",
                                "BtOuvrir",   "BtEnregistrer", "BtImprimer", "BtChercher",
                                "BtSuivant",  "BtAide",        "BtFermer"};
    struct Cas {
        BoutonsApercu boutons;
        std::vector<std::string> visibles;
    };
    const Cas cas[] = {
        {TousLesBoutons, {std::begin(tous), std::end(tous)}},
        {BoutonsApercu(pbZoom | pbExit),
         {"BtZoomPlus", "BtZoomMoins", "BtLargeur", "BtPageEntiere", "BtFermer"}},
        {BoutonsApercu(pbLoad | pbFind | pbHelp),
         {"BtOuvrir", "BtChercher", "BtSuivant", "BtAide"}},
    };
    for (const Cas& c : cas) {
        ApercuRapport a(pages, c.boutons, dialogues);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Prévisualiser"));
        std::vector<std::string> visibles;
        for (const char* nom : tous)
            if (Bouton(a, nom)->isVisibleTo(&a)) visibles.push_back(nom);
        EXPECT_EQ(visibles, c.visibles);
        for (const char* nom : tous) EXPECT_FALSE(Bouton(a, nom)->toolTip().isEmpty()) << nom;
    }
}

TEST_F(Apercu, Zoom) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.resize(900, 700);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    EXPECT_DOUBLE_EQ(a.Zoom(), 1.0);
    Clique(a, "BtZoomPlus");
    EXPECT_DOUBLE_EQ(a.Zoom(), 1.25);
    Clique(a, "BtZoomMoins");
    Clique(a, "BtZoomMoins");
    EXPECT_DOUBLE_EQ(a.Zoom(), 0.75);
    for (int i = 0; i < 20; ++i) Clique(a, "BtZoomMoins");
    EXPECT_DOUBLE_EQ(a.Zoom(), 0.25);
    // Page width: the page fills the view's width; whole page: its height.
    auto* vue = a.findChild<VuePages*>();
    ASSERT_NE(vue, nullptr);
    Clique(a, "BtLargeur");
    EXPECT_NEAR(vue->RectPage(0).width(), vue->viewport()->width() - 32, 2);
    Clique(a, "BtPageEntiere");
    EXPECT_LE(vue->RectPage(0).height(), vue->maximumViewportSize().height() - 32 + 1);
    EXPECT_LT(a.Zoom(), 1.0);
    EXPECT_EQ(a.findChild<QLabel*>(QStringLiteral("LbZoom"))->text(),
              QStringLiteral("%1 %").arg(qRound(a.Zoom() * 100)));
}

TEST_F(Apercu, ChercherEtSuivant) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    // "Vaillants" stands once per 12 clubs: clubs 3, 15 and 27.
    const auto occurrences = Cherche(pages, QStringLiteral("vaillants"));
    ASSERT_EQ(occurrences.size(), 3u);
    dialogues.recherches = {QStringLiteral("vaillants")};
    Clique(a, "BtChercher");
    ASSERT_TRUE(a.OccurrenceCourante());
    EXPECT_EQ(*a.OccurrenceCourante(), occurrences[0]);
    const ObjetPlace& o = pages[occurrences[0].page].objets[occurrences[0].objet];
    EXPECT_EQ(o.lignes[occurrences[0].ligne].mid(occurrences[0].debut, 9),
              QStringLiteral("Vaillants"));
    Clique(a, "BtSuivant");
    Clique(a, "BtSuivant");
    EXPECT_EQ(*a.OccurrenceCourante(), occurrences[2]);
    EXPECT_EQ(a.PageCourante(), occurrences[2].page);  // scrolled to it
    EXPECT_TRUE(dialogues.informations.empty());
    Clique(a, "BtSuivant");  // past the last: back to the first, said so
    EXPECT_EQ(*a.OccurrenceCourante(), occurrences[0]);
    ASSERT_EQ(dialogues.informations.size(), 1u);
    // The highlight is drawn: the page's pixels differ under it.
    auto* vue = a.findChild<VuePages*>();
    const QRectF occurrence = vue->RectOccurrence(occurrences[0]);
    EXPECT_TRUE(vue->RectPage(occurrences[0].page).contains(occurrence.center()));
    const QRect r = vue->DansLaVue(occurrence);
    EXPECT_TRUE(vue->viewport()->rect().contains(r));
    const QImage avec = vue->viewport()->grab(r).toImage();
    vue->DefinitSurligne(std::nullopt);
    const QImage sans = vue->viewport()->grab(r).toImage();
    EXPECT_NE(avec, sans);
    // A text found nowhere.
    dialogues.recherches = {QStringLiteral("introuvable")};
    Clique(a, "BtChercher");
    EXPECT_FALSE(a.OccurrenceCourante());
    EXPECT_EQ(dialogues.informations.back().second,
              QStringLiteral("Le texte « introuvable » est introuvable."));
}

TEST_F(Apercu, Aide) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    Clique(a, "BtAide");
    ASSERT_EQ(dialogues.informations.size(), 1u);
    EXPECT_EQ(dialogues.informations[0].first, QStringLiteral("Aide"));
    for (const char* mot :
         {"Zoom", "Largeur de page", "Page entière", "Ouvrir", "Enregistrer", "Imprimer",
          "Chercher", "Suivant", "Fermer", "page précédente", "dernière page", "Numéro de page",
          "Ctrl et la molette", "accents", "Début et Fin"})
        EXPECT_TRUE(dialogues.informations[0].second.contains(QString::fromUtf8(mot))) << mot;
}

TEST_F(Apercu, EnregistrerPuisOuvrir) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    // Saved as a prepared report (by its filter, the extension added) and as PDF.
    dialogues.fichiers = {dir.filePath("classement"), dir.filePath("classement.pdf")};
    dialogues.filtres = {QStringLiteral("Rapport préparé (*.frp)"),
                         QStringLiteral("Document PDF (*.pdf)")};
    Clique(a, "BtEnregistrer");
    Clique(a, "BtEnregistrer");
    EXPECT_TRUE(dialogues.erreurs.empty());
    EXPECT_TRUE(QFile::exists(dir.filePath("classement.frp")));
    EXPECT_TRUE(QFile::exists(dir.filePath("classement.pdf")));
    // Load opens it again in another preview.
    ApercuRapport b({PagePreparee{pages[0].taille, {}}}, TousLesBoutons, dialogues);
    dialogues.fichiers = {dir.filePath("classement.frp")};
    Clique(b, "BtOuvrir");
    EXPECT_EQ(b.Pages(), pages);
    EXPECT_EQ(b.findChild<QLabel*>(QStringLiteral("LbPage"))->text(),
              QStringLiteral("Page 1 / %1").arg(pages.size()));
    // A file that is not a prepared report: an error, the pages kept.
    dialogues.fichiers = {dir.filePath("classement.pdf")};
    Clique(b, "BtOuvrir");
    ASSERT_EQ(dialogues.erreurs.size(), 1u);
    EXPECT_TRUE(dialogues.erreurs[0].contains(QStringLiteral("n'est pas un rapport préparé")));
    EXPECT_EQ(b.Pages(), pages);
    // Cancelled dialogs change nothing.
    Clique(b, "BtOuvrir");
    Clique(b, "BtEnregistrer");
    EXPECT_EQ(dialogues.erreurs.size(), 1u);
    EXPECT_EQ(b.Pages(), pages);
}

TEST_F(Apercu, ImprimerLesPagesChoisies) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    const QString sortie = dir.filePath("impression.pdf");
    int pagesProposees = 0;
    dialogues.imprimante = [&](QPrinter& p, int nbPages) {
        pagesProposees = nbPages;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(sortie);
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 2);
        return true;
    };
    Clique(a, "BtImprimer");
    EXPECT_EQ(pagesProposees, static_cast<int>(pages.size()));
    EXPECT_TRUE(dialogues.erreurs.empty());
    bool outil = false;
    const QString texte = ulbo::test::TexteDuPdf(sortie, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext missing";
    EXPECT_TRUE(texte.contains(QStringLiteral("page 2 / %1").arg(pages.size())));
    EXPECT_FALSE(texte.contains(QStringLiteral("page 1 / ")));
    EXPECT_EQ(texte.count(u'\f'), 1);
    // Cancelled: nothing printed.
    QFile::remove(sortie);
    dialogues.imprimante = [](QPrinter&, int) { return false; };
    Clique(a, "BtImprimer");
    EXPECT_FALSE(QFile::exists(sortie));
}

TEST_F(Apercu, FermerFermeLaFenetre) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    Clique(a, "BtFermer");
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(a.result(), QDialog::Accepted);
}

}  // namespace

// ---------------------------------------------------------------------------
// Page navigation.

class Navigation : public Apercu {
protected:
    void SetUp() override {
        Apercu::SetUp();
        // Enough pages that several show at once at 25 %.
        RapportPrepare plusieurs;
        for (int k = 0; k < 5; ++k) plusieurs.insert(plusieurs.end(), pages.begin(), pages.end());
        pages = std::move(plusieurs);
    }
    // The page in view is `page` (from 0): said in the bar and the field,
    // its top at the view's top, or the view at the column's end.
    static void EnVue(ApercuRapport& a, int page, const std::string& quand) {
        auto* vue = a.findChild<VuePages*>();
        EXPECT_EQ(a.PageCourante(), page) << quand;
        EXPECT_EQ(a.findChild<QLabel*>(QStringLiteral("LbPage"))->text(),
                  QStringLiteral("Page %1 / %2").arg(page + 1).arg(a.Pages().size()))
            << quand;
        EXPECT_EQ(a.findChild<QLineEdit*>(QStringLiteral("EdPage"))->text(),
                  QString::number(page + 1))
            << quand;
        const QRect r = vue->DansLaVue(vue->RectPage(page));
        const bool finDeColonne = vue->Haut() + vue->viewport()->height() == vue->HauteurColonne();
        EXPECT_TRUE(r.top() == VuePages::Marge || (finDeColonne && r.top() > 0))
            << quand << ": page top at " << r.top();
        EXPECT_TRUE(vue->viewport()->rect().intersects(r)) << quand;
    }
};

TEST_F(Navigation, BoutonsTouchesEtNumeroDePage) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.resize(900, 700);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    auto* vue = a.findChild<VuePages*>();
    auto* champ = a.findChild<QLineEdit*>(QStringLiteral("EdPage"));
    ASSERT_NE(champ, nullptr);
    const int n = static_cast<int>(pages.size());
    ASSERT_GE(n, 8);
    const auto tape = [&](const QString& texte) {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
    };
    const auto touche = [&](QWidget* w, Qt::Key k) { return [=] { QTest::keyClick(w, k); }; };
    struct Etape {
        const char* nom;
        std::function<void()> action;
        int page;
    };
    const std::vector<Etape> etapes = {
        {"au début", [] {}, 0},
        {"page suivante", [&] { Clique(a, "BtPageSuivante"); }, 1},
        {"dernière page", [&] { Clique(a, "BtDernierePage"); }, n - 1},
        {"suivante depuis la dernière", [&] { Clique(a, "BtPageSuivante"); }, n - 1},
        {"page précédente", [&] { Clique(a, "BtPagePrecedente"); }, n - 2},
        {"première page", [&] { Clique(a, "BtPremierePage"); }, 0},
        {"Page suivante", touche(vue, Qt::Key_PageDown), 1},
        {"Page suivante encore", touche(vue, Qt::Key_PageDown), 2},
        {"Fin", touche(vue, Qt::Key_End), n - 1},
        {"Page précédente", touche(vue, Qt::Key_PageUp), n - 2},
        {"Début", touche(vue, Qt::Key_Home), 0},
        {"numéro tapé", [&] { tape(QStringLiteral("4")); }, 3},
        {"Page suivante depuis le champ", touche(champ, Qt::Key_PageDown), 4},
        {"numéro trop grand", [&] { tape(QStringLiteral("999999")); }, n - 1},
        {"numéro zéro", [&] { tape(QStringLiteral("0")); }, 0},
        {"lettres refusées", [&] { tape(QStringLiteral("abc")); }, 0},
        {"numéro à moitié tapé puis champ quitté",
         [&] {
             champ->setFocus();
             champ->selectAll();
             QTest::keyClicks(champ, QStringLiteral("5"));
             vue->setFocus();
         },
         0},
        {"défilé à la main jusqu'au haut de la page 3",
         [&] {
             vue->verticalScrollBar()->setValue(static_cast<int>(vue->RectPage(2).top()) -
                                                VuePages::Marge);
         },
         2},
    };
    for (const double zoom : {0.25, 1.0, 4.0}) {
        vue->DefinitZoom(zoom);
        vue->MontrePage(0);
        for (const Etape& e : etapes) {
            e.action();
            EnVue(a, e.page, std::string(e.nom) + " à " + std::to_string(zoom));
        }
    }
    // The buttons that would go nowhere are greyed.
    a.DernierePage();
    EXPECT_FALSE(Bouton(a, "BtPageSuivante")->isEnabled());
    EXPECT_FALSE(Bouton(a, "BtDernierePage")->isEnabled());
    EXPECT_TRUE(Bouton(a, "BtPremierePage")->isEnabled());
    a.PremierePage();
    EXPECT_FALSE(Bouton(a, "BtPagePrecedente")->isEnabled());
    EXPECT_TRUE(Bouton(a, "BtPageSuivante")->isEnabled());
}

void Molette(QWidget* w, QPoint ou, int delta, Qt::KeyboardModifiers touches) {
    QWheelEvent e(QPointF(ou), QPointF(w->mapToGlobal(ou)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, touches, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(Navigation, CtrlEtLaMoletteZooment) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.resize(900, 700);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    auto* vue = a.findChild<VuePages*>();
    QWidget* vp = vue->viewport();
    // Zoomed enough that the column is wider than the view: the column is
    // centred when it is narrower, and only the height can then be kept.
    a.resize(900, 700);
    vue->DefinitZoom(2.0);
    a.AllerALaPage(3);
    ASSERT_GT(vue->RectPage(3).width() * 1.5 / 2, vp->width());
    // The point of the page under the mouse, in layout units from the top
    // left corner of its page.
    const auto sousLaSouris = [&](QPoint ou) {
        const qint64 y = vue->Haut() + ou.y();
        const int page = vue->PageA(y);
        const QRectF r = vue->RectPage(page);
        const QRect enVue = vue->DansLaVue(r);
        const double e = vue->Echelle() * vue->Zoom();
        return std::make_tuple(page, (ou.x() - enVue.left()) / e, (y - r.top()) / e);
    };
    vue->horizontalScrollBar()->setValue(vue->horizontalScrollBar()->maximum() / 2);
    const QPoint souris(vp->width() / 3, vp->height() * 2 / 3);
    const auto avant = sousLaSouris(souris);
    struct Cas {
        int delta;
        Qt::KeyboardModifiers touches;
        double zoom;
    };
    const Cas cas[] = {
        {120, Qt::ControlModifier, 3.0},  // away from the user: zoom in
        {120, Qt::ControlModifier, 4.0},  {120, Qt::ControlModifier, 4.0},   // the last step
        {-120, Qt::ControlModifier, 3.0}, {-240, Qt::ControlModifier, 1.5},  // two notches at once
        {60, Qt::ControlModifier, 1.5},  // half a notch: nothing yet...
        {60, Qt::ControlModifier, 2.0},  // ...the other half: one step
    };
    for (const Cas& c : cas) {
        Molette(vp, souris, c.delta, c.touches);
        EXPECT_DOUBLE_EQ(a.Zoom(), c.zoom) << c.delta;
        EXPECT_EQ(a.findChild<QLabel*>(QStringLiteral("LbZoom"))->text(),
                  QStringLiteral("%1 %").arg(qRound(c.zoom * 100)));
        // The same point of the same page stays under the mouse, within a
        // pixel of either zoom.
        const auto apres = sousLaSouris(souris);
        EXPECT_EQ(std::get<0>(apres), std::get<0>(avant)) << c.delta;
        const double tolerance = 2 / (vue->Echelle() * 1.5);
        EXPECT_NEAR(std::get<1>(apres), std::get<1>(avant), tolerance) << c.delta;
        EXPECT_NEAR(std::get<2>(apres), std::get<2>(avant), tolerance) << c.delta;
    }
    // Without Ctrl the wheel scrolls, and the zoom stays.
    const qint64 haut = vue->Haut();
    Molette(vp, souris, -120, Qt::NoModifier);
    EXPECT_GT(vue->Haut(), haut);
    EXPECT_DOUBLE_EQ(a.Zoom(), 2.0);
}

// ---------------------------------------------------------------------------
// Find, accents and case ignored.

TEST(ChercherSansAccents, OccurrencesDansLeTexteOriginal) {
    const QStringList lignes = {
        QStringLiteral("NÉRAUDIN Hélène"),                    // 0: accents as one character
        QStringLiteral("Ne\u0301raudin He\u0301le\u0300ne"),  // 1: letter and combining mark
        QStringLiteral("Étang de l'Œuvre"),                   // 2
        QStringLiteral("cœur et COEUR"),                      // 3
        QStringLiteral("\U0001D49C étang"),  // 4: a character outside the BMP first
        QStringLiteral("Straße"),            // 5
    };
    ObjetPlace o;
    o.lignes = lignes;
    o.texte = lignes.join(u'\n');
    const RapportPrepare pages = {PagePreparee{QSizeF(1000, 1000), {o}}};
    struct Trouve {
        int ligne, debut, longueur;
    };
    struct Cas {
        QString cherche;
        std::vector<Trouve> trouves;
    };
    const Cas cas[] = {
        {QStringLiteral("neraudin"), {{0, 0, 8}, {1, 0, 9}}},
        {QStringLiteral("NÉRAUDIN"), {{0, 0, 8}, {1, 0, 9}}},
        {QStringLiteral("Ne\u0301r"), {{0, 0, 3}, {1, 0, 4}}},
        // The marks after the last letter found are the letter's.
        {QStringLiteral("helene"), {{0, 9, 6}, {1, 10, 8}}},
        {QStringLiteral("rAuDiN h"), {{0, 2, 8}, {1, 3, 8}}},
        {QStringLiteral("etang"), {{2, 0, 5}, {4, 3, 5}}},
        {QStringLiteral("œuvre"), {{2, 11, 5}}},
        {QStringLiteral("oe"), {{3, 9, 2}}},  // "œ" is a letter of its own
        {QStringLiteral("Œ"), {{2, 11, 1}, {3, 1, 1}}},
        {QStringLiteral("\U0001D49C"), {{4, 0, 2}}},
        {QStringLiteral("strasse"), {}},
        {QStringLiteral("straße"), {{5, 0, 6}}},
        {QStringLiteral("\u0301"), {}},  // a mark alone finds nothing
        {QString(), {}},
    };
    for (const Cas& c : cas) {
        std::vector<Occurrence> attendues;
        for (const Trouve& t : c.trouves) attendues.push_back({0, 0, t.ligne, t.debut, t.longueur});
        EXPECT_EQ(Cherche(pages, c.cherche), attendues) << c.cherche.toStdString();
    }
}

// The highlight covers the glyphs of the characters found, and none of
// those around them, the accent written in one character or in two.
TEST(ChercherSansAccents, SurlignageExact) {
    const auto jaune = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 100; };
    const auto encre = [](QRgb c) { return qGray(c) < 140; };
    PoliceRapport police;
    police.taille = 24;
    const QFontMetricsF m = MetriquesReference(police);
    const auto page = [&](const QString& ligne) {
        ObjetPlace o;
        o.rect = QRectF(200, 200, 9000, 2000);
        o.lignes = {ligne};
        o.texte = ligne;
        o.police = police;
        o.interligne = m.lineSpacing();
        o.ascendante = m.ascent();
        return PagePreparee{QSizeF(10000, 3000), {o}};
    };
    // Columns [premiere, derniere] where `garde` holds for some pixel.
    const auto colonnes = [](const QImage& i, auto garde) {
        int premiere = i.width(), derniere = -1;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (garde(i.pixel(x, y))) {
                    premiere = std::min(premiere, x);
                    derniere = std::max(derniere, x);
                }
        return std::pair(premiere, derniere);
    };
    const auto dessine = [&](const QString& ligne, const Occurrence* s) {
        QImage i(800, 250, QImage::Format_RGB32);
        i.fill(Qt::white);
        QPainter p(&i);
        TransformePour(p);
        DessinePage(p, page(ligne), s);
        return i;
    };
    for (const QString& avant : {QStringLiteral("Étang "), QStringLiteral("E\u0301tang ")}) {
        for (const QString& trouve :
             {QStringLiteral("NÉRAUDIN"), QStringLiteral("NE\u0301RAUDIN")}) {
            const QString ligne = avant + trouve + QStringLiteral(" fin");
            const auto occurrences = Cherche({page(ligne)}, QStringLiteral("neraudin"));
            ASSERT_EQ(occurrences.size(), 1u);
            EXPECT_EQ(occurrences[0].debut, avant.size());
            EXPECT_EQ(occurrences[0].longueur, trouve.size());
            const auto [gauche, droite] = colonnes(dessine(ligne, &occurrences[0]), jaune);
            // The ink of what precedes, of what is found, of what follows:
            // the first column where a longer text has ink a shorter lacks.
            const auto premiereEncreEnPlus = [&](const QString& court, const QString& long_) {
                const QImage a = dessine(court, nullptr);
                const QImage b = dessine(long_, nullptr);
                for (int x = 0; x < b.width(); ++x)
                    for (int y = 0; y < b.height(); ++y)
                        if (encre(b.pixel(x, y)) && !encre(a.pixel(x, y))) return x;
                return b.width();
            };
            const int finAvant = colonnes(dessine(avant, nullptr), encre).second;
            const int debutTrouve = premiereEncreEnPlus(avant, avant + trouve);
            const int finTrouve = colonnes(dessine(avant + trouve, nullptr), encre).second;
            const int debutApres = premiereEncreEnPlus(avant + trouve, ligne);
            const std::string nom = ligne.toStdString();
            EXPECT_GT(gauche, finAvant) << nom;
            EXPECT_LE(gauche, debutTrouve) << nom;
            EXPECT_GE(droite, finTrouve) << nom;
            EXPECT_LT(droite, debutApres) << nom;
        }
    }
}

// ---------------------------------------------------------------------------
// The real save dialog, answered as a user answers it: typing in its name
// box and pressing Enter.

// The real dialogs, but errors and information are recorded, so that no
// box waits for a user.
class DialoguesQtReleves : public DialoguesQt {
public:
    std::vector<QString> erreurs;
    void Erreur(QWidget*, const QString& texte) override { erreurs.push_back(texte); }
    void Information(QWidget*, const QString&, const QString& texte) override {
        erreurs.push_back(texte);
    }
};

// Answers the modal windows as they come, each answer once its kind of
// window is the active modal one. After 20 s, whatever is still open is
// closed, so that a test fails instead of waiting.
class Repondeur {
public:
    struct Reponse {
        std::function<bool(QWidget*)> attendue;
        std::function<void(QWidget*)> action;
    };
    explicit Repondeur(std::vector<Reponse> reponses)
        : reponses_(reponses.begin(), reponses.end()) {
        minuteur_.setInterval(10);
        QObject::connect(&minuteur_, &QTimer::timeout, [this] { Regarde(); });
        minuteur_.start();
        depuis_.start();
    }
    bool Fini() const { return reponses_.empty(); }

private:
    void Regarde() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (depuis_.elapsed() > 20000) {
            ADD_FAILURE() << "window left open: " << w->metaObject()->className();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        if (enAttente_ || reponses_.empty() || !w->isVisible() || !reponses_.front().attendue(w))
            return;
        // Run from a timer of its own, so that this one keeps watching
        // while the answer waits in a window it opened (Qt does not fire
        // a timer again from within its own slot).
        const Reponse r = reponses_.front();
        reponses_.pop_front();
        enAttente_ = true;
        QTimer::singleShot(0, [this, r, w = QPointer<QWidget>(w)] {
            enAttente_ = false;
            if (w) r.action(w);
        });
    }
    std::deque<Reponse> reponses_;
    bool enAttente_ = false;  // an answer taken has not started yet
    QTimer minuteur_;
    QElapsedTimer depuis_;
};

template <typename Fenetre>
Repondeur::Reponse Quand(std::function<void(Fenetre*)> action) {
    return {[](QWidget* w) { return qobject_cast<Fenetre*>(w) != nullptr; },
            [action](QWidget* w) { action(qobject_cast<Fenetre*>(w)); }};
}

QLineEdit* BoiteNom(QFileDialog* d) {
    return d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types `nom` in the name box, over what it holds, then presses the
// dialog's save button (Enter would go to the completion list that typing
// a folder opens).
void TapeEtValide(QFileDialog* d, const QString& nom) {
    QLineEdit* boite = BoiteNom(d);
    ASSERT_NE(boite, nullptr);
    boite->setFocus();
    boite->selectAll();
    QTest::keyClicks(boite, nom);
    auto* boutons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(boutons, nullptr);
    QPushButton* enregistrer = boutons->button(QDialogButtonBox::Save);
    ASSERT_NE(enregistrer, nullptr);
    ASSERT_TRUE(enregistrer->isEnabled()) << nom.toStdString();
    QTest::mouseClick(enregistrer, Qt::LeftButton);
}

QStringList Contenu(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

class DialogueEnregistrer : public RapportRealiste<30> {
protected:
    void SetUp() override {
        RapportRealiste<30>::SetUp();
        // A home of the test's own, without the user's folders settings.
        home = dir.filePath(QStringLiteral("maison"));
        ASSERT_TRUE(QDir().mkpath(home));
        ancienHome = qgetenv("HOME");
        ancienConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    void TearDown() override {
        qputenv("HOME", ancienHome);
        if (ancienConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", ancienConfig);
        RapportRealiste<30>::TearDown();
    }
    // Saves from a new preview with the real dialog answered by `reponses`.
    void Enregistre(DialoguesQtReleves& dialogues, std::vector<Repondeur::Reponse> reponses) {
        ApercuRapport a(pages, TousLesBoutons, dialogues);
        Repondeur repondeur(std::move(reponses));
        QTest::mouseClick(a.findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
        EXPECT_TRUE(repondeur.Fini());
        EXPECT_TRUE(dialogues.erreurs.empty());
    }
    // Notes where the dialog opened and the name it proposed, then types.
    Repondeur::Reponse Note(QString& dossier, QString& nom, const QString& tape = {}) {
        return Quand<QFileDialog>([&dossier, &nom, tape](QFileDialog* d) {
            dossier = d->directory().absolutePath();
            nom = BoiteNom(d)->text();
            TapeEtValide(d, tape.isEmpty() ? nom : tape);
        });
    }
    QString home;
    QByteArray ancienHome, ancienConfig;
};

TEST_F(DialogueEnregistrer, NomProposeEtDossierRetenu) {
    const QString nom = QStringLiteral("Classement des clubs.pdf");
    QString dossier, propose;
    {
        // No documents folder: the home folder.
        DialoguesQtReleves dialogues;
        Enregistre(dialogues, {Note(dossier, propose)});
        EXPECT_EQ(dossier.toStdString(), home.toStdString());
        EXPECT_EQ(propose.toStdString(), nom.toStdString());
        EXPECT_TRUE(QFileInfo(QDir(home).filePath(nom)).size() > 0);
    }
    const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString autre = dir.filePath(QStringLiteral("autre dossier"));
    ASSERT_TRUE(QDir().mkpath(autre));
    DialoguesQtReleves dialogues;
    // The documents folder the first time in a run; the user goes elsewhere.
    Enregistre(dialogues, {Note(dossier, propose, autre + QStringLiteral("/semaine.pdf"))});
    EXPECT_EQ(dossier.toStdString(), documents.toStdString());
    EXPECT_EQ(propose.toStdString(), nom.toStdString());
    EXPECT_TRUE(QFile::exists(autre + QStringLiteral("/semaine.pdf")));
    // The next preview's dialog opens where the last file went, with the
    // name proposed again; choosing the prepared-report kind changes the
    // name's extension, and the file is one.
    Enregistre(dialogues, {Quand<QFileDialog>([&](QFileDialog* d) {
                   dossier = d->directory().absolutePath();
                   propose = BoiteNom(d)->text();
                   auto* genre = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                   ASSERT_NE(genre, nullptr);
                   QTest::keyClick(genre, Qt::Key_Down);
                   TapeEtValide(d, BoiteNom(d)->text());
               })});
    EXPECT_EQ(dossier.toStdString(), autre.toStdString());
    EXPECT_EQ(propose.toStdString(), nom.toStdString());
    EXPECT_EQ(LitRapportPrepare(autre + QStringLiteral("/Classement des clubs.frp")), pages);
    EXPECT_EQ(Contenu(autre).join(u'|').toStdString(), "Classement des clubs.frp|semaine.pdf");
}

// Qt's dialog reads a double quote as its syntax for several files, and
// wrote `a " b.pdf` as `" b.pdf"` elsewhere: the name is taken whole, and
// replacing a file is asked first.
TEST_F(DialogueEnregistrer, NomAvecGuillemet) {
    const QString dossier = dir.filePath(QStringLiteral("guillemet"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString nom = QStringLiteral("a \" b.pdf");
    const QString chemin = dossier + u'/' + nom;
    const QByteArray ancien = "le classement d'avant";
    const QStringList courantAvant = Contenu(QDir::currentPath());
    struct Cas {
        const char* quoi;
        bool existe;
        QMessageBox::StandardButton reponse;  // to "replace it?"; NoButton: not asked
        bool ecrit;
    };
    const Cas cas[] = {
        {"nouveau fichier", false, QMessageBox::NoButton, true},
        {"fichier gardé", true, QMessageBox::No, false},
        {"fichier remplacé", true, QMessageBox::Yes, true},
    };
    for (const Cas& c : cas) {
        QFile::remove(chemin);
        if (c.existe) {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ancien);
        }
        DialoguesQtReleves dialogues;
        QString question;
        std::vector<Repondeur::Reponse> reponses = {
            Quand<QFileDialog>([&](QFileDialog* d) { TapeEtValide(d, chemin); })};
        if (c.reponse != QMessageBox::NoButton) {
            reponses.push_back(Quand<QMessageBox>([&](QMessageBox* m) {
                question = m->text();
                EXPECT_EQ(m->textFormat(), Qt::PlainText);
                m->button(c.reponse)->click();
            }));
            // Kept: the dialog stays open, and the user cancels it.
            if (c.reponse == QMessageBox::No)
                reponses.push_back(Quand<QFileDialog>([](QFileDialog* d) { d->reject(); }));
        }
        Enregistre(dialogues, std::move(reponses));
        if (c.existe) {
            EXPECT_EQ(question.toStdString(),
                      QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le "
                                     "remplacer ?")
                          .arg(nom)
                          .toStdString())
                << c.quoi;
        }
        EXPECT_EQ(Contenu(dossier).join(u'|').toStdString(), nom.toStdString()) << c.quoi;
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.quoi;
        const QByteArray lu = f.readAll();
        EXPECT_EQ(lu.startsWith("%PDF"), c.ecrit) << c.quoi;
        if (!c.ecrit) {
            EXPECT_EQ(lu, ancien) << c.quoi;
        }
    }
    // Nothing was written anywhere else.
    EXPECT_EQ(Contenu(QDir::currentPath()).join(u'|').toStdString(),
              courantAvant.join(u'|').toStdString());
    EXPECT_EQ(Contenu(home).join(u'|').toStdString(), "");
}

// ---------------------------------------------------------------------------
// Prepared reports at the reader's bounds, and past them.

// `n` pages of `taille` layout units, with nothing on them, as a .frp file.
QByteArray PagesVides(qint32 n, QSizeF taille) {
    QByteArray octets;
    QDataStream out(&octets, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(0x55465250) << quint16(1) << n;
    for (qint32 i = 0; i < n; ++i) out << taille << qint32(0);
    return octets;
}

// 100,000 pages of 3 m by 3 m make a column of 9 billion pixels at 800 %:
// every page is reached, shown and painted at every zoom, and the scroll
// bar stays within its range.
TEST_F(Apercu, RapportPrepareAuxBornesMontreATousLesZooms) {
    const QString chemin = dir.filePath(QStringLiteral("géant.frp"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PagesVides(100000, QSizeF(3000, 3000) * UnitesParMm));
    }
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    a.resize(900, 700);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    dialogues.fichiers = {chemin};
    Clique(a, "BtOuvrir");
    ASSERT_TRUE(dialogues.erreurs.empty());
    const int n = static_cast<int>(a.Pages().size());
    ASSERT_EQ(n, 100000);
    auto* vue = a.findChild<VuePages*>();
    QScrollBar* barre = vue->verticalScrollBar();
    for (const double zoom : {0.1, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
        const std::string z = std::to_string(zoom);
        vue->DefinitZoom(zoom);
        EXPECT_EQ(vue->HauteurColonne(),
                  static_cast<qint64>(vue->RectPage(n - 1).bottom()) + VuePages::Marge)
            << z;
        if (zoom == 8.0) {
            EXPECT_GT(vue->HauteurColonne(), qint64{INT_MAX} * 4);
        }
        for (const int k : {0, 1, n / 2, n - 2, n - 1}) {
            vue->MontrePage(k);
            EXPECT_EQ(a.PageCourante(), k) << z;
            EXPECT_EQ(vue->DansLaVue(vue->RectPage(k)).top(), VuePages::Marge) << z << " " << k;
            EXPECT_EQ(vue->PageA(vue->Haut() + VuePages::Marge), k) << z << " " << k;
            EXPECT_LE(barre->value(), barre->maximum()) << z;
            // The page is painted where it shows.
            const QImage image = vue->viewport()->grab().toImage();
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white))
                << z << " " << k;
        }
        // The bar dragged to its middle shows the middle pages.
        barre->setValue(barre->maximum() / 2);
        EXPECT_NEAR(a.PageCourante(), n / 2, 1) << z;
        barre->setValue(barre->maximum());
        EXPECT_EQ(vue->Haut() + vue->viewport()->height(), vue->HauteurColonne()) << z;
        EXPECT_EQ(a.PageCourante(), vue->PageA(vue->Haut() + VuePages::Marge)) << z;
    }
}

// Past the bounds the file is refused, naming it and saying why, and the
// ranking stays on screen.
TEST_F(Apercu, RapportPrepareTropGrandRefuse) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        QString raison;
    };
    const Cas cas[] = {
        {"100 001 pages", PagesVides(100001, QSizeF(210, 297) * UnitesParMm),
         QStringLiteral("il compte plus de %1 pages")
             .arg(QLocale(QLocale::French).toString(100000))},
        {"pages de 21 m", PagesVides(30000, QSizeF(9921, 999999)),
         QStringLiteral("la page 1 n'a pas une taille de papier (de 10 mm à 3 m de côté)")},
    };
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    for (const Cas& c : cas) {
        const QString chemin = dir.filePath(QString::fromUtf8(c.nom) + QStringLiteral(".frp"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.octets);
        f.close();
        dialogues.erreurs.clear();
        dialogues.fichiers = {chemin};
        Clique(a, "BtOuvrir");
        ASSERT_EQ(dialogues.erreurs.size(), 1u) << c.nom;
        EXPECT_EQ(dialogues.erreurs[0].toStdString(),
                  QStringLiteral("Le fichier « %1 » n'est pas un rapport préparé lisible : %2")
                      .arg(QDir::toNativeSeparators(chemin), c.raison)
                      .toStdString());
        EXPECT_EQ(a.Pages(), pages) << c.nom;
    }
}

// A ranking of 2,501 pages, as 5,000 clubs make: every page is reached at
// 25 %, 100 % and 800 %, shows its ink, and a text on the last page is
// found and shown.
TEST_F(Apercu, DeuxMilleCinqCentUnePages) {
    RapportPrepare beaucoup;
    while (beaucoup.size() < 2501) beaucoup.push_back(pages[beaucoup.size() % pages.size()]);
    ApercuRapport a(beaucoup, TousLesBoutons, dialogues);
    a.resize(900, 700);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    auto* vue = a.findChild<VuePages*>();
    const int n = static_cast<int>(beaucoup.size());
    // What the view shows of page k is the page drawn there, and has ink.
    const auto montree = [&](int k) {
        const QRect page = vue->DansLaVue(vue->RectPage(k));
        const QRect vu = page & vue->viewport()->rect();
        const QImage image =
            vue->viewport()->grab(vu).toImage().convertToFormat(QImage::Format_RGB32);
        QImage attendue(vu.size(), QImage::Format_RGB32);
        attendue.fill(Qt::white);
        QPainter p(&attendue);
        p.translate(page.topLeft() - vu.topLeft());
        TransformePour(p, vue->Zoom());
        DessinePage(p, beaucoup[k]);
        p.end();
        int encre = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) encre += qGray(image.pixel(x, y)) < 160;
        // Within a few grey levels: the clip's edges blend a little
        // differently.
        int ecart = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ecart = std::max(ecart,
                                 std::abs(qGray(image.pixel(x, y)) - qGray(attendue.pixel(x, y))));
        return image.size() == attendue.size() && ecart <= 8 && encre > 0;
    };
    QString texteDerniere;  // the last text of the last page
    for (const ObjetPlace& o : beaucoup.back().objets)
        if (!o.lignes.isEmpty() && !o.lignes[0].trimmed().isEmpty()) texteDerniere = o.lignes[0];
    ASSERT_FALSE(texteDerniere.isEmpty());
    for (const double zoom : {0.25, 1.0, 8.0}) {
        const std::string z = std::to_string(zoom);
        vue->DefinitZoom(zoom);
        for (int k = 0; k < n; ++k) {
            vue->MontrePage(k);
            ASSERT_EQ(a.PageCourante(), k) << z;
            ASSERT_TRUE(vue->viewport()->rect().intersects(vue->DansLaVue(vue->RectPage(k))))
                << z << " " << k;
        }
        for (const int k : {0, n / 2, n - 1}) {
            // The first line of the page's first text aligned left.
            Occurrence ligne{k, 0, 0, 0, 0};
            while (beaucoup[k].objets[ligne.objet].lignes.isEmpty() ||
                   !(beaucoup[k].objets[ligne.objet].alignement & Qt::AlignLeft))
                ++ligne.objet;
            vue->MontreZone(vue->RectOccurrence(ligne), VuePages::Marge, k);
            EXPECT_TRUE(montree(k)) << z << " " << k;
        }
        // From the last page, the find goes to its occurrence there.
        a.DernierePage();
        dialogues.recherches = {texteDerniere};
        Clique(a, "BtChercher");
        ASSERT_TRUE(a.OccurrenceCourante()) << z;
        EXPECT_EQ(a.OccurrenceCourante()->page, n - 1) << z;
        EXPECT_EQ(a.PageCourante(), n - 1) << z;
        EXPECT_TRUE(vue->viewport()->rect().contains(
            vue->DansLaVue(vue->RectOccurrence(*a.OccurrenceCourante())).center()))
            << z;
    }
}
