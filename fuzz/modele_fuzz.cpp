// The report template reader on arbitrary bytes: a template is read or
// refused with ErreurRapport, nothing else. A template that reads is then
// prepared for a small ranking, as the ranking button would, and each of
// its texts evaluated against values of every kind; there too the only
// error allowed is ErreurRapport, and a band cut across pages adds no page
// that holds none of its lines.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "logique.h"
#include "modele.h"
#include "qt_hors_ecran.h"
#include "rapport.h"
#include "texte1252.h"
#include "verifie.h"

namespace {

using namespace ulbo::rapport;
using ulbo::fuzz::Verifie;

// Answers a name with one value of each kind in turn, by its first letter,
// or refuses it as the preparation does.
class ValeursDeToutesSortes : public Resolveur {
public:
    Valeur Resout(const QString& nom) override {
        switch (nom.isEmpty() ? 0 : nom[0].unicode() % 8) {
            case 0:
                return std::numeric_limits<std::int64_t>::max();
            case 1:
                return std::numeric_limits<std::int64_t>::min();
            case 2:
                return std::int64_t{0};
            case 3:
                return 1e308;
            case 4:
                return QStringLiteral(" 12 ");
            case 5:
                return QStringLiteral("52,34");
            case 6:
                return Valeur{};
            default:
                throw ErreurRapport(QStringLiteral("Symbole non défini : %1").arg(nom));
        }
    }
};

void EvalueTout(const std::optional<BandeModele>& bande) {
    if (!bande) return;
    ValeursDeToutesSortes valeurs;
    for (const ObjetModele& o : bande->objets) {
        try {
            EvalueTexte(o.texte, valeurs);
        } catch (const ErreurRapport&) {
        }
    }
}

// Three ranking rows of N = 2, answered as the main window answers them.
void Prepare(const QByteArray& xml, const Modele& modele) {
    TfrReport rapport;
    rapport.ChargeModele(xml, QStringLiteral("essai.frf"));
    TfrUserDataset jeu;
    ulbo::TableTexte clubs;
    clubs.Ajoute("Nord;ALDO Jean A ou BRUNO Paul B;61249999;GASTON Noel G;52749996;113999995;");
    clubs.Ajoute("Sud;CESAR Anne C;58499998;FANNY Rose F;58499997;116999995;");
    clubs.Ajoute("Est \xE9t\xE9 \x80;DORA Marie D;58499998;IRIS Lea I;-47799994;10700004;");
    jeu.RangeEndCount = clubs.Nombre();
    rapport.EnregistreJeu(&jeu);
    rapport.OnGetValue = [&](const QString& nom) -> ReponseRappel {
        if (nom == u"DateFichier") return QStringLiteral("07/03/2024");
        if (jeu.RecNo() >= clubs.Nombre()) return std::nullopt;
        const ulbo::ValeurRapport valeur =
            ulbo::ValeurVariable(ulbo::Encode1252(nom), jeu.RecNo(), clubs, 2, {}, ',');
        if (const auto* texte = std::get_if<std::string>(&valeur)) return ulbo::Decode1252(*texte);
        if (const auto* entier = std::get_if<std::int64_t>(&valeur)) return qint64{*entier};
        return std::nullopt;
    };
    rapport.DefinitCalendrier(
        {.maintenant = [] { return QDateTime(QDate(2024, 3, 7), QTime(12, 0)); }});
    const RapportPrepare pages = rapport.PrepareReport();
    // Pages are started by the report and by the four bands that may move
    // (three records and the summary); any other page goes on with a cut
    // text and holds some of its lines besides its page header and footer.
    const auto taille = [](const std::optional<BandeModele>& b) {
        return b ? b->objets.size() : std::size_t{0};
    };
    const std::size_t cadre = taille(modele.entete) + taille(modele.pied);
    std::size_t vides = 0;
    for (const PagePreparee& page : pages) vides += page.objets.size() <= cadre;
    Verifie(vides <= 5, "pas plus de pages sans contenu que de bandes posees");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ulbo::fuzz::DemarreQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(taille));
    Modele modele;
    try {
        modele = LitModele(xml, QStringLiteral("essai.frf"));
    } catch (const ErreurRapport& e) {
        Verifie(e.Message().startsWith(QStringLiteral("Le fichier « essai.frf »")),
                "l'erreur nomme le fichier", e.Message().toStdString());
        return 0;
    }
    for (const auto* bande : {&modele.titre, &modele.entete, &modele.donnees, &modele.suite,
                              &modele.pied, &modele.resume})
        EvalueTout(*bande);
    try {
        Prepare(xml, modele);
    } catch (const ErreurRapport&) {
    }
    return 0;
}
