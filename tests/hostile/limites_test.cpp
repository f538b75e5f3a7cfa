// Totals and entry values at the limits, through the two file buttons, the
// ranking button, the default template and a PDF saved from the real
// preview. A field of 600 pairs counts N = 30 entries per club: 30 entries
// of 99,99 make 2,999.7 points, 2,999,699,535 millionths, past 2^31; 30
// entries of 2147,483647 pass it twenty times over. Totals that wrapped in
// 32 bits would sort those clubs among the negative ones.
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "apercu.h"
#include "fenetre_hostile.h"

namespace ulbo::test {
namespace {

struct Club {
    const char* nom;
    const char* score;  // of each of its 30 pairs
};

// In the order of the results file: lines 1-30 for the first club, 31-60
// for the second, and so on.
const Club Clubs[] = {
    {"Club A", "99,99"},  {"Club B", "99,98"},       {"Club C", "50,00"},
    {"Club D", "-99,99"}, {"Club E", "2147,483647"}, {"Club F", "-2147,483648"},
};
constexpr int Paires = 30;
constexpr int LignesClassees = 600;  // base count 30

std::string Registre() {
    std::string t;
    for (int c = 0; c < 6; ++c)
        for (int m = 1; m <= 2 * Paires; ++m) {
            const int numero = (c + 1) * 1000 + m;
            t += std::to_string(numero) + ";J" + std::to_string(numero) + ";Pr\xE9nom;A;S;" +
                 Clubs[c].nom + "\r\n";
        }
    return t;
}

// `score(l)` gives the score of line l; the other ranked lines are pairs of
// players of no club.
std::string Resultats(const std::function<std::string(int ligne)>& score) {
    std::string t = "Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP\r\n";
    for (int l = 1; l <= LignesClassees; ++l) {
        std::string membres = std::to_string(900000 + 2 * l) + ";" + std::to_string(900001 + 2 * l);
        if (l <= 6 * Paires) {
            const int c = (l - 1) / Paires, j = (l - 1) % Paires;
            const int premier = (c + 1) * 1000 + 2 * j + 1;
            membres = std::to_string(premier) + ";" + std::to_string(premier + 1);
        }
        t += std::to_string(l) + ";" + std::to_string(l) + ";A - B;" + membres + ";" + score(l) +
             ";0\r\n";
    }
    return t + "Board;North;South\r\n1;3SA;4P\r\n";
}

std::string ScoreDesClubs(int ligne) {
    return ligne <= 6 * Paires ? Clubs[(ligne - 1) / Paires].score : "10,00";
}

// What the report shows for each club, highest total first.
struct Place {
    const char* club;
    const char* total;   // in the ranking row
    const char* score;   // "Score"
    const char* valeur;  // each of its 30 lines of "Res"
};
const Place Classement[] = {
    {"Club E", "64424505345", "64424,51", "2147,48"},
    {"Club A", "2999699535", "2999,70", "99,99"},
    {"Club B", "2999398635", "2999,40", "99,98"},
    {"Club C", "1499997735", "1500,00", "50,00"},
    {"Club D", "-2999703165", "-2999,70", "-99,99"},
    {"Club F", "-64424514405", "-64424,51", "-2147,48"},
};

// The real preview, which saves the report as PDF with its own button and
// is then closed with its own button.
class ApercuEnregistre : public Dialogues {
public:
    rapport::RapportPrepare pages;
    void Apercu(QWidget* parent, rapport::RapportPrepare p, rapport::BoutonsApercu b) override {
        rapport::ApercuRapport apercu(std::move(p), b, *this, parent);
        apercu.show();
        QTest::mouseClick(apercu.findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
        pages = apercu.Pages();
        QTest::mouseClick(apercu.findChild<QToolButton*>(QStringLiteral("BtFermer")),
                          Qt::LeftButton);
    }
};

class Limites : public FenetreHostile {
protected:
    void SetUp() override {
        FenetreHostile::SetUp();
        ASSERT_TRUE(QFile::copy(ModeleDefaut(), cheminProg + "UlboDuBelsor.frf"));
        ChargeJoueurs(Ecrit(QStringLiteral("Tarvelle.KVT"), Registre()));
    }
};

TEST_F(Limites, TotauxAuDelaDe32BitsClassesEtImprimes) {
    auto dialogues = std::make_shared<ApercuEnregistre>();
    fenetre->frReport1.DefinitDialogues(dialogues);
    const QString pdf = cheminProg + QStringLiteral("limites.pdf");
    dialogues->fichiers = {pdf};
    dialogues->filtres = {QStringLiteral("Document PDF (*.pdf)")};

    ChargeResultats(Ecrit(QStringLiteral("Tournoi.csv"), Resultats(ScoreDesClubs)));
    ASSERT_EQ(Controle<QPushButton>("Bt_Class")->text(),
              QStringLiteral("Edition du classement Club sur 30 joueurs"));
    Edite();
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(dialogues->erreurs.empty());

    // The rows: highest total first, each total the sum of its 30 values.
    ASSERT_EQ(fenetre->ListeClubs.Nombre(), 6);
    for (int r = 0; r < 6; ++r) {
        const std::string_view rang = fenetre->ListeClubs.Ligne(r);
        EXPECT_EQ(LireChamp(rang, 1), Classement[r].club);
        EXPECT_EQ(LireChamp(rang, 2 * Paires + 2), Classement[r].total) << Classement[r].club;
        std::int64_t somme = 0;
        for (int g = 1; g <= Paires; ++g) somme += LireEntier64(LireChamp(rang, 2 * g + 1));
        EXPECT_EQ(TexteEntier(somme), Classement[r].total) << Classement[r].club;
    }
    // Entry values past the 32-bit range: the score less the line's index.
    EXPECT_EQ(LireChamp(fenetre->ListeClubs.Ligne(0), 3), "2147483526");   // 2147483647 - 121
    EXPECT_EQ(LireChamp(fenetre->ListeClubs.Ligne(5), 3), "-2147483799");  // -2147483648 - 151

    // The prepared pages: place, club, "Score", names, then "Res" with one
    // value per line; the clubs in this order.
    QStringList textes;
    for (const auto& page : dialogues->pages) textes << test::Textes(page);
    qsizetype depuis = 0;
    for (int r = 0; r < 6; ++r) {
        const Place& p = Classement[r];
        SCOPED_TRACE(p.club);
        const qsizetype i = textes.indexOf(QString::fromLatin1(p.club), depuis);
        ASSERT_GT(i, 0);
        depuis = i + 1;
        EXPECT_EQ(textes[i - 1], QString::number(r + 1));
        EXPECT_EQ(textes[i + 1], QString::fromLatin1(p.score));
        QStringList valeurs;
        for (int g = 0; g < Paires; ++g) valeurs << QString::fromLatin1(p.valeur);
        EXPECT_EQ(textes[i + 3], valeurs.join(u'\n'));
    }

    // And the PDF the preview saved, in the same order.
    ASSERT_TRUE(QFile::exists(pdf));
    bool outil = false;
    const QString texte = TexteDuPdf(pdf, &outil);
    if (!outil) GTEST_SKIP() << "pdftotext absent";
    qsizetype ou = 0;
    for (const Place& p : Classement) {
        for (const char* attendu : {p.club, p.score, p.valeur}) {
            const qsizetype trouve = texte.indexOf(QString::fromLatin1(attendu), ou);
            EXPECT_GE(trouve, 0) << attendu;
            if (trouve >= 0) ou = trouve;
        }
    }
}

// One step past either limit of a score: the strict reading refuses it,
// naming the normalised text, and no report follows.
TEST_F(Limites, ScoreHorsLimitesRefuse) {
    const char* const cas[][2] = {
        {"2147,483648", "'2147483648' n'est pas une valeur entière correcte."},
        {"-2147,483649", "'-2147483649' n'est pas une valeur entière correcte."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c[0]);
        faux.messages->vues.clear();
        const std::string score = c[0];
        ChargeResultats(Ecrit(QStringLiteral("Tournoi.csv"), Resultats([&](int l) {
                                  return l == 121 ? score : ScoreDesClubs(l);
                              })));
        ASSERT_TRUE(faux.messages->vues.empty());
        Edite();
        EXPECT_EQ(faux.messages->vues,
                  (std::vector<BoiteVue>{{BoiteVue::Erreur, QString::fromUtf8(c[1])}}));
        EXPECT_TRUE(dialoguesRapport->apercus.empty());
        EXPECT_EQ(fenetre->frUserDataset1.RangeEndCount, 0);
        // The entry rows of the 120 lines before it stay.
        EXPECT_EQ(fenetre->ListeClubs.Nombre(), 120);
    }
}

}  // namespace
}  // namespace ulbo::test
