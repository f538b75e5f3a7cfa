// Bands taller than a page: cut between two lines across pages, each page
// with its header, footer and the continuation band; where such a band
// starts; the layouts refused; and the TOTALPAGES texts filled in after one
// layout, checked against two full passes.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "apercu.h"
#include "banc_rapport.h"
#include "faux.h"
#include "modele.h"
#include "preparation.h"
#include "rapport.h"
#include "texte1252.h"

using namespace ulbo::rapport;

namespace {

// The entries of club `k` of a fake ranking, as printed: names and values.
struct Entrees {
    QStringList noms, valeurs;
};
Entrees EntreesDu(const ulbo::test::Classement& c, int k) {
    Entrees e;
    const QStringList champs = ulbo::Decode1252(c.lignes[k]).split(u';');
    for (int i = 0; i < c.n; ++i) {
        e.noms << champs[2 * i + 1];
        e.valeurs << QString::fromStdString(ulbo::test::Score(champs[2 * i + 2].toLongLong(), ','));
    }
    return e;
}
QString ClubDu(const ulbo::test::Classement& c, int k) {
    return ulbo::Decode1252(c.lignes[k].substr(0, c.lignes[k].find(';')));
}

// The height of `lignes` lines of a 10-point Arial text with its margins, in mm.
double HauteurMm(int lignes) {
    const double interligne = MetriquesReference(PoliceRapport{}).lineSpacing();
    return (lignes * interligne + 2 * MargeTexteY) / UnitesParMm;
}

QString Nombre(double v) {
    return QString::number(v, 'g', 17);
}

// The real preview, which saves the report as PDF with its own button.
class ApercuEnregistre : public ulbo::test::Dialogues {
public:
    RapportPrepare pages;
    void Apercu(QWidget* parent, RapportPrepare p, BoutonsApercu b) override {
        ApercuRapport apercu(std::move(p), b, *this, parent);
        apercu.show();
        QTest::mouseClick(apercu.findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
        pages = apercu.Pages();
    }
};

class Pagination : public ulbo::test::BancRapport {};

// Two clubs of 250 entries through the default template and the real
// preview's save button: the PDF holds every name beside its value, in
// order, once each; on the prepared pages nothing is below the footer's
// top or off the paper, each name stays beside its value, and each page a
// club goes on to says which club, marked "(suite)".
TEST_F(Pagination, DeuxCentCinquanteEntreesParClub) {
    ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
    Classement(ulbo::test::Realiste(2, 250));
    QTemporaryDir dir;
    auto apercu = std::make_shared<ApercuEnregistre>();
    const QString pdf = dir.filePath(QStringLiteral("classement.pdf"));
    apercu->fichiers = {pdf};
    apercu->filtres = {QStringLiteral("Document PDF (*.pdf)")};
    rapport.DefinitDialogues(apercu);
    rapport.ShowReportPreview();
    ASSERT_TRUE(apercu->erreurs.empty()) << apercu->erreurs[0].toStdString();
    const RapportPrepare& pages = apercu->pages;
    ASSERT_GT(pages.size(), 6u);

    const Entrees clubs[] = {EntreesDu(classement, 0), EntreesDu(classement, 1)};
    const QStringList noms = clubs[0].noms + clubs[1].noms;
    const QStringList valeurs = clubs[0].valeurs + clubs[1].valeurs;

    const double bas = (297.0 - 10.0 - 8.0) * UnitesParMm;  // the footer's top
    QStringList nomsVus, valeursVues;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const PagePreparee& page = pages[p];
        const std::vector<ObjetPlace>& objets = page.objets;
        ASSERT_GT(objets.size(), 3u);
        std::vector<const ObjetPlace*> nomsPage, valeursPage;
        for (std::size_t i = 0; i < objets.size(); ++i) {
            const ObjetPlace& o = objets[i];
            const QRectF boite = o.genre == ObjetPlace::Genre::Trait
                                     ? QRectF(o.trait.p1(), o.trait.p2()).normalized()
                                     : o.rect;
            EXPECT_GE(boite.left(), 0);
            EXPECT_GE(boite.top(), 0);
            EXPECT_LE(boite.right(), page.taille.width());
            EXPECT_LE(boite.bottom(), page.taille.height());
            if (i + 3 < objets.size()) {  // not the footer
                EXPECT_LE(boite.bottom(), bas + 1e-6) << i;
            }
            if (o.genre == ObjetPlace::Genre::Texte && o.police.taille == 9.5)
                (o.alignement & Qt::AlignRight ? valeursPage : nomsPage).push_back(&o);
        }
        // A name piece and a value piece side by side, cut at the same line.
        ASSERT_EQ(nomsPage.size(), valeursPage.size());
        ASSERT_FALSE(nomsPage.empty());
        for (std::size_t j = 0; j < nomsPage.size(); ++j) {
            EXPECT_EQ(nomsPage[j]->rect.top(), valeursPage[j]->rect.top());
            EXPECT_EQ(nomsPage[j]->lignes.size(), valeursPage[j]->lignes.size());
        }
        // The page goes on with a club: its place and name, "(suite)".
        const qsizetype premiere = nomsVus.size();
        const QStringList t = ulbo::test::Textes(page);
        const int club = static_cast<int>(premiere / 250);
        const QString suite = ClubDu(classement, club) + QStringLiteral(" (suite)");
        if (premiere % 250 != 0) {
            ASSERT_TRUE(t.contains(suite)) << ulbo::test::Golden({page});
            EXPECT_EQ(t[t.indexOf(suite) - 1], QString::number(club + 1));
        } else {
            EXPECT_FALSE(t.filter(QStringLiteral("(suite)")).size()) << ulbo::test::Golden({page});
        }
        EXPECT_EQ(t.last(), QStringLiteral("page %1 / %2").arg(p + 1).arg(pages.size()));
        for (const ObjetPlace* o : nomsPage) nomsVus << o->lignes;
        for (const ObjetPlace* o : valeursPage) valeursVues << o->lignes;
    }
    EXPECT_EQ(nomsVus, noms);
    EXPECT_EQ(valeursVues, valeurs);

