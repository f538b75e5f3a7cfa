// Hostile input files through the two file buttons of the real main window.
//
// Each case of the table is tried on the register button and on the results
// button, from a window where a good register and good results are loaded,
// the ranking made once and its report template loaded (then taken off the
// disk, so that only the copy in the report remains). For each: the one
// message the user sees, the table, label and buttons as the outcome of the
// load gives them, and everything else as it was: the other table, the
// analysis results, the ranking rows, the record count and the template.
// Where the file is accepted, the ranking made from it next.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ecrivain_tube.h"
#include "fenetre_hostile.h"
#include "lecture_fichier.h"
#include "spinedit.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

// ---------------------------------------------------------------------------
// The good files the window holds before each case.

std::string Texte(const Lignes& lignes) {
    std::string t;
    for (const auto& l : lignes) t += l + "\r\n";
    return t;
}

const std::string Mille9(1000, '9');
const std::string Mille1005 = std::string(996, '0') + "1005";

Lignes LignesRegistre() {
    return {"1001;ALDO;Jean;A;S;Nord",     "1002;BRUNO;Paul;B;S;Nord", "1003;CESAR;Anne;C;S;Sud",
            "1004;DORA;Marie;D;S;Sud",     "1005;EMILE;Luc;E;S;Est",   "1006;FANNY;Rose;F;S;Est",
            Mille9 + ";LONG;Num;X;S;Ouest"};
}

// Ten ranked pairs: N = 1 at spin 0. Line 2 and its score are where the
// cases below put their faults.
Lignes LignesResultats() {
    return {"Rank;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP",
            "1;1;A - B;1001;1002;60,00;5",
            "2;2;A - B;1003;2001;55,00;4",
            "3;3;A - B;1005;1004;50,00;3",
            "4;4;A - B;2002;2003;45,00;2",
            "5;5;A - B;2004;2005;44,00;1",
            "6;6;A - B;2006;2007;43,00;0",
            "7;7;A - B;2008;2009;42,00;-1",
            "8;8;A - B;2010;2011;41,00;-2",
            "9;9;A - B;2012;2013;40,00;-3",
            "10;10;A - B;2014;2015;39,00;-4",
            "Board;North;South",
            "1;3SA;4P"};
}

const std::string RangNord = "Nord;ALDO Jean A ou BRUNO Paul B;59999999;59999999;";
const std::string RangSud = "Sud;CESAR Anne C;54999998;54999998;";
const std::string RangEst = "Est;EMILE Luc E;49999997;49999997;";
const Lignes Rangs0 = {RangNord, RangSud, RangEst};
const QStringList Textes0 = {TitreTemoin,
                             QStringLiteral("1|Nord|60,00|ALDO Jean A ou BRUNO Paul B|60,00"),
                             QStringLiteral("2|Sud|55,00|CESAR Anne C|55,00"),
                             QStringLiteral("3|Est|50,00|EMILE Luc E|50,00")};

// ---------------------------------------------------------------------------
// The hostile files.

// Every byte but the three that shape a record (LF, CR, ";") and NUL,
// which ends the text.
std::string TousLesOctets() {
    std::string s;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r' && b != ';') s += static_cast<char>(b);
    return s;
}
std::string ClubTousLesOctets() {
    std::string s = TousLesOctets();
    return {s.rbegin(), s.rend()};
}

// 200 lines of random bytes (no NUL, no line break inside), ended by CR,
// LF or CR LF at random. No line is empty, so no break can merge with the
// next one.
constexpr int LignesHasard = 200;
std::string Hasard() {
    std::mt19937 alea(6);
    std::string t;
    const char* const fins[] = {"\r", "\n", "\r\n"};
    for (int l = 0; l < LignesHasard; ++l) {
        const int longueur = 1 + static_cast<int>(alea() % 300);
        for (int i = 0; i < longueur; ++i) {
            char c = 0;
            do c = static_cast<char>(alea() % 256);
            while (c == '\0' || c == '\r' || c == '\n');
            t += c;
        }
        t += fins[alea() % 3];
    }
    return t;
}

