// The two file buttons: every outcome, the age rule, the chain of enabled
// states.
#include <QDir>
#include <QPushButton>

#include "etiquette.h"
#include "fenetre_test.h"
#include "spinedit.h"

namespace ulbo::test {
namespace {

using Chargement = FenetreTest;

// The six ways a file choice can end, shared by both buttons. Prepare turns each value into a path
// on disk, and the tables of Issue give the state expected after it. A cancelled dialog has no
// path at all, so the tests queue std::nullopt for Annule instead of using what Prepare returns.
enum class Choix { Annule, SansDate, TropAncien, Illisible, TropCourt, Accepte };

// One row of expectations, filled by position in the tables below, so a field added or moved here
// must be added or moved in every row.
struct Issue {
    const char* cas;
    Choix choix;
    int lignes;  // in the button's table afterwards
    bool date;   // the label shows the file's date (else "Vide")
    // The label's colour: green goes with "Vide", red with a file refused for its age, and
    // clWindowText with a file that passed the age rule, even when its content is refused
    // afterwards.
    Couleur couleur;
    bool resultActif;       // Bt_Result afterwards
    bool classActif;        // Bt_Class afterwards
    BoiteVue::Genre boite;  // what was shown, if anything (see texte)
    // A "%s" in this text stands for the chosen path; Verifie fills it in. With nullptr the value
    // in `boite` is not compared.
    const char* texte;      // nullptr: nothing shown
};

// Must equal the date of the fake clock, which RegleDAge asserts. Verifie also writes it out as
// "07/03/2024".
const QDate Aujourdhui(2024, 3, 7);
// 430 days before Aujourdhui, well past the 300-day limit. Verifie holds its text, "02/01/2023",
// as a literal, so the two change together.
const QDateTime Ancien(QDate(2023, 1, 2), QTime(8, 0));

// Picks the file for `choix`, for a button whose table needs `minimum` lines.
QString Prepare(
    FenetreTest& t, Choix choix, const QString& extension, int minimum, const std::string& valide,
    const std::function<QString(const QString&, const std::string&, QDateTime)>& fichier) {
    // Each enumerator returns from inside the switch; the code after it only gives the function a
    // value on every path.
    switch (choix) {
        case Choix::Annule:
            return {};
        case Choix::SansDate:
            // No file is created here, so there is no date to read, and the expected error is the
            // one about encoding a date.
            return QStringLiteral("/nulle/part/absent") + extension;
        case Choix::TropAncien:
            // The content is valid, so only the age can cause the refusal.
            return fichier(QStringLiteral("vieux") + extension, valide, Ancien);
        case Choix::Illisible: {
            // A folder passes the age rule but cannot be read.
            const QString chemin = fichier(QStringLiteral("Données") + extension, {}, {});
            // Fichier is called first to get the full path; the file must then go, because mkdir
            // fails where a file of that name exists.
            QFile::remove(chemin);
            QDir().mkdir(chemin);
            return chemin;
        }
        case Choix::TropCourt: {
            std::string court;
            // Writes one line fewer than the table needs, the largest count still refused:
            // `minimum` 3 gives "ligne;1" and "ligne;2", `minimum` 2 gives "ligne;1" alone.
            for (int i = 1; i < minimum; ++i) court += "ligne;" + std::to_string(i) + "\r\n";
            return fichier(QStringLiteral("court") + extension, court, {});
        }
        case Choix::Accepte:
            return fichier(QStringLiteral("bon") + extension, valide, {});
    }
    Q_UNUSED(t);
    return {};
}

// Checks what the two buttons have in common: line count, label, both enabled states and the boxes
// shown. `table` and `etiquette` belong to the button under test, while `choisi` serves only to
// complete an error text.
void Verifie(FenetreTest& t, const Issue& issue, const QString& choisi, const TableTexte& table,
             const char* etiquette, const std::vector<BoiteVue>& vues) {
    SCOPED_TRACE(issue.cas);
    auto* lb = t.fenetre->findChild<Etiquette*>(QString::fromLatin1(etiquette));
    EXPECT_EQ(table.Nombre(), issue.lignes);
    // Only the too old file carries another date; the other cases that show a date all expect the
    // clock's day.
    const QString date = issue.choix == Choix::TropAncien ? QStringLiteral("02/01/2023")
                                                          : QStringLiteral("07/03/2024");
    EXPECT_EQ(lb->text(), issue.date ? date : QStringLiteral("Vide"));
    EXPECT_EQ(lb->couleur(), issue.couleur);
    EXPECT_EQ(t.fenetre->findChild<QPushButton*>("Bt_Result")->isEnabled(), issue.resultActif);
    EXPECT_EQ(t.fenetre->findChild<QPushButton*>("Bt_Class")->isEnabled(), issue.classActif);
    if (issue.texte == nullptr) {
        EXPECT_TRUE(vues.empty());
    } else {
        QString texte = QString::fromUtf8(issue.texte);
        // The box shows the path with the platform's own separators, whereas Qt paths use "/".
        // Texts without "%s" pass through unchanged.
        texte.replace(QStringLiteral("%s"), QDir::toNativeSeparators(choisi));
        // Comparing the whole vector also fails when a second box follows the expected one.
        EXPECT_EQ(vues, (std::vector<BoiteVue>{{issue.boite, texte}}));
    }
}

const char* const ErreurDate = "Argument incorrect pour l'encodage de date.";
const char* const ErreurOuverture = "Impossible d'ouvrir le fichier %s.";

// Whatever the outcome, a click on the register button leaves the ranking button disabled, even
// when the new register is accepted, because the kept results have not been analysed against it.
// The results button is enabled only by an accepted register.
TEST_F(Chargement, IssuesDuBoutonJoueurs) {
    using C = Couleur;
    // A register that is too short stays in its table: "2 lignes" expects 2 lines there although
    // the file is refused. The age and read failures leave the table empty.
    const Issue issues[] = {
        {"annule", Choix::Annule, 0, false, C::clGreen, false, false, BoiteVue::Message, nullptr},
        {"sans date", Choix::SansDate, 0, false, C::clGreen, false, false, BoiteVue::Erreur,
         ErreurDate},
        {"trop ancien", Choix::TropAncien, 0, true, C::clRed, false, false, BoiteVue::Message,
         "Fichier trop ancien"},
        {"illisible", Choix::Illisible, 0, true, C::clWindowText, false, false, BoiteVue::Erreur,
         ErreurOuverture},
        {"2 lignes", Choix::TropCourt, 2, true, C::clWindowText, false, false, BoiteVue::Message,
         "Fichier est vide"},
        {"accepte", Choix::Accepte, 200, true, C::clWindowText, true, false, BoiteVue::Message,
         nullptr},
    };
    for (const Issue& issue : issues) {
        // Start from a window with both files loaded and the ranking offered.
        ChargeTout();
        // Copies taken before the click, to be compared with the window's state after it.
        const auto resultats = fenetre->ListeResultats.Lignes();
        const QString dateResultats = Controle<Etiquette>("Lb_Result")->text();
        // The fixture and its fakes last for the whole loop, so the records are emptied to let the
        // checks below count this click alone.
        faux.messages->vues.clear();
        faux.dialogue->ouvertures.clear();

        // A register needs at least 3 lines, hence the minimum passed here.
        const QString choisi = Prepare(
            *this, issue.choix, QStringLiteral(".KVT"), 3, Registre(200),
            [&](const QString& n, const std::string& o, QDateTime d) { return Fichier(n, o, d); });
        faux.dialogue->reponses.push_back(
            issue.choix == Choix::Annule ? std::nullopt : std::optional<QString>(choisi));
        // The handler is called directly, without a mouse event on the button.
        Protege([&] { fenetre->Bt_FichierClick(); });

        Verifie(*this, issue, choisi, fenetre->ListeJoueurs, "Lb_Joueurs", faux.messages->vues);
        // Must be an ASSERT: the next two lines read element 0, which would not exist if no dialog
        // had opened.
        ASSERT_EQ(faux.dialogue->ouvertures.size(), 1u);
        EXPECT_EQ(faux.dialogue->ouvertures[0].dossier, cheminProg);
        EXPECT_EQ(faux.dialogue->ouvertures[0].nom, QStringLiteral("*.KVT"));
        // The results stay, their label keeps its date, now in green.
        EXPECT_EQ(fenetre->ListeResultats.Lignes(), resultats) << issue.cas;
        EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), dateResultats) << issue.cas;
        EXPECT_EQ(Controle<Etiquette>("Lb_Result")->couleur(), Couleur::clGreen) << issue.cas;
    }
}

