// The ranking button and the report: the values the window gives the
// report, rankings loaded through the window's own buttons down to the
// prepared pages, the template read at every click (missing, replaced,
// deleted, unreadable, malformed), the clicks that show nothing, a PDF
// saved from the real preview, and the real preview's modality.
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <variant>

#include "apercu.h"
#include "etiquette.h"
#include "fenetre_test.h"
#include "grouperadio.h"
#include "preparation.h"
#include "services_qt.h"
#include "spinedit.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

// Three clubs with two or three members each, one club of a single member,
// and players of no club. Names have a fourth part, so an entry name has no
// trailing blank.
const char* const RegistreClubs =
    "1001;DUPONT;Zoé;A.;S;Les Cœurs d'Évreux\r\n"
    "1002;NOËL;René;père;S;Les Cœurs d'Évreux\r\n"
    "1009;BÉRANGER;Noël;B.;S;Les Cœurs d'Évreux\r\n"
    "1003;GARÇON;Anaïs;fils;S;Bridge Club Mâcon\r\n"
    "1004;LEFÈVRE;Hélène;C.;S;Bridge Club Mâcon\r\n"
    "1005;MÜLLER;Jérôme;D.;S;Cercle de l'Étoile\r\n"
    "1006;PERRIN;Cécile;E.;S;Cercle de l'Étoile\r\n"
    "1007;OLIVIER;Gérard;F.;S;Cercle de l'Étoile\r\n"
    "1008;CHÂTEL;Maëlle;G.;S;Pique & Cœur\r\n"
    "2001;SANS;Club;1;S;\r\n2002;SANS;Club;2;S;\r\n2003;SANS;Club;3;S;\r\n"
    "2004;SANS;Club;4;S;\r\n2005;SANS;Club;5;S;\r\n2006;SANS;Club;6;S;\r\n"
    "2007;SANS;Club;7;S;\r\n2008;SANS;Club;8;S;\r\n2009;SANS;Club;9;S;\r\n"
    "2010;SANS;Club;10;S;\r\n2011;SANS;Club;11;S;\r\n";

// Ten ranked pairs (N = 1 at spin 0), with both scoring types. Lines 1 to
// 10; the entry value is the score less the line's index.
const char* const TournoiClubs =
    "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP\r\n"
    "1;11;A - B;1001;1002;63,25;12,5\r\n"
    "2;12;A - B;1005;2001;61,00;10\r\n"
    "3;13;A - B;1003;1008;58,75;7,5\r\n"
    "4;14;A - B;2002;2003;56,50;5\r\n"
    "5;15;A - B;1006;1007;54,25;2,5\r\n"
    "6;16;A - B;1004;2004;52,00;-1,5\r\n"
    "7;17;A - B;1009;2005;49,75;-3\r\n"
    "8;18;A - B;2006;2007;47,50;-4\r\n"
    "9;19;A - B;2008;2009;45,25;-6\r\n"
    "10;20;A - B;2010;2011;43,00;-8\r\n"
    "Board;North;South\r\n1;3SA;4P\r\n";

// Ten pairs of which only one club's players stand in the ranked block.
const char* const TournoiUnClub =
    "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP\r\n"
    "1;11;A - B;2001;2002;61,50;9\r\n"
    "2;12;A - B;1006;1007;58,75;7\r\n"
    "3;13;A - B;1005;2003;57,00;5\r\n"
    "4;14;A - B;2004;2005;55,00;3\r\n"
    "5;15;A - B;2006;2007;53,00;1\r\n"
    "6;16;A - B;2008;2009;51,00;-1\r\n"
    "7;17;A - B;2010;2011;49,00;-3\r\n"
    "8;18;A - B;2001;2003;47,00;-5\r\n"
    "9;19;A - B;2002;2004;45,00;-7\r\n"
    "10;20;A - B;2005;2006;43,00;-9\r\n"
    "Board;North;South\r\n";

const QString NomModele = QStringLiteral("UlboDuBelsor.frf");

