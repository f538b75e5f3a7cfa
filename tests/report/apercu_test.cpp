// The preview window, its buttons pressed for real: zoom, find with its
// highlight, help, save and load, print; and the buttons shown.
#include "apercu.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "faux.h"
#include "rapport.h"
#include "rapport_realiste.h"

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
    faux::Dialogues dialogues;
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
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Pr\u00E9visualiser"));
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
    vue->setSurligne(std::nullopt);
    const QImage sans = vue->viewport()->grab(r).toImage();
    EXPECT_NE(avec, sans);
    // A text found nowhere.
    dialogues.recherches = {QStringLiteral("introuvable")};
    Clique(a, "BtChercher");
    EXPECT_FALSE(a.OccurrenceCourante());
    EXPECT_EQ(dialogues.informations.back().second,
              QStringLiteral("Le texte \u00AB introuvable \u00BB est introuvable."));
}

TEST_F(Apercu, Aide) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    Clique(a, "BtAide");
    ASSERT_EQ(dialogues.informations.size(), 1u);
    EXPECT_EQ(dialogues.informations[0].first, QStringLiteral("Aide"));
    for (const char* mot : {"Zoom", "Largeur de page", "Page enti\u00E8re", "Ouvrir", "Enregistrer",
                            "Imprimer", "Chercher", "Suivant", "Fermer"})
        EXPECT_TRUE(dialogues.informations[0].second.contains(QString::fromUtf8(mot))) << mot;
}

TEST_F(Apercu, EnregistrerPuisOuvrir) {
    ApercuRapport a(pages, TousLesBoutons, dialogues);
    // Saved as a prepared report (by its filter, the extension added) and as PDF.
    dialogues.fichiers = {dir.filePath("classement"), dir.filePath("classement.pdf")};
    dialogues.filtres = {QStringLiteral("Rapport pr\u00E9par\u00E9 (*.frp)"),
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
    EXPECT_TRUE(
        dialogues.erreurs[0].contains(QStringLiteral("n'est pas un rapport pr\u00E9par\u00E9")));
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
    const QString texte = faux::TexteDuPdf(sortie, &outil);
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