std::string Utf16(const std::string& ascii, bool grandBoutiste) {
    std::string t = grandBoutiste ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (grandBoutiste) t += '\0';
        t += c;
        if (!grandBoutiste) t += '\0';
    }
    return t;
}

// Big files: lines of fixed length, so that their number is known.
constexpr int LignesRegistre50Mo = 1'400'000;  // of 39 bytes: 54.6 MB
constexpr int LignesResultats50Mo = 900'000;   // of 60 bytes: 54 MB
constexpr int Mio = 1 << 20;

std::string Registre50Mo() {
    std::string t = Texte(LignesRegistre());
    t.reserve(t.size() + 39u * LignesRegistre50Mo + 64);
    char ligne[64];
    for (int j = 0; j < LignesRegistre50Mo; ++j) {
        std::snprintf(ligne, sizeof ligne, "%07d;NOM%07d;Prenom;Z;S;Club %02d\r\n", 5000000 + j, j,
                      j % 97);
        t += ligne;
    }
    t += "1001;DOUBLON;X;Y;S;Ailleurs\r\n";  // the first line of a member counts
    return t;
}

std::string Resultats50Mo() {
    Lignes l = LignesResultats();
    std::string t = Texte(Lignes(l.begin(), l.begin() + 11));
    t.reserve(t.size() + 60u * LignesResultats50Mo + 64);
    char ligne[80];
    for (int j = 0; j < LignesResultats50Mo; ++j) {
        const int centiemes = 3900 - j % 3900;
        std::snprintf(ligne, sizeof ligne, "%07d;%07d;Paire de passage;%07d;%07d;%02d,%02d;1,5\r\n",
                      11 + j, 11 + j, 3000000 + 2 * (j % 4000000), 3000001 + 2 * (j % 4000000),
                      centiemes / 100 % 100, centiemes % 100);
        t += ligne;
    }
    t += "Board;North;South\r\n1;3SA;4P\r\n";
    return t;
}

const std::string& X10Mo() {
    static const std::string x(10 * Mio, 'X');
    return x;
}

std::string AvecChampsEnPlus(const std::string& ligne, int champs, int depuis) {
    std::string t = ligne;
    for (int f = depuis; f <= champs; ++f) t += ";c" + std::to_string(f);
    return t;
}

// 10,000 fields per line; in the header, both names stand again far
// beyond field 12, where they are never looked for.
std::string DixMilleChampsResultats() {
    Lignes l = LignesResultats();
    std::string entete = l[0];
    for (int f = 8; f <= 10000; ++f)
        entete += f == 5000   ? ";TotalPercentage"
                  : f == 9999 ? ";MemberID1"
                              : ";c" + std::to_string(f);
    l[0] = entete;
    for (int i = 1; i <= 10; ++i) l[i] = AvecChampsEnPlus(l[i], 10000, 8);
    return Texte(l);
}

std::string Remplace(Lignes lignes, std::size_t i, const std::string& ligne) {
    lignes.at(i) = ligne;
    return Texte(lignes);
}

// The ranked line 2 with `score` in place of 55,00.
std::string ResultatsAvecScore(const std::string& score) {
    return Remplace(LignesResultats(), 2, "2;2;A - B;1003;2001;" + score + ";4");
}

// The markers in reverse order: the boards come first, then the ranking.
// The last "Board" line (1) stands before the last "Rank" line (32).
std::string MarqueursInverses() {
    Lignes l = {"Pos;Pair;Names;MemberID1;MemberID2;TotalPercentage;TotalScoreIMP",
                "Board;North;South"};
    for (int b = 1; b <= 30; ++b) l.push_back(std::to_string(b) + ";3SA;4P");
    l.push_back("Rank;Pair;Names");
    const Lignes r = LignesResultats();
    l.insert(l.end(), r.begin() + 1, r.begin() + 11);
    return Texte(l);
}

// ---------------------------------------------------------------------------
// The table.

