/*
 * Measures a run's memory from the kernel's counters for the process and trims the C library's
 * heap around it. Debut takes the baseline that PicKiO, ResidentKiO and Fin subtract; with no
 * baseline the first two give -1 and Fin leaves its figures alone.
 */
#include "banc.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>

namespace ulbo::banc {

long KiO(const std::string& champ) {
    std::ifstream status("/proc/self/status");
    std::string ligne;
    while (std::getline(status, ligne))
        if (ligne.rfind(champ + ":", 0) == 0) return std::stol(ligne.substr(champ.size() + 1));
    return -1;
}

void Memoire::Debut() {
    malloc_trim(0);
    // Writing 5 to clear_refs brings VmHWM down to the present resident size; without it the peak
    // would cover the whole life of the process.
    std::ofstream("/proc/self/clear_refs") << "5";
    avant_ = KiO("VmRSS");
}

long Memoire::PicKiO() const {
    const long pic = KiO("VmHWM");
    return pic < 0 || avant_ < 0 ? -1 : pic - avant_;
}

long Memoire::ResidentKiO() const {
    const long resident = KiO("VmRSS");
    return resident < 0 || avant_ < 0 ? -1 : resident - avant_;
}

void Memoire::Fin() {
    const long pic = KiO("VmHWM");
    malloc_trim(0);
    const long apres = KiO("VmRSS");
    if (pic < 0 || avant_ < 0) return;
    pic_ = std::max(pic_, pic - avant_);
    reste_ = apres - avant_;
}

void Memoire::Rapporte(benchmark::State& state) const {
    state.counters["pic_Mo"] = static_cast<double>(pic_) / 1024.0;
    state.counters["reste_Mo"] = static_cast<double>(reste_) / 1024.0;
}

std::filesystem::path DossierBrouillon() {
    static const std::filesystem::path dossier = [] {
        std::filesystem::path d(ULBO_BANC_BROUILLON);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dossier;
}

}  // namespace ulbo::banc
