/*
 * Checks the sandbox folder, marks the session as restricted, then caps the data size. The
 * settings belong to one Session, while the cap holds for the whole process.
 */
#include "app/SafeMode.h"

#include <cstdlib>
#include <fstream>

#include <sys/resource.h>

#include "core/InputFile.h"
#include "core/Session.h"

namespace tavrix {

bool StartSafeMode(Session& s, const std::string& sandbox, std::string& error) {
    std::string folder;
    // Tested before anything is set, so a bad folder leaves session and limit unchanged.
    if (!sandbox.empty() && (folder = RealFolder(sandbox)).empty()) {
        error = "cannot read " + sandbox + ": it is not a folder";
        return false;
    }
    s.run.safe = true;
    s.run.sandbox = folder;
    if (s.run.maxSeconds == 0) s.run.maxSeconds = SafeModeSeconds;
    LimitMemory(SafeModeMemoryBytes);
    return true;
}

void LimitMemory(unsigned long long bytes) {
    unsigned long long dataKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0) dataKb = std::strtoull(line.c_str() + 7, nullptr, 10);
    if (dataKb == 0) return; // no way to tell what is taken: no limit rather than a wrong one
    // VmData is in kB: 50000 with bytes = 1000000 gives 52200000.
    const rlim_t most = static_cast<rlim_t>(dataKb * 1024 + bytes);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_DATA, &limit) != 0) return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < most) return;
    limit.rlim_cur = most;
    // setrlimit refuses a soft limit above the hard one, so the hard one bounds it.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < most) limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_DATA, &limit);
}

} // namespace tavrix
