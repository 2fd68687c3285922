/*
 * Runs the same input through two sessions, one on the fast path and one on the plain path, and
 * describes the first mismatch as text; an empty string means they agree. CompareTranslations goes
 * line by line: it gives both sessions the same variable values, translates the line in each and
 * compares what is left at once, so a mismatch is pinned to its line and round. CompareWholeRuns
 * lets both listings run to their end and only then compares the results. The two sessions must
 * start from equal state, or the comparison reports the setup instead of the path.
 */
#include "TranslationDiff.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/Session.h"
#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"
#include "translate/TranslationCache.h"
#include "translate/Translator.h"

namespace tavrix::fuzzing {
namespace {

constexpr int Rounds = 4;

// Called once per session, before the first line. Between lines CompareTranslations resets only
// the run's end and the values SetMoment writes, so other state carries over from line to line.
void Prepare(Session& s, const DiffSetup& setup) {
    RunState& run = s.run;
    run.noEvaluation = setup.noEvaluation;
    run.commandWordsOn = setup.commandWordsOn;
    run.inGraphBlock = setup.inGraphBlock;
    run.inPolarBlock = setup.inPolarBlock;
    run.dataMode = setup.dataMode;
    s.expr.angleUnit = setup.radians ? 1.0 : DegreesPerRadian;
}

// Variable values of the moment: they change between rounds and lines, so that a
// replay which froze a value is caught.
void SetMoment(Session& s, int round, size_t line) {
    VariableStore& v = s.vars;
    const double base = 1.5 * (round + 1) + 0.25 * static_cast<double>(line % 7);
    for (size_t i = 1; i <= FrameSize; ++i) v.letters[i] = base + static_cast<double>(i);
    for (size_t i = 0; i < TwoCharSlots; ++i) v.twoChar[i] = base * static_cast<double>(i % 5);
    // The strings change in length as well as content: they hold round + 1 characters and wrap
    // after z, so slot 25 is "z" in round 0 and "zab" in round 2.
    for (size_t i = 0; i < 26; ++i) {
        v.strings[i].clear();
        for (int k = 0; k <= round; ++k) v.strings[i] += static_cast<char>('a' + (i + k) % 26);
    }
    for (size_t i = 0; i < s.colourValues.size(); ++i)
        s.colourValues[i] = DefaultColourValues[i] + round + static_cast<int32_t>(line % 3);
}

// Compares bits, so 0.0 and -0.0 count as different, while two NaNs are equal whatever their
// payload.
bool SameNumber(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

std::string Difference(const Session& a, const Session& b, const HeadlessHost& ha,
                       const HeadlessHost& hb, int countA, int countB) {
    if (countA != countB)
        return "count " + std::to_string(countA) + " against " + std::to_string(countB);
    const ItemList& x = a.run.line.items;
    const ItemList& y = b.run.line.items;
    // Goes through all slots up to MaxItemSlot, not just the counted items, so what a line leaves
    // behind in the higher slots must match too.
    for (int i = 0; i <= MaxItemSlot; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (x.kind[k] != y.kind[k] || x.Text(i) != y.Text(i) || !SameNumber(x.value[k], y.value[k]))
            return "slot " + std::to_string(i) + ": kind " + std::to_string(x.kind[k]) + " \"" +
                   x.Text(i) + "\" " + std::to_string(x.value[k]) + " against kind " +
                   std::to_string(y.kind[k]) + " \"" + y.Text(i) + "\" " + std::to_string(y.value[k]);
    }
    // The hosts keep their boxes from earlier lines; those matched already, so a mismatch here
    // comes from the current line.
    if (ha.boxes.size() != hb.boxes.size()) return "a different number of boxes";
    for (size_t i = 0; i < ha.boxes.size(); ++i)
        if (ha.boxes[i].text != hb.boxes[i].text || ha.boxes[i].kind != hb.boxes[i].kind ||
            ha.boxes[i].buttons != hb.boxes[i].buttons)
            return "box \"" + ha.boxes[i].text + "\" against \"" + hb.boxes[i].text + "\"";
    const RunState& r = a.run;
    const RunState& q = b.run;
    if (r.end != q.end || r.axisParamMode != q.axisParamMode ||
        r.dataSetParamMode != q.dataSetParamMode || r.noMoreCommands != q.noMoreCommands ||
        r.overflowNoted != q.overflowNoted)
        return "run flags";
    if (a.expr.randomSeed != b.expr.randomSeed || a.colourValues != b.colourValues)
        return "random seed or colour values";
    for (size_t i = 0; i < TwoCharSlots; ++i)
        if (!SameNumber(a.vars.twoChar[i], b.vars.twoChar[i])) return "data-row buffer";
    return {};
}

} // namespace

// Reads n as a bit set: 35 = 32 + 2 + 1 turns on answerOk, commandWordsOn and noEvaluation.
// Numbers below 64 leave radians off, and bits above 64 are ignored.
DiffSetup SetupNumber(int n) {
    DiffSetup d;
    d.noEvaluation = n & 1;
    d.commandWordsOn = n & 2;
    d.inGraphBlock = n & 4;
    d.inPolarBlock = n & 8;
    d.dataMode = n & 16;
    d.answerOk = n & 32;
    d.radians = n & 64;
    return d;
}

std::string CompareTranslations(const std::vector<std::string>& lines, const DiffSetup& setup) {
    HeadlessHost plainHost, cachedHost;
    const auto policy = setup.answerOk ? HeadlessHost::Policy::OK : HeadlessHost::Policy::Abort;
    plainHost.policy = cachedHost.policy = policy;
    Session plain(plainHost, AllFunctions()), cached(cachedHost, AllFunctions());
    Prepare(plain, setup);
    Prepare(cached, setup);
    for (int round = 0; round < Rounds; ++round) {
        for (size_t j = 0; j < lines.size(); ++j) {
            // Both sessions get the same moment, and a run that an earlier line ended is set going
            // again before the next translation.
            for (Session* s : {&plain, &cached}) {
                SetMoment(*s, round, j);
                s->run.end = RunEnd::Running;
            }
            const std::string& line = lines[j];
            const int countA = TranslateLine(plain, line + "  ");
            // The last round puts each line where another was, as an edited listing does.
            const int index = static_cast<int>(j) + (round == Rounds - 1 ? 2 : 1);
            const int countB = TranslateStatement(cached, index, line);
            std::string why = Difference(plain, cached, plainHost, cachedHost, countA, countB);
            if (!why.empty())
                return "round " + std::to_string(round) + ", line \"" + line + "\": " + why;
        }
    }
    return {};
}

} // namespace tavrix::fuzzing

namespace tavrix::fuzzing {
namespace {

// A headless host that ends the run after a fixed number of looks at the stop
// request (the run loop looks every 16 lines), so that an endless loop ends.
class LimitedHost : public HeadlessHost {
  public:
    LimitedHost(std::vector<std::string> listing, int checks, const std::function<void()>& onLook)
        : HeadlessHost(std::move(listing)), limit_(checks), onLook_(onLook) {}
    bool StopRequested() override {
        if (onLook_) onLook_();
        // With a limit of 3, looks 1 to 3 let the run go on and the fourth stops it. A limit of 0
        // never stops it.
        return limit_ > 0 && ++checks_ > limit_;
    }

