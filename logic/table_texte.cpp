// The text table: an ordered list of byte lines, loaded from bytes by the
// line-break rules every table of the program shares. Reading files is the
// platform layer's work: it reads a file once and hands its bytes over here.
#include <climits>
#include <cstring>

#include "logique.h"

namespace ulbo {

namespace {

void VerifieIndice(std::int64_t indice, std::size_t nombre) {
    if (indice < 0 || static_cast<std::uint64_t>(indice) >= nombre) throw ErreurIndice(indice);
}

// The first CR or LF from `p` on, or `fin`. Eight bytes are looked at
// together while none of them is below 0x0E, which holds for most of a
// text's bytes; the others are looked at one by one.
const char* ProchainSaut(const char* p, const char* const fin) {
    constexpr std::uint64_t Uns = 0x0101010101010101u;
    constexpr std::uint64_t Hauts = 0x8080808080808080u;
    for (;;) {
        while (fin - p >= 8) {
            std::uint64_t mot;
            std::memcpy(&mot, p, sizeof mot);
            if (((mot - Uns * 0x0E) & ~mot & Hauts) != 0) break;  // a byte below 0x0E
            p += 8;
        }
        const char* const borne = fin - p >= 8 ? p + 8 : fin;
        for (; p != borne; ++p)
            if (*p == '\r' || *p == '\n') return p;
        if (p == fin) return fin;
    }
}

// Past the break at `p`: CR LF is one break.
const char* ApresSaut(const char* p, const char* const fin) {
    return *p == '\r' && p + 1 != fin && p[1] == '\n' ? p + 2 : p + 1;
}

// The number of lines of a text without NUL, as PrendOctets splits it.
std::size_t CompteLignes(std::string_view texte) {
    const char* const fin = texte.data() + texte.size();
    std::size_t n = 0;
    const char* p = texte.data();
    while (p != fin) {
        const char* const saut = ProchainSaut(p, fin);
        ++n;  // a line ended by this break, or the last one, without a break
        if (saut == fin) break;
        p = ApresSaut(saut, fin);
    }
    return n;
}

}  // namespace

void TableTexte::HorsLimites(std::int64_t indice) {
    throw ErreurIndice(indice);
}

void TableTexte::Remplace(std::int64_t indice, std::string_view ligne) {
    VerifieIndice(indice, fins_.size());
    const auto i = static_cast<std::size_t>(indice);
    const std::size_t debut = Debut(i);
    const std::size_t ancienne = fins_[i] - debut;
    // replace() copes with a `ligne` that views these same bytes.
    octets_.replace(debut, ancienne, ligne.data(), ligne.size());
    for (std::size_t k = i; k < fins_.size(); ++k) fins_[k] = fins_[k] - ancienne + ligne.size();
}

void TableTexte::Supprime(std::int64_t indice) {
    VerifieIndice(indice, fins_.size());
    const auto i = static_cast<std::size_t>(indice);
    const std::size_t debut = Debut(i);
    const std::size_t longueur = fins_[i] - debut;
    octets_.erase(debut, longueur);
    fins_.erase(fins_.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t k = i; k < fins_.size(); ++k) fins_[k] -= longueur;
}

void TableTexte::Ajoute(std::string_view ligne) {
    if (fins_.size() >= INT_MAX) throw std::length_error("TableTexte");
    // The bound first: should the bytes then fail to fit, it is taken back
    // and the table is as it was. append() copes with a view of these bytes.
    fins_.push_back(octets_.size() + ligne.size());
    try {
        octets_.append(ligne.data(), ligne.size());
    } catch (...) {
        fins_.pop_back();
        throw;
    }
}

void TableTexte::Vide() {
    std::string().swap(octets_);
    std::vector<std::uint64_t>().swap(fins_);
}

void TableTexte::ChargeOctets(std::string_view octets) {
    const void* nul = octets.empty() ? nullptr : std::memchr(octets.data(), '\0', octets.size());
    if (nul != nullptr)
        octets = octets.substr(
            0, static_cast<std::size_t>(static_cast<const char*>(nul) - octets.data()));
    PrendOctets(std::string(octets));
}

void TableTexte::PrendOctets(std::string&& octets) {
    std::string texte;
    texte.swap(octets);
    const void* nul = texte.empty() ? nullptr : std::memchr(texte.data(), '\0', texte.size());
    if (nul != nullptr)
        texte.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - texte.data()));

    // Counted first, so that the bounds take exactly the memory they need.
    const std::size_t nombre = CompteLignes(texte);
    if (nombre > INT_MAX) throw std::length_error("TableTexte");
    std::vector<std::uint64_t> fins;
    fins.reserve(nombre);

    // The breaks are squeezed out in place: each line's bytes move down
    // over the breaks before them, and its end is noted.
    char* const base = texte.data();
    const char* const fin = base + texte.size();
    char* ecrit = base;
    const char* p = base;
    while (p != fin) {
        const char* const saut = ProchainSaut(p, fin);
        const auto longueur = static_cast<std::size_t>(saut - p);
        if (ecrit != p && longueur != 0) std::memmove(ecrit, p, longueur);
        ecrit += longueur;
        fins.push_back(static_cast<std::uint64_t>(ecrit - base));
        if (saut == fin) break;
        p = ApresSaut(saut, fin);
    }
    texte.resize(static_cast<std::size_t>(ecrit - base));
    // A text made mostly of breaks would otherwise keep its whole buffer.
    if (texte.size() < texte.capacity() / 2) texte.shrink_to_fit();

    octets_ = std::move(texte);
    fins_ = std::move(fins);
}

const std::vector<std::string> TableTexte::Lignes() const {
    std::vector<std::string> lignes;
    lignes.reserve(fins_.size());
    for (std::size_t i = 0; i < fins_.size(); ++i)
        lignes.emplace_back(octets_, Debut(i), fins_[i] - Debut(i));
    return lignes;
}

}  // namespace ulbo
