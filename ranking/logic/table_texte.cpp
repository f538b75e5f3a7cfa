// The text table: an ordered list of byte lines, loaded from bytes or from a
// file by the line-break rules every table of the program shares.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "logique.h"

namespace ulbo {

namespace {

// Splits in one pass: CR, LF and CR LF each end a line; a final break adds
// no empty line.
std::vector<std::string> Decoupe(std::string_view octets) {
    const char* p = octets.data();
    const char* const fin = p + octets.size();
    std::vector<std::string> lignes;
    const char* debut = p;
    while (p != fin) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            lignes.emplace_back(debut, p);
            ++p;
            if (c == '\r' && p != fin && *p == '\n') ++p;
            debut = p;
        } else {
            ++p;
        }
    }
    if (debut != fin) lignes.emplace_back(debut, fin);
    return lignes;
}

// The whole file, or false when it cannot be opened or read. The path is
// UTF-8, opened through std::filesystem so that it reaches the system as
// its own path type. Only a regular file is read: a directory opens on some
// systems with a bogus size, a named pipe blocks the open until some
// program writes to it, and a device such as /dev/zero never ends.
bool LitTout(const std::string& chemin, std::string& contenu) {
    const std::filesystem::path p(
        std::u8string(reinterpret_cast<const char8_t*>(chemin.data()), chemin.size()));
    std::error_code erreur;
    if (chemin.empty() || !std::filesystem::is_regular_file(p, erreur)) return false;
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    const std::uintmax_t taille = std::filesystem::file_size(p, erreur);
    // One read of the size found, then on in growing steps for a file that
    // grew meanwhile or reports no size.
    std::size_t voulu = erreur ? std::size_t{1} << 16 : static_cast<std::size_t>(taille) + 1;
    std::size_t lu = 0;
    contenu.clear();
    for (;;) {
        contenu.resize(lu + voulu);
        f.read(contenu.data() + lu, static_cast<std::streamsize>(voulu));
        const auto n = static_cast<std::size_t>(f.gcount());
        lu += n;
        if (n < voulu) break;
        voulu = lu;
    }
    contenu.resize(lu);
    return !f.bad();
}

}  // namespace

int TableTexte::Nombre() const {
    return static_cast<int>(lignes_.size());
}

const std::string& TableTexte::Ligne(std::int64_t indice) const {
    if (indice < 0 || static_cast<std::uint64_t>(indice) >= lignes_.size())
        throw ErreurIndice(indice);
    return lignes_[static_cast<std::size_t>(indice)];
}

void TableTexte::Remplace(std::int64_t indice, std::string ligne) {
    if (indice < 0 || static_cast<std::uint64_t>(indice) >= lignes_.size())
        throw ErreurIndice(indice);
    lignes_[static_cast<std::size_t>(indice)] = std::move(ligne);
}

void TableTexte::Supprime(std::int64_t indice) {
    if (indice < 0 || static_cast<std::uint64_t>(indice) >= lignes_.size())
        throw ErreurIndice(indice);
    lignes_.erase(lignes_.begin() + static_cast<std::ptrdiff_t>(indice));
}

void TableTexte::Ajoute(std::string ligne) {
    lignes_.push_back(std::move(ligne));
}

void TableTexte::Vide() {
    lignes_.clear();
}

void TableTexte::ChargeOctets(std::string_view octets) {
    const void* nul = octets.empty() ? nullptr : std::memchr(octets.data(), '\0', octets.size());
    if (nul != nullptr)
        octets = octets.substr(
            0, static_cast<std::size_t>(static_cast<const char*>(nul) - octets.data()));
    lignes_ = Decoupe(octets);
}

void TableTexte::ChargeFichier(const std::string& chemin, std::string_view nomDansErreur) {
    std::string contenu;
    if (!LitTout(chemin, contenu))
        throw ErreurFichier(nomDansErreur.empty() ? std::string_view(chemin) : nomDansErreur);
    ChargeOctets(contenu);
}

}  // namespace ulbo