// The mirror of the previous test: the register and the results button keep their state in all six
// cases, and only an accepted results file enables the ranking button.
TEST_F(Chargement, IssuesDuBoutonResultats) {
    using C = Couleur;
    // The accepted file has 64 lines for 60 pairs, since Resultats adds four lines to the pairs
    // asked for; 20 pairs give 24 lines further down.
    const Issue issues[] = {
        {"annule", Choix::Annule, 0, false, C::clGreen, true, false, BoiteVue::Message, nullptr},
        {"sans date", Choix::SansDate, 0, false, C::clGreen, true, false, BoiteVue::Erreur,
         ErreurDate},
        {"trop ancien", Choix::TropAncien, 0, true, C::clRed, true, false, BoiteVue::Message,
         "Fichier trop ancien"},
        {"illisible", Choix::Illisible, 0, true, C::clWindowText, true, false, BoiteVue::Erreur,
         ErreurOuverture},
        {"1 ligne", Choix::TropCourt, 1, true, C::clWindowText, true, false, BoiteVue::Message,
         "Fichier est vide"},
        {"accepte", Choix::Accepte, 64, true, C::clWindowText, true, true, BoiteVue::Message,
         nullptr},
    };
    for (const Issue& issue : issues) {
        // Starting from 20 pairs makes the caption tell old from new: they give "sur 1 joueurs",
        // while the 60 pairs of the accepted file give "sur 3 joueurs".
        ChargeTout(20);  // N was 1: the ranking button shows "sur 1 joueurs"
        const auto joueurs = fenetre->ListeJoueurs.Lignes();
        faux.messages->vues.clear();
        faux.dialogue->ouvertures.clear();

        // Results need only 2 lines, so the refused short file has a single one.
        const QString choisi = Prepare(
            *this, issue.choix, QStringLiteral(".csv"), 2, Resultats(60),
            [&](const QString& n, const std::string& o, QDateTime d) { return Fichier(n, o, d); });
        faux.dialogue->reponses.push_back(
            issue.choix == Choix::Annule ? std::nullopt : std::optional<QString>(choisi));
        Protege([&] { fenetre->Bt_ResultClick(); });

        Verifie(*this, issue, choisi, fenetre->ListeResultats, "Lb_Result", faux.messages->vues);
        ASSERT_EQ(faux.dialogue->ouvertures.size(), 1u);
        EXPECT_EQ(faux.dialogue->ouvertures[0].dossier, cheminProg);
        EXPECT_EQ(faux.dialogue->ouvertures[0].nom, QStringLiteral("*.csv"));
        EXPECT_EQ(fenetre->ListeJoueurs.Lignes(), joueurs) << issue.cas;
        // The register's label keeps its normal colour, unlike the results label, which turns
        // green when a register is chosen.
        EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->couleur(), Couleur::clWindowText) << issue.cas;
        // Only an analysis writes the caption: the earlier N stays otherwise.
        EXPECT_EQ(Controle<QPushButton>("Bt_Class")->text(),
                  issue.choix == Choix::Accepte
                      ? QStringLiteral("Edition du classement Club sur 3 joueurs")
                      : QStringLiteral("Edition du classement Club sur 1 joueurs"))
            << issue.cas;
    }
}