// The texts every page of the default template shows around the clubs.
QStringList Haut() {
    return {QStringLiteral("Ulbo des Clubs"),
            QStringLiteral("Classement des clubs"),
            QStringLiteral("Résultats du 07/03/2024"),
            QString(),
            QStringLiteral("Place"),
            QStringLiteral("Club"),
            QStringLiteral("Total"),
            QStringLiteral("Joueurs retenus"),
            QStringLiteral("Résultat")};
}
QStringList Pied(int page, int pages) {
    return {QStringLiteral("Ulbo des Clubs — classement des clubs du 07/03/2024"),
            QStringLiteral("page %1 / %2").arg(page).arg(pages)};
}

class Edition : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        jeu = &fenetre->frUserDataset1;
    }

    // Loads the register and the results through the two buttons, with the
    // scoring type and the spin value given.
    void Charge(const char* tournoi, int type = ChoixPM, int spin = 0) {
        faux.dialogue->reponses.push_back(
            Fichier(QStringLiteral("Tarvelle.KVT"), En1252(RegistreClubs)));
        Clique("Bt_Fichier");
        Controle<GroupeRadio>("Tr_TypeMarque")->setItemIndex(type);
        faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tournoi.csv"), En1252(tournoi)));
        Clique("Bt_Result");
        if (spin != 0) Controle<SpinEdit>("SpEd")->setValue(spin);
        ASSERT_TRUE(faux.messages->vues.empty());
    }
    void Spin(int valeur) { Controle<SpinEdit>("SpEd")->setValue(valeur); }

    // A new window on new fakes, for the next case of a table.
    void Recommence() {
        TearDown();
        faux = ServicesFactices{};
        dialoguesRapport = std::make_shared<Dialogues>();
        SetUp();
    }

    // The template beside the program: the default one, or `xml`.
    QString PoseModele(const QByteArray& xml = {}) {
        const QString chemin = cheminProg + NomModele;
        QFile::remove(chemin);
        if (xml.isNull()) {
            EXPECT_TRUE(QFile::copy(ModeleDefaut(), chemin));
        } else {
            QFile f(chemin);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(xml);
        }
        return chemin;
    }
    // A small template whose one data text shows `texte`, under a title.
    static QByteArray Modele(const QString& titre, const QString& texte) {
        return QStringLiteral(
                   R"(<modele-rapport><page format="A4">
                 <bande type="titre" hauteur="8"><texte largeur="150" hauteur="6">%1</texte></bande>
                 <bande type="donnees" jeu="frUserDataset1" hauteur="6">
                   <texte largeur="150" hauteur="5">%2</texte></bande></page></modele-rapport>)")
            .arg(titre.toHtmlEscaped(), texte.toHtmlEscaped())
            .toUtf8();
    }

    // Clicks the enabled ranking button: its errors go to the error box.
    void Edite() { Clique("Bt_Class"); }

    // The texts of every page of preview number `apercu`, in order.
    QStringList Textes(std::size_t apercu) const {
        QStringList t;
        if (apercu >= dialoguesRapport->apercus.size()) return t;
        for (const auto& page : dialoguesRapport->apercus[apercu]) t << test::Textes(page);
        return t;
    }

    rapport::TfrUserDataset* jeu = nullptr;
};

// ---------------------------------------------------------------------------
// The callback, called as the report calls it.

