// The real dialogs of the engine, on Qt's widgets. Every text box shows
// its text as plain text: texts from the ranking and file names are never
// markup.
#include "dialogues.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>

#include "apercu.h"
#include "sortie.h"

namespace ulbo::rapport {

namespace {

// A progress window the user cannot close: the task it shows runs to its
// end, and while it is shown no other window takes input.
class FenetreProgression : public QProgressDialog {
public:
    explicit FenetreProgression(QWidget* parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Qt's own save dialog, its name box read as one name. Qt's dialog takes
// what its list selected while a path was typed (the folders of
// "/home/…/x.pdf", and then opens the first) before the typed text, and
// reads double quotes as the syntax of several files: `a " b.pdf` came back
// as ` b.pdf` in another folder. Replacing a file is asked here, in plain
// text.
class DialogueEnregistrement : public QFileDialog {
public:
    DialogueEnregistrement(QWidget* parent, const QString& titre, const QString& dossier,
                           const QString& nom, const QString& filtres)
        : QFileDialog(parent, titre, dossier, filtres) {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        selectFile(nom);
        // The proposed name follows the kind chosen: "….pdf" becomes "….frp".
        connect(this, &QFileDialog::filterSelected, this, [this](const QString& filtre) {
            static const QRegularExpression extension(QStringLiteral("\\(\\*(\\.\\w+)\\)"));
            static const QRegularExpression suffixe(QStringLiteral("\\.(pdf|frp)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            QLineEdit* boite = BoiteNom();
            const QRegularExpressionMatch m = extension.match(filtre);
            if (!boite || !m.hasMatch()) return;
            QString nom = boite->text();
            if (nom.contains(suffixe)) boite->setText(nom.replace(suffixe, m.captured(1)));
        });
    }

    // The file chosen; empty when cancelled.
    QString Choisi() const { return result() == QDialog::Accepted ? choisi_ : QString(); }

    void accept() override {
        QLineEdit* boite = BoiteNom();
        const QString texte = boite ? boite->text() : QString();
        if (texte.isEmpty()) return;
        QString chemin = texte;
        if (chemin == u'~' || chemin.startsWith(QStringLiteral("~/")))
            chemin.replace(0, 1, QDir::homePath());
        const QFileInfo fichier(QDir::cleanPath(QDir(directory()).absoluteFilePath(chemin)));
        if (fichier.isDir()) {
            setDirectory(fichier.absoluteFilePath());
            boite->clear();
            return;
        }
        if (!fichier.dir().exists()) {
            Boite(QMessageBox::Warning,
                  QStringLiteral("Le dossier « %1 » n'existe pas. Choisissez un dossier qui "
                                 "existe.")
                      .arg(QDir::toNativeSeparators(fichier.absolutePath())),
                  QMessageBox::Ok);
            return;
        }
        if (fichier.exists() &&
            Boite(QMessageBox::Warning,
                  QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                      .arg(fichier.fileName()),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        choisi_ = fichier.absoluteFilePath();
        QDialog::accept();
    }

private:
    QLineEdit* BoiteNom() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    int Boite(QMessageBox::Icon icone, const QString& texte, QMessageBox::StandardButtons boutons) {
        QMessageBox boite(icone, windowTitle(), texte, boutons, this);
        boite.setTextFormat(Qt::PlainText);
        if (boutons & QMessageBox::No) boite.setDefaultButton(QMessageBox::No);
        return boite.exec();
    }

    QString choisi_;
};

// Where a file dialog opens: the folder last used in this run, otherwise
// the user's documents folder, or the home folder when there is none.
QString DossierPropose(const QString& dernier) {
    if (!dernier.isEmpty() && QFileInfo(dernier).isDir()) return dernier;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace

struct DialoguesQt::Progres {
    QPointer<QProgressDialog> fenetre;
    QElapsedTimer depuis;
};

DialoguesQt::DialoguesQt() : progres_(std::make_unique<Progres>()) {}

DialoguesQt::~DialoguesQt() {
    FinProgression();
}

void DialoguesQt::Progression(QWidget* parent, const QString& titre, const QString& texte, int fait,
                              int total) {
    if (!progres_->fenetre) {
        auto* f = new FenetreProgression(parent);
        f->setWindowTitle(titre);
        f->setWindowModality(Qt::ApplicationModal);
        f->setCancelButton(nullptr);
        f->setMinimumDuration(400);
        f->setAutoClose(false);
        f->setAutoReset(false);
        // Wide enough for its title and a long text, so that it does not
        // grow as the page numbers do.
        const QFontMetrics fm = f->fontMetrics();
        f->setMinimumWidth(std::max(fm.horizontalAdvance(titre) + 12 * fm.averageCharWidth(),
                                    55 * fm.averageCharWidth()));
        progres_->fenetre = f;
        progres_->depuis.start();
    } else if (fait < total && progres_->depuis.elapsed() < 40) {
        return;  // a few updates a second are enough
    }
    progres_->depuis.restart();
    progres_->fenetre->setLabelText(texte);
    progres_->fenetre->setMaximum(std::max(total, 1));
    progres_->fenetre->setValue(std::min(fait, std::max(total, 1)));
}

void DialoguesQt::FinProgression() {
    if (progres_ && progres_->fenetre) delete progres_->fenetre.data();
}

void DialoguesQt::Erreur(QWidget* parent, const QString& texte) {
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("Erreur"), texte, QMessageBox::Ok,
                      parent);
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void DialoguesQt::Information(QWidget* parent, const QString& titre, const QString& texte) {
    QMessageBox boite(QMessageBox::Information, titre, texte, QMessageBox::Ok, parent);
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void DialoguesQt::Apercu(QWidget* parent, RapportPrepare pages, BoutonsApercu boutons) {
    ApercuRapport apercu(std::move(pages), boutons, *this, parent);
    apercu.setWindowModality(Qt::ApplicationModal);
    apercu.exec();
}

QString DialoguesQt::FichierAOuvrir(QWidget* parent, const QString& titre, const QString& filtre) {
    const QString chemin =
        QFileDialog::getOpenFileName(parent, titre, DossierPropose(dernierDossier_), filtre);
    if (!chemin.isEmpty()) dernierDossier_ = QFileInfo(chemin).absolutePath();
    return chemin;
}

QString DialoguesQt::FichierAEnregistrer(QWidget* parent, const QString& titre,
                                         const QString& filtres, QString* filtreChoisi) {
    DialogueEnregistrement dialogue(parent, titre, DossierPropose(dernierDossier_),
                                    TitreDocument() + QStringLiteral(".pdf"), filtres);
    if (filtreChoisi && !filtreChoisi->isEmpty()) dialogue.selectNameFilter(*filtreChoisi);
    dialogue.exec();
    const QString chemin = dialogue.Choisi();
    if (chemin.isEmpty()) return {};
    dernierDossier_ = QFileInfo(chemin).absolutePath();
    if (filtreChoisi) *filtreChoisi = dialogue.selectedNameFilter();
    return chemin;
}

bool DialoguesQt::TexteACherche(QWidget* parent, QString& texte) {
    bool ok = false;
    const QString lu =
        QInputDialog::getText(parent, QStringLiteral("Chercher"),
                              QStringLiteral("Texte à chercher :"), QLineEdit::Normal, texte, &ok);
    if (ok) texte = lu;
    return ok;
}

bool DialoguesQt::Imprimante(QWidget* parent, QPrinter& imprimante, int nbPages) {
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    dialogue.setMinMax(1, nbPages);
    dialogue.setFromTo(1, nbPages);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogue.exec() == QDialog::Accepted;
}

}  // namespace ulbo::rapport
