// TfrReport: loading the template file, preparing, and the preview with its
// error box, through the replaceable dialogs.
#include "rapport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modele.h"
#include "preparation.h"
#include "texte1252.h"

namespace ulbo::rapport {

ErreurRapport::ErreurRapport(const QString& message)
    : ulbo::ErreurPlateforme(Encode1252(message)), message_(message) {}

QString TexteErreurPreparation(const QString& message) {
    return QStringLiteral("Une erreur s'est produite durant la pr\u00E9paration du rapport :\n") +
           message;
}

TfrReport::TfrReport()
    : dialogues_(std::make_shared<DialoguesQt>()),
      horloge_([] { return QDateTime::currentDateTime(); }) {}

TfrReport::~TfrReport() = default;

void TfrReport::EnregistreJeu(TfrUserDataset* jeu) {
    if (jeu) jeux_[jeu->Name()] = jeu;
}

void TfrReport::setDialogues(std::shared_ptr<DialoguesRapport> dialogues) {
    if (dialogues) dialogues_ = std::move(dialogues);
}

void TfrReport::setHorloge(std::function<QDateTime()> horloge) {
    if (horloge) horloge_ = std::move(horloge);
}

bool TfrReport::ModeleVide() const {
    return !modele_ || !modele_->donnees;
}

bool TfrReport::LoadTemplateFile(const QString& chemin) {
    const QFileInfo info(chemin);
    if (!info.exists()) return false;
    const std::string nom = Encode1252(QDir::toNativeSeparators(chemin));
    QFile fichier(chemin);
    if (info.isDir() || !fichier.open(QIODevice::ReadOnly)) throw ulbo::ErreurFichier(nom);
    if (fichier.size() > TailleModeleMax) {
        throw ErreurRapport(QStringLiteral("Le fichier \u00AB %1 \u00BB n'est pas un mod\u00E8le "
                                           "de rapport valide : fichier trop volumineux")
                                .arg(QDir::toNativeSeparators(chemin)));
    }
    const QByteArray xml = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) throw ulbo::ErreurFichier(nom);
    ChargeModele(xml, QDir::toNativeSeparators(chemin));
    return true;
}

void TfrReport::ChargeModele(const QByteArray& xml, const QString& nom) {
    modele_ = std::make_unique<Modele>(LitModele(xml, nom));
}

RapportPrepare TfrReport::PrepareReport(
    const std::function<void(int fait, int total, int page)>& progression) {
    if (!modele_) return {};
    const ContextePreparation contexte{*modele_, jeux_, OnGetValue, horloge_(), progression};
    return Prepare(contexte);
}

void TfrReport::ShowReportPreview() {
    if (ModeleVide()) return;
    RapportPrepare pages;
    QString erreur;
    bool echec = false;
    try {
        pages = PrepareReport([this](int fait, int total, int page) {
            dialogues_->Progression(
                parent_,
                QStringLiteral("Pr\u00E9paration du rapport : page %1, enregistrement %2 sur %3")
                    .arg(page)
                    .arg(fait)
                    .arg(total),
                fait, total);
        });
    } catch (const ErreurRapport& e) {
        echec = true;
        erreur = e.Message();
    } catch (const std::exception& e) {
        // The program's own errors carry Windows-1252 texts.
        echec = true;
        erreur = Decode1252(e.what());
    } catch (...) {
        echec = true;
        erreur = QStringLiteral("erreur inconnue");
    }
    dialogues_->FinProgression();
    if (echec) {
        pages.clear();
        dialogues_->Erreur(parent_, TexteErreurPreparation(erreur));
        return;
    }
    if (pages.empty()) return;
    dialogues_->Apercu(parent_, std::move(pages), PreviewButtons);
}

}  // namespace ulbo::rapport