TEST_F(Edition, ReponsesDuRappel) {
    fenetre->Analyse.NbJoueurs = 2;
    fenetre->ListeClubs.Ajoute(
        En1252("Cercle de l'Étoile;PERRIN Cécile E. ou OLIVIER "
               "Gérard F.;9999998;MÜLLER Jérôme "
               "D.;2499995;12499993;"));
    fenetre->ListeClubs.Ajoute("Pique;A B C;-1500006;D E F;-12000;-1512006;");
    fenetre->ListeClubs.Ajoute("[PAGE#];x;1;y;2;3;");
    Controle<Etiquette>("Lb_Result")->setText(QStringLiteral("07/03/2024"));

    using R = rapport::ReponseRappel;
    struct Cas {
        const char* nom;
        int enregistrement;
        char separateur;
        R attendu;  // std::nullopt: left to the report
    };
    const QString noms = QStringLiteral("PERRIN Cécile E. ou OLIVIER Gérard F.\nMÜLLER Jérôme D.");
    const Cas cas[] = {
        {"DateFichier", 0, ',', QStringLiteral("07/03/2024")},
        {"Clas", 0, ',', qint64{1}},
        {"Clas", 2, ',', qint64{3}},
        {"Club", 0, ',', QStringLiteral("Cercle de l'Étoile")},
        {"Club", 2, ',', QStringLiteral("[PAGE#]")},
        {"Score", 0, ',', QStringLiteral("12,50")},
        {"Score", 0, '.', QStringLiteral("12.50")},
        {"Score", 1, ',', QStringLiteral("-1,51")},
        {"Nom", 0, ',', noms},
        {"Nom", 1, '.', QStringLiteral("A B C\nD E F")},
        {"Res", 0, ',', QStringLiteral("10,00\n2,50")},
        {"Res", 0, '.', QStringLiteral("10.00\n2.50")},
        {"Res", 1, ',', QStringLiteral("-1,50\n-0,01")},
        // Names match whole, character for character, with case.
        {"club", 0, ',', std::nullopt},
        {"CLUB", 0, ',', std::nullopt},
        {"Club ", 0, ',', std::nullopt},
        {" Club", 0, ',', std::nullopt},
        {"DATEFICHIER", 0, ',', std::nullopt},
        {"Score #0.00", 0, ',', std::nullopt},
        {"PAGE#", 0, ',', std::nullopt},
        {"", 0, ',', std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.enregistrement));
        faux.regional->separateur = c.separateur;
        jeu->DefinitRecNo(c.enregistrement);
        EXPECT_EQ(fenetre->frReport1GetValue(QString::fromUtf8(c.nom)), c.attendu);
    }

    // Every answer is read at the moment of the call; the date is the
    // label's caption to the character, digits of any script included.
    for (const QString& date :
         {QStringLiteral("08/03/2024 été"), QStringLiteral("٨\u200f/٣\u200f/٢٠٢٤")}) {
        Controle<Etiquette>("Lb_Result")->setText(date);
        EXPECT_EQ(fenetre->frReport1GetValue(QStringLiteral("DateFichier")), R{date});
    }
    fenetre->Analyse.NbJoueurs = 1;
    jeu->DefinitRecNo(0);
    EXPECT_EQ(fenetre->frReport1GetValue(QStringLiteral("Res")), R{QStringLiteral("10,00")});

    // A row variable asked past the last row fails as the table does, with
    // the report's error.
    jeu->DefinitRecNo(3);
    try {
        fenetre->frReport1GetValue(QStringLiteral("Club"));
        ADD_FAILURE() << "no error";
    } catch (const rapport::ErreurRapport& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Indice de liste hors limites (3)"));
    }
    EXPECT_TRUE(fenetre->frReport1GetValue(QStringLiteral("DateFichier")));  // not a row variable
}

