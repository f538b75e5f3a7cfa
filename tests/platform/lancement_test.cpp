// The program started through a link, as the installed launcher starts it:
// its folder, where it finds its report template and its help, is that of
// the real executable, not the link's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "services_qt.h"

namespace {

// Set in the child this test starts: where it writes the folder it found.
constexpr char Sortie[] = "ULBO_TEST_DOSSIER_PROGRAMME";

TEST(ApplicationQt, LanceParUnLienLeDossierEstCeluiDuProgramme) {
    const ulbo::ApplicationQt application(QStringLiteral("Ulbo du Belsor "));
    if (qEnvironmentVariableIsSet(Sortie)) {
        QFile sortie(qEnvironmentVariable(Sortie));
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write(application.DossierProgramme().toUtf8());
        return;
    }

    QTemporaryDir ailleurs;
    ASSERT_TRUE(ailleurs.isValid());
    const QString lien = ailleurs.filePath(QStringLiteral("ulbo-du-belsor"));
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), lien));
    const QString ecrit = ailleurs.filePath(QStringLiteral("dossier.txt"));

    QProcess enfant;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(Sortie), ecrit);
    enfant.setProcessEnvironment(environnement);
    enfant.start(lien, {QStringLiteral("--gtest_filter=ApplicationQt."
                                       "LanceParUnLienLeDossierEstCeluiDuProgramme")});
    ASSERT_TRUE(enfant.waitForFinished(30000));
    ASSERT_EQ(enfant.exitCode(), 0) << enfant.readAllStandardOutput().toStdString();

    QFile lu(ecrit);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    const QString reel = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    EXPECT_EQ(QString::fromUtf8(lu.readAll()), QDir::toNativeSeparators(reel) + QDir::separator());
    EXPECT_EQ(application.DossierProgramme(), QDir::toNativeSeparators(reel) + QDir::separator());
}

}  // namespace
