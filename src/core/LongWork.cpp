#include "core/LongWork.h"

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

void StartWorkClock(Session& s) {
    s.run.started = std::chrono::steady_clock::now();
    s.run.workLeft = WorkBetweenLooks;
}

bool RunMustStop(Session& s) {
    RunState& run = s.run;
    if (run.maxSeconds > 0) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - run.started;
        if (elapsed.count() > run.maxSeconds) {
            run.end = RunEnd::TimeLimit;
            NoteOK(s, "U3: Run stopped - it took longer than the time limit");
            return true;
        }
    }
    // The host keeps its own pace (a host with windows lets its event loop run
    // only every so often). It keeps the listing from being edited while it
    // polls: the fetch notes hold across the poll.
    if (s.host.StopRequested()) {
        run.end = RunEnd::UserStop;
        NoteOK(s, "U2: Run stopped by the user");
        return true;
    }
    return false;
}

bool KeepWorking(Session& s, long units) {
    RunState& run = s.run;
    // Stopped already: the work left over after the first stop ends quietly.
    if (run.end == RunEnd::TimeLimit || run.end == RunEnd::UserStop) return false;
    run.workLeft -= units;
    if (run.workLeft > 0) return true;
    run.workLeft = WorkBetweenLooks;
    return !RunMustStop(s);
}

} // namespace tavrix