// Through the engine: a display format is removed before the name is
// asked, and names inside a larger expression come in capitals.
TEST_F(Edition, VariablesDuModele) {
    Charge(TournoiClubs);
    struct Cas {
        const char* texte;
        const char* attendu;  // the first record's text, or the error's end
        bool erreur;
    };
    const Cas cas[] = {
        {"[Clas]. [Club] [Score #0.00]", "1. Les Cœurs d'Évreux 63,25", false},
        {"[Clas] / [LINE#] [DateFichier #dd/mm/yyyy]", "1 / 1 07/03/2024", false},
        {"[club]", "Symbole non défini : club", true},
        {"['n° ' + Clas]", "Symbole non défini : CLAS", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        dialoguesRapport->apercus.clear();
        dialoguesRapport->erreurs.clear();
        PoseModele(Modele(QStringLiteral("Titre"), QString::fromUtf8(c.texte)));
        Edite();
        EXPECT_TRUE(faux.messages->vues.empty());
        if (c.erreur) {
            EXPECT_TRUE(dialoguesRapport->apercus.empty());
            ASSERT_EQ(dialoguesRapport->erreurs.size(), 1u);
            EXPECT_TRUE(dialoguesRapport->erreurs[0].startsWith(
                QStringLiteral("Une erreur s'est produite durant la préparation")));
            EXPECT_TRUE(dialoguesRapport->erreurs[0].endsWith(QString::fromUtf8(c.attendu)));
        } else {
            EXPECT_TRUE(dialoguesRapport->erreurs.empty());
            ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
            EXPECT_EQ(Textes(0).value(1), QString::fromUtf8(c.attendu));
        }
    }
}

// DATE and TIME come from the window's clock and regional settings, and
// the date label is printed as it stands: with the fake settings, and with
// the system's own for Egyptian Arabic, whose digits Windows-1252 cannot
// hold (through its bytes the title read "Résultats du ???/???/????").
TEST_F(Edition, DatesDuRapportCommeDansLaFenetre) {
    struct Cas {
        const char* cas;
        std::shared_ptr<ServiceRegional> regional;  // null: the fake's
        QString date, heure;                        // on the fake clock: 07/03/2024 14:05
    };
    const Cas cas[] = {
        {"réglages factices", nullptr, QStringLiteral("07/03/2024"), QStringLiteral("14:05")},
        {"arabe d'Égypte",
         std::make_shared<RegionalQt>([] { return QLocale(QLocale::Arabic, QLocale::Egypt); }),
         // ٧/٣/٢٠٢٤ with right-to-left marks, and ٢:٠٥ م
         QStringLiteral("٧\u200f/٣\u200f/٢٠٢٤"), QStringLiteral("٢:٠٥ م")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        Recommence();
        Services services = faux.Plateforme();
        if (c.regional) services.regional = c.regional;
        fenetre.reset();
        fenetre = std::make_unique<TUlboFPr>(services);
        fenetre->frReport1.DefinitDialogues(dialoguesRapport);
        fenetre->show();
        jeu = &fenetre->frUserDataset1;
        PoseModele(
            Modele(QStringLiteral("Résultats du [DateFichier]"), QStringLiteral("[DATE] [TIME]")));
        Charge(TournoiClubs);
        EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), c.date);
        Edite();
        EXPECT_TRUE(dialoguesRapport->erreurs.empty());
        ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
        EXPECT_EQ(Textes(0).mid(0, 2),
                  (QStringList{QStringLiteral("Résultats du ") + c.date, c.date + u' ' + c.heure}));
    }
}

// ---------------------------------------------------------------------------
// Rankings from the files to the prepared pages.

