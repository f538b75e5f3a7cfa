// The open-file dialog as the user sees it in the program folder: the list
// filtered by the preset pattern, Enter on a pattern filtering again, and a
// plain name chosen even when no such file exists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "boites.h"
#include "services_qt.h"

namespace {

// A program folder as the build lays it, with registers and results in
// either case and two folders.
class Dialogue : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        for (const char* nom : {"Tarvelle.KVT", "ancien.kvt", "Tournoi.csv", "MARS.CSV",
                                "UlboDuBelsor", "UlboDuBelsor.frf", "UlboDuBelsor.pdf",
                                "notes.KVT.txt", "archives/Tournoi de mars.csv"}) {
            if (QString(nom).contains(u'/'))
                QDir(dossier.path()).mkpath(QStringLiteral("archives"));
            QFile fichier(dossier.filePath(QString::fromLatin1(nom)));
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("2023.KVT")));
    }

    // Opens the dialog as the window does, shown but not waited for.
    void Ouvre(const QString& nom) {
        dialogue = ulbo::ConstruitDialogueOuverture(nullptr, dossier.path(), nom);
        dialogue->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue.get()));
        nomTape = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nomTape, nullptr);
    }

    // The names the list shows, once the folder has been read.
    QStringList Liste() const {
        auto* vue = dialogue->findChild<QListView*>(QStringLiteral("listView"));
        if (!vue) return {QStringLiteral("<pas de liste>")};
        QStringList noms;
        const QModelIndex racine = vue->rootIndex();
        for (int i = 0; i < vue->model()->rowCount(racine); ++i) {
            noms << vue->model()->index(i, 0, racine).data().toString();
        }
        noms.sort(Qt::CaseInsensitive);
        return noms;
    }
    // Waits until the list shows `attendu` (the folder is read in the
    // background); the names last seen.
    QStringList ListeDevient(const QStringList& attendu) const {
        [[maybe_unused]] const bool vu = QTest::qWaitFor([&] { return Liste() == attendu; }, 5000);
        return Liste();
    }

    void TapeEtEntree(const QString& texte) {
        nomTape->setFocus();
        nomTape->selectAll();
        QTest::keyClicks(nomTape, texte);
        QTest::keyClick(nomTape, Qt::Key_Return);
    }

    QTemporaryDir dossier;
    std::unique_ptr<QFileDialog> dialogue;
    QLineEdit* nomTape = nullptr;
};

TEST_F(Dialogue, LeModeleFiltreLaListeSansEgardALaCasse) {
    struct Cas {
        const char* modele;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"*.KVT", {"2023.KVT", "ancien.kvt", "archives", "Tarvelle.KVT"}},
        {"*.csv", {"2023.KVT", "archives", "MARS.CSV", "Tournoi.csv"}},
    };
    for (const Cas& c : cas) {
        Ouvre(QString::fromLatin1(c.modele));
        EXPECT_EQ(ListeDevient(c.attendu), c.attendu) << c.modele;
        // It opens in the program folder, the pattern in its name box.
        EXPECT_EQ(QDir(dialogue->directory()), QDir(dossier.path()));
        EXPECT_EQ(nomTape->text(), QString::fromLatin1(c.modele));
        EXPECT_TRUE(dialogue->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialogue->windowModality(), Qt::ApplicationModal);
    }
}

TEST_F(Dialogue, EntreeSurUnModeleFiltreDeNouveauSansChoisir) {
    Ouvre(QStringLiteral("*.KVT"));
    ListeDevient({"2023.KVT", "ancien.kvt", "archives", "Tarvelle.KVT"});
    struct Pas {
        const char* tape;
        QString dossier;  // relative to the program folder
        QStringList attendu;
    };
    const Pas pas[] = {
        {"*.KVT", "", {"2023.KVT", "ancien.kvt", "archives", "Tarvelle.KVT"}},
        {"t?urnoi.*", "", {"2023.KVT", "archives", "Tournoi.csv"}},
        {"*.pdf;*.FRF", "", {"2023.KVT", "archives", "UlboDuBelsor.frf", "UlboDuBelsor.pdf"}},
        {"archives/*.csv", "archives", {"Tournoi de mars.csv"}},
        {"../*.kvt", "", {"2023.KVT", "ancien.kvt", "archives", "Tarvelle.KVT"}},
        {"absent/*.csv", "", {"2023.KVT", "ancien.kvt", "archives", "Tarvelle.KVT"}},
    };
    for (const Pas& p : pas) {
        TapeEtEntree(QString::fromLatin1(p.tape));
        EXPECT_TRUE(dialogue->isVisible()) << p.tape;
        EXPECT_EQ(dialogue->result(), QDialog::Rejected) << p.tape;
        EXPECT_EQ(QDir(dialogue->directory()), QDir(dossier.filePath(p.dossier))) << p.tape;
        EXPECT_EQ(ListeDevient(p.attendu), p.attendu) << p.tape;
    }
}

TEST_F(Dialogue, NomSimpleChoisiMemeAbsent) {
    struct Cas {
        const char* modele;
        const char* tape;
    };
    const Cas cas[] = {
        {"*.KVT", "absent.KVT"},
        {"*.csv", "Tournoi.csv"},
        {"*.csv", "archives/Tournoi de mars.csv"},
        {"*.KVT", "sans extension"},
    };
    for (const Cas& c : cas) {
        Ouvre(QString::fromLatin1(c.modele));
        TapeEtEntree(QString::fromLatin1(c.tape));
        EXPECT_FALSE(dialogue->isVisible()) << c.tape;
        EXPECT_EQ(dialogue->result(), QDialog::Accepted) << c.tape;
        EXPECT_EQ(dialogue->selectedFiles(),
                  QStringList{dossier.filePath(QString::fromLatin1(c.tape))})
            << c.tape;
    }
}

// The service the windows use: Enter on the pattern leaves the dialog open,
// then a typed name comes back whole; Esc gives nothing.
TEST_F(Dialogue, LeServiceRendLeNomTapeOuRien) {
    ulbo::DialogueFichierQt service;
    QStringList vus;
    auto tape = [&](QStringList textes) {
        QTimer::singleShot(0, [&, textes] {
            auto* ouvert = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!ouvert) return;
            auto* nom = ouvert->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            for (const QString& texte : textes) {
                if (texte == u"<Esc>") {
                    QTest::keyClick(nom, Qt::Key_Escape);
                    continue;
                }
                vus << nom->text();
                nom->selectAll();
                QTest::keyClicks(nom, texte);
                QTest::keyClick(nom, Qt::Key_Return);
            }
        });
    };
    tape({QStringLiteral("*.KVT"), QStringLiteral("Nouveau registre.KVT")});
    const std::optional<QString> choisi =
        service.Ouvre(nullptr, dossier.path(), QStringLiteral("*.KVT"));
    ASSERT_TRUE(choisi.has_value());
    EXPECT_EQ(*choisi, QDir::toNativeSeparators(dossier.filePath("Nouveau registre.KVT")));
    EXPECT_EQ(vus, (QStringList{"*.KVT", "*.KVT"}));

    tape({QStringLiteral("<Esc>")});
    EXPECT_FALSE(service.Ouvre(nullptr, dossier.path(), QStringLiteral("*.csv")).has_value());
}

}  // namespace
