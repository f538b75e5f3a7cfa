// A main window for the hostile-input tests: fake dialogs and boxes that
// record what the user would have seen, but the real file service and
// today's real date, so that the files the tests write are dated and read
// by the system. The file service can take a file away or put another in
// its place just before or just after it opens it, as another program
// would between the dialog and the load.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Ulbo_Pr.h"
#include "etiquette.h"
#include "factices.h"
#include "faux.h"
#include "services_qt.h"

// Readable failures: texts printed as UTF-8.
inline void PrintTo(const QString& texte, std::ostream* sortie) {
    *sortie << '"' << texte.toStdString() << '"';
}

namespace ulbo::test {

using Lignes = std::vector<std::string>;

inline void PrintTo(const BoiteVue& boite, std::ostream* sortie) {
    const char* const genres[] = {"message", "erreur", "avertissement"};
    *sortie << genres[boite.genre] << " \"" << boite.texte.toStdString() << '"';
}

// The system's own files, with a hook on each side of the opening, where
// the date is read: the load comes after the second.
class FichiersReels : public ServiceFichiers {
public:
    std::function<void(const QString& chemin)> avant;
    std::function<void(const QString& chemin)> apres;

    std::unique_ptr<FichierOuvert> Ouvre(const QString& chemin) override {
        if (avant) avant(chemin);
        std::unique_ptr<FichierOuvert> fichier = reel_.Ouvre(chemin);
        if (apres) apres(chemin);
        return fichier;
    }

private:
    FichiersQt reel_;
};

// What the window shows and holds, to tell what a click changed.
struct Etat {
    Lignes joueurs, resultats, clubs;
    ResultatsAnalyse analyse;
    QString lbJoueurs, lbResult;
    Couleur couleurJoueurs = Couleur::clWindowText, couleurResult = Couleur::clWindowText;
    bool btResult = false, btClass = false;
    QString legendeClass;
    int spinMin = 0;
    QString spinTexte;
    int enregistrements = 0;
    std::size_t apercus = 0;
};

// Lines compared whole; a failure shows the first difference, cut short
// (some lines are megabytes long).
::testing::AssertionResult MemesLignes(const Lignes& vues, const Lignes& attendues);

// A small template whose one data text shows every value of a row, under
// the title "Témoin": it tells whether this template is the one loaded.
QByteArray ModeleTemoin();
inline const QString TitreTemoin = QStringLiteral("Témoin");

class FenetreHostile : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Writes `octets` under `nom` in the program folder; its full name.
    QString Ecrit(const QString& nom, const std::string& octets) const;
    // The date the window shows for a file on disk (dd/MM/yyyy).
    static QString DateDe(const QString& chemin);

    template <typename T>
    T* Controle(const char* nom) const {
        T* controle = fenetre->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(controle, nullptr) << nom;
        return controle;
    }

    // The dialog answers `chemin`; then the handler runs as a click does,
    // its errors shown in the application's error box.
    void ChargeJoueurs(const QString& chemin);
    void ChargeResultats(const QString& chemin);
    // Sets the spin control so that the analysis gives N = `n` (the
    // analysis runs even when the value was already that).
    void MetN(std::int64_t n);
    // Runs the enabled ranking button's handler through the error box.
    void Edite();

    Etat Capture() const;
    // The texts of every page of preview number `apercu`, in order.
    QStringList Textes(std::size_t apercu) const;

    QTemporaryDir dossier;
    QString cheminProg;
    ServicesFactices faux;
    std::shared_ptr<FichiersReels> fichiers = std::make_shared<FichiersReels>();
    std::shared_ptr<Dialogues> dialoguesRapport = std::make_shared<Dialogues>();
    std::unique_ptr<TUlboFPr> fenetre;
};

}  // namespace ulbo::test
