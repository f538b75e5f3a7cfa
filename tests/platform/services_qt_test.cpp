// The Qt services that can run in a test: file dates and names in errors,
// the locale and its re-reading, the shell's results, the program folder.
// What the file service reads, and when, is in lecture_fichier_test.cpp.
#include "services_qt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fichiers.h"
#include "logique.h"

namespace {

// The cut falls just after the last character that belongs to separateurs, and that character is
// kept: "D:UlboDuBelsor.exe" with "\\:" gives "D:". A path without a separator gives an empty
// folder.
TEST(DossierDuChemin, JusquAuDernierSeparateurCompris) {
    struct Cas {
        QString chemin;
        // A set of characters, not a sequence to find: with "\\:" either the backslash or the
        // colon can end the folder.
        QString separateurs;
        QString dossier;
    };
    const Cas cas[] = {
        {"C:\\Programmes\\Ulbo\\UlboDuBelsor.exe", "\\:", "C:\\Programmes\\Ulbo\\"},
        {"C:\\UlboDuBelsor.exe", "\\:", "C:\\"},  // a drive's root keeps its backslash
        {"D:UlboDuBelsor.exe", "\\:", "D:"},      // a drive letter alone
        {"/usr/local/bin/UlboDuBelsor", "/", "/usr/local/bin/"},
        {"/UlboDuBelsor", "/", "/"},
        {"UlboDuBelsor", "/", ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ulbo::DossierDuChemin(c.chemin, c.separateurs), c.dossier)
            << c.chemin.toStdString();
    }
}

TEST(ApplicationQt, DossierDuProgrammeFiniParSonSeparateur) {
    ulbo::ApplicationQt application(QStringLiteral("Ulbo du Belsor "));
    const QString dossier = application.DossierProgramme();
    EXPECT_TRUE(dossier.endsWith(QDir::separator())) << dossier.toStdString();
    // Joins folder and file name with nothing between them, so a missing or doubled part in the
    // folder shows as a file that does not exist.
    EXPECT_TRUE(
        QFile::exists(dossier + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

TEST(FichiersQt, DateDeDerniereModificationEnHeureLocale) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Résultats du 7 mars.csv"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // Thirty seconds before midnight, so that a conversion moving the clock forward by a minute
    // would also move the day to 12 May.
    const QDateTime quand(QDate(2023, 5, 11), QTime(23, 59, 30));
    ASSERT_TRUE(fichier.setFileTime(quand, QFileDevice::FileModificationTime));
    fichier.close();

    ulbo::FichiersQt fichiers;
    const QDateTime lue = fichiers.Ouvre(chemin)->DateModification();
    // Two QDateTime values are equal when they mark the same instant, whatever their time zones,
    // so local time has to be checked on its own.
    EXPECT_EQ(lue.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(lue, quand);
    EXPECT_EQ(lue.date(), QDate(2023, 5, 11));
}

TEST(FichiersQt, NomInexistantErreurDeDate) {
    QTemporaryDir dossier;
    ulbo::FichiersQt fichiers;
    // Three ways to have no date: no such file, no such folder, and a null name. The error comes
    // from Ouvre itself, before any date or content is asked for.
    for (const QString& nom : {dossier.filePath(QStringLiteral("absent.KVT")),
                               dossier.filePath(QStringLiteral("absent/sous.KVT")), QString()}) {
        try {
            fichiers.Ouvre(nom);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining names are
            // still tried.
            ADD_FAILURE() << "pas d'erreur pour " << nom.toStdString();
        } catch (const ulbo::ErreurDate& e) {
            EXPECT_STREQ(e.what(), "Argument incorrect pour l'encodage de date");
        }
    }
}

TEST(FichiersQt, NomAccentueEtErreurLisible) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Joueurs de Tarvelle é.KVT"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // Windows-1252 bytes, not UTF-8: \xC8 is È and \xE9 is é. The table must hold these same
    // bytes, while the accented file name travels as Unicode in a QString.
    fichier.write("1;LEF\xC8VRE;H\xE9l\xE8ne\r\n2;B\r\n");
    fichier.close();
    ulbo::FichiersQt fichiers;
    ulbo::TableTexte table;
    fichiers.Ouvre(chemin)->Charge(table);
    EXPECT_EQ(table.Lignes(), (std::vector<std::string>{"1;LEF\xC8VRE;H\xE9l\xE8ne", "2;B"}));

    // A folder has a date but cannot be read as a file; the error names it
    // as the user knows it, in the program's own code page, and leaves the
    // table alone.
    const QString illisible = dossier.filePath(QStringLiteral("Données"));
    ASSERT_TRUE(QDir().mkdir(illisible));
    const std::unique_ptr<ulbo::FichierOuvert> ouvert = fichiers.Ouvre(illisible);
    EXPECT_TRUE(ouvert->DateModification().isValid());
    try {
        ouvert->Charge(table);
        ADD_FAILURE() << "pas d'erreur";
    } catch (const ulbo::ErreurFichier& e) {
        // The literal is split after \xE9 because a hexadecimal escape takes in the digits that
        // follow it, and the "e" of "es" is one.
        EXPECT_EQ(std::string(e.what()),
                  "Impossible d'ouvrir le fichier " +
                      QDir::toNativeSeparators(dossier.path()).toStdString() +
                      "/Donn\xE9"
                      "es");
    }
    // The table still holds the two lines of the first load, so the failed one neither emptied it
    // nor added to it.
    EXPECT_EQ(table.Nombre(), 2);
}

TEST(RegionalQt, LuAuDemarrageEtRelulAuChangement) {
    QLocale locale(QLocale::French, QLocale::France);
    // The reader captures the variable by reference: assigning another locale below changes what
    // the next reading will find, but not what has already been read.
    ulbo::RegionalQt regional([&] { return locale; });
    EXPECT_EQ(regional.SeparateurDecimal(), ',');
    EXPECT_EQ(regional.DateCourte(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));

    locale = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(regional.SeparateurDecimal(), ',');  // not yet told
    QEvent changement(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the next line already sees the new locale. The
    // event goes to the application object, not to regional.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changement);
    EXPECT_EQ(regional.SeparateurDecimal(), '.');
    EXPECT_EQ(regional.DateCourte(QDate(2024, 3, 7)), QStringLiteral("3/7/24"));
}

TEST(RegionalQt, SeparateurHorsDuCodePointParDefaut) {
    // An Arabic decimal separator has no Windows-1252 byte.
    ulbo::RegionalQt regional([] { return QLocale(QLocale::Arabic, QLocale::Egypt); });
    // The separator is a single char, so one that the code page lacks gives way to a point.
    EXPECT_EQ(regional.SeparateurDecimal(), '.');
}

// A stand-in for xdg-open: writes its arguments to a file, exits with `code`.
class ShellQtTest : public ::testing::Test {
protected:
    // With `attend`, the script outlasts a short waiting limit. The exit code is part of its name,
    // so scripts with different codes can stand side by side in the folder.
    QString Programme(int code, bool attend = false) {
        const QString chemin = dossier.filePath(QStringLiteral("ouvre-%1").arg(code));
        QFile script(chemin);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        // The shell's printf reuses its format for each argument, the count coming first: one
        // argument a.pdf leaves "1|a.pdf|". QString replaces %1 and leaves %s to the shell.
        script.write(QStringLiteral("printf '%s|' \"$#\" \"$@\" > '%1'\n")
                         .arg(dossier.filePath(QStringLiteral("arguments")))
                         .toUtf8());
        if (attend) script.write("sleep 2\n");
        script.write(QByteArray("exit ") + QByteArray::number(code) + "\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        return chemin;
    }

    // Empty when the file is missing, which the tests read as a program that was never started.
    QString Arguments() {
        QFile f(dossier.filePath(QStringLiteral("arguments")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    QString Document() {
        // Spaces, quotes and a command substitution in one name: a shell that interpreted it would
        // create a file named x or split the name. The document is created empty, since its
        // existence is what counts.
        const QString chemin = dossier.filePath(QStringLiteral("Aide $(touch x) 'é'.pdf"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return chemin;
    }

    QTemporaryDir dossier;
};

TEST_F(ShellQtTest, ResultatsCommeSousWindows) {
    const QString document = Document();
    struct Cas {
        int code;
        std::intptr_t resultat;
    };
    // As with ShellExecute, a result above 32 means success: exit code 0 becomes 42, 2 stays 2,
    // and both 3 and 4 become 31.
    for (const Cas& c : {Cas{0, 42}, Cas{2, 2}, Cas{3, 31}, Cas{4, 31}}) {
        ulbo::ShellQt shell(Programme(c.code));
        // Removes what the previous case wrote, so that a program that did not run cannot pass on
        // old arguments.
        QFile::remove(dossier.filePath(QStringLiteral("arguments")));
        EXPECT_EQ(shell.Execute(nullptr, QStringLiteral("open"), document, {}, {}, ulbo::SW_SHOW),
                  c.resultat)
            << c.code;
        // The file is the one argument, whatever it holds: no shell reads it.
        EXPECT_EQ(Arguments(), QStringLiteral("1|") + document + QStringLiteral("|"));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

TEST_F(ShellQtTest, FichierAbsentSansLancerPersonne) {
    // This script would exit with 0 and so give 42: the 2 expected below has to come from a check
    // made before any launch.
    ulbo::ShellQt shell(Programme(0));
    EXPECT_EQ(shell.Execute(nullptr, QStringLiteral("open"), dossier.filePath("absent.pdf"), {}, {},
                            ulbo::SW_SHOW),
              2);
    EXPECT_TRUE(Arguments().isEmpty());
}

TEST_F(ShellQtTest, LienPasseSansChercherDeFichier) {
    // Exit code 3 gives 31, whereas a search for a file of that name would have given 2. The
    // arguments then confirm that the link arrived whole, spaces and parentheses included.
    ulbo::ShellQt shell(Programme(3));
    const QString lien = QStringLiteral("mailto:contact@ulbo.invalid?subject=(Version 1.18) A");
    EXPECT_EQ(shell.Execute(nullptr, QStringLiteral("Open"), lien, {}, {}, ulbo::SW_SHOW), 31);
    EXPECT_EQ(Arguments(), QStringLiteral("1|") + lien + QStringLiteral("|"));
}

TEST_F(ShellQtTest, ProgrammeAbsentOuVerbeInconnu) {
    const QString document = Document();
    ulbo::ShellQt absent(dossier.filePath(QStringLiteral("pas-de-programme")));
    EXPECT_EQ(absent.Execute(nullptr, QStringLiteral("open"), document, {}, {}, ulbo::SW_SHOW), 31);
    // The document exists and the script would succeed with 42, so the 31 below is due to the verb
    // alone.
    ulbo::ShellQt shell(Programme(0));
    EXPECT_EQ(shell.Execute(nullptr, QStringLiteral("print"), document, {}, {}, ulbo::SW_SHOW), 31);
}

TEST_F(ShellQtTest, VisionneuseAuPremierPlanCompteCommeReussite) {
    // The script sleeps two seconds before exiting with 1. With a limit of 100, Execute answers
    // while it is still running, so that exit code is not waited for.
    ulbo::ShellQt shell(Programme(1, true), 100);
    EXPECT_EQ(shell.Execute(nullptr, QStringLiteral("open"), Document(), {}, {}, ulbo::SW_SHOW),
              42);
}

}  // namespace