// How the chosen name reaches the handler.
enum class Piege {
    Aucun,               // a file with the case's bytes
    DisparaitAvantDate,  // deleted once the dialog has answered
    DisparaitApresDate,  // deleted once its date is read, before the load
    Dossier,             // a folder of that name
    SansDroit,           // the file without read permission
    Tube,                // a named pipe that no program writes to
    // Once its date is read, before the load, the name goes to a file 400
    // days old of other bytes: renamed over it (so the file opened is gone),
    // or in its place once the file opened is renamed away.
    RemplaceApresDate,
    EchangeApresDate,
    Creux,  // a sparse file larger than the computer's memory
};

enum class Issue { Accepte, Vide, Incompatible, ErreurDate, ErreurOuverture, TropVolumineux };

// The ranking made after an accepted load, at N = 1.
struct Edition {
    Lignes rangs;                  // ListeClubs afterwards
    const char* erreur = nullptr;  // the error box's text (UTF-8)
    QStringList textes;            // the report's texts; empty: no report
};

struct Attendu {
    bool applicable = false;
    Issue issue = Issue::Accepte;
    int lignes = 0;      // in the button's table afterwards
    std::int64_t n = 0;  // results accepted: N from the analysis
    // Made when the case runs: some hold lines of megabytes.
    std::function<Edition()> edition;
};

Attendu Refus(Issue issue, int lignes = 0) {
    return {.applicable = true, .issue = issue, .lignes = lignes, .n = 0, .edition = {}};
}
Attendu Accepte(int lignes, std::function<Edition()> edition, std::int64_t n = 1) {
    return {.applicable = true,
            .issue = Issue::Accepte,
            .lignes = lignes,
            .n = n,
            .edition = std::move(edition)};
}
Attendu SansEdition(int lignes, std::int64_t n) {
    return {.applicable = true, .issue = Issue::Accepte, .lignes = lignes, .n = n, .edition = {}};
}
const Attendu SansObjet{};

struct Cas {
    const char* nom;
    Piege piege;
    std::function<std::string()> registre;
    Attendu pourRegistre;
    std::function<std::string()> resultats;
    Attendu pourResultats;
};

void PrintTo(const Cas& c, std::ostream* sortie) {
    *sortie << c.nom;
}

const char* const ErreurDate = "Argument incorrect pour l'encodage de date.";
const char* const ErreurOuverture = "Impossible d'ouvrir le fichier %1.";
const char* const ErreurTropVolumineux =
    "Fichier trop volumineux : %1. Fermez d'autres programmes ou choisissez un fichier plus "
    "petit.";

Edition Classement(Lignes rangs, QStringList textes) {
    return {.rangs = std::move(rangs), .textes = std::move(textes)};
}
Edition Echec(Lignes rangs, const char* erreur) {
    return {.rangs = std::move(rangs), .erreur = erreur, .textes = {}};
}
// The ranking of the good files, N = 1: what a harmless fault leaves.
Edition Classement0() {
    return Classement(Rangs0, Textes0);
}

