// The fake ranking and its realistic data.
#include "faux.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <array>

#include "texte1252.h"

namespace ulbo::test {

// Needed because literals here are UTF-8 while ranking rows hold one byte per character: "É" is
// two bytes in the source and the single byte 0xC9 in the result.
std::string En1252(const char* utf8) {
    QStringEncoder enc("windows-1252");
    const QByteArray b = enc.encode(QString::fromUtf8(utf8));
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Goes through the program's own FormatScore, so expected texts follow its rounding and layout
// instead of repeating them. The input is an integer count of millionths: 12500000 means 12.5.
std::string Score(std::int64_t millioniemes, char separateur) {
    return ulbo::FormatScore(ulbo::TexteEntier(millioniemes), separateur);
}

// Name and record number are logged first, so the two lists stay in step and also cover calls that
// end in an exception. Without a dataset the record number is 0.
ulbo::rapport::ReponseRappel Classement::Repond(const QString& nom) {
    const std::string octets = ulbo::Encode1252(nom);
    demandes.push_back(octets);
    const int r = jeu ? jeu->RecNo() : 0;
    enregistrements.push_back(r);
    if (nom == u"DateFichier") return dateFichier;
    // The table is filled on the first call that needs it and kept while its row count matches, so
    // the rows must be in place before the report asks for values.
    if (table_.Nombre() != static_cast<int>(lignes.size())) {
        table_.Vide();
        for (const std::string& l : lignes) table_.Ajoute(l);
    }
    ulbo::ValeurRapport valeur;
    try {
        valeur = ulbo::ValeurVariable(octets, r, table_, n, {}, separateur);
    } catch (const ulbo::ErreurPlateforme& e) {
        // The report side expects its own exception type; the message arrives as Windows-1252
        // bytes and is decoded on the way.
        throw ulbo::rapport::ErreurRapport(ulbo::Decode1252(e.what()));
    }
    if (const auto* texte = std::get_if<std::string>(&valeur)) return ulbo::Decode1252(*texte);
    if (const auto* entier = std::get_if<std::int64_t>(&valeur)) return qint64{*entier};
    return std::nullopt;
}

// Everything is computed from the indices, so the same arguments give the same rows on each run.
// With n = 4 the first club gets 70000000, 68499999, 66999998 and 65499997, total 270999994.
Classement Realiste(int clubs, int n) {
    static const std::array<const char*, 12> nomsClubs = {
        "Bridge Club de Besançon", "Cercle de l'Étoile",
        "Les Cœurs Vaillants",     "BC Saint-Étienne",
        "Club des Trèfles",        "Bridge Club Hyères",
        "Cercle Privé de Nîmes",   "Grand Chelem d'Orléans",
        "Bridge Passion Évreux",   "Pique & Cœur",
        "BC Château-Thierry",      "Bridge Club Mâcon"};
    static const std::array<const char*, 10> familles = {"DUPONT", "LEFÈVRE",  "MÜLLER",  "GARÇON",
                                                         "NOËL",   "BÉRANGER", "OLIVIER", "ŒHLER",
                                                         "CHÂTEL", "PERRIN"};
    static const std::array<const char*, 10> prenoms = {
        "Jean-François", "Hélène", "Zoé",    "Gérard", "Anaïs",
        "Noël",          "Cécile", "Jérôme", "Maëlle", "René"};
    Classement c;
    c.n = n;
    std::int64_t base = 70'000'000;
    for (int k = 0; k < clubs; ++k) {
        std::string club = En1252(nomsClubs[k % nomsClubs.size()]);
        // Past the twelve names a number keeps clubs distinct: k = 12 takes the first name again
        // with " 2" added.
        if (k >= static_cast<int>(nomsClubs.size())) club += " " + std::to_string(k / 12 + 1);
        std::string ligne = club + ";";
        std::int64_t total = 0;
        for (int g = 0; g < n; ++g) {
            // Counts entries across clubs, so names and the closing letter go on varying from one
            // club to the next.
            const int i = k * n + g;
            std::string nom = En1252(familles[i % familles.size()]) + " " +
                              En1252(prenoms[(i / 3) % prenoms.size()]) + " " +
                              std::string(1, static_cast<char>('A' + i % 26));
            // Entries 1, 5, 9 and so on hold two players joined by "ou", which gives the report
            // some long names.
            if (g % 4 == 1)
                nom += " ou " + En1252(familles[(i + 3) % familles.size()]) + " " +
                       En1252(prenoms[(i + 5) % prenoms.size()]) + " B";
            // Subtracting i separates scores that would otherwise tie: the seventh club's first
            // entry and the first club's second would both be 68500000.
            const std::int64_t valeur = base - g * 1'500'000 - i;
            total += valeur;
            ligne += nom + ";" + std::to_string(valeur) + ";";
        }
        ligne += std::to_string(total) + ";";
        c.lignes.push_back(ligne);
        // Lowering the base for each club is what keeps the totals in descending order.
        base -= 250'000;
    }
    return c;
}

QStringList Textes(const ulbo::rapport::PagePreparee& page) {
    QStringList t;
    for (const auto& o : page.objets)
        if (o.genre == ulbo::rapport::ObjetPlace::Genre::Texte) t << o.texte;
    return t;
}

std::string Golden(const ulbo::rapport::RapportPrepare& pages) {
    QString s;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        s += QStringLiteral("== page %1\n").arg(p + 1);
        // Works on a copy, since replace() edits in place. Line breaks inside a text become " / "
        // so that one object stays on one line.
        for (QString t : Textes(pages[p])) s += t.replace(u'\n', QStringLiteral(" / ")) + u'\n';
    }
    return s.toStdString();
}

QString ModeleDefaut() {
    return QStringLiteral(ULBO_SOURCE_DIR "/report/UlboDuBelsor.frf");
}

QString TexteDuPdf(const QString& pdf, bool* disponible) {
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Lets the caller tell a missing tool from a PDF without text, as both return an empty string.
    if (disponible) *disponible = !outil.isEmpty();
    if (outil.isEmpty()) return {};
    QProcess p;
    // The final "-" sends the text to standard output, and the UTF-8 option matches the decoding
    // below. The wait is capped at 30 seconds.
    p.start(outil, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                    QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace ulbo::test
