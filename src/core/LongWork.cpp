#include "core/LongWork.h"

#include <limits>

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

namespace {

// The count between runs: so high that it never runs out, so that work done
// outside a run (the display window's tools) never looks for a stop, which the
// host may still hold from the run before.
constexpr long NotCounting = std::numeric_limits<long>::max();

} // namespace

Deadline RunDeadline(const Session& s) {
    // A limit of more than a year is none; a run that never started its clock
    // (its header stopped it) has drawn nothing that could take long to write.
    constexpr double Longest = 365.0 * 24 * 3600;
    Deadline d;
    if (s.run.maxSeconds > 0 && s.run.maxSeconds < Longest &&
        s.run.started != std::chrono::steady_clock::time_point{})
        d.at = s.run.started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(s.run.maxSeconds));
    return d;
}

void StartWorkClock(Session& s) {
    s.run.started = std::chrono::steady_clock::now();
    s.run.workLeft = WorkBetweenLooks;
}

void StopWorkClock(Session& s) {
    s.run.workLeft = NotCounting;
}

bool RunMustStop(Session& s) {
    RunState& run = s.run;
    const bool stopped = run.end == RunEnd::TimeLimit || run.end == RunEnd::UserStop;
    if (run.maxSeconds > 0) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - run.started;
        if (elapsed.count() > run.maxSeconds) {
            if (!stopped) {
                run.end = RunEnd::TimeLimit;
                NoteOK(s, "U3: Run stopped - it took longer than the time limit");
            }
            return true;
        }
    }
    // The host keeps its own pace (a host with windows lets its event loop run
    // only every so often). It keeps the listing from being edited while it
    // polls: the fetch notes hold across the poll.
    if (s.host.StopRequested()) {
        if (!stopped) {
            run.end = RunEnd::UserStop;
            NoteOK(s, "U2: Run stopped by the user");
        }
        return true;
    }
    return false;
}

bool KeepWorking(Session& s, long units) {
    RunState& run = s.run;
    if (run.workLeft == NotCounting) return true;
    run.workLeft -= units;
    if (run.workLeft > 0) return true;
    if (RunMustStop(s)) {
        run.workLeft = 0;
        return false;
    }
    run.workLeft = WorkBetweenLooks;
    return true;
}

} // namespace tavrix