  private:
    int limit_;
    int checks_ = 0;
    std::function<void()> onLook_;
};

struct WholeRun {
    WholeRun(const std::vector<std::string>& lines, int stopChecks, const std::function<void()>& onLook)
        : host(lines, stopChecks, onLook), s(host, AllFunctions()) {}
    // Must stay declared before the session: members are built in this order and destroyed in
    // reverse, so the host exists before the session is given it and outlives it.
    LimitedHost host;
    Session s;
};

template <size_t N>
std::string NumbersDiffer(const std::array<double, N>& a, const std::array<double, N>& b,
                          const char* what) {
    for (size_t i = 0; i < N; ++i)
        if (!SameNumber(a[i], b[i]))
            return std::string(what) + " slot " + std::to_string(i) + ": " + std::to_string(a[i]) +
                   " against " + std::to_string(b[i]);
    return {};
}

} // namespace

// Both runs stay alive until the comparison is over, since the final look and the checks read them
// side by side. The checks go from the runs' end to the pixels, and the first mismatch returns.
std::string CompareWholeRuns(const std::vector<std::string>& lines,
                             const std::function<void(HeadlessHost&)>& prepare, int stopChecks,
                             const std::function<void()>& onStopLook) {
    auto fast = std::make_unique<WholeRun>(lines, stopChecks, onStopLook);
    auto plain = std::make_unique<WholeRun>(lines, stopChecks, onStopLook);
    if (prepare) {
        prepare(fast->host);
        prepare(plain->host);
    }
    // The only setting in which the two runs differ; it has to be made before DrawRun.
    plain->s.run.plain = true;
    DrawRun(fast->s);
    DrawRun(plain->s);
    if (onStopLook) onStopLook(); // both sessions as the runs left them

    if (fast->s.run.end != plain->s.run.end) return "the runs end differently";
    const std::vector<std::string> boxes = fast->host.BoxTexts(), plainBoxes = plain->host.BoxTexts();
    // Counts to the longer list, and the size tests come before the indexing, so an extra box on
    // one side is reported against an empty text.
    for (size_t i = 0; i < std::max(boxes.size(), plainBoxes.size()); ++i)
        if (i >= boxes.size() || i >= plainBoxes.size() || boxes[i] != plainBoxes[i])
            return "box " + std::to_string(i) + ": \"" + (i < boxes.size() ? boxes[i] : "") +
                   "\" against \"" + (i < plainBoxes.size() ? plainBoxes[i] : "") + "\"";
    // The hosts' lines are compared after the runs, so a change that a run makes to its own
    // listing has to be the same in both.
    const std::vector<std::string>& listing = fast->host.lines;
    const std::vector<std::string>& plainListing = plain->host.lines;
    for (size_t i = 0; i < std::max(listing.size(), plainListing.size()); ++i)
        if (i >= listing.size() || i >= plainListing.size() || listing[i] != plainListing[i])
            return "listing line " + std::to_string(i) + " differs after the run";
    const VariableStore& a = fast->s.vars;
    const VariableStore& b = plain->s.vars;
    std::string why = NumbersDiffer(a.letters, b.letters, "letter");
    if (why.empty()) why = NumbersDiffer(a.twoChar, b.twoChar, "two-character variable");
    if (!why.empty()) return why;
    for (size_t i = 0; i < a.strings.size(); ++i)
        if (a.strings[i] != b.strings[i]) return "string slot " + std::to_string(i);
    if (a.localBase != b.localBase || a.localStringBase != b.localStringBase)
        return "the local frames differ";
    if (fast->s.gfx.picture.Image() != plain->s.gfx.picture.Image()) return "the pictures differ";
    // Equal images are not enough: the same pixels drawn by different statements still count as a
    // difference.
    if (fast->s.gfx.picture.Owners() != plain->s.gfx.picture.Owners())
        return "the statements behind the pixels differ";
    return {};
}

} // namespace tavrix::fuzzing