    // The PDF: every line "name   value" of an entry, in order.
    bool disponible = false;
    const QString texte = ulbo::test::TexteDuPdf(pdf, &disponible);
    if (!disponible) GTEST_SKIP() << "pdftotext missing";
    static const QRegularExpression entree(
        QStringLiteral("^\\s*(\\S.*?)\\s{2,}(-?\\d+,\\d\\d)\\s*$"));
    static const QRegularExpression ligneDeClub(QStringLiteral("^\\d+\\s"));
    QStringList lues, attendues;
    for (const QString& ligne : texte.split(u'\n')) {
        const QRegularExpressionMatch m = entree.match(ligne);
        if (m.hasMatch() && !ligneDeClub.match(m.captured(1)).hasMatch())
            lues << m.captured(1) + u'|' + m.captured(2);
    }
    for (qsizetype i = 0; i < noms.size(); ++i) attendues << noms[i] + u'|' + valeurs[i];
    EXPECT_EQ(lues, attendues);
}

// A band exactly as tall as the page's room is not cut; one line more and
// the last line goes alone to the next page, under the continuation band.
TEST_F(Pagination, UnePagePileEtUneLigneDePlus) {
    constexpr int tenant = 20;  // the entries the page holds
    // Margins 10, header 8, footer 6; the band: the club (5) and its entries.
    const double hauteurPage = 10 + 8 + 5 + HauteurMm(tenant) + 6 + 10;
    rapport.ChargeModele(QStringLiteral(R"(<modele-rapport>
        <page format="libre" largeur="120" hauteur="%1">
        <bande type="entete-page" hauteur="8"><texte largeur="100" hauteur="5">Joueurs</texte></bande>
        <bande type="donnees" jeu="frUserDataset1" hauteur="6">
          <texte largeur="100" hauteur="5">[Club]</texte>
          <texte y="5" largeur="70" hauteur="1" etirer="oui">[Nom]</texte>
          <texte x="70" y="5" largeur="30" hauteur="1" etirer="oui" alignement="droite">[Res]</texte>
        </bande>
        <bande type="suite-donnees" hauteur="5"><texte largeur="100" hauteur="5">[Club] (suite)</texte></bande>
        <bande type="pied-page" hauteur="6"><texte largeur="100" hauteur="5">[PAGE#]/[TOTALPAGES]</texte></bande>
        </page></modele-rapport>)")
                             .arg(Nombre(hauteurPage))
                             .toUtf8(),
                         QStringLiteral("essai"));
    const double bas = (hauteurPage - 10 - 6) * UnitesParMm;
    for (const int n : {tenant, tenant + 1}) {
        SCOPED_TRACE(n);
        Classement(ulbo::test::Realiste(1, n));
        const RapportPrepare pages = rapport.PrepareReport();
        const Entrees e = EntreesDu(classement, 0);
        const QString club = ClubDu(classement, 0);
        if (n == tenant) {
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(
                ulbo::test::Textes(pages[0]),
                (QStringList{"Joueurs", club, e.noms.join(u'\n'), e.valeurs.join(u'\n'), "1/1"}));
            EXPECT_NEAR(pages[0].objets[2].rect.bottom(), bas, 1e-6);  // the entries fill it
            continue;
        }
        ASSERT_EQ(pages.size(), 2u) << ulbo::test::Golden(pages);
        EXPECT_EQ(ulbo::test::Textes(pages[0]),
                  (QStringList{"Joueurs", club, e.noms.mid(0, tenant).join(u'\n'),
                               e.valeurs.mid(0, tenant).join(u'\n'), "1/2"}));
        EXPECT_EQ(
            ulbo::test::Textes(pages[1]),
            (QStringList{"Joueurs", club + " (suite)", e.noms[tenant], e.valeurs[tenant], "2/2"}));
        for (const PagePreparee& page : pages)
            for (std::size_t i = 0; i + 1 < page.objets.size(); ++i)
                EXPECT_LE(page.objets[i].rect.bottom(), bas + 1e-6);
        // The last entry right under the continuation band, in a box that holds it.
        const ObjetPlace& dernier = pages[1].objets[2];
        EXPECT_NEAR(dernier.rect.top(), (10 + 8 + 5) * UnitesParMm, 1e-6);
        EXPECT_NEAR(dernier.rect.height(), HauteurMm(1) * UnitesParMm, 1e-6);
        EXPECT_EQ(dernier.lignes, QStringList{e.noms[tenant]});
    }
}

// A band too tall for any page starts on the current page when its fixed
// part (the club, 6 mm) and its first entry fit there, else on the next.
TEST_F(Pagination, OuCommenceUneBandeTropHaute) {
    const double premiereLigne = 5 + HauteurMm(1);  // the club and one entry
    const double courte = 5 + HauteurMm(2);         // the first club's band
    struct Cas {
        double reste;  // the room left under the first club, in mm
        std::size_t page;
    };
    const Cas cas[] = {
        {premiereLigne + 0.5, 0},
        {premiereLigne - 0.5, 1},  // the fixed part fits, its first entry not
        {5.5, 1},                  // not even the fixed part
    };
    rapport.OnGetValue = [this](const QString& nom) -> ReponseRappel {
        const bool longue = jeu.RecNo() == 1;
        if (nom == u"Club") return longue ? QStringLiteral("Long") : QStringLiteral("Court");
        if (nom == u"Nom") {
            QStringList lignes;
            for (int i = 1; i <= (longue ? 40 : 2); ++i) lignes << QString::number(i);
            return lignes.join(u'\n');
        }
        return std::nullopt;
    };
    jeu.RangeEndCount = 2;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reste);
        // A 100 mm page, margins 10: 80 mm, under a title that leaves `reste`.
        const double titre = 80 - courte - c.reste;
        rapport.ChargeModele(QStringLiteral(R"(<modele-rapport>
            <page format="libre" largeur="120" hauteur="100">
            <bande type="titre" hauteur="%1"/>
            <bande type="donnees" jeu="frUserDataset1" hauteur="6">
              <texte largeur="100" hauteur="5">[Club]</texte>
              <texte y="5" largeur="70" hauteur="1" etirer="oui">[Nom]</texte>
            </bande></page></modele-rapport>)")
                                 .arg(Nombre(titre))
                                 .toUtf8(),
                             QStringLiteral("essai"));
        const RapportPrepare pages = rapport.PrepareReport();
        ASSERT_GE(pages.size(), 2u);
        // Every line once, in order; "Long" first on page c.page.
        std::size_t page = pages.size();
        QStringList lignes;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const ObjetPlace& o : pages[p].objets) {
                EXPECT_LE(o.rect.bottom(), 90 * UnitesParMm + 1e-6);
                if (o.texte == u"Long") page = p;
                lignes << o.lignes;
            }
        }
        EXPECT_EQ(page, c.page) << ulbo::test::Golden(pages);
        QStringList attendues{"Court", "1", "2", "Long"};
        for (int i = 1; i <= 40; ++i) attendues << QString::number(i);
        EXPECT_EQ(lignes, attendues) << ulbo::test::Golden(pages);
    }
}

