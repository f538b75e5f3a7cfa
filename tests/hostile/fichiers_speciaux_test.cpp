// Names that are not regular files, given as an input file (the file
// service) and as the report template: a folder, a named pipe, devices, a
// link to a device. Each has a date, as the name does, and is refused at
// once with the open error naming it; the table keeps its lines and the
// report its template. A pipe must not block the program until some other
// program writes to it, nor a device that never ends fill the memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "ecrivain_tube.h"
#include "logique.h"
#include "rapport.h"
#include "services_qt.h"

namespace {

const char* const ModeleMinimal =
    "<modele-rapport><page format=\"A4\"><bande type=\"donnees\" jeu=\"frUserDataset1\" "
    "hauteur=\"6\"><texte largeur=\"50\" hauteur=\"5\">[Club]</texte></bande></page>"
    "</modele-rapport>";

class FichiersSpeciaux : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        tube = dossier.filePath(QStringLiteral("tube.csv"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        chemins = {dossier.path(), tube};
        for (const char* peripherique : {"/dev/null", "/dev/zero"}) {
            if (QFile::exists(QString::fromLatin1(peripherique)))
                chemins << QString::fromLatin1(peripherique);
        }
        // A link to a device that never ends, named like a template.
        const QString lien = dossier.filePath(QStringLiteral("zero.frf"));
        if (QFile::link(QStringLiteral("/dev/zero"), lien)) chemins << lien;
    }

    QTemporaryDir dossier;
    QString tube;
    QStringList chemins;
};

std::string ErreurOuverture(const QString& chemin) {
    return "Impossible d'ouvrir le fichier " + QDir::toNativeSeparators(chemin).toStdString();
}

TEST_F(FichiersSpeciaux, EntreeRefuseeSansAttendreNiLire) {
    ulbo::FichiersQt fichiers;
    for (const QString& chemin : chemins) {
        SCOPED_TRACE(chemin.toStdString());
        // Should the pipe be opened and read after all, these bytes end the wait.
        EcrivainTube ecrivain(QFile::encodeName(tube).toStdString(), "a\nb\nc\n");
        ulbo::TableTexte t;
        t.ChargeOctets("garde\nmoi");
        const auto debut = std::chrono::steady_clock::now();
        const std::unique_ptr<ulbo::FichierOuvert> ouvert = fichiers.Ouvre(chemin);
        EXPECT_TRUE(ouvert->DateModification().isValid());
        try {
            ouvert->Charge(t);
            ADD_FAILURE() << "charg\xE9 : " << t.Nombre() << " lignes";
        } catch (const ulbo::ErreurFichier& e) {
            EXPECT_EQ(e.what(), ErreurOuverture(chemin));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
        EXPECT_EQ(t.Lignes(), (std::vector<std::string>{"garde", "moi"}));
    }
}

TEST_F(FichiersSpeciaux, ModeleRefuseSansAttendreNiLire) {
    ulbo::rapport::TfrReport rapport;
    const QString bon = dossier.filePath(QStringLiteral("bon.frf"));
    {
        QFile f(bon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ModeleMinimal);
    }
    ASSERT_TRUE(rapport.LoadTemplateFile(bon));
    ASSERT_FALSE(rapport.ModeleVide());
    for (const QString& chemin : chemins) {
        SCOPED_TRACE(chemin.toStdString());
        EcrivainTube ecrivain(QFile::encodeName(tube).toStdString(), ModeleMinimal);
        const auto debut = std::chrono::steady_clock::now();
        try {
            rapport.LoadTemplateFile(chemin);
            ADD_FAILURE() << "mod\xE8le charg\xE9";
        } catch (const ulbo::rapport::ErreurRapport& e) {
            EXPECT_EQ(e.what(), ErreurOuverture(chemin));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
        EXPECT_FALSE(rapport.ModeleVide());
    }
}

// The size bound of a template holds for a file that is only a size: the
// sparse file below is refused without a byte read.
TEST_F(FichiersSpeciaux, ModeleTropVolumineux) {
    ulbo::rapport::TfrReport rapport;
    const QString chemin = dossier.filePath(QStringLiteral("énorme.frf"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64{8} * 1024 * 1024 + 1));
    }
    try {
        rapport.LoadTemplateFile(chemin);
        ADD_FAILURE() << "mod\xE8le charg\xE9";
    } catch (const ulbo::rapport::ErreurRapport& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le fichier « %1 » n'est pas un modèle de rapport "
                                              "valide : fichier trop volumineux")
                                   .arg(QDir::toNativeSeparators(chemin)));
    }
    EXPECT_TRUE(rapport.ModeleVide());
}

}  // namespace