// A file is accepted up to 300 days old, that day included, and the time of day does not count.
// From 07/03/2024 the limit is 12/05/2023: midnight on that day passes, while 23:59 the day
// before, one minute earlier, is refused. A date after today is accepted.
TEST_F(Chargement, RegleDAge) {
    struct Cas {
        QDateTime date;
        // The label's text; a refused file still shows its date, in red.
        QString legende;
        Couleur couleur;
        bool refuse;
    };
    const Cas cas[] = {
        {QDateTime(QDate(2023, 5, 12), QTime(0, 0)), "12/05/2023", Couleur::clWindowText, false},
        {QDateTime(QDate(2023, 5, 11), QTime(23, 59)), "11/05/2023", Couleur::clRed, true},
        {QDateTime(QDate(2023, 5, 11), QTime(0, 0)), "11/05/2023", Couleur::clRed, true},
        {QDateTime(QDate(2024, 3, 8), QTime(10, 0)), "08/03/2024", Couleur::clWindowText, false},
        {QDateTime(QDate(2024, 3, 7), QTime(0, 0)), "07/03/2024", Couleur::clWindowText, false},
    };
    // These two checks protect the dates written in the table: if the fake clock moved, they would
    // fail here rather than as puzzling wrong outcomes below.
    ASSERT_EQ(faux.horloge->aujourdhui, Aujourdhui);
    ASSERT_EQ(Aujourdhui.addDays(-300), QDate(2023, 5, 12));
    // All cases use one window, so a refusal that follows an accepted file also shows that the 5
    // lines loaded before are removed.
    for (const Cas& c : cas) {
        faux.messages->vues.clear();
        faux.dialogue->reponses.push_back(
            Fichier(QStringLiteral("Tarvelle.KVT"), Registre(5), c.date));
        Clique("Bt_Fichier");
        const QString trace = c.date.toString(Qt::ISODate);
        EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->text(), c.legende) << trace.toStdString();
        EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->couleur(), c.couleur) << trace.toStdString();
        EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), c.refuse ? 0 : 5) << trace.toStdString();
        EXPECT_EQ(Controle<QPushButton>("Bt_Result")->isEnabled(), !c.refuse)
            << trace.toStdString();
        const std::vector<BoiteVue> attendu =
            c.refuse ? std::vector<BoiteVue>{{BoiteVue::Message, "Fichier trop ancien"}}
                     : std::vector<BoiteVue>{};
        EXPECT_EQ(faux.messages->vues, attendu) << trace.toStdString();
    }
}