// Layouts that cannot go on: refused with the error box naming the band,
// no preview, and the preparation ends.
TEST_F(Pagination, MiseEnPageImpossibleRefusee) {
    const QString ligne = QLocale().toString(HauteurMm(1), 'f', 1);
    struct Cas {
        const char* bandes;
        QString message;
    };
    const QString donnees = QStringLiteral(
        R"(<bande type="donnees" jeu="frUserDataset1" hauteur="6"><texte largeur="100" hauteur="5">[Club]</texte><texte y="5" largeur="100" hauteur="1" etirer="oui">[Nom]</texte></bande>)");
    const Cas cas[] = {
        {R"(<bande type="donnees" jeu="frUserDataset1" hauteur="6"><texte largeur="100" hauteur="300">[Club]</texte></bande>)",
         QStringLiteral("La bande « donnees » est plus haute que la page : sa partie "
                        "fixe mesure 300,0 mm, la page n'offre que 277,0 mm entre les marges.")},
        {R"(<bande type="donnees" jeu="frUserDataset1" hauteur="290"><texte largeur="100" hauteur="5">[Nom]</texte></bande>)",
         QStringLiteral("La bande « donnees » est plus haute que la page : sa partie "
                        "fixe mesure 290,0 mm, la page n'offre que 277,0 mm entre les marges.")},
        {R"(<bande type="titre" hauteur="10"><texte largeur="100" hauteur="300">Titre</texte></bande>)",
         QStringLiteral("La bande « titre » est plus haute que la page : sa partie "
                        "fixe mesure 300,0 mm, la page n'offre que 277,0 mm entre les marges.")},
        {R"(<bande type="entete-page" hauteur="270"/><bande type="pied-page" hauteur="10"/>)",
         QStringLiteral("La bande « entete-page » est plus haute que la page : elle "
                        "mesure 270,0 mm, la page n'offre que 267,0 mm au-dessus du pied de "
                        "page.")},
        {R"(<bande type="entete-page" hauteur="265"/><bande type="pied-page" hauteur="10"/>)",
         QStringLiteral("La bande « donnees » est plus haute que la page : sa partie "
                        "fixe mesure 6,0 mm, la page n'offre que 2,0 mm entre l'en-tête "
                        "de page et le pied de page.")},
        {R"(<bande type="pied-page" hauteur="280"/>)",
         QStringLiteral("La bande « pied-page » est plus haute que la page : elle "
                        "mesure 280,0 mm, la page n'offre que 277,0 mm entre les marges.")},
        {R"(<bande type="entete-page" hauteur="10"/><bande type="suite-donnees" hauteur="264"/><bande type="pied-page" hauteur="2"/>)",
         QStringLiteral("La bande « donnees » ne peut pas se poursuivre sur la page "
                        "suivante : une ligne y demande %1 mm, la page n'offre que 1,0 mm "
                        "entre la bande « suite-donnees » et le pied de page.")
             .arg(ligne)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bandes);
        *dialogues = ulbo::test::Dialogues();
        Classement(ulbo::test::Realiste(2, 100));
        const QString bandes = QString::fromUtf8(c.bandes);
        rapport.ChargeModele(
            QStringLiteral("<modele-rapport><page>%1%2</page></modele-rapport>")
                .arg(bandes, bandes.contains(u"type=\"donnees\"") ? QString() : donnees)
                .toUtf8(),
            QStringLiteral("essai"));
        rapport.ShowReportPreview();
        EXPECT_TRUE(dialogues->apercus.empty());
        ASSERT_EQ(dialogues->erreurs.size(), 1u);
        EXPECT_EQ(dialogues->erreurs[0], TexteErreurPreparation(c.message));
    }
}