TEST_F(Edition, ClassementsJusquAuxPages) {
    struct Cas {
        const char* cas;
        const char* tournoi;
        int type;
        int spin;
        char separateur;
        QStringList clubs;  // per club: place, club, total, names, values
    };
    const Cas cas[] = {
        {"un club, PM, N = 1",
         TournoiUnClub,
         ChoixPM,
         0,
         ',',
         {"1", "Cercle de l'Étoile", "58,75", "PERRIN Cécile E. ou OLIVIER Gérard F.", "58,75"}},
        {"trois clubs, IMPs, N = 2",
         TournoiClubs,
         ChoixIMPs,
         1,
         '.',
         {"1", "Cercle de l'Étoile", "12.50",
          "MÜLLER Jérôme D.\nPERRIN Cécile E. ou OLIVIER Gérard F.", "10.00\n2.50",
          //
          "2", "Les Cœurs d'Évreux", "9.50", "DUPONT Zoé A. ou NOËL René père\nBÉRANGER Noël B.",
          "12.50\n-3.00",
          //
          "3", "Bridge Club Mâcon", "6.00", "GARÇON Anaïs fils\nLEFÈVRE Hélène C.", "7.50\n-1.50"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        Recommence();
        PoseModele();
        faux.regional->separateur = c.separateur;
        Charge(c.tournoi, c.type, c.spin);
        Edite();
        EXPECT_TRUE(faux.messages->vues.empty());
        EXPECT_TRUE(dialoguesRapport->erreurs.empty());
        ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
        ASSERT_EQ(dialoguesRapport->apercus[0].size(), 1u);
        EXPECT_EQ(Textes(0), Haut() + c.clubs + Pied(1, 1));
        EXPECT_EQ(jeu->RangeEndCount, c.clubs.size() / 5);
        EXPECT_EQ(dialoguesRapport->boutons[0], rapport::TousLesBoutons);
        // The progress window saw every record, then closed.
        ASSERT_FALSE(dialoguesRapport->progression.empty());
        EXPECT_EQ(dialoguesRapport->progression.back().fait, c.clubs.size() / 5);
        EXPECT_EQ(dialoguesRapport->finsProgression, 1);
    }
}

// The default template with long texts: two long names joined by "ou", a
// long club name, negative values. No text is cut at its box's edge, and
// no two texts are drawn over each other.
TEST_F(Edition, LongsTextesNiCoupesNiSuperposes) {
    const char* const registre =
        "3001;DE LA VILLEMARQUÉ;Marie-Amélie;B.;S;Association Sportive du Bridge de "
        "Saint-Rémy-lès-Chevreuse\r\n"
        "3002;LE BIHAN DE KERSAUSON;Jean-Luc;fils;S;Association Sportive du Bridge de "
        "Saint-Rémy-lès-Chevreuse\r\n"
        "3003;DUCASTEL-LAFONTAINE;Anne-Charlotte;M.;S;Association Sportive du Bridge de "
        "Saint-Rémy-lès-Chevreuse\r\n"
        "3004;BÉRANGER-DESMOULINS;Maximilien;père;S;Cercle de Bridge de la Vallée "
        "de la Haute-Saône\r\n"
        "3005;SAINT-BRÈS;Œnone;;S;Cercle de Bridge de la Vallée de la "
        "Haute-Saône\r\n"
        "3006;X;Y;Z;S;\r\n";
    const char* const tournoi =
        "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP\r\n"
        "1;1;A;3001;3002;0;112,5\r\n2;2;A;3004;3005;0;-97,5\r\n3;3;A;3003;3006;0;-108,25\r\n"
        "4;4;A;3006;3006;0;0\r\n5;5;A;3006;3006;0;0\r\n6;6;A;3006;3006;0;0\r\n"
        "7;7;A;3006;3006;0;0\r\n8;8;A;3006;3006;0;0\r\n9;9;A;3006;3006;0;0\r\n"
        "10;10;A;3006;3006;0;0\r\nBoard\r\n";
    PoseModele();
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tarvelle.KVT"), En1252(registre)));
    Clique("Bt_Fichier");
    Controle<GroupeRadio>("Tr_TypeMarque")->setItemIndex(ChoixIMPs);
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tournoi.csv"), En1252(tournoi)));
    Clique("Bt_Result");
    Spin(1);  // N = 2
    Edite();
    ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
    const rapport::PagePreparee& page = dialoguesRapport->apercus[0].at(0);
    ASSERT_TRUE(test::Textes(page).contains(
        QStringLiteral("DE LA VILLEMARQUÉ Marie-Amélie B. ou LE BIHAN DE KERSAUSON "
                       "Jean-Luc fils\nDUCASTEL-LAFONTAINE Anne-Charlotte M.")));

    // Where each drawn line stands, as the layout measures it.
    struct Trace {
        QString texte;
        QRectF place;
    };
    std::vector<Trace> traces;
    for (const rapport::ObjetPlace& o : page.objets) {
        if (o.genre != rapport::ObjetPlace::Genre::Texte) continue;
        const QFontMetricsF m = rapport::MetriquesReference(o.police);
        const double interieur = o.rect.width() - 2 * rapport::MargeTexteX;
        for (int j = 0; j < o.lignes.size(); ++j) {
            const double largeur = m.horizontalAdvance(o.lignes[j]);
            EXPECT_LE(largeur, interieur) << "cut: " << o.lignes[j].toStdString();
            double x = o.rect.left() + rapport::MargeTexteX;
            if (o.alignement & Qt::AlignRight)
                x = o.rect.right() - rapport::MargeTexteX - largeur;
            else if (o.alignement & Qt::AlignHCenter)
                x = o.rect.center().x() - largeur / 2;
            traces.push_back({o.lignes[j], QRectF(x, o.rect.top() + j * o.interligne, largeur,
                                                  o.interligne * 0.9)});
        }
    }
    for (std::size_t a = 0; a < traces.size(); ++a)
        for (std::size_t b = a + 1; b < traces.size(); ++b)
            EXPECT_FALSE(traces[a].place.intersects(traces[b].place))
                << traces[a].texte.toStdString() << " | " << traces[b].texte.toStdString();
}

// ---------------------------------------------------------------------------
// The template file, read again at every click.

TEST_F(Edition, ModeleAbsentRemplaceSupprime) {
    Charge(TournoiClubs);  // N = 1: four clubs
    // Missing at the first click: no message, no preview; the record count
    // was set all the same.
    Edite();
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(dialoguesRapport->erreurs.empty());
    EXPECT_TRUE(dialoguesRapport->apercus.empty());
    EXPECT_TRUE(dialoguesRapport->progression.empty());
    EXPECT_EQ(jeu->RangeEndCount, 4);

    PoseModele(Modele(QStringLiteral("Modèle A"), QStringLiteral("[Clas] [Club]")));
    Edite();
    ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
    EXPECT_EQ(Textes(0), (QStringList{"Modèle A", "1 Les Cœurs d'Évreux", "2 Cercle de l'Étoile",
                                      "3 Bridge Club Mâcon", "4 Pique & Cœur"}));

    // Changed on disk: the next click uses it, without a restart.
    PoseModele(Modele(QStringLiteral("Modèle B"), QStringLiteral("[Clas]: [Club]")));
    Edite();
    ASSERT_EQ(dialoguesRapport->apercus.size(), 2u);
    EXPECT_EQ(Textes(1).value(0), QStringLiteral("Modèle B"));

    // Deleted: the next click shows the new ranking in the template loaded
    // before.
    ASSERT_TRUE(QFile::remove(cheminProg + NomModele));
    Spin(1);  // N = 2: three clubs
    Edite();
    EXPECT_TRUE(faux.messages->vues.empty());
    ASSERT_EQ(dialoguesRapport->apercus.size(), 3u);
    EXPECT_EQ(Textes(2), (QStringList{"Modèle B", "1: Cercle de l'Étoile", "2: Les Cœurs d'Évreux",
                                      "3: Bridge Club Mâcon"}));
    EXPECT_EQ(jeu->RangeEndCount, 3);
}

TEST_F(Edition, ModeleIllisibleOuIncorrect) {
    struct Cas {
        const char* cas;
        std::function<void(const QString& chemin)> abime;
        QString attendu;  // the error box's text; %1 the template's path
    };
    const Cas cas[] = {
        {"dossier", [](const QString& chemin) { QDir().mkdir(chemin); },
         QStringLiteral("Impossible d'ouvrir le fichier %1.")},
        {"XML coupé",
         [](const QString& chemin) {
             QFile f(chemin);
             f.open(QIODevice::WriteOnly);
             f.write("<modele-rapport><page>");
         },
         QStringLiteral("Le fichier « %1 » n'est pas un modèle de rapport valide "
                        "(ligne 1, colonne 22) : fin de document inattendue.")},
        {"bande sans hauteur",
         [](const QString& chemin) {
             QFile f(chemin);
             f.open(QIODevice::WriteOnly);
             f.write("<modele-rapport><page>\n<bande type=\"titre\"/></page></modele-rapport>");
         },
         QStringLiteral("Le fichier « %1 » n'est pas un modèle de rapport valide "
                        "(ligne 2, colonne 21) : attribut « hauteur » manquant sur "
                        "« bande ».")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        Recommence();
        Charge(TournoiClubs);  // four clubs
        const QString chemin = PoseModele();
        Edite();
        ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
        const std::size_t progression = dialoguesRapport->progression.size();

        QFile::remove(chemin);
        c.abime(chemin);
        Spin(1);  // three clubs
        Edite();
        // The error box, after the record count was set; no report.
        ASSERT_EQ(faux.messages->vues.size(), 1u);
        EXPECT_EQ(faux.messages->vues[0].genre, BoiteVue::Erreur);
        EXPECT_EQ(faux.messages->vues[0].texte, c.attendu.arg(chemin));
        EXPECT_EQ(jeu->RangeEndCount, 3);
        EXPECT_EQ(dialoguesRapport->apercus.size(), 1u);
        EXPECT_EQ(dialoguesRapport->progression.size(), progression);  // the first report's only
        EXPECT_TRUE(dialoguesRapport->erreurs.empty());

        // The template loaded before is still in place.
        QDir().rmdir(chemin);
        QFile::remove(chemin);
        faux.messages->vues.clear();
        Edite();
        EXPECT_TRUE(faux.messages->vues.empty());
        ASSERT_EQ(dialoguesRapport->apercus.size(), 2u);
        EXPECT_EQ(Textes(1).mid(0, 3), Haut().mid(0, 3));
        EXPECT_EQ(Textes(1).mid(9, 2), (QStringList{"1", "Cercle de l'Étoile"}));
    }
}

// ---------------------------------------------------------------------------
// Clicks that show no report.

TEST_F(Edition, SansLigneRienNestMontre) {
    Charge(TournoiClubs);
    PoseModele();
    Edite();
    ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
    ASSERT_EQ(jeu->RangeEndCount, 4);

    // N = 5: no club has five entries. The template is not even opened: a
    // folder in its place would be an error.
    Spin(4);
    ASSERT_EQ(fenetre->Analyse.NbJoueurs, 5);
    ASSERT_TRUE(Controle<QPushButton>("Bt_Class")->isEnabled());
    QFile::remove(cheminProg + NomModele);
    QDir().mkdir(cheminProg + NomModele);
    Edite();
    EXPECT_EQ(fenetre->ListeClubs.Nombre(), 0);
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(dialoguesRapport->erreurs.empty());
    EXPECT_EQ(dialoguesRapport->apercus.size(), 1u);
    EXPECT_EQ(jeu->RangeEndCount, 4);
}

TEST_F(Edition, EchecDuClassement) {
    const std::string tournoi = En1252(TournoiClubs);
    std::string abime = tournoi;
    abime.replace(abime.find("52,00"), 5, "52,O0");
    faux.dialogue->reponses.push_back(
        Fichier(QStringLiteral("Tarvelle.KVT"), En1252(RegistreClubs)));
    Clique("Bt_Fichier");
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Tournoi.csv"), abime));
    Clique("Bt_Result");
    ASSERT_TRUE(faux.messages->vues.empty());
    QDir().mkdir(cheminProg + NomModele);  // would be a second error if read

    // Clicked five times: each click shows the error box again, and the
    // window goes on. (The sanitizer build checks that the five boxes leak
    // nothing: an exception thrown through Qt's signal emission would.)
    for (int clic = 0; clic < 5; ++clic) Edite();
    const BoiteVue boite{BoiteVue::Erreur,
                         QStringLiteral("'52,O0' n'est pas une valeur entière correcte.")};
    EXPECT_EQ(faux.messages->vues, std::vector<BoiteVue>(5, boite));
    EXPECT_EQ(jeu->RangeEndCount, 0);
    EXPECT_TRUE(dialoguesRapport->apercus.empty());
    EXPECT_TRUE(dialoguesRapport->progression.empty());
}

// ---------------------------------------------------------------------------
// The real preview.

// Fake dialogs that open the real preview and press its save button.
class EnregistreDepuisApercu : public Dialogues {
public:
    QWidget* parentApercu = nullptr;
    void Apercu(QWidget* parent, rapport::RapportPrepare pages,
                rapport::BoutonsApercu boutons) override {
        parentApercu = parent;
        rapport::ApercuRapport apercu(std::move(pages), boutons, *this, parent);
        apercu.show();
        QTest::mouseClick(apercu.findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
    }
};

TEST_F(Edition, PdfEnregistreDepuisLApercu) {
    auto dialogues = std::make_shared<EnregistreDepuisApercu>();
    fenetre->frReport1.DefinitDialogues(dialogues);
    const QString pdf = cheminProg + QStringLiteral("classement été.pdf");
    dialogues->fichiers = {pdf};
    dialogues->filtres = {QStringLiteral("Document PDF (*.pdf)")};
    PoseModele();
    faux.regional->separateur = ',';
    Charge(TournoiClubs, ChoixIMPs, 1);
    Clique("Bt_Class");
    EXPECT_EQ(dialogues->parentApercu, fenetre.get());
    EXPECT_TRUE(dialogues->erreurs.empty());
    ASSERT_TRUE(QFile::exists(pdf));
    bool outil = false;
    const QString texte = TexteDuPdf(pdf, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext missing";
    QStringList attendues;
    for (const char* l :
         {"Ulbo des Clubs", "Résultats du 07/03/2024", "Cercle de l'Étoile", "12,50",
          "MÜLLER Jérôme D.", "10,00", "PERRIN Cécile E. ou OLIVIER Gérard F.",
          "Les Cœurs d'Évreux", "DUPONT Zoé A. ou NOËL René père", "-3,00", "Bridge Club Mâcon",
          "GARÇON Anaïs fils", "page 1 / 1"})
        attendues << QString::fromUtf8(l);
    // Each text in the order of the page.
    qsizetype depuis = 0;
    for (const QString& a : attendues) {
        const qsizetype ou = texte.indexOf(a, depuis);
        EXPECT_GE(ou, 0) << a.toStdString();
        if (ou >= 0) depuis = ou + a.size();
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("Pique")));
}

// The window's report uses the real dialogs unless told otherwise; they
// have the main window as parent and hold the whole application.
TEST_F(Edition, FenetresDuRapportModales) {
    {
        TUlboFPr neuve(faux.Plateforme());
        EXPECT_NE(dynamic_cast<rapport::DialoguesQt*>(&neuve.frReport1.Dialogues()), nullptr);
    }
    fenetre->frReport1.DefinitDialogues(std::make_shared<rapport::DialoguesQt>());

    // The progress window.
    rapport::DialoguesRapport& dialogues = fenetre->frReport1.Dialogues();
    dialogues.Progression(fenetre.get(), QStringLiteral("Préparation"), 0, 3);
    auto* progres = fenetre->findChild<QProgressDialog*>();
    ASSERT_NE(progres, nullptr);
    EXPECT_EQ(progres->windowModality(), Qt::ApplicationModal);
    dialogues.FinProgression();

    // The preview: seen once it is open, then closed by its own button.
    PoseModele();
    Charge(TournoiClubs, ChoixPM, 1);
    QString titre;
    Qt::WindowModality modalite = Qt::NonModal;
    QWidget* parent = nullptr;
    int pages = -1;
    QTimer minuteur;
    minuteur.setInterval(10);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        auto* apercu = qobject_cast<rapport::ApercuRapport*>(QApplication::activeModalWidget());
        if (!apercu) return;
        minuteur.stop();
        titre = apercu->windowTitle();
        modalite = apercu->windowModality();
        parent = apercu->parentWidget();
        pages = static_cast<int>(apercu->Pages().size());
        QTest::mouseClick(apercu->findChild<QToolButton*>(QStringLiteral("BtFermer")),
                          Qt::LeftButton);
    });
    minuteur.start();
    Clique("Bt_Class");
    minuteur.stop();
    EXPECT_EQ(titre, QStringLiteral("Prévisualiser"));
    EXPECT_EQ(modalite, Qt::ApplicationModal);
    EXPECT_EQ(parent, fenetre.get());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(faux.messages->vues.empty());
}

}  // namespace
}  // namespace ulbo::test
