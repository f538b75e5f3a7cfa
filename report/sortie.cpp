// The prepared report leaves the engine three ways: PDF (QPdfWriter at
// 1200 dots per inch), the printer, and the prepared-report file (.frp),
// a versioned QDataStream that the preview loads again.
//
// A file is never written in place: its bytes go to a temporary file beside
// it (QSaveFile), every write and the last flush are checked, and only a
// complete file takes the old one's place. Printing to a file goes the same
// way, since Qt's printer writes its file itself without reporting errors.
//
// Reading a .frp checks every value and bounds every count and size by what
// a page can hold, so that a damaged or crafted file gives a message, never
// a crash or a preview that crawls; the writer applies the same bounds.
#include "sortie.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>

#include "dessin.h"

namespace ulbo::rapport {

QString TitreDocument() {
    return QStringLiteral("Classement des clubs");
}

QString CreateurDocument() {
    return QStringLiteral("Ulbo du Belsor");
}

namespace {

constexpr quint32 MagiqueFrp = 0x55465250;  // "UFRP"
constexpr quint16 VersionFrp = 1;

// What a page can hold, with room to spare: no page this program makes
// comes near, and the preview stays quick up to these. 100,000 pages of
// 3 m at 800 % are a column of 9 billion pixels: the preview lays it out in
// 64-bit pixels and its scroll bar counts in steps of several pixels.
constexpr qint32 PagesMax = 100000;
constexpr qint32 ObjetsParPageMax = 10000;
constexpr qint32 LignesParTexteMax = 20000;
constexpr qint64 LignesParPageMax = 50000;
constexpr qsizetype CaracteresParLigneMax = 10000;
constexpr qsizetype FamilleMax = 200;
constexpr double CoteMinMm = 10;       // a page's side, from a label...
constexpr double CoteMaxMm = 3000;     // ...to past the largest paper
constexpr double LongueurMaxMm = 1e5;  // any position or length on a page
constexpr double EpaisseurMaxMm = 100;
constexpr double InterligneMinMm = 0.1;  // between the lines of one text

QPageLayout MiseEnPage(const PagePreparee& page) {
    QSizeF mm = page.taille / UnitesParMm;
    const bool paysage = mm.width() > mm.height();
    if (paysage) mm.transpose();
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter),
                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString Nom(const QString& chemin) {
    return QDir::toNativeSeparators(chemin);
}

QString Nombre(qint64 n) {
    return QLocale(QLocale::French).toString(n);
}

QString TexteEchecEcriture(const QString& chemin, const QString& raison) {
    return QStringLiteral("Impossible d'écrire le fichier « %1 » : %2").arg(Nom(chemin), raison);
}

// Passes the bytes on to a QSaveFile, opened unbuffered, in large blocks,
// and keeps the first failure with the system's reason. QSaveFile alone
// forgets the failure of its last buffered write, renaming a truncated file
// over the old one, and a write that stops short (the disk filled up in the
// middle of a block) leaves it no reason to give: the rest of the block is
// written again, and that write says why it fails.
class SortieVerifiee : public QIODevice {
public:
    explicit SortieVerifiee(QSaveFile& fichier) : fichier_(fichier) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        tampon_.reserve(Bloc);
    }
    bool Echec() const { return echec_; }
    // Writes what is still held; false when anything failed.
    bool Termine() {
        Vide();
        return !echec_;
    }
    // The message for a failed write of `chemin`.
    QString Message(const QString& chemin) const {
        if (disquePlein_)
            return QStringLiteral(
                       "Espace disque insuffisant pour enregistrer le fichier « %1 ». Libérez "
                       "de la place ou choisissez un autre dossier.")
                .arg(Nom(chemin));
        return TexteEchecEcriture(chemin, raison_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* octets, qint64 n) override {
        if (echec_) return -1;
        tampon_.append(octets, n);
        if (tampon_.size() >= Bloc) Vide();
        return echec_ ? -1 : n;
    }

private:
    static constexpr qsizetype Bloc = 256 * 1024;

    void Vide() {
        qsizetype fait = 0;
        while (!echec_ && fait < tampon_.size()) {
            const qint64 ecrit = fichier_.write(tampon_.constData() + fait, tampon_.size() - fait);
            if (ecrit <= 0)
                Note();
            else
                fait += ecrit;
        }
        tampon_.resize(0);  // keeps its room for the next block
    }
    void Note() {
        echec_ = true;
        raison_ = fichier_.errorString();
        disquePlein_ = fichier_.error() == QFileDevice::ResourceError ||
                       raison_ == qt_error_string(ENOSPC)
#ifdef EDQUOT
                       || raison_ == qt_error_string(EDQUOT)
#endif
            ;
    }

    QSaveFile& fichier_;
    QByteArray tampon_;
    bool echec_ = false;
    bool disquePlein_ = false;
    QString raison_;
};

// Gives up a save: the temporary file goes, the old file stays as it was.
[[noreturn]] void Abandonne(QSaveFile& fichier, const QString& message) {
    fichier.cancelWriting();
    fichier.commit();  // removes the temporary file
    throw ErreurRapport(message);
}

// The end of a save: the file takes the old one's place only when every
// write went through.
void Conclut(QSaveFile& fichier, SortieVerifiee& sortie, const QString& chemin) {
    if (!sortie.Termine()) Abandonne(fichier, sortie.Message(chemin));
    if (!fichier.commit()) throw ErreurRapport(TexteEchecEcriture(chemin, fichier.errorString()));
}

void Ouvre(QSaveFile& fichier, const QString& chemin) {
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErreurRapport(TexteEchecEcriture(chemin, fichier.errorString()));
}

void Avance(const Avancement& avancement, int fait, int total) {
    if (avancement) avancement(fait, total);
}

// Draws pages [premiere, derniere] on a paged device (the PDF writer or a
// printer), each page with its own size and orientation, reporting each
// page done; `arret` ends the loop early. False when the device could not
// be painted on or its output could not be completed.
bool DessinePages(const RapportPrepare& pages, int premiere, int derniere,
                  QPagedPaintDevice& appareil, const Avancement& avancement,
                  const std::function<bool()>& arret = {}) {
    appareil.setPageLayout(MiseEnPage(pages[premiere]));
    QPainter peintre;
    if (!peintre.begin(&appareil)) return false;
    CacheTextes cache;
    const int total = derniere - premiere + 1;
    for (int i = premiere; i <= derniere; ++i) {
        if (i > premiere) {
            appareil.setPageLayout(MiseEnPage(pages[i]));
            appareil.newPage();
        }
        peintre.save();
        TransformePour(peintre);
        DessinePage(peintre, pages[i], nullptr, &cache);
        peintre.restore();
        Avance(avancement, i - premiere + 1, total);
        if (arret && arret()) break;
    }
    return peintre.end();
}

// Writes the pages [premiere, derniere] as PDF into `sortie`.
bool PdfDans(QIODevice& sortie, const RapportPrepare& pages, int premiere, int derniere,
             const Avancement& avancement, const std::function<bool()>& arret) {
    QPdfWriter pdf(&sortie);
    pdf.setResolution(static_cast<int>(UnitesParPouce));
    pdf.setTitle(TitreDocument());
    pdf.setCreator(CreateurDocument());
    return DessinePages(pages, premiere, derniere, pdf, avancement, arret);
}

}  // namespace

void EcritPdf(const RapportPrepare& pages, const QString& chemin, const Avancement& avancement) {
    if (pages.empty())
        throw ErreurRapport(
            TexteEchecEcriture(chemin, QStringLiteral("le rapport n'a aucune page")));
    QSaveFile fichier(chemin);
    Ouvre(fichier, chemin);
    SortieVerifiee sortie(fichier);
    if (!PdfDans(sortie, pages, 0, static_cast<int>(pages.size()) - 1, avancement,
                 [&] { return sortie.Echec(); }) &&
        !sortie.Echec())
        Abandonne(fichier,
                  TexteEchecEcriture(chemin, QStringLiteral("le PDF n'a pas pu être créé")));
    Conclut(fichier, sortie, chemin);
}

namespace {

// Printing to a file: Qt's printer writes the file itself and reports no
// failed write, so it writes a draft in the system's temporary folder,
// checked complete (a PDF ends with its end-of-file mark), whose bytes then
// go to the file through a QSaveFile like any save.
void ImprimeDansFichier(const RapportPrepare& pages, int premiere, int derniere,
                        QPrinter& imprimante, const Avancement& avancement) {
    const QString chemin = imprimante.outputFileName();
    QTemporaryFile brouillon(QDir::temp().filePath(QStringLiteral("ulbo-impression-XXXXXX.pdf")));
    if (!brouillon.open()) throw ErreurRapport(TexteEchecEcriture(chemin, brouillon.errorString()));
    brouillon.close();
    imprimante.setOutputFileName(brouillon.fileName());
    const bool imprime = DessinePages(pages, premiere, derniere, imprimante, avancement);
    imprimante.setOutputFileName(chemin);
    QFile lu(brouillon.fileName());
    const QByteArray fin = "%%EOF";
    bool complet = false;
    if (imprime && lu.open(QIODevice::ReadOnly) && lu.size() > fin.size() + 1 &&
        lu.seek(lu.size() - fin.size() - 1)) {
        complet = lu.read(fin.size() + 1).startsWith(fin);
        lu.seek(0);
    }
    if (!complet)
        throw ErreurRapport(TexteEchecEcriture(
            chemin, QStringLiteral("le fichier d'impression provisoire est "
                                   "incomplet (le disque est peut-être plein)")));
    QSaveFile fichier(chemin);
    Ouvre(fichier, chemin);
    SortieVerifiee sortie(fichier);
    QByteArray morceau;
    while (!sortie.Echec() && !(morceau = lu.read(1 << 20)).isEmpty()) sortie.write(morceau);
    if (lu.error() != QFileDevice::NoError && !sortie.Echec())
        Abandonne(fichier, TexteEchecEcriture(chemin, lu.errorString()));
    Conclut(fichier, sortie, chemin);
}

// A printer that took no page, or a page range past the last page.
[[noreturn]] void EchecImpression() {
    throw ErreurRapport(QStringLiteral("L'impression du rapport a échoué."));
}

}  // namespace

void Imprime(const RapportPrepare& pages, QPrinter& imprimante, const Avancement& avancement) {
    if (pages.empty()) EchecImpression();
    int premiere = 0;
    int derniere = static_cast<int>(pages.size()) - 1;
    if (imprimante.printRange() == QPrinter::PageRange && imprimante.fromPage() > 0) {
        premiere = std::max(0, imprimante.fromPage() - 1);
        derniere = std::min(derniere, std::max(premiere, imprimante.toPage() - 1));
    }
    if (premiere > derniere) EchecImpression();
    imprimante.setFullPage(true);
    // A PDF printed to a file says what a saved one says.
    if (imprimante.docName().isEmpty()) imprimante.setDocName(TitreDocument());
    imprimante.setCreator(CreateurDocument());
    if (!imprimante.outputFileName().isEmpty())
        return ImprimeDansFichier(pages, premiere, derniere, imprimante, avancement);
    if (!DessinePages(pages, premiere, derniere, imprimante, avancement)) EchecImpression();
}

// ---------------------------------------------------------------------------
// The prepared-report file.

namespace {

bool Fini(double v, double maxMm) {
    return std::isfinite(v) && std::abs(v) <= maxMm * UnitesParMm;
}
bool Fini(const QRectF& r) {
    return Fini(r.x(), LongueurMaxMm) && Fini(r.y(), LongueurMaxMm) &&
           Fini(r.width(), LongueurMaxMm) && Fini(r.height(), LongueurMaxMm);
}
bool Fini(const QLineF& l) {
    return Fini(l.x1(), LongueurMaxMm) && Fini(l.y1(), LongueurMaxMm) &&
           Fini(l.x2(), LongueurMaxMm) && Fini(l.y2(), LongueurMaxMm);
}

QString TropDeLignes(int page) {
    return QStringLiteral("un texte de la page %1 compte plus de %2 lignes")
        .arg(page)
        .arg(Nombre(LignesParTexteMax));
}
QString TropDeLignesParPage(int page) {
    return QStringLiteral("la page %1 compte plus de %2 lignes de texte")
        .arg(page)
        .arg(Nombre(LignesParPageMax));
}
QString TropDObjets(int page) {
    return QStringLiteral("la page %1 compte plus de %2 objets")
        .arg(page)
        .arg(Nombre(ObjetsParPageMax));
}
QString TropDePages() {
    return QStringLiteral("il compte plus de %1 pages").arg(Nombre(PagesMax));
}

QString DefautTaille(const QSizeF& taille, int page) {
    const auto cote = [](double v) {
        return std::isfinite(v) && v >= CoteMinMm * UnitesParMm && v <= CoteMaxMm * UnitesParMm;
    };
    if (cote(taille.width()) && cote(taille.height())) return {};
    return QStringLiteral("la page %1 n'a pas une taille de papier (de %2 mm à %3 m de côté)")
        .arg(page)
        .arg(Nombre(static_cast<qint64>(CoteMinMm)))
        .arg(Nombre(static_cast<qint64>(CoteMaxMm / 1000)));
}

// Why an object cannot be on page `page`; empty when it can. The same
// rules for the reader and the writer, so that what one accepts the other
// does.
QString DefautObjet(const ObjetPlace& o, int page) {
    if (o.lignes.size() > LignesParTexteMax) return TropDeLignes(page);
    for (const QString& l : o.lignes)
        if (l.size() > CaracteresParLigneMax)
            return QStringLiteral("une ligne de la page %1 compte plus de %2 caractères")
                .arg(page)
                .arg(Nombre(CaracteresParLigneMax));
    const QString abime = QStringLiteral("un objet de la page %1 est abîmé").arg(page);
    if (!Fini(o.rect) || !Fini(o.trait) || !Fini(o.ascendante, LongueurMaxMm) ||
        !(o.interligne >= 0) ||
        !Fini(o.interligne * std::max<qsizetype>(o.lignes.size(), 1), LongueurMaxMm))
        return QStringLiteral("un objet de la page %1 est placé à plus de %2 m de la page")
            .arg(page)
            .arg(Nombre(static_cast<qint64>(LongueurMaxMm / 1000)));
    if (o.lignes.size() > 1 && o.interligne < InterligneMinMm * UnitesParMm)
        return QStringLiteral("un texte de la page %1 a des lignes posées les unes sur les autres")
            .arg(page);
    if (!(o.epaisseur >= 0 && o.epaisseur <= EpaisseurMaxMm * UnitesParMm))
        return QStringLiteral("un trait de la page %1 est plus épais que %2 mm")
            .arg(page)
            .arg(Nombre(static_cast<qint64>(EpaisseurMaxMm)));
    if (!(o.police.taille >= 1 && o.police.taille <= 400))
        return QStringLiteral("un texte de la page %1 a une police hors de 1 à 400 points")
            .arg(page);
    if (o.police.famille.size() > FamilleMax) return abime;
    if ((o.bords.toInt() & ~TousLesBords.toInt()) != 0) return abime;
    if ((o.alignement.toInt() & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) != 0)
        return abime;
    return {};
}

QString DefautPage(const PagePreparee& page, int numero) {
    if (QString d = DefautTaille(page.taille, numero); !d.isEmpty()) return d;
    if (page.objets.size() > ObjetsParPageMax) return TropDObjets(numero);
    qint64 lignes = 0;
    for (const ObjetPlace& o : page.objets) {
        if (QString d = DefautObjet(o, numero); !d.isEmpty()) return d;
        lignes += o.lignes.size();
        if (lignes > LignesParPageMax) return TropDeLignesParPage(numero);
    }
    return {};
}

QString DefautRapport(const RapportPrepare& pages) {
    if (pages.empty()) return QStringLiteral("le rapport n'a aucune page");
    if (pages.size() > PagesMax) return TropDePages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (QString d = DefautPage(pages[i], static_cast<int>(i) + 1); !d.isEmpty()) return d;
    return {};
}

}  // namespace

void EnregistreRapportPrepare(const RapportPrepare& pages, const QString& chemin,
                              const Avancement& avancement) {
    if (const QString defaut = DefautRapport(pages); !defaut.isEmpty())
        throw ErreurRapport(TexteEchecEcriture(chemin, defaut));
    QSaveFile fichier(chemin);
    Ouvre(fichier, chemin);
    SortieVerifiee sortie(fichier);
    QDataStream out(&sortie);
    out.setVersion(QDataStream::Qt_6_4);
    const int total = static_cast<int>(pages.size());
    out << MagiqueFrp << VersionFrp << qint32(total);
    for (int p = 0; p < total && !sortie.Echec(); ++p) {
        const PagePreparee& page = pages[p];
        out << page.taille << qint32(page.objets.size());
        for (const ObjetPlace& o : page.objets) {
            out << qint8(o.genre == ObjetPlace::Genre::Trait ? 1 : 0) << o.rect << o.trait
                << o.texte << qint32(o.lignes.size());
            for (const QString& l : o.lignes) out << l;
            out << o.police.famille << o.police.taille << o.police.gras << o.police.italique
                << o.police.souligne << o.couleur << o.fond << quint32(o.alignement.toInt())
                << qint32(o.bords.toInt()) << o.epaisseur << o.couleurCadre << o.interligne
                << o.ascendante;
        }
        Avance(avancement, p + 1, total);
    }
    Conclut(fichier, sortie, chemin);
}

namespace {

// A colour as QColor's stream operator writes it (kind, alpha, red, green,
// blue, pad), read field by field: QColor's own reader stores any kind byte
// unchecked, an out-of-range enum. Only the two kinds the engine writes,
// none and RGB, are accepted.
bool LitCouleur(QDataStream& in, QColor& couleur) {
    qint8 genre = 0;
    quint16 a = 0, r = 0, v = 0, b = 0, pad = 0;
    in >> genre >> a >> r >> v >> b >> pad;
    if (genre == QColor::Invalid)
        couleur = QColor();
    else if (genre == QColor::Rgb)
        couleur = QColor(QColor::Rgb, a, r, v, b, pad);
    else
        return false;
    return true;
}

// Reads one object; false when the file is damaged, with `defaut` set when
// the object reads but cannot be on a page.
bool LitObjet(QDataStream& in, ObjetPlace& o, int page, QString& defaut) {
    qint8 genre = 0;
    qint32 nLignes = 0;
    in >> genre >> o.rect >> o.trait >> o.texte >> nLignes;
    if (in.status() != QDataStream::Ok || (genre != 0 && genre != 1) || nLignes < 0) return false;
    if (nLignes > LignesParTexteMax) {
        defaut = TropDeLignes(page);
        return false;
    }
    o.genre = genre ? ObjetPlace::Genre::Trait : ObjetPlace::Genre::Texte;
    o.lignes.reserve(nLignes);
    for (qint32 i = 0; i < nLignes && in.status() == QDataStream::Ok; ++i) {
        QString l;
        in >> l;
        o.lignes << l;
    }
    quint32 alignement = 0;
    qint32 bords = 0;
    in >> o.police.famille >> o.police.taille >> o.police.gras >> o.police.italique >>
        o.police.souligne;
    if (!LitCouleur(in, o.couleur) || !LitCouleur(in, o.fond)) return false;
    in >> alignement >> bords >> o.epaisseur;
    if (!LitCouleur(in, o.couleurCadre)) return false;
    in >> o.interligne >> o.ascendante;
    if (in.status() != QDataStream::Ok ||
        (alignement & ~quint32(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) != 0)
        return false;
    o.alignement = Qt::Alignment::fromInt(static_cast<int>(alignement));
    o.bords = Bords::fromInt(bords);
    defaut = DefautObjet(o, page);
    return defaut.isEmpty();
}

}  // namespace

RapportPrepare LitRapportPrepare(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw ErreurRapport(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(chemin));
    const QString abime =
        QStringLiteral("Le fichier « %1 » n'est pas un rapport préparé lisible").arg(Nom(chemin));
    const auto refuse = [&](const QString& raison) {
        throw ErreurRapport(raison.isEmpty() ? abime : abime + QStringLiteral(" : ") + raison);
    };
    QDataStream in(&fichier);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magique = 0;
    quint16 version = 0;
    qint32 nPages = 0;
    in >> magique >> version >> nPages;
    if (in.status() != QDataStream::Ok || magique != MagiqueFrp) refuse({});
    if (version != VersionFrp) refuse(QStringLiteral("version %1 inconnue").arg(version));
    if (nPages <= 0) refuse({});
    if (nPages > PagesMax) refuse(TropDePages());
    RapportPrepare lues;
    for (qint32 p = 0; p < nPages; ++p) {
        const int numero = p + 1;
        PagePreparee page;
        qint32 nObjets = 0;
        in >> page.taille >> nObjets;
        if (in.status() != QDataStream::Ok || nObjets < 0) refuse({});
        if (QString d = DefautTaille(page.taille, numero); !d.isEmpty()) refuse(d);
        if (nObjets > ObjetsParPageMax) refuse(TropDObjets(numero));
        page.objets.reserve(nObjets);
        qint64 lignes = 0;
        for (qint32 i = 0; i < nObjets; ++i) {
            ObjetPlace o;
            QString defaut;
            if (!LitObjet(in, o, numero, defaut)) refuse(defaut);
            lignes += o.lignes.size();
            if (lignes > LignesParPageMax) refuse(TropDeLignesParPage(numero));
            page.objets.push_back(std::move(o));
        }
        lues.push_back(std::move(page));
    }
    if (!in.atEnd()) refuse({});
    return lues;
}

}  // namespace ulbo::rapport
