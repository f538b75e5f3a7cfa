// The program's one reader of files, through the file service: the bytes as
// they are, read up to the size the file had when it was opened and no
// further; its date and its bytes from that one opening, whatever takes its
// name afterwards; a file larger than the memory refused with a message that
// names it, before anything is read.
#include "lecture_fichier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "fichiers.h"
#include "logique.h"
#include "services_qt.h"

namespace {

using Lignes = std::vector<std::string>;

class Lecture : public ::testing::Test {
protected:
    QString Ecrit(const QString& nom, const std::string& octets, QDateTime date = {}) {
        const QString chemin = dossier.filePath(nom);
        QFile fichier(chemin);
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(octets.data(), static_cast<qint64>(octets.size()));
        fichier.flush();  // so that closing writes nothing that would date it again
        if (date.isValid()) {
            EXPECT_TRUE(fichier.setFileTime(date, QFileDevice::FileModificationTime));
        }
        return chemin;
    }

    QTemporaryDir dossier;
    ulbo::FichiersQt fichiers;
};

TEST_F(Lecture, OctetsInchanges) {
    using namespace std::string_literals;
    ulbo::TableTexte t;
    fichiers
        .Ouvre(Ecrit(QStringLiteral("résultats.csv"),
                     "Rank;\"N\xB0\"\r\n1;\xE9\xE8\x80;\r\n\r\n\n\rfin\0reste\n"s))
        ->Charge(t);
    EXPECT_EQ(t.Lignes(), (Lignes{"Rank;\"N\xB0\"", "1;\xE9\xE8\x80;", "", "", "", "fin"}));

    // A file larger than any read buffer, ending without a break.
    std::string grand;
    Lignes attendu;
    for (int i = 0; i < 200000; ++i) {
        attendu.push_back(std::to_string(i) + ";NOM;Pr\xE9nom");
        grand += attendu.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    grand += "dernier";
    attendu.push_back("dernier");
    fichiers.Ouvre(Ecrit(QStringLiteral("grand.KVT"), grand))->Charge(t);
    EXPECT_EQ(t.Lignes(), attendu);

    fichiers.Ouvre(Ecrit(QStringLiteral("vide.csv"), ""))->Charge(t);
    EXPECT_EQ(t.Nombre(), 0);
}

// A file that grows or shrinks between its opening and its load: only what
// it held when opened, and what is still there of it, is read; a file that
// grows without end is never followed.
TEST_F(Lecture, LuJusquALaTailleDeLOuverture) {
    struct Cas {
        const char* nom;
        std::function<void(QFile&)> change;
        Lignes attendu;
    };
    const Cas cas[] = {
        {"grandit",
         [](QFile& f) {
             ASSERT_TRUE(f.open(QIODevice::Append));
             for (int i = 0; i < 100000; ++i) f.write("3;C\r\n");
         },
         {"1;A", "2;B", "3;C"}},
        {"raccourcit", [](QFile& f) { ASSERT_TRUE(f.resize(7)); }, {"1;A", "2;"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin =
            Ecrit(QString::fromLatin1(c.nom) + QStringLiteral(".csv"), "1;A\r\n2;B\r\n3;C\r\n");
        const std::unique_ptr<ulbo::FichierOuvert> ouvert = fichiers.Ouvre(chemin);
        QFile fichier(chemin);
        c.change(fichier);
        fichier.close();
        ulbo::TableTexte t;
        ouvert->Charge(t);
        EXPECT_EQ(t.Lignes(), c.attendu);
    }
}

// Once a file is opened, another program gives its name to an old file:
// the date read and the bytes loaded stay those of the file opened, or the
// load is refused when that file no longer exists.
TEST_F(Lecture, LeNomDonneAUnAutreFichierApresLOuverture) {
    const QDateTime recent(QDate(2024, 3, 7), QTime(10, 0));
    const QDateTime ancien(QDate(2023, 1, 2), QTime(8, 0));
    struct Cas {
        const char* nom;
        // Takes the name `choisi` away from the opened file.
        std::function<void(const QString& choisi, const QString& vieux)> change;
        bool charge;  // false: "Impossible d'ouvrir le fichier"
    };
    const Cas cas[] = {
        {"echange",
         [](const QString& choisi, const QString& vieux) {
             ASSERT_TRUE(QFile::rename(choisi, choisi + QStringLiteral(".mis-de-cote")));
             ASSERT_TRUE(QFile::rename(vieux, choisi));
         },
         true},
        // rename() over the name: the file opened is deleted by it.
        {"remplace",
         [](const QString& choisi, const QString& vieux) {
             ASSERT_EQ(std::rename(QFile::encodeName(vieux).constData(),
                                   QFile::encodeName(choisi).constData()),
                       0);
         },
         false},
        {"supprime", [](const QString& choisi, const QString&) { QFile::remove(choisi); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString choisi = Ecrit(QString::fromLatin1(c.nom) + QStringLiteral(".KVT"),
                                     "1;RECENT\r\n2;R\r\n3;R\r\n", recent);
        const QString vieux =
            Ecrit(QString::fromLatin1(c.nom) + QStringLiteral("-vieux.KVT"), "9;VIEUX\r\n", ancien);
        const std::unique_ptr<ulbo::FichierOuvert> ouvert = fichiers.Ouvre(choisi);
        c.change(choisi, vieux);
        EXPECT_EQ(ouvert->DateModification(), recent);
        ulbo::TableTexte t;
        t.Ajoute("avant");
        try {
            ouvert->Charge(t);
            EXPECT_TRUE(c.charge);
            EXPECT_EQ(t.Lignes(), (Lignes{"1;RECENT", "2;R", "3;R"}));
        } catch (const ulbo::ErreurFichier& e) {
            EXPECT_FALSE(c.charge);
            EXPECT_EQ(e.what(), "Impossible d'ouvrir le fichier " + ulbo::NomDansErreur(choisi));
            EXPECT_EQ(t.Lignes(), (Lignes{"avant"}));
        }
    }
}

// A file larger than the computer's memory is refused before any byte is
// read (the sparse file below holds none), with the message that names it;
// the table keeps its lines. Below a given bound, a file is read whole.
TEST_F(Lecture, TropGrandPourLaMemoire) {
    const QString chemin = dossier.filePath(QStringLiteral("énorme.KVT"));
    {
        QFile creux(chemin);
        ASSERT_TRUE(creux.open(QIODevice::WriteOnly));
        if (!creux.resize(static_cast<qint64>(ulbo::MemoirePhysique()) + 1))
            GTEST_SKIP() << "pas de fichier creux de cette taille ici";
    }
    const std::unique_ptr<ulbo::FichierOuvert> ouvert = fichiers.Ouvre(chemin);
    ulbo::TableTexte t;
    t.Ajoute("avant");
    try {
        ouvert->Charge(t);
        ADD_FAILURE() << "charg\xE9";
    } catch (const ulbo::ErreurTropVolumineux& e) {
        EXPECT_EQ(e.what(), "Fichier trop volumineux : " + ulbo::NomDansErreur(chemin) +
                                ". Fermez d'autres programmes ou choisissez un fichier plus "
                                "petit");
    }
    EXPECT_EQ(t.Lignes(), (Lignes{"avant"}));

    const QString petit = Ecrit(QStringLiteral("petit.frf"), "12345");
    for (const auto& [maximum, issue] :
         {std::pair{4u, ulbo::IssueLecture::TropVolumineux}, {5u, ulbo::IssueLecture::Lu}}) {
        ulbo::FichierDisque fichier(petit);
        std::string octets = "avant";
        EXPECT_EQ(fichier.Lit(octets, maximum), issue) << maximum;
        EXPECT_EQ(octets, issue == ulbo::IssueLecture::Lu ? "12345" : "avant");
    }
}

}  // namespace
