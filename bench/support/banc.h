// Support shared by the benchmark programs: the memory a run takes, read
// from /proc/self/status, and the folder where they write scratch files.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace ulbo::banc {

// A field of /proc/self/status in kB (VmRSS, VmHWM), or -1.
long KiO(const std::string& champ);

// The peak resident size of each run above the resident size just before
// it. Freed memory goes back to the system before each run, so that what
// the allocator kept from the run before does not hide this one's peak.
class Memoire {
public:
    // Before a run: freed memory handed back, the peak reset, the resident
    // size read.
    void Debut();
    // Since Debut, in kB above the resident size then: the peak, and the
    // resident size now (what the run still holds).
    long PicKiO() const;
    long ResidentKiO() const;
    // After a run whose objects are gone: keeps the largest peak, and what
    // stays resident once freed memory is handed back.
    void Fin();
    // The largest peak of the runs, and what stayed after the last one, as
    // the counters "pic_Mo" and "reste_Mo".
    void Rapporte(benchmark::State& state) const;

private:
    long avant_ = -1;
    long pic_ = 0;
    long reste_ = 0;
};

// The benchmarks' scratch folder, under the build tree (created at the
// first call).
std::filesystem::path DossierBrouillon();

}  // namespace ulbo::banc