// TOTALPAGES filled in after one layout gives the pages of two full
// passes: the reference is the same template prepared with the callback
// answering TOTALPAGES with the page count of a first pass. The cases:
// the footer only; a text that grows a line once the count is known, so
// that the layout changes; texts of each record, with the page number;
// the pieces of a cut text and the continuation band.
TEST_F(Pagination, TotalPagesCommeDeuxPassesCompletes) {
    struct Cas {
        const char* nom;
        const char* bandes;  // empty: the default template
        int clubs, entrees;
        const char* golden;  // the pages' texts, when given
    };
    const Cas cas[] = {
        {"pied", "", 30, 3, nullptr},
        {"texte qui grandit",
         R"(<bande type="donnees" jeu="frUserDataset1" hauteur="134"><texte largeur="3" hauteur="1" retour-ligne="oui" etirer="oui">[TOTALPAGES]</texte></bande>)",
         30, 1, nullptr},
        {"par enregistrement",
         R"(<bande type="donnees" jeu="frUserDataset1" hauteur="100"><texte largeur="100" hauteur="5">[Clas] [Club] p[PAGE#]/[TOTALPAGES]</texte></bande>)",
         5, 1,
         "== page 1\n1 Bridge Club de Besançon p1/3\n2 Cercle de l'Étoile p1/3\n"
         "== page 2\n3 Les Cœurs Vaillants p2/3\n4 BC Saint-Étienne p2/3\n"
         "== page 3\n5 Club des Trèfles p3/3\n"},
        {"bande coupee",
         R"(<bande type="entete-page" hauteur="8"><texte largeur="100" hauteur="5">[PAGE#] sur [TOTALPAGES]</texte></bande>
            <bande type="donnees" jeu="frUserDataset1" hauteur="6"><texte largeur="100" hauteur="5">[Club]</texte><texte y="5" largeur="100" hauteur="1" etirer="oui">[Nom]
([TOTALPAGES] pages)</texte></bande>
            <bande type="suite-donnees" hauteur="5"><texte largeur="100" hauteur="5">[Club] (suite, [PAGE#]/[TOTALPAGES])</texte></bande>)",
         2, 90, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (*c.bandes)
            rapport.ChargeModele(QStringLiteral("<modele-rapport><page>%1</page></modele-rapport>")
                                     .arg(QString::fromUtf8(c.bandes))
                                     .toUtf8(),
                                 QStringLiteral("essai"));
        else
            ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
        Classement(ulbo::test::Realiste(c.clubs, c.entrees));
        const auto prepare = [this](std::optional<int> total) {
            rapport.OnGetValue = [this, total](const QString& nom) -> ReponseRappel {
                if (total && nom == u"TOTALPAGES") return qint64{*total};
                return classement.Repond(nom);
            };
            classement.demandes.clear();
            return rapport.PrepareReport();
        };
        const RapportPrepare pages = prepare(std::nullopt);
        const std::vector<std::string> demandes = classement.demandes;
        const RapportPrepare reference = prepare(static_cast<int>(prepare(0).size()));
        EXPECT_EQ(ulbo::test::Golden(pages), ulbo::test::Golden(reference));
        EXPECT_TRUE(pages == reference);
        if (c.golden) {
            EXPECT_EQ(ulbo::test::Golden(pages), c.golden);
        }
        // The band of a record that moves to the next page is not built
        // again unless it prints PAGE#: one "Club" a record.
        if (!*c.bandes) {
            ASSERT_GT(pages.size(), 1u);
            EXPECT_EQ(std::count(demandes.begin(), demandes.end(), "Club"), c.clubs);
        }
    }
}

}  // namespace