// How lines are counted against the minimum of 3. A last line without a line end counts, and so
// does an empty line: "1...\r\n2...\r\n\r\n" holds two entries but makes 3 lines and is accepted.
// An empty file makes 0.
TEST_F(Chargement, LignesComptees) {
    struct Cas {
        std::string octets;
        int lignes;
        bool accepte;
    };
    const Cas cas[] = {
        {"", 0, false},
        {"1;A;a;;S;C\r\n2;B;b;;S;C\r\n", 2, false},
        {"1;A;a;;S;C\r\n2;B;b;;S;C\r\n3;C;c;;S;C", 3, true},
        {"1;A;a;;S;C\r\n2;B;b;;S;C\r\n\r\n", 3, true},  // two lines then an empty one
    };
    for (const Cas& c : cas) {
        faux.messages->vues.clear();
        faux.dialogue->reponses.push_back(Fichier(QStringLiteral("r.KVT"), c.octets));
        Clique("Bt_Fichier");
        EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), c.lignes);
        EXPECT_EQ(Controle<QPushButton>("Bt_Result")->isEnabled(), c.accepte);
        // A box appears exactly when the file is refused.
        EXPECT_EQ(faux.messages->vues.empty(), c.accepte);
    }
}

// The date and the bytes come from the one file the service opened for the
// click: bytes queued in the fake, with no file of that name on disk, are
// what both buttons load.
TEST_F(Chargement, DateEtOctetsDUneSeuleOuverture) {
    const QString registre = cheminProg + QStringLiteral("nulle-part.KVT");
    const QString resultats = cheminProg + QStringLiteral("nulle-part.csv");
    // The fake service is keyed by full path, so the same string must be queued in the dialog, or
    // the entry would not be found.
    faux.fichiers->dates[registre] = QDateTime(Aujourdhui, QTime(8, 0));
    faux.fichiers->contenus[registre] = Registre(4);
    faux.fichiers->dates[resultats] = QDateTime(Aujourdhui.addDays(-3), QTime(8, 0));
    faux.fichiers->contenus[resultats] = Resultats(20);
    // Without this check a real file of that name could supply the bytes and hide a read that goes
    // round the service.
    ASSERT_FALSE(QFile::exists(registre));

    faux.dialogue->reponses.push_back(registre);
    Clique("Bt_Fichier");
    faux.dialogue->reponses.push_back(resultats);
    Clique("Bt_Result");
    EXPECT_TRUE(faux.messages->vues.empty());
    // One entry per click, in click order. Opening once for the date and again for the bytes would
    // give four entries.
    EXPECT_EQ(faux.fichiers->ouverts, (std::vector<QString>{registre, resultats}));
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), 4);
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 24);
    // Three days before 07/03/2024, the date queued above for the results.
    EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), QStringLiteral("04/03/2024"));
    EXPECT_TRUE(Controle<QPushButton>("Bt_Class")->isEnabled());
}

// No extension is added to a typed name: with ".KVT" appended, the path would no longer be that of
// the file created here. Three lines are just enough for the register to be accepted.
TEST_F(Chargement, NomTapeSansExtensionPrisTelQuel) {
    const QString sansExtension = Fichier(QStringLiteral("Tarvelle"), Registre(3));
    faux.dialogue->reponses.push_back(sansExtension);
    Clique("Bt_Fichier");
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), 3);
    EXPECT_TRUE(Controle<QPushButton>("Bt_Result")->isEnabled());
}

