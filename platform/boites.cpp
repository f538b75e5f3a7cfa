#include "boites.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "fiche.h"

namespace ulbo {

int LargeurPourLeTitre(const QString& titre) {
    // Qt's guess at the title bar's font; window managers draw it bold.
    QFont police = QApplication::font("QMdiSubWindowTitleBar");
    police.setBold(true);
    const QFontMetrics mesures(police);
    // Beside the caption, the frame's icon and three buttons, each about a
    // line high, and their spacing: openbox shows "Ulbo du Belsor " whole
    // from 210 pixels at 96 DPI (the caption here measures 103, a line 14).
    return mesures.horizontalAdvance(titre) + 9 * mesures.height();
}

namespace {

// A box centred by its frame on the screen of the program's window, and
// wide enough for its caption. Qt centres a box before its final size and
// without its frame; the window manager adds the frame after the box is
// shown, so the box is centred again then, once.
class BoiteCentree : public QMessageBox {
protected:
    void showEvent(QShowEvent* evenement) override {
        Elargit();
        QMessageBox::showEvent(evenement);  // gives the box its final size
        Centre();
        attendCadre_ = CadreDe(*this).isNull();
    }

    bool event(QEvent* evenement) override {
        const bool resultat = QMessageBox::event(evenement);
        if (CadreArrive(*this, *evenement, attendCadre_)) Centre();
        return resultat;
    }

private:
    QRect Zone() const {
        const Fiche* principale = FenetreApplication();
        const QScreen* ecran =
            principale && principale->isVisible() ? principale->screen() : screen();
        return ecran ? ecran->availableGeometry() : QRect();
    }

    // The box sizes itself to its layout whenever the layout changes: the
    // width it needs is asked of its row of buttons, which spans it.
    void Elargit() {
        auto* boutons = findChild<QDialogButtonBox*>();
        if (!boutons || !layout()) return;
        const QMargins marges = layout()->contentsMargins();
        int largeur = LargeurPourLeTitre(windowTitle());
        const QRect zone = Zone();
        if (!zone.isEmpty()) largeur = std::min(largeur, zone.width());
        boutons->setMinimumWidth(std::max(0, largeur - marges.left() - marges.right()));
    }

    void Centre() {
        const QRect zone = Zone();
        if (zone.isEmpty()) return;
        PlaceLeCadre(*this, CentreDansLaZone(size(), CadreProbable(*this), zone));
    }

    bool attendCadre_ = false;
};

std::unique_ptr<QMessageBox> BoiteOK(QMessageBox::Icon icone, const QString& titre,
                                     const QString& texte) {
    std::unique_ptr<QMessageBox> boite = std::make_unique<BoiteCentree>();
    boite->setIcon(icone);
    boite->setWindowTitle(titre);
    // Texts can come from input files: never read them as markup.
    boite->setTextFormat(Qt::PlainText);
    boite->setText(texte);
    QPushButton* ok = boite->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite->setDefaultButton(ok);
    boite->setEscapeButton(ok);
    boite->setWindowModality(Qt::ApplicationModal);
    return boite;
}

}  // namespace

std::unique_ptr<QMessageBox> ConstruitBoiteMessage(const QString& titre, const QString& texte) {
    return BoiteOK(QMessageBox::NoIcon, titre, texte);
}

std::unique_ptr<QMessageBox> ConstruitBoiteErreur(const QString& titre, const QString& texte) {
    return BoiteOK(QMessageBox::Critical, titre, texte);
}

std::unique_ptr<QMessageBox> ConstruitBoiteAvertissement(const QString& texte) {
    std::unique_ptr<QMessageBox> boite = std::make_unique<BoiteCentree>();
    boite->setIcon(QMessageBox::Warning);
    boite->setWindowTitle(QStringLiteral("Avertissement"));
    boite->setTextFormat(Qt::PlainText);
    QString lignes = texte;
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lignes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    boite->setText(lignes);
    QPushButton* oui = boite->addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    boite->setDefaultButton(oui);
    boite->setEscapeButton(oui);
    boite->setWindowModality(Qt::ApplicationModal);
    return boite;
}

namespace {

bool ContientUnJoker(const QString& nom) {
    return nom.contains(u'*') || nom.contains(u'?');
}

// Enter on a name with a wildcard filters the list again and keeps the
// dialog open; any other name is chosen as Qt's dialog chooses it.
class DialogueOuverture : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Shows the folders and the files whose names match `motif`.
    void Filtre(const QString& motif) {
        // Qt's filter list separates patterns with blanks; ";" is accepted too.
        QString motifs = motif;
        motifs.replace(u';', u' ');
        setNameFilter(motifs.simplified());
    }

    void accept() override {
        // The name box itself, not selectedFiles(): while the user types,
        // Qt selects in the list what the text names so far (a folder for
        // "../"), and the selection would then stand for the typed text.
        const auto* boite = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString texte = boite ? boite->text().trimmed() : QString();
        if (!ContientUnJoker(texte)) {
            QFileDialog::accept();
            return;
        }
        // A pattern is never a file name. Its folder part, when it names a
        // folder, is where the filtered list goes.
        const QFileInfo tape(QDir(directory()).filePath(texte));
        const QString motif = tape.fileName();
        const QString dossier = tape.path();
        if (ContientUnJoker(dossier) || !QFileInfo(dossier).isDir() || motif.isEmpty()) return;
        if (QDir(dossier) != directory()) setDirectory(dossier);
        Filtre(motif);
        selectFile(motif);
    }
};

}  // namespace

std::unique_ptr<QFileDialog> ConstruitDialogueOuverture(QWidget* proprietaire,
                                                        const QString& dossier,
                                                        const QString& nom) {
    auto dialogue = std::make_unique<DialogueOuverture>(proprietaire);
    dialogue->setOption(QFileDialog::DontUseNativeDialog);
    dialogue->setAcceptMode(QFileDialog::AcceptOpen);
    dialogue->setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
    dialogue->setWindowModality(Qt::ApplicationModal);
    // Names match whatever their case: a register may end in ".kvt".
    dialogue->setFilter(dialogue->filter() & ~QDir::CaseSensitive);
    dialogue->setDirectory(dossier);
    if (ContientUnJoker(nom)) dialogue->Filtre(nom);
    dialogue->selectFile(nom);
    return dialogue;
}

bool OuvertureFichier::Execute() {
    std::optional<QString> choisi = service_->Ouvre(proprietaire_, InitialDir, FileName);
    if (!choisi) return false;
    FileName = *choisi;
    return true;
}

}  // namespace ulbo
