// Where a fuzz target writes the files it reads back: in memory (/dev/shm,
// a RAM file system) where there is one, so that no input waits on a busy
// disk; else in TMPDIR or /tmp. Each name holds the process id, as the
// targets run side by side.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ulbo::fuzz {

inline std::string FichierBrouillon(const std::string& nom) {
    static const std::string dossier = [] {
        if (std::filesystem::is_directory("/dev/shm")) return std::string("/dev/shm");
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp");
    }();
    return dossier + "/ulbo-fuzz-" + std::to_string(getpid()) + "-" + nom;
}

}  // namespace ulbo::fuzz
