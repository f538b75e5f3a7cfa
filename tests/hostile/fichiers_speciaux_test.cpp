// Loading a text table from a name that is not a regular file: a folder,
// a named pipe, a device. Each is refused at once with the open error
// naming the file, and the table keeps its lines: a pipe must not block
// the program until some other program writes to it, nor a device fill
// the memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ecrivain_tube.h"
#include "logique.h"

namespace {

namespace fs = std::filesystem;

TEST(FichiersSpeciaux, RefusesSansAttendreNiLire) {
    const fs::path dossier =
        fs::temp_directory_path() / ("ulbo_speciaux_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const std::string tube = (dossier / "tube.csv").string();
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);

    std::vector<std::string> chemins = {dossier.string(), tube};
    // A device that reads as empty: refused all the same (one that never
    // ends, such as /dev/zero, is refused by the same rule).
    if (fs::exists("/dev/null")) chemins.emplace_back("/dev/null");

    for (const std::string& chemin : chemins) {
        SCOPED_TRACE(chemin);
        EcrivainTube ecrivain(tube, "a\nb\nc\n");
        ulbo::TableTexte t;
        t.ChargeOctets("garde\nmoi");
        const auto debut = std::chrono::steady_clock::now();
        try {
            t.ChargeFichier(chemin);
            ADD_FAILURE() << "charg\xE9 : " << t.Nombre() << " lignes";
        } catch (const ulbo::ErreurFichier& e) {
            EXPECT_EQ(e.what(), "Impossible d'ouvrir le fichier " + chemin);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
        EXPECT_EQ(t.Lignes(), (std::vector<std::string>{"garde", "moi"}));
    }
    fs::remove_all(dossier);
}

}  // namespace