std::vector<Cas> Table() {
    const auto registre = [] { return Texte(LignesRegistre()); };
    const auto resultats = [] { return Texte(LignesResultats()); };
    const auto ligne2 = [] {
        // Line 1's entry row stays after a failure on line 2.
        return Lignes{"Nord;ALDO Jean A ou BRUNO Paul B;59999999;"};
    };

    return {
        {"ZeroOctet", Piege::Aucun, [] { return std::string(); }, Refus(Issue::Vide),
         [] { return std::string(); }, Refus(Issue::Vide)},
        // No member number of the results is in the register: nothing ranked.
        {"OctetsAuHasard", Piege::Aucun, Hasard,
         Accepte(LignesHasard, [] { return Classement({}, {}); }), Hasard,
         Refus(Issue::Incompatible, LignesHasard)},
        {"NulEnTete", Piege::Aucun, [=] { return std::string(1, '\0') + registre(); },
         Refus(Issue::Vide), [=] { return std::string(1, '\0') + resultats(); },
         Refus(Issue::Vide)},
        // A NUL ends the text: the register keeps 3 lines, "10" the last;
        // the results lose their "Board" line.
        {"NulAuMilieu", Piege::Aucun,
         [=] {
             std::string t = registre();
             return t.insert(t.find("1003") + 2, 1, '\0');
         },
         Accepte(3,
                 [] {
                     return Classement({RangNord}, {TitreTemoin, Textes0[1]});
                 }),
         [=] {
             std::string t = resultats();
             return t.insert(t.find("3;3;A - B;1005") + 12, 1, '\0');
         },
         Refus(Issue::Incompatible, 4)},
        // Bytes are taken as they are: the mark sticks to the first field.
        {"Utf8AvecBom", Piege::Aucun, [=] { return "\xEF\xBB\xBF" + registre(); },
         Accepte(7,
                 [] {
                     return Classement(
                         {"Nord;BRUNO Paul B;59999999;59999999;", RangSud, RangEst},
                         {TitreTemoin, QStringLiteral("1|Nord|60,00|BRUNO Paul B|60,00"),
                          Textes0[2], Textes0[3]});
                 }),
         [=] { return "\xEF\xBB\xBF" + resultats(); }, Refus(Issue::Incompatible, 13)},
        // The zero byte of the first character ends the text.
        {"Utf16PetitBoutiste", Piege::Aucun, [=] { return Utf16(registre(), false); },
         Refus(Issue::Vide, 1), [=] { return Utf16(resultats(), false); }, Refus(Issue::Vide, 1)},
        {"Utf16GrandBoutiste", Piege::Aucun, [=] { return Utf16(registre(), true); },
         Refus(Issue::Vide, 1), [=] { return Utf16(resultats(), true); }, Refus(Issue::Vide, 1)},
        // 900,010 ranked lines: base count 45,001; ranked at N = 1.
        {"CinquanteMo", Piege::Aucun, Registre50Mo,
         Accepte(7 + LignesRegistre50Mo + 1, Classement0), Resultats50Mo,
         Accepte(11 + LignesResultats50Mo + 2, Classement0, 45'001)},
        {"LigneDeDixMo", Piege::Aucun,
         [] { return Remplace(LignesRegistre(), 2, "1003;CESAR" + X10Mo() + ";Anne;C;S;Sud"); },
         Accepte(7,
                 [] {
                     const std::string nom = "CESAR" + X10Mo() + " Anne C";
                     return Classement(
                         {RangNord, "Sud;" + nom + ";54999998;54999998;", RangEst},
                         {TitreTemoin, Textes0[1],
                          QStringLiteral("2|Sud|55,00|") +
                              QString::fromLatin1(nom.data(), static_cast<qsizetype>(nom.size())) +
                              QStringLiteral("|55,00"),
                          Textes0[3]});
                 }),
         [] { return Remplace(LignesResultats(), 4, "4;4;" + X10Mo() + ";2002;2003;45,00;2"); },
         Accepte(13, Classement0)},
        {"DixMilleChamps", Piege::Aucun,
         [] {
             Lignes l = LignesRegistre();
             for (auto& ligne : l) ligne = AvecChampsEnPlus(ligne, 10000, 7);
             return Texte(l);
         },
         Accepte(7, Classement0), DixMilleChampsResultats, Accepte(13, Classement0)},
        // Every byte value in names and clubs; a NUL after the last line
        // hides what follows it.
        {"TousLesOctets", Piege::Aucun,
         [] {
             Lignes l = LignesRegistre();
             l[0] = "1001;" + TousLesOctets() + ";Jean;A;S;" + ClubTousLesOctets();
             l[1] = "1002;BRUNO;Paul;B;S;" + ClubTousLesOctets();
             return Texte(l) + std::string(1, '\0') + "1007;APRES;le;NUL;S;Nord\r\n";
         },
         Accepte(7,
                 [] {
                     const std::string tous = TousLesOctets(), club = ClubTousLesOctets();
                     return Classement(
                         {club + ";" + tous + " Jean A ou BRUNO Paul B;59999999;59999999;", RangSud,
                          RangEst},
                         {TitreTemoin,
                          QStringLiteral("1|") + Decode1252(club) + QStringLiteral("|60,00|") +
                              Decode1252(tous) + QStringLiteral(" Jean A ou BRUNO Paul B|60,00"),
                          Textes0[2], Textes0[3]});
                 }),
         [] {
             Lignes l = LignesResultats();
             l[0] += ";" + TousLesOctets();
             for (int i = 1; i <= 10; ++i) l[i].replace(l[i].find("A - B"), 5, TousLesOctets());
             return Texte(l);
         },
         Accepte(13, Classement0)},
        // Scores that the strict reading refuses: the ranking stops at line
        // 2 with the error naming the text.
        {"Score1e999", Piege::Aucun, nullptr, SansObjet, [] { return ResultatsAvecScore("1e999"); },
         Accepte(
             13,
             [=] { return Echec(ligne2(), "'1e999' n'est pas une valeur entière correcte."); })},
        {"ScoreMoinsMoins5", Piege::Aucun, nullptr, SansObjet,
         [] { return ResultatsAvecScore("--5"); },
         Accepte(13,
                 [=] { return Echec(ligne2(), "'--5' n'est pas une valeur entière correcte."); })},
        {"ScoreDeuxVirgules", Piege::Aucun, nullptr, SansObjet,
         [] { return ResultatsAvecScore("52,34,1"); },
         Accepte(
             13,
             [=] { return Echec(ligne2(), "'52,34,1' n'est pas une valeur entière correcte."); })},
        // Member numbers are compared as texts, never read as numbers: the
        // one of 1,000 digits with leading zeros is not "1005" (Est has no
        // entry left); the one of 1,000 nines matches its register line.
        {"NumeroDeMilleChiffres", Piege::Aucun,
         [] { return Remplace(LignesRegistre(), 4, Mille1005 + ";EMILE;Luc;E;S;Est"); },
         Accepte(7,
                 [] {
                     return Classement({RangNord, RangSud}, {TitreTemoin, Textes0[1], Textes0[2]});
                 }),
         [] {
             Lignes l = LignesResultats();
             l[2] = "2;2;A - B;1003;" + Mille9 + ";55,00;4";
             l[4] = "4;4;A - B;" + Mille1005 + ";" + std::string(1000, '8') + ";45,00;2";
             return Texte(l);
         },
         Accepte(13,
                 [] {
                     return Classement(
                         {RangNord, RangSud, "Ouest;LONG Num X;54999998;54999998;", RangEst},
                         {TitreTemoin, Textes0[1], Textes0[2],
                          QStringLiteral("3|Ouest|55,00|LONG Num X|55,00"),
                          QStringLiteral("4|Est|50,00|EMILE Luc E|50,00")});
                 })},
        {"DisparaitAvantLaDate", Piege::DisparaitAvantDate, registre, Refus(Issue::ErreurDate),
         resultats, Refus(Issue::ErreurDate)},
        {"DisparaitAvantLeChargement", Piege::DisparaitApresDate, registre,
         Refus(Issue::ErreurOuverture), resultats, Refus(Issue::ErreurOuverture)},
        {"DossierALaPlace", Piege::Dossier, registre, Refus(Issue::ErreurOuverture), resultats,
         Refus(Issue::ErreurOuverture)},
        {"SansDroitDeLecture", Piege::SansDroit, registre, Refus(Issue::ErreurOuverture), resultats,
         Refus(Issue::ErreurOuverture)},
        {"TubeNomme", Piege::Tube, registre, Refus(Issue::ErreurOuverture), resultats,
         Refus(Issue::ErreurOuverture)},
        // The date shown and the bytes loaded come from one opening: never
        // today's date over the old file's bytes.
        {"RemplaceApresLaDate", Piege::RemplaceApresDate, registre, Refus(Issue::ErreurOuverture),
         resultats, Refus(Issue::ErreurOuverture)},
        {"EchangeApresLaDate", Piege::EchangeApresDate, registre, Accepte(7, Classement0),
         resultats, Accepte(13, Classement0)},
        {"PlusGrandQueLaMemoire", Piege::Creux, registre, Refus(Issue::TropVolumineux), resultats,
         Refus(Issue::TropVolumineux)},
        // No message: the ranked line count is -32, the base count -2, so N
        // is -2 and the ranking is not offered.
        {"MarqueursInverses", Piege::Aucun, nullptr, SansObjet, MarqueursInverses,
         SansEdition(43, -2)},
    };
}

// ---------------------------------------------------------------------------

class FichierHostile : public FenetreHostile, public ::testing::WithParamInterface<Cas> {
protected:
    void SetUp() override {
        FenetreHostile::SetUp();
        // The window before each case: both files loaded, the ranking made
        // with the witness template, which then leaves the disk.
        const QString modele = cheminProg + QStringLiteral("UlboDuBelsor.frf");
        {
            QFile f(modele);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ModeleTemoin());
        }
        ChargeJoueurs(Ecrit(QStringLiteral("Tarvelle.KVT"), Texte(LignesRegistre())));
        ChargeResultats(Ecrit(QStringLiteral("Tournoi.csv"), Texte(LignesResultats())));
        Edite();
        ASSERT_TRUE(faux.messages->vues.empty());
        ASSERT_EQ(dialoguesRapport->apercus.size(), 1u);
        ASSERT_EQ(Textes(0), Textes0);
        ASSERT_TRUE(QFile::remove(modele));
        avant = Capture();
        faux.messages->vues.clear();
    }

    // The name the dialog answers for the case, with its trap set.
    QString Choisi(const std::string& octets, const QString& extension) {
        // The name itself is hostile too: an error box shows it as it is.
        const QString nom = QStringLiteral("hôstile <b>[Club] &amp; 100%") + extension;
        const QString chemin = cheminProg + nom;
        switch (GetParam().piege) {
            case Piege::Aucun:
                Ecrit(nom, octets);
                break;
            case Piege::DisparaitAvantDate:
                Ecrit(nom, octets);
                fichiers->avant = [](const QString& c) { EXPECT_TRUE(QFile::remove(c)); };
                break;
            case Piege::DisparaitApresDate:
                Ecrit(nom, octets);
                fichiers->apres = [](const QString& c) { EXPECT_TRUE(QFile::remove(c)); };
                break;
            case Piege::Dossier:
                EXPECT_TRUE(QDir().mkdir(chemin));
                break;
            case Piege::SansDroit:
                Ecrit(nom, octets);
                EXPECT_TRUE(QFile::setPermissions(chemin, QFileDevice::Permissions()));
                break;
            case Piege::Tube:
                EXPECT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
                ecrivain =
                    std::make_unique<EcrivainTube>(QFile::encodeName(chemin).toStdString(), octets);
                break;
            case Piege::RemplaceApresDate:
            case Piege::EchangeApresDate: {
                Ecrit(nom, octets);
                // Three lines a register would take, results would not.
                const QString vieux =
                    Ecrit(QStringLiteral("vieux") + extension,
                          Texte({"9001;VIEUX;A;A;S;Ailleurs", "9002;VIEUX;B;B;S;Ailleurs",
                                 "9003;VIEUX;C;C;S;Ailleurs"}));
                QFile f(vieux);
                EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-400),
                                          QFileDevice::FileModificationTime));
                const bool echange = GetParam().piege == Piege::EchangeApresDate;
                fichiers->apres = [vieux, echange](const QString& c) {
                    if (echange) {
                        EXPECT_TRUE(QFile::rename(c, c + QStringLiteral(".ouvert")));
                    }
                    EXPECT_EQ(std::rename(QFile::encodeName(vieux).constData(),
                                          QFile::encodeName(c).constData()),
                              0);
                };
                break;
            }
            case Piege::Creux: {
                QFile f(chemin);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                EXPECT_TRUE(f.resize(static_cast<qint64>(MemoirePhysique()) + 1));
                break;
            }
        }
        dateAttendue = DateDe(chemin);
        return chemin;
    }

    // The message box expected for the outcome, if any.
    std::vector<BoiteVue> Boites(const Attendu& a, const QString& chemin) const {
        switch (a.issue) {
            case Issue::Accepte:
                return {};
            case Issue::Vide:
                return {{BoiteVue::Message, QStringLiteral("Fichier est vide")}};
            case Issue::Incompatible:
                return {{BoiteVue::Message, QStringLiteral("Fichier incompatible")}};
            case Issue::ErreurDate:
                return {{BoiteVue::Erreur, QString::fromUtf8(ErreurDate)}};
            case Issue::ErreurOuverture:
                return {{BoiteVue::Erreur,
                         QString::fromUtf8(ErreurOuverture).arg(QDir::toNativeSeparators(chemin))}};
            case Issue::TropVolumineux:
                return {{BoiteVue::Erreur, QString::fromUtf8(ErreurTropVolumineux)
                                               .arg(QDir::toNativeSeparators(chemin))}};
        }
        return {};
    }

    // The button's date label after the outcome.
    void VerifieEtiquette(const char* nom, const Attendu& a) {
        auto* lb = Controle<Etiquette>(nom);
        if (a.issue == Issue::ErreurDate) {
            EXPECT_EQ(lb->text(), QStringLiteral("Vide"));
            EXPECT_EQ(lb->couleur(), Couleur::clGreen);
        } else {
            EXPECT_EQ(lb->text(), dateAttendue);
            EXPECT_EQ(lb->couleur(), Couleur::clWindowText);
        }
    }

    // The template in the report is still the witness: it is no longer on
    // the disk, so nothing else could have put it there.
    void VerifieModele() {
        const rapport::RapportPrepare pages = fenetre->frReport1.PrepareReport();
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(test::Textes(pages[0]).value(0), TitreTemoin);
    }

    // The ranking after an accepted load.
    void VerifieEdition(const Attendu& a) {
        if (!a.edition) return;
        const Edition e = a.edition();
        MetN(1);
        ASSERT_TRUE(Controle<QPushButton>("Bt_Class")->isEnabled());
        faux.messages->vues.clear();
        Edite();
        EXPECT_TRUE(MemesLignes(fenetre->ListeClubs.Lignes(), e.rangs));
        if (e.erreur != nullptr) {
            EXPECT_EQ(faux.messages->vues,
                      (std::vector<BoiteVue>{{BoiteVue::Erreur, QString::fromUtf8(e.erreur)}}));
        } else {
            EXPECT_TRUE(faux.messages->vues.empty());
        }
        EXPECT_TRUE(dialoguesRapport->erreurs.empty());
        if (e.textes.isEmpty()) {
            // No report: the record count stays as the last report set it.
            EXPECT_EQ(dialoguesRapport->apercus.size(), 1u);
            EXPECT_EQ(fenetre->frUserDataset1.RangeEndCount, avant.enregistrements);
            return;
        }
        ASSERT_EQ(dialoguesRapport->apercus.size(), 2u);
        EXPECT_EQ(fenetre->frUserDataset1.RangeEndCount, static_cast<int>(e.rangs.size()));
        const QStringList textes = Textes(1);
        EXPECT_TRUE(textes == e.textes)
            << "textes : " << textes.size() << ", attendus " << e.textes.size();
    }

    Etat avant;
    QString dateAttendue;
    std::unique_ptr<EcrivainTube> ecrivain;
};

