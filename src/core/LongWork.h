#pragma once
// Stopping a run in time. The run loop looks between lines; a statement that may
// work for long (a flood fill of a large page, text of megabytes) looks while it
// works, so that Stop and the time limit take effect within a few milliseconds
// whatever one statement does.
//
// Looking costs a clock read and a call to the host (which may let the windows'
// event loop run); long work counts its steps down and looks only
// when the count runs out, so that a pixel loop does not read the clock per pixel.

#include <chrono>

namespace tavrix {

struct Session;

// The moment by which work that follows a run and belongs to it (drawing the
// picture again at a scale or smooth, writing SVG or PDF, encoding PNG or BMP)
// must be done: the run's time limit counts to the last byte of its picture.
// A default Deadline never passes. Looking reads the clock; callers look once
// per piece of work that takes well under a millisecond (an entry of the
// recording, a few rows of pixels).
struct Deadline {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::time_point::max();
    bool Passed() const {
        return at != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() > at;
    }
};

// The reason a write gives when its deadline passed.
inline constexpr const char* DeadlinePassedReason = "it took longer than the time limit";

// The run's time limit as a Deadline (one that never passes when the run has none).
Deadline RunDeadline(const Session& s);

// How much work runs between two looks at the clock, in the units the callers
// count (pixels of a span walk, characters of text): far below a millisecond.
inline constexpr long WorkBetweenLooks = 1 << 16;

// Marks the start of a run: the time limit counts from here, and long work looks
// for a stop until StopWorkClock. Work done outside a run (the display window's
// tools) never stops.
void StartWorkClock(Session& s);
void StopWorkClock(Session& s);

// Whether the run must stop now: past the time limit (U3) or stopped by the user
// (U2). When it must, the message is shown and `run.end` is TimeLimit or
// UserStop (once: a run already stopped is told so quietly); the caller ends its
// work and the run loop writes the report lines.
bool RunMustStop(Session& s);

// Counts `units` of work done inside a statement; false when the run must stop
// (see RunMustStop), and the statement then ends at once. Once stopped, every
// later call looks again, so that the rest of the statement's work ends too.
bool KeepWorking(Session& s, long units);

} // namespace tavrix