// One long scenario in which each step starts from the state left by the one before, so the order
// of the blocks matters.
TEST_F(Chargement, ChaineDesEtatsActifs) {
    auto* result = Controle<QPushButton>("Bt_Result");
    auto* classement = Controle<QPushButton>("Bt_Class");
    auto* spin = Controle<SpinEdit>("SpEd");

    // A disabled button runs nothing.
    QTest::mouseClick(result, Qt::LeftButton);
    EXPECT_TRUE(faux.dialogue->ouvertures.empty());

    ChargeTout();
    EXPECT_TRUE(result->isEnabled());
    EXPECT_TRUE(classement->isEnabled());

    // A new register: the results stay, the ranking waits for an analysis...
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("Autre.KVT"), Registre(50)));
    Clique("Bt_Fichier");
    EXPECT_TRUE(result->isEnabled());
    EXPECT_FALSE(classement->isEnabled());
    // The same 64 lines as before the new register.
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 64);
    // ...which a spin change runs on the kept results.
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_TRUE(classement->isEnabled());
    // The loaded results give 3 players with the spin at 0; one step up adds one.
    EXPECT_EQ(classement->text(), QStringLiteral("Edition du classement Club sur 4 joueurs"));

    // Cancelling the register dialog.
    const QString dateResultats = Controle<Etiquette>("Lb_Result")->text();
    // No answer is queued, and the fake dialog then behaves as if cancelled.
    Clique("Bt_Fichier");
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), 0);
    EXPECT_FALSE(result->isEnabled());
    EXPECT_FALSE(classement->isEnabled());
    EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->text(), QStringLiteral("Vide"));
    EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->couleur(), Couleur::clGreen);
    EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), dateResultats);
    // Green here does not mean empty: the label keeps its date and the table its 64 lines.
    EXPECT_EQ(Controle<Etiquette>("Lb_Result")->couleur(), Couleur::clGreen);
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 64);

    // Cancelling the results dialog.
    ChargeTout();
    Clique("Bt_Result");
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 0);
    EXPECT_TRUE(result->isEnabled());
    EXPECT_FALSE(classement->isEnabled());
    EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), QStringLiteral("Vide"));
    // With fewer than 3 result lines, spin changes do nothing.
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_FALSE(classement->isEnabled());
    // The fake's boxes are never cleared in this test, so this covers every step since the start.
    EXPECT_TRUE(faux.messages->vues.empty());
}

// The header has a "Percentage" column but no score column that the analysis recognises. The file
// is long enough to stay in the table; it is the analysis that refuses it, so the caption keeps
// its form without a count.
TEST_F(Chargement, ResultatsIncompatiblesLaissentLeClassementInactif) {
    faux.dialogue->reponses.push_back(Fichier(QStringLiteral("T.KVT"), Registre(10)));
    Clique("Bt_Fichier");
    faux.dialogue->reponses.push_back(Fichier(
        QStringLiteral("T.csv"), Resultats(60, "Rank;Pair;MemberID1;MemberID2;Percentage")));
    Clique("Bt_Result");
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 64);
    EXPECT_FALSE(Controle<QPushButton>("Bt_Class")->isEnabled());
    EXPECT_EQ(Controle<QPushButton>("Bt_Class")->text(),
              QStringLiteral("Edition du classement Club"));
    EXPECT_EQ(faux.messages->vues,
              (std::vector<BoiteVue>{{BoiteVue::Message, "Fichier incompatible"}}));
    // 0 means the column was not found. Positions count from 1: in "Rank;Pair;MemberID1;...",
    // MemberID1 is the third, as the next check expects.
    EXPECT_EQ(fenetre->Analyse.ColScore, 0);
    EXPECT_EQ(fenetre->Analyse.ColMembre, 3);
}

TEST_F(Chargement, DateDuFichierPourLeRapport) {
    ChargeTout();
    EXPECT_EQ(fenetre->DateFichier(), QStringLiteral("07/03/2024"));
    // Changed after the window was built, to show that the separator is read at each call and not
    // kept from the start.
    faux.regional->separateur = '.';
    EXPECT_EQ(fenetre->SeparateurDecimal(), '.');
}

TEST_F(Chargement, ClassementSansLigneNeMontreRien) {
    ChargeTout();
    Clique("Bt_Class");
    EXPECT_GT(fenetre->ListeClubs.Nombre(), 0);
    EXPECT_TRUE(faux.messages->vues.empty());

    // N = 0: the ranking holds no row, and the click stops without a word.
    auto* spin = Controle<SpinEdit>("SpEd");
    // Selecting the "0" first makes the typed text replace it instead of being added to it.
    spin->selectAll();
    // The results give N = 3 with the spin at 0, so -3 brings N to 0.
    QTest::keyClicks(spin, QStringLiteral("-3"));
    EXPECT_FALSE(Controle<QPushButton>("Bt_Class")->isEnabled());
    // Called directly because the button is now disabled and a mouse click would run nothing.
    fenetre->Bt_ClassClick();
    // The rows of the earlier ranking are gone too: the table is emptied even when nothing
    // replaces them.
    EXPECT_EQ(fenetre->ListeClubs.Nombre(), 0);
    EXPECT_TRUE(faux.messages->vues.empty());
}

}  // namespace
}  // namespace ulbo::test
