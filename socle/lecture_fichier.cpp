#include "lecture_fichier.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ulbo {

namespace {

// One read asks for at most this much, for the systems that take no more.
constexpr std::size_t PasDeLecture = std::size_t{1} << 30;

// Room for the whole file, or false when the memory cannot give it.
bool Reserve(std::string& octets, std::uint64_t taille) {
    if (taille > std::numeric_limits<std::size_t>::max()) return false;
    try {
        octets.resize(static_cast<std::size_t>(taille));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

#ifdef _WIN32

// FILETIME counts 100 ns steps from 1601-01-01 UTC.
QDateTime DateDe(const FILETIME& temps) {
    const std::uint64_t pas = (std::uint64_t{temps.dwHighDateTime} << 32) | temps.dwLowDateTime;
    const qint64 ms = static_cast<qint64>(pas / 10000) - Q_INT64_C(11644473600000);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

#else

QDateTime DateDe(const struct stat& etat) {
    const qint64 ms = qint64{etat.st_mtim.tv_sec} * 1000 + etat.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

#endif

}  // namespace

#ifdef _WIN32

FichierDisque::FichierDisque(const QString& chemin) {
    if (chemin.isEmpty()) return;
    const std::wstring nom = QDir::toNativeSeparators(chemin).toStdWString();
    WIN32_FILE_ATTRIBUTE_DATA attributs;
    if (!GetFileAttributesExW(nom.c_str(), GetFileExInfoStandard, &attributs)) return;
    date_ = DateDe(attributs.ftLastWriteTime);
    existe_ = date_.isValid();
    if (!existe_ || (attributs.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    // Without FILE_SHARE_DELETE, no program can delete or rename the file
    // while it is open here.
    HANDLE poignee = CreateFileW(nom.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (poignee == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(poignee) != FILE_TYPE_DISK || !GetFileInformationByHandle(poignee, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(poignee);
        return;
    }
    poignee_ = poignee;
    date_ = DateDe(info.ftLastWriteTime);
    regulier_ = true;
    taille_ = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

FichierDisque::~FichierDisque() {
    if (poignee_) CloseHandle(static_cast<HANDLE>(poignee_));
}

IssueLecture FichierDisque::Lit(std::string& octets, std::uint64_t maximum) {
    if (!regulier_) return IssueLecture::Illisible;
    std::string lus;
    if (taille_ > maximum || !Reserve(lus, taille_)) return IssueLecture::TropVolumineux;
    LARGE_INTEGER debut{};
    if (!SetFilePointerEx(static_cast<HANDLE>(poignee_), debut, nullptr, FILE_BEGIN))
        return IssueLecture::Illisible;
    std::size_t lu = 0;
    while (lu < lus.size()) {
        const auto voulu = static_cast<DWORD>(std::min(lus.size() - lu, PasDeLecture));
        DWORD n = 0;
        if (!ReadFile(static_cast<HANDLE>(poignee_), lus.data() + lu, voulu, &n, nullptr))
            return IssueLecture::Illisible;
        if (n == 0) break;  // the file shrank meanwhile
        lu += n;
    }
    lus.resize(lu);
    octets.swap(lus);
    return IssueLecture::Lu;
}

std::uint64_t MemoirePhysique() {
    MEMORYSTATUSEX etat;
    etat.dwLength = sizeof etat;
    if (!GlobalMemoryStatusEx(&etat)) return std::numeric_limits<std::uint64_t>::max();
    return etat.ullTotalPhys;
}

#else

FichierDisque::FichierDisque(const QString& chemin) {
    if (chemin.isEmpty()) return;
    const QByteArray nom = QFile::encodeName(chemin);
    // The name is looked at first, so that only a regular file is opened:
    // opening a device can act on it, and a pipe would count as a reader.
    struct stat avant {};
    if (::stat(nom.constData(), &avant) != 0) return;
    date_ = DateDe(avant);
    existe_ = date_.isValid();
    if (!existe_ || !S_ISREG(avant.st_mode)) return;
    // Should a pipe take the file's place meanwhile, O_NONBLOCK still
    // returns at once, and the kind read from the open file refuses it.
    int descripteur = -1;
    do descripteur = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descripteur < 0 && errno == EINTR);
    if (descripteur < 0) return;  // the date of the name stays shown
    struct stat etat {};
    if (::fstat(descripteur, &etat) != 0) {
        ::close(descripteur);
        return;
    }
    descripteur_ = descripteur;
    date_ = DateDe(etat);
    existe_ = date_.isValid();
    regulier_ = S_ISREG(etat.st_mode);
    taille_ = etat.st_size > 0 ? static_cast<std::uint64_t>(etat.st_size) : 0;
}

FichierDisque::~FichierDisque() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

IssueLecture FichierDisque::Lit(std::string& octets, std::uint64_t maximum) {
    if (!regulier_) return IssueLecture::Illisible;
    std::string lus;
    if (taille_ > maximum || !Reserve(lus, taille_)) return IssueLecture::TropVolumineux;
    std::size_t lu = 0;
    while (lu < lus.size()) {
        const std::size_t voulu = std::min(lus.size() - lu, PasDeLecture);
        const ssize_t n = ::pread(descripteur_, lus.data() + lu, voulu, static_cast<off_t>(lu));
        if (n < 0) {
            if (errno == EINTR) continue;
            return IssueLecture::Illisible;
        }
        if (n == 0) break;  // the file shrank meanwhile
        lu += static_cast<std::size_t>(n);
    }
    lus.resize(lu);
    // A file deleted since it was opened is no longer the one chosen.
    struct stat etat {};
    if (::fstat(descripteur_, &etat) != 0 || etat.st_nlink == 0) return IssueLecture::Illisible;
    octets.swap(lus);
    return IssueLecture::Lu;
}

std::uint64_t MemoirePhysique() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long taillePage = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && taillePage > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(taillePage);
#endif
    return std::numeric_limits<std::uint64_t>::max();
}

#endif

}  // namespace ulbo
