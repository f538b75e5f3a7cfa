/*
 * Builds and drives the real main window for the tests, with fake dialogs and message boxes around
 * it and files written to a temporary folder. Setup swaps the fixture's own file service into the
 * fake platform before the window is built. The loading and ranking helpers call the window's
 * handlers directly, inside the error-box guard. Tests then compare snapshots of the window's
 * state taken before and after a click, along with the texts of recorded previews.
 */
#include "fenetre_hostile.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>

#include "application.h"
#include "polices.h"
#include "spinedit.h"

namespace ulbo::test {

namespace {

std::string Court(const std::string& ligne) {
    // Exactly 160 bytes pass whole; 161 become the first 160 plus "... (161 octets)".
    if (ligne.size() <= 160) return ligne;
    return ligne.substr(0, 160) + "... (" + std::to_string(ligne.size()) + " octets)";
}

}  // namespace

::testing::AssertionResult MemesLignes(const Lignes& vues, const Lignes& attendues) {
    if (vues == attendues) return ::testing::AssertionSuccess();
    auto echec = ::testing::AssertionFailure();
    echec << vues.size() << " lignes, " << attendues.size() << " attendues";
    // Running to the longer size reports a missing tail too: 3 lines seen against 4, the first
    // three equal, gives "ligne 3 : (aucune)".
    for (std::size_t i = 0; i < std::max(vues.size(), attendues.size()); ++i) {
        const std::string vue = i < vues.size() ? vues[i] : "(aucune)";
        const std::string attendue = i < attendues.size() ? attendues[i] : "(aucune)";
        if (vue == attendue) continue;
        echec << "\nligne " << i << " : " << Court(vue) << "\nattendue : " << Court(attendue);
        break;
    }
    return echec;
}

QByteArray ModeleTemoin() {
    return QStringLiteral(
               "<modele-rapport><page format=\"A4\">"
               "<bande type=\"titre\" hauteur=\"8\">"
               "<texte largeur=\"150\" hauteur=\"6\">%1</texte></bande>"
               "<bande type=\"donnees\" jeu=\"frUserDataset1\" hauteur=\"6\">"
               "<texte largeur=\"180\" hauteur=\"5\">[Clas]|[Club]|[Score]|[Nom]|[Res]</texte>"
               "</bande></page></modele-rapport>")
        .arg(TitreTemoin)
        .toUtf8();
}

void FenetreHostile::SetUp() {
    ASSERT_TRUE(dossier.isValid());
    InstallePolices();
    // The trailing slash matters: file names are appended to this path directly.
    cheminProg = dossier.path() + QLatin1Char('/');
    faux.application->dossier = cheminProg;
    faux.horloge->aujourdhui = QDate::currentDate();
    Services services = faux.Plateforme();
    // The fixture keeps its own pointer to this service, so a test can still set the hooks once
    // the window exists.
    services.fichiers = fichiers;
    fenetre = std::make_unique<TUlboFPr>(services);
    fenetre->frReport1.DefinitDialogues(dialoguesRapport);
    fenetre->show();
}

void FenetreHostile::TearDown() {
    fenetre.reset();
}

QString FenetreHostile::Ecrit(const QString& nom, const std::string& octets) const {
    const QString chemin = cheminProg + nom;
    QFile fichier(chemin);
    // EXPECT, not ASSERT: a function that returns a value cannot use the fatal form.
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nom.toStdString();
    EXPECT_EQ(fichier.write(octets.data(), static_cast<qint64>(octets.size())),
              static_cast<qint64>(octets.size()));
    return chemin;
}

QString FenetreHostile::DateDe(const QString& chemin) {
    return QFileInfo(chemin).lastModified().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void FenetreHostile::ChargeJoueurs(const QString& chemin) {
    faux.dialogue->reponses.push_back(chemin);
    Protege(*faux.messages, [&] { fenetre->Bt_FichierClick(); });
}

void FenetreHostile::ChargeResultats(const QString& chemin) {
    faux.dialogue->reponses.push_back(chemin);
    Protege(*faux.messages, [&] { fenetre->Bt_ResultClick(); });
}

void FenetreHostile::MetN(std::int64_t n) {
    auto* spin = Controle<SpinEdit>("SpEd");
    // Read before the text is cleared, which changes N. With N = 45001 at spin 0 the base is
    // 45001, so asking for N = 1 sets the spin to -45000.
    const std::int64_t base = fenetre->Analyse.NbJoueurs - spin->value();
    spin->setText(QString());  // a change of its own: N = 0 meanwhile
    spin->setValue(static_cast<int>(n - base));
    ASSERT_EQ(fenetre->Analyse.NbJoueurs, n);
}

void FenetreHostile::Edite() {
    // A direct handler call would run even with the button disabled. A failure here leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(Controle<QPushButton>("Bt_Class")->isEnabled());
    Protege(*faux.messages, [&] { fenetre->Bt_ClassClick(); });
}

Etat FenetreHostile::Capture() const {
    Etat e;
    e.joueurs = fenetre->ListeJoueurs.Lignes();
    e.resultats = fenetre->ListeResultats.Lignes();
    e.clubs = fenetre->ListeClubs.Lignes();
    e.analyse = fenetre->Analyse;
    e.lbJoueurs = Controle<Etiquette>("Lb_Joueurs")->text();
    e.couleurJoueurs = Controle<Etiquette>("Lb_Joueurs")->couleur();
    e.lbResult = Controle<Etiquette>("Lb_Result")->text();
    e.couleurResult = Controle<Etiquette>("Lb_Result")->couleur();
    e.btResult = Controle<QPushButton>("Bt_Result")->isEnabled();
    e.btClass = Controle<QPushButton>("Bt_Class")->isEnabled();
    e.legendeClass = Controle<QPushButton>("Bt_Class")->text();
    e.spinMin = Controle<SpinEdit>("SpEd")->minValue();
    e.spinTexte = Controle<SpinEdit>("SpEd")->text();
    e.enregistrements = fenetre->frUserDataset1.RangeEndCount;
    e.apercus = dialoguesRapport->apercus.size();
    return e;
}

QStringList FenetreHostile::Textes(std::size_t apercu) const {
    QStringList t;
    // A preview that was never made gives an empty list, not a failure.
    if (apercu >= dialoguesRapport->apercus.size()) return t;
    // The qualifier is needed: this member hides the free function of the same name.
    for (const auto& page : dialoguesRapport->apercus[apercu]) t << test::Textes(page);
    return t;
}

}  // namespace ulbo::test
