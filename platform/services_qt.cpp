/*
 * Carries out the windows' platform services with Qt, and with the Windows shell for opening
 * documents there. CreeServicesQt builds the bundle, in which the message boxes share the
 * application service for their title. A missing file leaves as an exception, a cancelled dialog
 * as an empty optional, a failed opening as a number. The regional settings are cached and renewed
 * through an event filter, while viewers still running are held in one set common to all calls.
 */
#include "services_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QUrl>

#include "boites.h"
#include "fichiers.h"
#include "logique.h"
#include "texte1252.h"

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#endif

namespace ulbo {

QString ApplicationQt::DossierProgramme() const {
    // Qt gives the path with "/", which is not among the Windows separators: unconverted,
    // "C:/Ulbo/u.exe" would be cut after the colon and give "C:".
    return DossierDuChemin(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                           SeparateursDuSysteme());
}

void ApplicationQt::Termine() {
    // exit() closes no window: they stay shown until the loop has ended.
    QCoreApplication::exit(0);
}

void ApplicationQt::TraiteMessages() {
    QCoreApplication::processEvents();
}

void ApplicationQt::Pause(int millisecondes) {
    // A negative duration, cast to unsigned, would become a very long sleep.
    if (millisecondes > 0) QThread::msleep(static_cast<unsigned long>(millisecondes));
}

void MessagesQt::Message(const QString& texte) {
    ConstruitBoiteMessage(application_->Titre(), texte)->exec();
}

void MessagesQt::Erreur(const QString& texte) {
    ConstruitBoiteErreur(application_->Titre(), texte)->exec();
}

void MessagesQt::Avertissement(const QString& texte) {
    ConstruitBoiteAvertissement(texte)->exec();
}

std::optional<QString> DialogueFichierQt::Ouvre(QWidget* proprietaire, const QString& dossier,
                                                const QString& nom) {
    const std::unique_ptr<QFileDialog> dialogue =
        ConstruitDialogueOuverture(proprietaire, dossier, nom);
    // The cancelled dialog still reports the preset's path: trust exec() only.
    if (dialogue->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList choisis = dialogue->selectedFiles();
    if (choisis.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(choisis.front());
}

void FichierOuvertQt::Charge(TableTexte& table) {
    ChargeFichierTexte(disque_, chemin_, table);
}

std::unique_ptr<FichierOuvert> FichiersQt::Ouvre(const QString& chemin) {
    auto fichier = std::make_unique<FichierOuvertQt>(chemin);
    // The test is made on the object that is returned, so the caller goes on with the very file
    // that was checked.
    if (!fichier->Existe()) throw ErreurDate();
    return fichier;
}

RegionalQt::RegionalQt(std::function<QLocale()> lecteur) : lecteur_(std::move(lecteur)) {
    Lit();
    // The filter needs an existing application object; built before it, the service keeps the
    // settings read here.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void RegionalQt::Lit() {
    locale_ = lecteur_();
    const QString point = locale_.decimalPoint();
    separateur_ = '.';
    if (!point.isEmpty()) {
        const std::string octet = Encode1252(QStringView(point).left(1));
        // A "?" that the locale did not itself supply means the character has no Windows-1252
        // byte, and "." stays. A comma gives ',', while the Arabic separator U+066B leaves '.'.
        if (octet != "?" || point.front() == u'?') separateur_ = octet.front();
    }
}

QString RegionalQt::DateCourte(QDate date) {
    return locale_.toString(date, QLocale::ShortFormat);
}

QString RegionalQt::HeureCourte(QTime heure) {
    return locale_.toString(heure, QLocale::ShortFormat);
}

bool RegionalQt::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == QCoreApplication::instance() && evenement->type() == QEvent::LocaleChange) Lit();
    // False lets the event go on to the application, whichever object it was for.
    return false;
}

#ifndef _WIN32
namespace {

// Results as the Windows shell gives them.
constexpr std::intptr_t Reussite = 42;
constexpr std::intptr_t FichierIntrouvable = 2;  // ERROR_FILE_NOT_FOUND
constexpr std::intptr_t AucuneAssociation = 31;  // SE_ERR_NOASSOC

// A link ("mailto:...", "https://...") rather than a file name. One letter
// before the colon is a drive letter.
bool EstUnLien(const QString& texte) {
    const qsizetype deuxPoints = texte.indexOf(u':');
    // Covers a text with no colon (-1) as well as "C:\a.txt" (1); "mailto:x" gives 6 and goes on
    // to the character test.
    if (deuxPoints < 2) return false;
    for (qsizetype i = 0; i < deuxPoints; ++i) {
        const QChar c = texte[i];
        const bool permis = c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
        if (!permis || c.unicode() > 0x7F) return false;
    }
    return texte.front().isLetter();
}

// Programs still showing a document. Destroying their QProcess would stop
// them, so each is kept, reachable, until it ends by itself.
QSet<QProcess*>& EnCours() {
    static auto* enCours = new QSet<QProcess*>;
    return *enCours;
}

}  // namespace
#endif

std::intptr_t ShellQt::Execute(QWidget* proprietaire, const QString& verbe, const QString& fichier,
                               const QString& parametres, const QString& dossier, int affichage) {
#ifdef _WIN32
    HWND fenetre =
        proprietaire ? reinterpret_cast<HWND>(proprietaire->winId()) : GetDesktopWindow();
    // The converted bytes stay in named variables because the shell receives bare pointers into
    // them, which must hold until the call returns. Empty texts other than the file name are
    // passed as null, so an empty verb means the default one.
    const QByteArray v = verbe.toLocal8Bit();
    const QByteArray f = fichier.toLocal8Bit();
    const QByteArray p = parametres.toLocal8Bit();
    const QByteArray d = dossier.toLocal8Bit();
    HINSTANCE resultat =
        ShellExecuteA(fenetre, verbe.isEmpty() ? nullptr : v.constData(), f.constData(),
                      parametres.isEmpty() ? nullptr : p.constData(),
                      dossier.isEmpty() ? nullptr : d.constData(), affichage);
    return reinterpret_cast<std::intptr_t>(resultat);
#else
    Q_UNUSED(proprietaire);
    Q_UNUSED(parametres);
    Q_UNUSED(affichage);
    // The viewer opens the document; no other verb has a meaning here.
    if (!verbe.isEmpty() && verbe.compare(u"open", Qt::CaseInsensitive) != 0) {
        return AucuneAssociation;
    }
    // A link has no file to look for, so only names that are not links are checked on disk.
    if (!EstUnLien(fichier) && !QFileInfo::exists(fichier)) return FichierIntrouvable;

    auto processus = std::make_unique<QProcess>();
    if (!dossier.isEmpty()) processus->setWorkingDirectory(dossier);
    processus->start(programme_, {fichier});
    if (!processus->waitForStarted()) return AucuneAssociation;
    // Blocks for at most attenteMs_ milliseconds: long enough to tell a launcher that ends at
    // once, whose exit code is the answer, from a viewer that stays open.
    if (!processus->waitForFinished(attenteMs_)) {
        // Still running: it shows the document itself. It is left to run on
        // its own, even after the program has ended.
        QProcess* laisse = processus.release();
        EnCours().insert(laisse);
        QObject::connect(laisse, &QProcess::finished, laisse, [laisse] {
            EnCours().remove(laisse);
            // This runs inside the process's own signal, so the object may only be destroyed
            // later, from the event loop; deleting it here would pull it from under its emitter.
            laisse->deleteLater();
        });
        return Reussite;
    }
    // A crash leaves no meaningful exit code, so -1 stands for it and ends as AucuneAssociation,
    // as an exit code of 3 does; 0 gives 42 and 2 gives 2.
    const int code = processus->exitStatus() == QProcess::NormalExit ? processus->exitCode() : -1;
    if (code == 0) return Reussite;
    if (code == 2) return FichierIntrouvable;
    return AucuneAssociation;
#endif
}

Services CreeServicesQt(const QString& titre) {
    Services services;
    services.application = std::make_shared<ApplicationQt>(titre);
    // The application service must already exist here, since the message boxes keep it to read the
    // title.
    services.messages = std::make_shared<MessagesQt>(services.application);
    services.dialogueFichier = std::make_shared<DialogueFichierQt>();
    services.fichiers = std::make_shared<FichiersQt>();
    services.horloge = std::make_shared<HorlogeQt>();
    services.regional = std::make_shared<RegionalQt>();
    services.shell = std::make_shared<ShellQt>();
    return services;
}

}  // namespace ulbo
