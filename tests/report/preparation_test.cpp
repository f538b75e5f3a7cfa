// Preparing the report: the pages of a ranking through the default
// template, the variables asked and their spelling, built-in variables,
// data that looks like brackets, and what ShowReportPreview shows.
#include "preparation.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>

#include "banc_rapport.h"
#include "faux.h"
#include "modele.h"
#include "rapport.h"

using namespace ulbo::rapport;

namespace {

QByteArray ModeleAvec(const QString& texteDonnees, const QString& autresBandes = {}) {
    return QStringLiteral(R"(<modele-rapport><page format="A4">%2
        <bande type="donnees" jeu="frUserDataset1" hauteur="6">
          <texte x="0" y="0" largeur="150" hauteur="5">%1</texte>
        </bande></page></modele-rapport>)")
        .arg(texteDonnees.toHtmlEscaped(), autresBandes)
        .toUtf8();
}

class Preparation : public ulbo::test::BancRapport {
protected:
    void SetUp() override {
        BancRapport::SetUp();
        rapport.DefinitCalendrier(
            {.maintenant = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5)); }});
        ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
    }
};

TEST_F(Preparation, UnClub) {
    Classement(ulbo::test::Realiste(1, 1));
    const RapportPrepare pages = rapport.PrepareReport();
    EXPECT_EQ(ulbo::test::Golden(pages), std::string(R"(== page 1
Ulbo des Clubs
Classement des clubs
Résultats du 07/03/2024

Place
Club
Total
Joueurs retenus
Résultat
1
Bridge Club de Besançon
70,00
DUPONT Jean-François A
70,00
Ulbo des Clubs — classement des clubs du 07/03/2024
page 1 / 1
)"));
}

TEST_F(Preparation, TroisClubsDansLOrdreDesEnregistrements) {
    Classement(ulbo::test::Realiste(3, 2));
    const RapportPrepare pages = rapport.PrepareReport();
    EXPECT_EQ(ulbo::test::Golden(pages), std::string(R"(== page 1
Ulbo des Clubs
Classement des clubs
Résultats du 07/03/2024

Place
Club
Total
Joueurs retenus
Résultat
1
Bridge Club de Besançon
138,50
DUPONT Jean-François A / LEFÈVRE Jean-François B ou NOËL Cécile B
70,00 / 68,50
2
Cercle de l'Étoile
138,00
MÜLLER Jean-François C / GARÇON Hélène D ou OLIVIER Maëlle B
69,75 / 68,25
3
Les Cœurs Vaillants
137,50
NOËL Hélène E / BÉRANGER Hélène F ou CHÂTEL Jean-François B
69,50 / 68,00
Ulbo des Clubs — classement des clubs du 07/03/2024
page 1 / 1
)"));
    // Each row variable is asked once per record, on that record: the
    // footer's TOTALPAGES is filled in without building the bands again.
    std::vector<std::pair<std::string, int>> ligne;
    for (std::size_t i = 0; i < classement.demandes.size(); ++i)
        if (std::string("Clas Club Score Nom Res").find(classement.demandes[i]) !=
            std::string::npos)
            ligne.emplace_back(classement.demandes[i], classement.enregistrements[i]);
    ASSERT_EQ(ligne.size(), 15u);
    for (int r = 0; r < 3; ++r)
        for (int v = 0; v < 5; ++v) {
            const char* const noms[] = {"Clas", "Club", "Score", "Nom", "Res"};
            EXPECT_EQ(ligne[r * 5 + v], std::make_pair(std::string(noms[v]), r));
        }
    EXPECT_EQ(jeu.RecNo(), 3);  // the walk ends on the record count
}

// Pages of 200 clubs: every club once and in order, every page with its
// column titles and "page x / y", and no band below the footer's top.
TEST_F(Preparation, DeuxCentsClubsPagines) {
    for (const int n : {3, 20}) {
        Classement(ulbo::test::Realiste(200, n));
        const RapportPrepare pages = rapport.PrepareReport();
        ASSERT_GT(pages.size(), 5u);
        QStringList clubs;
        const double bas = (297.0 - 10.0 - 8.0) * UnitesParMm;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QStringList t = ulbo::test::Textes(pages[p]);
            EXPECT_EQ(t.count(QStringLiteral("Ulbo des Clubs")), p == 0 ? 1 : 0);
            EXPECT_TRUE(t.contains(QStringLiteral("Joueurs retenus")));
            EXPECT_EQ(t.last(), QStringLiteral("page %1 / %2").arg(p + 1).arg(pages.size()));
            for (const ObjetPlace& o : pages[p].objets) {
                if (o.genre != ObjetPlace::Genre::Texte ||
                    o.texte.startsWith(QStringLiteral("page ")) ||
                    o.texte.startsWith(QStringLiteral("Ulbo des Clubs")))
                    continue;
                EXPECT_LE(o.rect.bottom(), bas + 1e-6) << o.texte.toStdString();
                if (o.police.taille == 9.5 && o.alignement & Qt::AlignRight) {
                    // Res: one line per entry, and its box holds them.
                    EXPECT_EQ(o.lignes.size(), n);
                    EXPECT_GE(o.rect.height(), n * o.interligne);
                }
            }
            const int debut = t.indexOf(QStringLiteral("Résultat")) + 1;
            for (int i = debut; i + 4 < t.size(); i += 5) clubs << t[i + 1];
        }
        ASSERT_EQ(clubs.size(), 200) << n;
        for (int k = 0; k < 200; ++k)
            EXPECT_EQ(ulbo::test::En1252(clubs[k].toUtf8().constData()),
                      classement.lignes[k].substr(0, classement.lignes[k].find(';')));
        if (n == 20) {
            EXPECT_GT(pages.size(), 60u);
        }  // three clubs of 20 entries a page at most
    }
}

// Names as written, display formats, capitals inside expressions, and
// names the callback leaves to the built-in variables.
TEST_F(Preparation, ReponsesEtNonReponsesDuRappel) {
    Classement(ulbo::test::Realiste(2, 1));
    struct Cas {
        const char* texte;
        const char* attendu;                // first record's text; empty: the error below
        std::vector<std::string> demandes;  // names asked for the first record
        const char* erreur;
    };
    const Cas cas[] = {
        {"[Club]", "Bridge Club de Besançon", {"Club"}, ""},
        {"[Score #0.00]", "70,00", {"Score"}, ""},
        {"[Clas #000]", "1", {"Clas"}, ""},
        {"[Clas]/[LINE#]/[PAGE#]", "1/1/1", {"Clas", "LINE#", "PAGE#"}, ""},
        {"[DATE] [TIME]", "09/03/2024 14:05", {"DATE", "TIME"}, ""},
        {"[page#] [Line#]", "1 1", {"page#", "Line#"}, ""},
        {"[PAGE# + 10]", "11", {"PAGE#"}, ""},
        {"['n°' + LINE#]", "n°1", {"LINE#"}, ""},
        {"[club]", "", {"club"}, "Symbole non défini : club"},
        {"[CLUB]", "", {"CLUB"}, "Symbole non défini : CLUB"},
        {"[Club + '!']", "", {"CLUB"}, "Symbole non défini : CLUB"},
        {"[Clas + 1]", "", {"CLAS"}, "Symbole non défini : CLAS"},
        {"[DatéFichier]",
         "",
         {"Dat\xE9"
          "Fichier"},
         "Symbole non défini : DatéFichier"},
    };
    for (const Cas& c : cas) {
        rapport.ChargeModele(ModeleAvec(QString::fromUtf8(c.texte)), QStringLiteral("essai"));
        classement.demandes.clear();
        if (*c.erreur == 0) {
            const RapportPrepare pages = rapport.PrepareReport();
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(ulbo::test::Textes(pages[0]).value(0), QString::fromUtf8(c.attendu))
                << c.texte;
            const std::vector<std::string> premiers(
                classement.demandes.begin(), classement.demandes.begin() + c.demandes.size());
            EXPECT_EQ(premiers, c.demandes) << c.texte;
        } else {
            try {
                rapport.PrepareReport();
                ADD_FAILURE() << c.texte;
            } catch (const ErreurRapport& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.erreur));
            }
            EXPECT_EQ(classement.demandes, c.demandes) << c.texte;
        }
    }
}