std::vector<Cas> Applicables(Attendu Cas::*pour) {
    std::vector<Cas> cas;
    for (Cas& c : Table())
        if ((c.*pour).applicable) cas.push_back(std::move(c));
    return cas;
}

std::string NomDuCas(const ::testing::TestParamInfo<Cas>& info) {
    return info.param.nom;
}

bool SauteSansDroitSiRoot(Piege piege) {
    return piege == Piege::SansDroit && ::geteuid() == 0;
}

using FichierJoueursHostile = FichierHostile;
using FichierResultatsHostile = FichierHostile;

TEST_P(FichierJoueursHostile, Issue) {
    const Cas& c = GetParam();
    const Attendu& a = c.pourRegistre;
    if (SauteSansDroitSiRoot(c.piege))
        GTEST_SKIP() << "root reads every file; the open failure is covered by DossierALaPlace";
    const QString chemin = Choisi(c.registre(), QStringLiteral(".KVT"));
    ChargeJoueurs(chemin);
    ecrivain.reset();

    EXPECT_EQ(faux.messages->vues, Boites(a, chemin));
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), a.lignes);
    VerifieEtiquette("Lb_Joueurs", a);
    EXPECT_EQ(Controle<QPushButton>("Bt_Result")->isEnabled(), a.issue == Issue::Accepte);
    EXPECT_FALSE(Controle<QPushButton>("Bt_Class")->isEnabled());
    // Nothing of the results changes; their label only turns green.
    const Etat apres = Capture();
    EXPECT_EQ(apres.resultats, avant.resultats);
    EXPECT_EQ(apres.analyse, avant.analyse);
    EXPECT_EQ(apres.lbResult, avant.lbResult);
    EXPECT_EQ(apres.couleurResult, Couleur::clGreen);
    EXPECT_EQ(apres.legendeClass, avant.legendeClass);
    EXPECT_EQ(apres.spinMin, avant.spinMin);
    EXPECT_EQ(apres.spinTexte, avant.spinTexte);
    EXPECT_EQ(apres.clubs, avant.clubs);
    EXPECT_EQ(apres.enregistrements, avant.enregistrements);
    EXPECT_EQ(apres.apercus, avant.apercus);
    VerifieModele();
    if (a.issue == Issue::Accepte) VerifieEdition(a);
}

