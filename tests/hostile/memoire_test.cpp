// Memory: what a loaded table costs per byte of its file, and a load that
// runs out of memory, from the file service and through the real window.
//
// Every `new` of this test program goes through the counting operator new
// below, which can be given a budget: past it, it throws std::bad_alloc as
// a full memory would. Sizes are those the allocator hands out.
#include <malloc.h>

#include <QFile>
#include <QPushButton>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "fenetre_hostile.h"
#include "fichiers.h"
#include "services_qt.h"

namespace {

std::atomic<std::size_t> enCours{0};
std::atomic<std::size_t> pic{0};
std::atomic<std::size_t> budget{std::numeric_limits<std::size_t>::max()};

}  // namespace

void* operator new(std::size_t taille) {
    if (taille > budget.load() || enCours.load() > budget.load() - taille) throw std::bad_alloc();
    void* p = std::malloc(taille == 0 ? 1 : taille);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t n = malloc_usable_size(p);
    const std::size_t maintenant = enCours.fetch_add(n) + n;
    std::size_t haut = pic.load();
    while (maintenant > haut && !pic.compare_exchange_weak(haut, maintenant)) {
    }
    return p;
}
void* operator new[](std::size_t taille) {
    return ::operator new(taille);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    enCours.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept {
    ::operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    ::operator delete(p);
}

namespace ulbo::test {
namespace {

// While it lives, at most `octets` more can be allocated.
class Budget {
public:
    explicit Budget(std::size_t octets) { budget = enCours.load() + octets; }
    ~Budget() { budget = std::numeric_limits<std::size_t>::max(); }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
};

constexpr std::size_t Mio = std::size_t{1} << 20;

std::string LignesCourtes(int lignes) {
    std::string t;
    char ligne[32];
    for (int i = 0; i < lignes; ++i) {
        std::snprintf(ligne, sizeof ligne, "%07d;N;P;;S;C\r\n", i);
        t += ligne;
    }
    return t;
}

// The memory a loaded table takes, at its peak while it loads and once
// loaded, per byte of text: a file of short lines costs little more than
// itself, and a file of empty lines one 8-byte bound for each.
TEST(Memoire, CoutParOctetDuFichier) {
    struct Cas {
        const char* nom;
        std::string octets;
        double picMax, gardeMax;  // per byte of text
    };
    const Cas cas[] = {
        {"lignes de 17 octets", LignesCourtes(100000), 1.6, 1.6},
        {"sauts de ligne seuls", std::string(Mio, '\n'), 9.2, 8.2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto taille = static_cast<double>(c.octets.size());
        TableTexte t;
        const std::size_t avant = enCours.load();
        pic = avant;
        t.ChargeOctets(c.octets);
        EXPECT_LE(static_cast<double>(pic.load() - avant) / taille, c.picMax);
        EXPECT_LE(static_cast<double>(enCours.load() - avant) / taille, c.gardeMax);
    }
}

// A load that runs out of memory, while the bytes are read or while they
// are cut into lines: the message names the file, the table keeps its lines,
// and the same file loads once the memory is back.
TEST(Memoire, EpuiseeAuChargement) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Tarvelle énorme.KVT"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(std::string(Mio, '\n').c_str(), static_cast<qint64>(Mio));
    }
    FichiersQt fichiers;
    // 1 MiB of bytes to read, then 8 MiB of bounds for its lines.
    for (const std::size_t reste : {Mio / 2, 3 * Mio}) {
        SCOPED_TRACE(reste);
        const std::unique_ptr<FichierOuvert> ouvert = fichiers.Ouvre(chemin);
        TableTexte t;
        t.ChargeOctets("garde\nmoi");
        std::string erreur;
        try {
            const Budget b(reste);
            ouvert->Charge(t);
        } catch (const ErreurTropVolumineux& e) {
            erreur = e.what();
        }
        EXPECT_EQ(erreur, "Fichier trop volumineux : " + NomDansErreur(chemin) +
                              ". Fermez d'autres programmes ou choisissez un fichier plus petit");
        EXPECT_EQ(t.Lignes(), (Lignes{"garde", "moi"}));
        ouvert->Charge(t);
        EXPECT_EQ(t.Nombre(), static_cast<int>(Mio));
    }
}

// Through the two file buttons: the error box, the date shown, the table
// empty as the button left it, and the next load of the same file accepted.
using MemoireFenetre = FenetreHostile;

TEST_F(MemoireFenetre, MessageNommantLeFichier) {
    const QString registre = Ecrit(QStringLiteral("Tarvelle.KVT"), std::string(Mio, '\n'));
    const QString resultats = Ecrit(QStringLiteral("Tournoi.csv"), std::string(Mio, '\n'));
    const auto attendu = [](const QString& chemin) {
        return std::vector<BoiteVue>{
            {BoiteVue::Erreur,
             QStringLiteral("Fichier trop volumineux : %1. Fermez d'autres programmes ou "
                            "choisissez un fichier plus petit.")
                 .arg(QDir::toNativeSeparators(chemin))}};
    };
    {
        const Budget b(3 * Mio);
        ChargeJoueurs(registre);
    }
    EXPECT_EQ(faux.messages->vues, attendu(registre));
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), 0);
    EXPECT_EQ(Controle<Etiquette>("Lb_Joueurs")->text(), DateDe(registre));
    EXPECT_FALSE(Controle<QPushButton>("Bt_Result")->isEnabled());

    faux.messages->vues.clear();
    ChargeJoueurs(registre);
    EXPECT_TRUE(faux.messages->vues.empty());
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), static_cast<int>(Mio));
    ASSERT_TRUE(Controle<QPushButton>("Bt_Result")->isEnabled());

    {
        const Budget b(3 * Mio);
        ChargeResultats(resultats);
    }
    EXPECT_EQ(faux.messages->vues, attendu(resultats));
    EXPECT_EQ(fenetre->ListeResultats.Nombre(), 0);
    EXPECT_EQ(Controle<Etiquette>("Lb_Result")->text(), DateDe(resultats));
    EXPECT_FALSE(Controle<QPushButton>("Bt_Class")->isEnabled());
    EXPECT_EQ(fenetre->ListeJoueurs.Nombre(), static_cast<int>(Mio));
}

}  // namespace
}  // namespace ulbo::test
