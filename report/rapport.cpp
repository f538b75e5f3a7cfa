// TfrReport: loading the template file, preparing, and the preview with its
// error box, through the replaceable dialogs.
#include "rapport.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>

#include "lecture_fichier.h"
#include "modele.h"
#include "preparation.h"

namespace ulbo::rapport {

QString TexteErreurPreparation(const QString& message) {
    return QStringLiteral("Une erreur s'est produite durant la préparation du rapport :\n") +
           message;
}

TfrReport::TfrReport()
    : dialogues_(std::make_shared<DialoguesQt>()),
      calendrier_{[] { return QDateTime::currentDateTime(); },
                  [](QDate date) { return QLocale().toString(date, QLocale::ShortFormat); },
                  [](QTime heure) { return QLocale().toString(heure, QLocale::ShortFormat); }} {}

TfrReport::~TfrReport() = default;

void TfrReport::EnregistreJeu(TfrUserDataset* jeu) {
    if (jeu) jeux_[jeu->Name()] = jeu;
}

void TfrReport::DefinitDialogues(std::shared_ptr<DialoguesRapport> dialogues) {
    if (dialogues) dialogues_ = std::move(dialogues);
}

void TfrReport::DefinitCalendrier(Calendrier calendrier) {
    if (calendrier.maintenant) calendrier_.maintenant = std::move(calendrier.maintenant);
    if (calendrier.date) calendrier_.date = std::move(calendrier.date);
    if (calendrier.heure) calendrier_.heure = std::move(calendrier.heure);
}

namespace {

// Whether an installed font can write the texts of `famille`: whatever Qt
// resolves it to (the family itself, its stand-in or any other font) has
// letters. With no font at all, Qt falls back to empty boxes.
bool PoliceInstallee(const QString& famille) {
    const QFont police(famille);
    return !QFontInfo(police).family().isEmpty() && QFontMetricsF(police).inFont(QLatin1Char('A'));
}

// Qt keeps the stand-ins set for a family in lower case: "liberation sans"
// is shown as "Liberation Sans".
QString EnCapitales(const QString& nom) {
    QString texte = nom;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (i == 0 || texte[i - 1] == u' ') texte[i] = texte[i].toUpper();
    return texte;
}

// "Arial (Liberation Sans)": a family, then what stands in for it.
QString FamilleEtSubstituts(const QString& famille) {
    QStringList substituts = QFont::substitutes(famille);
    if (substituts.isEmpty()) return famille;
    for (QString& s : substituts) s = EnCapitales(s);
    return QStringLiteral("%1 (%2)").arg(famille, substituts.join(QStringLiteral(", ")));
}

// Refuses a template whose texts no installed font can write: prepared, it
// would give pages, a preview and a PDF without a letter.
void VerifiePolices(const Modele& modele) {
    QStringList familles;
    for (const auto* bande :
         {&modele.titre, &modele.entete, &modele.donnees, &modele.pied, &modele.resume}) {
        if (!*bande) continue;
        for (const ObjetModele& objet : (*bande)->objets) {
            if (objet.genre == ObjetPlace::Genre::Texte && !familles.contains(objet.police.famille))
                familles << objet.police.famille;
        }
    }
    QStringList manquantes;
    for (const QString& famille : familles)
        if (!PoliceInstallee(famille)) manquantes << FamilleEtSubstituts(famille);
    if (manquantes.isEmpty()) return;
    throw ErreurRapport(QStringLiteral("Aucune police installée ne peut écrire le "
                                       "rapport : %1. Installez ces polices, puis relancez le "
                                       "programme.")
                            .arg(manquantes.join(QStringLiteral(", "))));
}

}  // namespace

bool TfrReport::ModeleVide() const {
    return !modele_ || !modele_->donnees;
}

bool TfrReport::LoadTemplateFile(const QString& chemin) {
    // Read as the input files are: a regular file only, opened without
    // waiting, and never past the size it had when opened.
    FichierDisque fichier(chemin);
    if (!fichier.Existe()) return false;
    const QString nom = QDir::toNativeSeparators(chemin);
    std::string octets;
    switch (fichier.Lit(octets, TailleModeleMax)) {
        case IssueLecture::Lu:
            break;
        case IssueLecture::TropVolumineux:
            throw ErreurRapport(QStringLiteral("Le fichier « %1 » n'est pas un modèle "
                                               "de rapport valide : fichier trop volumineux")
                                    .arg(nom));
        case IssueLecture::Illisible:
            throw ErreurRapport(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nom));
    }
    ChargeModele(QByteArray::fromStdString(octets), nom);
    return true;
}

void TfrReport::ChargeModele(const QByteArray& xml, const QString& nom) {
    modele_ = std::make_unique<Modele>(LitModele(xml, nom));
}

RapportPrepare TfrReport::PrepareReport(
    const std::function<void(int fait, int total, int page)>& progression) {
    if (!modele_) return {};
    VerifiePolices(*modele_);
    const ContextePreparation contexte{
        *modele_,          jeux_,      OnGetValue, calendrier_.maintenant(), calendrier_.date,
        calendrier_.heure, progression};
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
                QStringLiteral("Préparation du rapport : page %1, enregistrement %2 sur %3")
                    .arg(page)
                    .arg(fait)
                    .arg(total),
                fait, total);
        });
    } catch (const ErreurRapport& e) {
        echec = true;
        erreur = e.Message();
    } catch (const std::exception& e) {
        // No error of the engine's: its text as the standard library gives it.
        echec = true;
        erreur = QString::fromUtf8(e.what());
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