TEST_P(FichierResultatsHostile, Issue) {
    const Cas& c = GetParam();
    const Attendu& a = c.pourResultats;
    if (SauteSansDroitSiRoot(c.piege))
        GTEST_SKIP() << "root reads every file; the open failure is covered by DossierALaPlace";
    const QString chemin = Choisi(c.resultats(), QStringLiteral(".csv"));
    ChargeResultats(chemin);
    ecrivain.reset();

    EXPECT_EQ(faux.messages->vues, Boites(a, chemin));
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), a.lignes);
    VerifieEtiquette("Lb_Result", a);
    EXPECT_TRUE(Controle<QPushButton>("Bt_Result")->isEnabled());
    const Etat apres = Capture();
    if (a.issue == Issue::Accepte) {
        EXPECT_EQ(fenetre->Analyse.NbJoueurs, a.n);
        EXPECT_EQ(apres.btClass, a.n > 0);
        EXPECT_EQ(apres.legendeClass,
                  QStringLiteral("Edition du classement Club sur %1 joueurs").arg(a.n));
    } else {
        // Only an analysis that reaches its end writes the bounds, N, the
        // spin minimum and the caption; a refused load runs none.
        EXPECT_FALSE(apres.btClass);
        EXPECT_EQ(apres.legendeClass, avant.legendeClass);
        EXPECT_EQ(apres.spinMin, avant.spinMin);
        EXPECT_EQ(apres.analyse.LigneDebut, avant.analyse.LigneDebut);
        EXPECT_EQ(apres.analyse.LigneFin, avant.analyse.LigneFin);
        EXPECT_EQ(apres.analyse.NbJoueurs, avant.analyse.NbJoueurs);
        if (a.issue != Issue::Incompatible) {
            EXPECT_EQ(apres.analyse, avant.analyse);
        }
    }
    EXPECT_EQ(apres.spinTexte, avant.spinTexte);
    // Nothing of the register changes.
    EXPECT_EQ(apres.joueurs, avant.joueurs);
    EXPECT_EQ(apres.lbJoueurs, avant.lbJoueurs);
    EXPECT_EQ(apres.couleurJoueurs, avant.couleurJoueurs);
    EXPECT_EQ(apres.clubs, avant.clubs);
    EXPECT_EQ(apres.enregistrements, avant.enregistrements);
    EXPECT_EQ(apres.apercus, avant.apercus);
    VerifieModele();
    if (a.issue == Issue::Accepte) VerifieEdition(a);
}

INSTANTIATE_TEST_SUITE_P(Table, FichierJoueursHostile,
                         ::testing::ValuesIn(Applicables(&Cas::pourRegistre)), NomDuCas);
INSTANTIATE_TEST_SUITE_P(Table, FichierResultatsHostile,
                         ::testing::ValuesIn(Applicables(&Cas::pourResultats)), NomDuCas);

}  // namespace
}  // namespace ulbo::test
