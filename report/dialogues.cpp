// The real dialogs of the engine, on Qt's widgets. Every text box shows
// its text as plain text: texts from the ranking are never markup.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "apercu.h"
#include "rapport.h"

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
    return QFileDialog::getOpenFileName(parent, titre, QString(), filtre);
}

QString DialoguesQt::FichierAEnregistrer(QWidget* parent, const QString& titre,
                                         const QString& filtres, QString* filtreChoisi) {
    return QFileDialog::getSaveFileName(parent, titre, QString(), filtres, filtreChoisi);
}

bool DialoguesQt::TexteACherche(QWidget* parent, QString& texte) {
    bool ok = false;
    const QString lu = QInputDialog::getText(parent, QStringLiteral("Chercher"),
                                             QStringLiteral("Texte \u00E0 chercher :"),
                                             QLineEdit::Normal, texte, &ok);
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
