// A ranking of 5,000 clubs of N = 30 entries through the whole program:
// the two file buttons, the spin control, the ranking button, the default
// template, the real progress window and the real preview, shown and then
// closed by the test after its own save button wrote the PDF.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "apercu.h"
#include "fenetre_hostile.h"
#include "grand_tournoi.h"
#include "texte1252.h"

namespace ulbo::test {
namespace {

// The real dialogs, but the save dialog answers a path and error boxes are
// recorded, so that no box waits for a user.
class DialoguesEnregistrePdf : public rapport::DialoguesQt {
public:
    QString pdf;
    std::vector<QString> erreurs;
    QString FichierAEnregistrer(QWidget*, const QString&, const QString&,
                                QString* filtreChoisi) override {
        if (filtreChoisi) *filtreChoisi = QStringLiteral("Document PDF (*.pdf)");
        return pdf;
    }
    void Erreur(QWidget*, const QString& texte) override { erreurs.push_back(texte); }
    void Information(QWidget*, const QString&, const QString& texte) override {
        erreurs.push_back(texte);
    }
};

// A Poppler tool's output, or nothing when it is missing.
QString Outil(const char* nom, const QStringList& arguments) {
    const QString outil = QStandardPaths::findExecutable(QString::fromLatin1(nom));
    if (outil.isEmpty()) return {};
    QProcess p;
    p.start(outil, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TexteDeLaPage(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return Outil("pdftotext",
                 {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-enc"),
                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

using GrandRapport = FenetreHostile;

TEST_F(GrandRapport, CinqMilleClubsPreparesMontresEtEnregistres) {
    const GrandTournoi t = FabriqueGrandTournoi(5000, 30);
    ASSERT_TRUE(QFile::copy(ModeleDefaut(), cheminProg + "UlboDuBelsor.frf"));
    auto dialogues = std::make_shared<DialoguesEnregistrePdf>();
    dialogues->pdf = cheminProg + QStringLiteral("classement.pdf");
    fenetre->frReport1.DefinitDialogues(dialogues);

    ChargeJoueurs(Ecrit(QStringLiteral("Tarvelle.KVT"), t.registre));
    ChargeResultats(Ecrit(QStringLiteral("Tournoi.csv"), t.resultats));
    ASSERT_TRUE(faux.messages->vues.empty());
    ASSERT_EQ(fenetre->Analyse.NbJoueurs, (t.lignesClassees + 10) / 20);  // 3,750
    MetN(30);
    ASSERT_EQ(Controle<QPushButton>("Bt_Class")->text(),
              QStringLiteral("Edition du classement Club sur 30 joueurs"));

    // The preview, seen once it is the modal window: saved, then closed.
    std::size_t pagesVues = 0;
    QString titre;
    bool ouvert = false;
    QTimer minuteur;
    minuteur.setInterval(20);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        auto* apercu = qobject_cast<rapport::ApercuRapport*>(QApplication::activeModalWidget());
        if (!apercu) return;
        minuteur.stop();
        ouvert = apercu->isVisible();
        titre = apercu->windowTitle();
        pagesVues = apercu->Pages().size();
        QTest::mouseClick(apercu->findChild<QToolButton*>(QStringLiteral("BtEnregistrer")),
                          Qt::LeftButton);
        QTest::mouseClick(apercu->findChild<QToolButton*>(QStringLiteral("BtFermer")),
                          Qt::LeftButton);
    });
    minuteur.start();
    Edite();
    minuteur.stop();

    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_TRUE(dialogues->erreurs.empty());
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(titre, QStringLiteral("Prévisualiser"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The ranking: 5,000 rows, club r in place r + 1.
    ASSERT_EQ(fenetre->ListeClubs.Nombre(), 5000);
    EXPECT_EQ(fenetre->frUserDataset1.RangeEndCount, 5000);
    for (int r : {0, 1, 2, 2499, 4998, 4999}) {
        const std::string_view rang = fenetre->ListeClubs.Ligne(r);
        EXPECT_EQ(LireChamp(rang, 1), NomDuClub(r)) << r;
        EXPECT_EQ(LireChamp(rang, 62), TexteEntier(TotalDuClub(t, r))) << r;
    }
    for (int r = 1; r < 5000; ++r)
        ASSERT_GE(LireEntier64(LireChamp(fenetre->ListeClubs.Ligne(r - 1), 62)),
                  LireEntier64(LireChamp(fenetre->ListeClubs.Ligne(r), 62)));

    // The PDF holds every page of the preview, the first club on the first
    // page and the last club on the last.
    ASSERT_GT(pagesVues, 0u);
    ASSERT_TRUE(QFileInfo(dialogues->pdf).size() > 0);
    const QString info = Outil("pdfinfo", {dialogues->pdf});
    if (info.isEmpty()) GTEST_SKIP() << "pdfinfo absent";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pagesVues))))
        << info.toStdString();
    const int derniere = static_cast<int>(pagesVues);
    const QString premiere = TexteDeLaPage(dialogues->pdf, 1);
    EXPECT_TRUE(premiere.contains(Decode1252(NomDuClub(0)))) << premiere.toStdString();
    EXPECT_TRUE(premiere.contains(QStringLiteral("page 1 / %1").arg(derniere)));
    const QString fin = TexteDeLaPage(dialogues->pdf, derniere);
    EXPECT_TRUE(fin.contains(Decode1252(NomDuClub(4999)))) << fin.toStdString();
    EXPECT_TRUE(fin.contains(QStringLiteral("page %1 / %1").arg(derniere)));
    RecordProperty("pages", derniere);
}

}  // namespace
}  // namespace ulbo::test
