#pragma once
// The differential check of the line cache: the same lines, in the same order and
// at the same moments, are translated by the plain translator in one session and
// through the line cache in another; items, item count, messages and flags must
// be identical. Shared by the unit test and the fuzz target.

#include <functional>
#include <string>
#include <vector>

namespace tavrix {
class HeadlessHost;
}

namespace tavrix::fuzzing {

struct DiffSetup {
    bool noEvaluation = false;
    bool commandWordsOn = true;
    bool inGraphBlock = false;
    bool inPolarBlock = false;
    bool dataMode = false;
    bool answerOk = false; // boxes with a choice take OK (else Abort)
    bool radians = false;  // the angle unit of the trigonometric functions
};

// The flag states a setup can take, numbered 0..DiffSetupCount-1; the angle
// unit doubles them.
inline constexpr int DiffSetupCount = 64;
inline constexpr int DiffSetupCountWithUnits = 2 * DiffSetupCount;
DiffSetup SetupNumber(int n);

// Translates every line four times (rounds with other variable values between
// them, the last round with every line at another listing index) and returns the
// first difference, or an empty string.
std::string CompareTranslations(const std::vector<std::string>& lines, const DiffSetup& setup);

// The whole-run check of every fast path: the listing runs from its header to
// its end twice, each in a fresh session, once as usual and once plain (every
// fast path off). `prepare` sets each host up alike (answers, data folder);
// with `stopChecks` above 0 a run ends after that many looks at the stop request
// (the run loop looks every 16 lines). Returns the first difference in how the
// runs end, their boxes, the listing afterwards, the variables, the picture and
// the statements behind its pixels, or an empty string.
// `onStopLook`, when given, is called at every look at the stop request (the
// fuzz target measures the memory in use there).
std::string CompareWholeRuns(const std::vector<std::string>& lines,
                             const std::function<void(HeadlessHost&)>& prepare = {},
                             int stopChecks = 0, const std::function<void()>& onStopLook = {});

} // namespace tavrix::fuzzing