// DATE and TIME as the program writes them, on the clock set before: a
// member of the calendar left empty keeps what was there.
TEST_F(Preparation, DateEtHeureAuFormatDuProgramme) {
    Classement(ulbo::test::Realiste(1, 1));
    rapport.DefinitCalendrier({.date = [](QDate date) { return date.toString(u"yyyy-MM-dd"); },
                               .heure = [](QTime heure) { return heure.toString(u"HH'h'mm"); }});
    rapport.ChargeModele(ModeleAvec(QStringLiteral("[DATE] [TIME]")), QStringLiteral("essai"));
    EXPECT_EQ(ulbo::test::Textes(rapport.PrepareReport().at(0)).value(0),
              QStringLiteral("2024-03-09 14h05"));
}

// A value from the callback is final text: brackets in it print as they are.
TEST_F(Preparation, CrochetsVenusDesDonnees) {
    ulbo::test::Classement c = ulbo::test::Realiste(2, 2);
    c.lignes[0] = "[PAGE#];[TOTALPAGES] ou [Club];1000000;[Nom];2000000;3000000;";
    c.dateFichier = "[DATE]";
    Classement(c);
    const RapportPrepare pages = rapport.PrepareReport();
    const QStringList t = ulbo::test::Textes(pages.at(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Résultats du [DATE]")));
    EXPECT_TRUE(t.contains(QStringLiteral("[PAGE#]")));
    EXPECT_TRUE(t.contains(QStringLiteral("[TOTALPAGES] ou [Club]\n[Nom]")));
}

TEST_F(Preparation, OctetsWindows1252Decodes) {
    ulbo::test::Classement c = ulbo::test::Realiste(1, 1);
    c.lignes[0] =
        "Les C\x9C"
        "urs \x80 \xC9vreux;GAR\xC7ON Zo\xEB;1000000;1000000;";
    Classement(c);
    const QStringList t = ulbo::test::Textes(rapport.PrepareReport().at(0));
    EXPECT_TRUE(t.contains(QStringLiteral("Les Cœurs € Évreux")));
    EXPECT_TRUE(t.contains(QStringLiteral("GARÇON Zoë")));
}

TEST_F(Preparation, TitreResumeEtSautDePage) {
    // Bands 100 mm high: two per page, the summary after the last record.
    rapport.ChargeModele(R"(<modele-rapport><page format="A4" marge-haut="10" marge-bas="10">
        <bande type="titre" hauteur="20"><texte largeur="50" hauteur="5">Titre</texte></bande>
        <bande type="entete-page" hauteur="10"><texte largeur="50" hauteur="5">Ent&#234;te [PAGE#]</texte></bande>
        <bande type="donnees" jeu="frUserDataset1" hauteur="100"><texte largeur="50" hauteur="5">[LINE#]</texte></bande>
        <bande type="resume" hauteur="10"><texte largeur="50" hauteur="5">Fin : [LINE#]</texte></bande>
        <bande type="pied-page" hauteur="10"><texte largeur="50" hauteur="5">[PAGE#]/[TOTALPAGES]</texte></bande>
        </page></modele-rapport>)",
                         QStringLiteral("essai"));
    Classement(ulbo::test::Realiste(5, 1));
    EXPECT_EQ(ulbo::test::Golden(rapport.PrepareReport()), std::string(R"(== page 1
Titre
Entête 1
1
2
1/3
== page 2
Entête 2
3
4
2/3
== page 3
Entête 3
5
Fin : 5
3/3
)"));
}

TEST_F(Preparation, SansEnregistrementNiBandeDeDonneesPasDePage) {
    Classement(ulbo::test::Realiste(0, 2));
    EXPECT_TRUE(rapport.PrepareReport().empty());
    EXPECT_TRUE(classement.demandes.empty());
    // A template of a title alone prints nothing either: no record, no page.
    rapport.ChargeModele(
        R"(<modele-rapport><page><bande type="titre" hauteur="10"><texte largeur="50" hauteur="5">[DateFichier]</texte></bande></page></modele-rapport>)",
        QStringLiteral("titre"));
    Classement(ulbo::test::Realiste(3, 2));
    EXPECT_TRUE(rapport.PrepareReport().empty());
    rapport.ShowReportPreview();
    EXPECT_TRUE(dialogues->progression.empty());
    EXPECT_TRUE(dialogues->apercus.empty());
    EXPECT_TRUE(dialogues->erreurs.empty());
    EXPECT_TRUE(classement.demandes.empty());
}

// ---------------------------------------------------------------------------
// ShowReportPreview, with the dialogs recorded.

TEST_F(Preparation, ApercuDesPagesPreparees) {
    Classement(ulbo::test::Realiste(12, 3));
    rapport.PreviewButtons = BoutonsApercu(pbZoom | pbSave | pbExit);
    rapport.ShowReportPreview();
    ASSERT_EQ(dialogues->apercus.size(), 1u);
    EXPECT_TRUE(dialogues->erreurs.empty());
    EXPECT_EQ(dialogues->boutons[0], BoutonsApercu(pbZoom | pbSave | pbExit));
    EXPECT_EQ(dialogues->apercus[0], rapport.PrepareReport());
    // The progress window: every record once, then closed.
    ASSERT_EQ(dialogues->progression.size(), 12u);
    EXPECT_EQ(dialogues->progression.back().fait, 12);
    EXPECT_EQ(dialogues->progression.back().total, 12);
    EXPECT_EQ(dialogues->progression[0].texte,
              QStringLiteral("Préparation du rapport : page 1, enregistrement 1 sur 12"));
    EXPECT_EQ(dialogues->finsProgression, 1);
}

TEST_F(Preparation, AucunModeleAucunePageRienDeMontre) {
    TfrReport vide;
    vide.DefinitDialogues(dialogues);
    vide.EnregistreJeu(&jeu);
    Classement(ulbo::test::Realiste(3, 1));
    vide.OnGetValue = classement.Rappel();
    vide.ShowReportPreview();
    EXPECT_TRUE(vide.PrepareReport().empty());
    EXPECT_TRUE(dialogues->apercus.empty());
    EXPECT_TRUE(dialogues->progression.empty());
    EXPECT_TRUE(dialogues->erreurs.empty());
    EXPECT_TRUE(classement.demandes.empty());
}

// Errors of the preparation, the callback's included: one "Erreur" box
// whose text ends with the error's message, and no preview.
TEST_F(Preparation, ErreurDurantLaPreparation) {
    struct Cas {
        std::function<void(ulbo::test::Classement&)> prepare;
        const char* modele;  // data band text; empty: the default template
        QString fin;
    };
    const Cas cas[] = {
        {{}, "[Club] [club]", QStringLiteral("Symbole non défini : club")},
        // A row variable in the summary: the dataset stands past the last row.
        {{}, "", QStringLiteral("Indice de liste hors limites (12)")},
        // A total that the program's score formatting refuses.
        {[](ulbo::test::Classement& c) {
             std::string& ligne = c.lignes[5];
             const std::size_t total = ligne.rfind(';', ligne.size() - 2) + 1;
             ligne.replace(total, ligne.size() - 1 - total, "12,5");
         },
         "", QStringLiteral("'12,5' n'est pas une valeur entière correcte")},
        {[](ulbo::test::Classement& c) { c.dateFichier.clear(); }, "[DateFichier]", QString()},
    };
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        *dialogues = ulbo::test::Dialogues();
        ulbo::test::Classement donnees = ulbo::test::Realiste(12, 3);
        if (c.prepare) c.prepare(donnees);
        Classement(donnees);
        if (i == 1)
            rapport.ChargeModele(
                ModeleAvec(
                    QStringLiteral("[Club]"),
                    QStringLiteral(
                        R"(<bande type="resume" hauteur="5"><texte largeur="10" hauteur="5">[Club]</texte></bande>)")),
                QStringLiteral("essai"));
        else if (*c.modele)
            rapport.ChargeModele(ModeleAvec(QString::fromUtf8(c.modele)), QStringLiteral("essai"));
        else
            ASSERT_TRUE(rapport.LoadTemplateFile(ulbo::test::ModeleDefaut()));
        rapport.ShowReportPreview();
        if (c.fin.isEmpty()) {
            // An empty answer is a value, not an error.
            EXPECT_TRUE(dialogues->erreurs.empty());
            EXPECT_EQ(dialogues->apercus.size(), 1u);
            continue;
        }
        EXPECT_TRUE(dialogues->apercus.empty()) << i;
        ASSERT_EQ(dialogues->erreurs.size(), 1u) << i;
        const QString& texte = dialogues->erreurs[0];
        EXPECT_TRUE(
            texte.startsWith(QStringLiteral("Une erreur s'est produite durant la préparation")));
        EXPECT_TRUE(texte.endsWith(c.fin)) << texte.toStdString();
        EXPECT_EQ(dialogues->finsProgression, 1);
    }
}

TEST_F(Preparation, JeuDeDonneesInconnu) {
    TfrReport autre;
    autre.DefinitDialogues(dialogues);
    ASSERT_TRUE(autre.LoadTemplateFile(ulbo::test::ModeleDefaut()));
    autre.ShowReportPreview();
    ASSERT_EQ(dialogues->erreurs.size(), 1u);
    EXPECT_TRUE(dialogues->erreurs[0].endsWith(
        QStringLiteral("Le jeu de données « frUserDataset1 » est introuvable")));
    EXPECT_TRUE(dialogues->apercus.empty());
}

// An exception from the callback that is no error of the program's.
TEST_F(Preparation, ExceptionQuelconqueDuRappel) {
    Classement(ulbo::test::Realiste(2, 1));
    rapport.OnGetValue = [](const QString&) -> ReponseRappel { throw 42; };
    rapport.ShowReportPreview();
    ASSERT_EQ(dialogues->erreurs.size(), 1u);
    EXPECT_TRUE(dialogues->apercus.empty());
}

}  // namespace

namespace {

// A word wider than its box is cut into pieces that each fit and that each
// could take no further character; together they give the word back. The
// long case keeps the cutting linear in the word's length.
TEST(Decoupage, MotPlusLargeQueLaBoite) {
    const QFontMetricsF m = MetriquesReference(PoliceRapport{});
    const double largeur = m.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
    for (const qsizetype longueur : {1, 2, 11, 37, 200000}) {
        QString mot;
        for (qsizetype i = 0; i < longueur; ++i) mot += QChar(char16_t(u'a' + (i * 7) % 26));
        const QStringList pieces = Decoupe(mot, m, largeur, true);
        EXPECT_EQ(pieces.join(QString()), mot) << longueur;
        EXPECT_EQ(pieces.size() == 1, m.horizontalAdvance(mot) <= largeur) << longueur;
        qsizetype fait = 0;
        for (const QString& piece : pieces) {
            fait += piece.size();
            EXPECT_LE(m.horizontalAdvance(piece), largeur) << longueur;
            if (fait < mot.size()) {
                EXPECT_GT(m.horizontalAdvance(piece + mot.at(fait)), largeur) << longueur;
            }
        }
    }
}

// Line breaks as the text gives them: CR LF is one break, LF CR two; a
// break at the end leaves a last, empty line; tabs print as blanks. Empty
// lines are empty strings, not null ones, as saved reports have them.
TEST(Decoupage, SautsDeLigne) {
    const QFontMetricsF m = MetriquesReference(PoliceRapport{});
    struct Cas {
        QString texte;
        QStringList lignes;
    };
    const Cas cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n", {"a", ""}},
        {"\r\n", {"", ""}},
        {"\n\n", {"", "", ""}},
        {"\ta\tb\r\n\t", {" a b", " "}},
    };
    for (const Cas& c : cas) {
        for (const bool retourLigne : {false, true}) {
            const QStringList lignes = Decoupe(c.texte, m, 1e5, retourLigne);
            EXPECT_EQ(lignes, c.lignes) << c.texte.toStdString();
            for (const QString& ligne : lignes) EXPECT_FALSE(ligne.isNull());
        }
    }
}

// Qt's advance is 26.6 fixed point: past about 33.5 million layout units
// it wraps round, and near 50 million it turns negative, which once read as
// "fits" and left the whole text on one line. Such texts in a box: they
// wrap, every line fitting, nothing lost.
TEST(Decoupage, TexteTropLongPourUneMesure) {
    PoliceRapport police;
    police.taille = 100;
    const QFontMetricsF m = MetriquesReference(police);
    const double largeur = 1000 * UnitesParMm;
    struct Cas {
        QString motif;
        QString separateur;  // what the cuts take away
    };
    const Cas cas[] = {{"W", ""}, {"WWWW ", " "}};
    for (const Cas& c : cas) {
        QString texte =
            c.motif.repeated(static_cast<qsizetype>(5e7 / m.horizontalAdvance(c.motif)));
        texte.chop(c.separateur.size());
        if (m.horizontalAdvance(texte) >= 0) GTEST_SKIP() << "this Qt measures such texts";
        const QStringList lignes = Decoupe(texte, m, largeur, true);
        EXPECT_GT(lignes.size(), 1'000);  // about 30 'W' a line
        EXPECT_EQ(lignes.join(c.separateur), texte);
        for (const QString& ligne : lignes) ASSERT_LE(m.horizontalAdvance(ligne), largeur);
    }
}

}  // namespace
