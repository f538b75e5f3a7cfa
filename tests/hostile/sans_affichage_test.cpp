// The program itself, started with no display: it says so in French on its
// error output and ends with status 1, at once, before Qt could abort it;
// with a platform that needs no display, it starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "affichage.h"

namespace {

const QString Programme = QStringLiteral(ULBO_PROGRAMME);

QProcessEnvironment SansAffichage() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(nom));
    return env;
}

TEST(SansAffichage, MessageEnFrancaisEtStatut1) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<QString, QString>> variables;
        QStringList arguments;
    };
    const Cas cas[] = {
        {"aucune variable", {}, {}},
        {"variables vides", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}},
        {"xcb demande", {{"QT_QPA_PLATFORM", "xcb"}}, {}},
        {"offscreen remplace par xcb", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QProcessEnvironment env = SansAffichage();
        for (const auto& [nom, valeur] : c.variables) env.insert(nom, valeur);
        QProcess programme;
        programme.setProcessEnvironment(env);
        programme.start(Programme, c.arguments);
        ASSERT_TRUE(programme.waitForFinished(30000));
        EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programme.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(programme.readAllStandardError()),
                  QString::fromUtf8(ulbo::MessageSansAffichage));
        EXPECT_TRUE(programme.readAllStandardOutput().isEmpty());
    }
}

TEST(SansAffichage, PlateformeSansEcranAcceptee) {
    QProcessEnvironment env = SansAffichage();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programme;
    programme.setProcessEnvironment(env);
    programme.start(Programme, {});
    ASSERT_TRUE(programme.waitForStarted());
    // Refused, it would have ended at once; started, it waits for the user.
    EXPECT_FALSE(programme.waitForFinished(3000)) << programme.readAllStandardError().toStdString();
    programme.kill();
    programme.waitForFinished();
    EXPECT_EQ(programme.readAllStandardError().indexOf("affichage"), -1);
}

}  // namespace
