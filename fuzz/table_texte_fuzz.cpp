// Loading a text table from arbitrary bytes, checked against a splitter
// written another way: CR LF becomes LF, a lone CR becomes LF, the text is
// cut at every LF and a final LF adds no line. Also: lines never hold CR, LF
// or NUL, they never add up to more bytes than the text before its first NUL,
// the lines written back with CR LF reload equal, the bytes taken over as the
// table's buffer give the same lines, and so does the same file read by the
// program's reader.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "brouillon.h"
#include "lecture_fichier.h"
#include "logique.h"
#include "verifie.h"

namespace {

using ulbo::fuzz::Montre;
using ulbo::fuzz::Verifie;
using Lignes = std::vector<std::string>;

Lignes Reference(std::string_view octets) {
    std::string t(octets.substr(0, octets.find('\0')));
    std::string lf;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        lf += t[i] == '\r' ? '\n' : t[i];
    }
    Lignes lignes;
    std::size_t debut = 0;
    for (std::size_t p; (p = lf.find('\n', debut)) != std::string::npos; debut = p + 1)
        lignes.push_back(lf.substr(debut, p - debut));
    if (debut < lf.size()) lignes.push_back(lf.substr(debut));
    return lignes;
}

std::string Joint(const Lignes& lignes, std::string_view fin, bool apresLaDerniere) {
    std::string r;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        r += lignes[i];
        if (apresLaDerniere || i + 1 < lignes.size()) r += fin;
    }
    return r;
}

const std::string& FichierTemporaire() {
    static const std::string chemin = ulbo::fuzz::FichierBrouillon("table.txt");
    return chemin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(data), taille);
    const std::string_view avantNul = octets.substr(0, octets.find('\0'));

    ulbo::TableTexte table;
    table.Ajoute("ligne d'avant");
    table.ChargeOctets(octets);
    const Lignes& lignes = table.Lignes();

    const Lignes attendu = Reference(octets);
    Verifie(lignes == attendu, "lignes = decoupage de reference", Montre(octets));
    Verifie(table.Nombre() == static_cast<int>(lignes.size()), "Nombre = nombre de lignes");

    std::size_t total = 0;
    for (const std::string& l : lignes) {
        Verifie(l.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                "aucune ligne ne contient CR, LF ni NUL", Montre(l));
        total += l.size();
    }
    if (!lignes.empty()) {
        Verifie(total + lignes.size() - 1 <= avantNul.size(),
                "les lignes jointes ne depassent pas le texte avant le premier NUL",
                Montre(octets));
    }

    // Written back with a break after every line, the table reloads equal;
    // with breaks between lines only, a last empty line is lost, nothing else.
    ulbo::TableTexte relue;
    relue.ChargeOctets(Joint(lignes, "\r\n", true));
    Verifie(relue.Lignes() == lignes, "aller-retour CR LF", Montre(octets));
    relue.ChargeOctets(Joint(lignes, "\r\n", false));
    Lignes sansDerniereVide = lignes;
    if (!sansDerniereVide.empty() && sansDerniereVide.back().empty()) sansDerniereVide.pop_back();
    Verifie(relue.Lignes() == sansDerniereVide, "aller-retour CR LF entre les lignes",
            Montre(octets));

    ulbo::TableTexte prise;
    prise.Ajoute("ligne d'avant");
    prise.PrendOctets(std::string(octets));
    Verifie(prise.Lignes() == lignes, "octets pris = octets copies");

    // The same bytes through a file.
    {
        std::ofstream f(FichierTemporaire(), std::ios::binary | std::ios::trunc);
        f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }
    ulbo::FichierDisque fichier(QString::fromStdString(FichierTemporaire()));
    std::string lus;
    const bool lu = fichier.Lit(lus, octets.size()) == ulbo::IssueLecture::Lu;
    std::remove(FichierTemporaire().c_str());  // libFuzzer may end without atexit
    Verifie(lu, "fichier lu");
    Verifie(lus == octets, "octets du fichier = octets ecrits");
    ulbo::TableTexte depuisFichier;
    depuisFichier.Ajoute("ligne d'avant");
    depuisFichier.PrendOctets(std::move(lus));
    Verifie(depuisFichier.Lignes() == lignes, "fichier = octets", Montre(octets));
    return 0;
}
