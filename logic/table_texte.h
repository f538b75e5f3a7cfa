// Text table: an ordered list of byte lines.
//
// The lines' bytes lie end to end in one buffer, and each line adds one
// 8-byte bound beside them: a table loaded from a file takes little more
// memory than the file, even when its lines are short or empty. PrendOctets
// takes a buffer over as the table's own, so that loading a file costs one
// read and no copy.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ulbo {

class TableTexte {
public:
    int Nombre() const { return static_cast<int>(fins_.size()); }

    // Line `indice`, a view valid until the table next changes. Reading or
    // replacing outside 0..Nombre()-1 throws ErreurIndice.
    std::string_view Ligne(std::int64_t indice) const {
        if (indice < 0 || static_cast<std::uint64_t>(indice) >= fins_.size()) HorsLimites(indice);
        const auto i = static_cast<std::size_t>(indice);
        const std::size_t debut = Debut(i);
        return std::string_view(octets_.data() + debut, fins_[i] - debut);
    }
    // Replacing or removing a line moves the bytes of the lines after it:
    // these are for small tables.
    void Remplace(std::int64_t indice, std::string_view ligne);
    void Supprime(std::int64_t indice);
    void Ajoute(std::string_view ligne);
    // Empties the table and gives its memory back.
    void Vide();

    // Replaces the lines with the whole text, split at CR, LF and CR LF
    // (LF then CR is two breaks); a final break adds no empty line, and a
    // NUL byte ends the text. Bytes are kept unchanged. When memory runs out
    // (std::bad_alloc) or the text has more lines than Nombre() can count
    // (std::length_error), the lines stay as they were.
    void ChargeOctets(std::string_view octets);
    // The same, taking `octets` over as the table's buffer instead of
    // copying it; `octets` is left empty, whatever the outcome.
    void PrendOctets(std::string&& octets);

    // The lines in order, as views valid until the table next changes: the
    // way to read them all, with no index to check for each.
    class Iterateur {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterateur() = default;
        std::string_view operator*() const {
            return std::string_view(octets_ + debut_, *fin_ - debut_);
        }
        Iterateur& operator++() {
            debut_ = *fin_++;
            return *this;
        }
        Iterateur operator++(int) {
            Iterateur avant = *this;
            ++*this;
            return avant;
        }
        bool operator==(const Iterateur& autre) const { return fin_ == autre.fin_; }

    private:
        friend class TableTexte;
        Iterateur(const char* octets, const std::uint64_t* fin) : octets_(octets), fin_(fin) {}
        const char* octets_ = nullptr;
        const std::uint64_t* fin_ = nullptr;
        std::uint64_t debut_ = 0;
    };
    Iterateur begin() const { return Iterateur(octets_.data(), fins_.data()); }
    Iterateur end() const { return Iterateur(octets_.data(), fins_.data() + fins_.size()); }

    // A copy of the lines, for comparisons. It is const so that code trying
    // to change the table through it does not compile.
    const std::vector<std::string> Lignes() const;

private:
    std::size_t Debut(std::size_t indice) const { return indice == 0 ? 0 : fins_[indice - 1]; }
    [[noreturn]] static void HorsLimites(std::int64_t indice);

    std::string octets_;               // every line's bytes, end to end
    std::vector<std::uint64_t> fins_;  // line i is octets_[Debut(i), fins_[i])
};

}  // namespace ulbo
