// Reading a file once: the one reader of the input files and of the report
// template (the report engine uses it too, hence its place below both).
//
// A name is opened once, and its date, its kind, its size and its bytes all
// come from that one opening, so that a file put in place of another under
// the same name meanwhile cannot lend the other its date. Only a regular file
// is opened at all, and without waiting: a folder, a named pipe or a device
// is refused before any read, and a pipe that no program writes to never
// blocks the program. The bytes read are at most the size the file had when
// it was opened: a file that grows meanwhile is not followed.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <string>

namespace ulbo {

enum class IssueLecture {
    Lu,
    // Not a regular file, not opened (no permission, gone meanwhile), a
    // read error, or deleted since it was opened.
    Illisible,
    // Over the limit given, or more than the memory can hold.
    TropVolumineux,
};

class FichierDisque {
public:
    // Looks the name up and opens it. Nothing is thrown: the outcome is
    // read from Existe(), Date() and Lit().
    explicit FichierDisque(const QString& chemin);
    ~FichierDisque();
    FichierDisque(const FichierDisque&) = delete;
    FichierDisque& operator=(const FichierDisque&) = delete;

    // False when the name does not exist or its date cannot be read.
    bool Existe() const { return existe_; }
    // The last-change time in local time; invalid when !Existe().
    const QDateTime& Date() const { return date_; }

    // The whole file into `octets` (replaced only when Lu). A file larger
    // than `maximum` bytes is not read.
    IssueLecture Lit(std::string& octets, std::uint64_t maximum);

private:
    bool existe_ = false;
    bool regulier_ = false;  // opened, and a regular file
    QDateTime date_;
    std::uint64_t taille_ = 0;  // when opened
#ifdef _WIN32
    void* poignee_ = nullptr;
#else
    int descripteur_ = -1;
#endif
};

// The computer's physical memory in bytes: no file larger than this can be
// loaded. The largest value when it cannot be read.
std::uint64_t MemoirePhysique();

}  // namespace ulbo
