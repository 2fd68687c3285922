#include "graphs/GraphSettings.h"
#include "run/RunLoop.h"

#include <array>
#include <chrono>
#include <string>

#include "engine/Surface.h"
#include "expr/NumberText.h"
#include "run/LineFetcher.h"
#include "core/ListingAccess.h"
#include "core/Messages.h"
#include "run/RunStart.h"
#include "core/Session.h"
#include "statements/Dispatcher.h"
#include "statements/Subroutines.h"
#include "translate/Replay.h"
#include "translate/TranslationCache.h"
#include "core/LongWork.h"

namespace tavrix {
namespace {

// How many lines run between two looks at the clock and the host's stop request.
constexpr unsigned StopCheckInterval = 16;

void InsertReport(Session& s, const char* line) {
    RunState& run = s.run;
    const ControlState& c = s.control;
    const int at = run.lineIndex;
    const int calls = run.Failed() ? c.callDepth : 0; // an error names the calls that led to it
    ListingAccess::Insert(s, at, ReportSeparator);
    ListingAccess::Insert(s, at + 1, line);
    for (int i = 0; i < calls; ++i) {
        const int call = c.calls[static_cast<size_t>(calls - 1 - i)].callLine;
        const int shown = call >= at ? call + 2 + calls : call; // below the report it moves down
        ListingAccess::Insert(s, at + 2 + i, ReportCalledFrom + std::to_string(shown));
    }
    run.lineIndex += 2 + calls;
}

// The report lines of a run stopped by the time limit or the user.
void ReportStop(Session& s) {
    InsertReport(s, s.run.end == RunEnd::TimeLimit ? ReportTimeLimit : ReportStoppedByUser);
}

// Moves the run past a kept line that runs without its items (PassHeldLine),
// the pixels its statement paints leading back to it.
void PassQuietLine(Session& s, const FetchNote& note, const CachedLine& line) {
    s.run.line.count = PassHeldLine(s.run, note, line);
    s.gfx.picture.owner = s.run.statementLine;
}

// A kept call whose arguments are numbers that come without a message runs
// from the kept translation, its numbers handed to the call statement; false,
// with nothing changed, for other calls (a call skipped over does nothing,
// which the full way tells).
bool RunKeptCallQuietly(Session& s, const FetchNote& note, const CachedLine& line) {
    RunState& run = s.run;
    if (run.skipping) return false;
    std::array<double, MaxSubParams> args;
    const int count = KeptCallArguments(s, line, args.data());
    if (count < 0) return false;
    PassQuietLine(s, note, line);
    CallStatement(s, KeptCallRecord(s, line), NumberArguments{count, args.data()});
    return true;
}

// A kept control word line runs from its kept translation when its statement
// needs nothing of the line, or takes its condition and the line's operand
// comes without a message. False, with nothing changed, otherwise.
bool RunKeptControlWordQuietly(Session& s, const FetchNote& note, const CachedLine& line) {
    RunState& run = s.run;
    const ControlWordRow& row = ControlWordRowOf(KeptControlWord(line));
    if (!row.readsItems && ComputesNothing(line)) {
        PassQuietLine(s, note, line);
        RunControlWord(s, row, run.skipping);
        return true;
    }
    Condition c;
    if (!row.withCondition || !KeptOperand(s, line, c.kind, c.value)) return false;
    PassQuietLine(s, note, line);
    if (row.runsWhileSkipping || !run.skipping) row.withCondition(s, c);
    return true;
}

// A kept line whose statement needs nothing of its items but what the kept
// translation tells at once runs without writing them (KeptShortWay). The items
// stay as the last line left them; nothing reads them before the next line
// writes its own (messages that show them, the trace and the diagnostics take
// the full way). False, with nothing changed, for every other line.
bool RunKeptLineQuietly(Session& s, const FetchNote& note, const CachedLine& line) {
    RunState& run = s.run;
    switch (KeptShortWay(line)) {
    case ShortWay::None: return false;
    case ShortWay::ControlWord: return RunKeptControlWordQuietly(s, note, line);
    case ShortWay::Call: return RunKeptCallQuietly(s, note, line);
    case ShortWay::Assignment: {
        double value;
        if (!AssignmentIsAlone(run) || !QuietCompiledValue(s, AssignedValueCode(line), value))
            return false;
        PassQuietLine(s, note, line);
        if (!run.skipping) NumericAssignment(s, AssignedName(line), value);
        return true;
    }
    }
    return false;
}

// The translator flags a run starts with: the header lines are translated
// under them too.
void ResetTranslatorFlags(RunState& run) {
    run.commandWordsOn = true;
    run.inGraphBlock = run.inPolarBlock = run.dataMode = false;
}

} // namespace

void ResetRunState(Session& s) {
    RunState& run = s.run;
    ControlState& c = s.control;
    c.beginLevel = 0;
    c.loopLevel = 0;
    c.subCount = 0;
    ++c.subsVersion;
    c.currentSub = -1;
    c.callDepth = 0;
    run.noEvaluation = run.skipping = false;
    run.end = RunEnd::Running;
    run.warned.clear();
    // The warnings come from translating lines: a run that warns starts with no
    // translation kept from the runs before, so that it reads every line.
    if (run.warn) ForgetTranslations(s);
    run.dataFilesRead.clear();
    run.diagnosticsLines = 0;
    c.ifStack[0] = IfEntry{};
    c.ifLevel = 0;
    s.vars.localBase = 0;
    s.vars.localStringBase = InitialLocalStringBase;
    ResetTranslatorFlags(run);
    s.graph.centreCircleRadius = 0;
    EnsureAxisDefaults(s);
    ResetGraphicsForRun(s);
}

void ShowDiagnostics(Session& s, int first, int last) {
    if (last > MaxItemSlot) last = MaxItemSlot;
    RunState& run = s.run;
    const ItemList& it = run.line.items;
    for (int i = first; i <= last; ++i) {
        // A loop with diagnostics on would grow the listing without end: past
        // the limit one line says so, and the rest are left out.
        if (run.diagnosticsLines >= run.maxDiagnosticsLines) {
            if (run.diagnosticsLines == run.maxDiagnosticsLines) {
                ++run.diagnosticsLines;
                ListingAccess::Append(s, "! Diagnostics lines after the first " +
                                             std::to_string(run.maxDiagnosticsLines) + " were left out");
            }
            return;
        }
        ++run.diagnosticsLines;
        std::string line = "!";
        line += RightAligned(i, 2);
        line += ' ';
        line += it.Text(i);
        line += RightAligned(it.Kind(i), 6);
        line += ' ';
        line += FormatNumber(it.Value(i), 10, -1);
        ListingAccess::Append(s, line);
    }
}

void RunListing(Session& s, int startIndex) {
    RunState& run = s.run;
    ResetRunState(s);
    ListingAccess::MayHaveChanged(s); // since the last run
    run.lineIndex = startIndex;
    int endIndex = s.host.LineCount();
    // A listing with nothing after its header (the header's last fetch also took
    // the comment lines after it) has nothing to run: it ends cleanly rather than
    // failing to fetch a line past its end.
    if (startIndex >= endIndex) {
        run.end = RunEnd::EndOfListing;
        return;
    }
    std::string line;
    StartWorkClock(s);
    unsigned sinceCheck = 0;
    LineScratch& scratch = run.line;
    do {
        // A statement met here before, unchanged, replays at once.
        // (A plain run takes no notes, and the epoch moved at its start.)
        const FetchNote* held = HeldNote(run, run.lineIndex, endIndex);
        const CachedLine* kept = held ? HeldTranslation(s, *held) : nullptr;
        if (!kept || run.diagnostics || run.trace || !RunKeptLineQuietly(s, *held, *kept)) {
            int count;
            if (kept) {
                count = ReplayHeld(s, *held, *kept);
            } else {
                scratch.count = 0;
                std::string_view text;
                FetchNote* note = nullptr;
                if (!FetchStatement(s, run.lineIndex, line, text, endIndex, &note)) {
                    InsertReport(s, ReportFileError);
                    endIndex += 2;
                    break;
                }
                count = TranslateStatement(s, run.statementLine, text, note);
            }
            scratch.count = count >= 0 ? count : 0;
            // One test for the three rare cases on the way of every line.
            if (run.diagnostics || run.trace || run.end != RunEnd::Running) [[unlikely]] {
                if (run.diagnostics) ShowDiagnostics(s, 0, scratch.count);
                if (run.trace && !run.Failed()) {
                    ListingAccess::Trace(s, run.statementLine, scratch.items, scratch.count,
                                         run.skipping);
                }
                if (run.Failed()) {
                    InsertReport(s, ReportAnalysisError);
                    break;
                }
            }
            s.gfx.picture.owner = run.statementLine; // the pixels it paints lead back to it
            ExecuteLine(s, run.skipping);
        }
        if (run.end != RunEnd::Running) [[unlikely]] {
            if (run.end == RunEnd::Halted) {
                InsertReport(s, ReportHalted);
                break;
            }
            if (run.Failed()) {
                InsertReport(s, ReportSyntaxError);
                break;
            }
            if (run.end == RunEnd::TimeLimit || run.end == RunEnd::UserStop) { // inside the statement
                ReportStop(s);
                break;
            }
        }
        if (++sinceCheck >= StopCheckInterval) {
            sinceCheck = 0;
            if (RunMustStop(s)) {
                ReportStop(s);
                break;
            }
        }
    } while (run.lineIndex < endIndex);
    StopWorkClock(s);
    if (run.end == RunEnd::Running) run.end = RunEnd::EndOfListing;
}

void DrawRun(Session& s) {
    RunState& run = s.run;
    s.host.RunStarting();
    EnsureAxisDefaults(s); // the program's start: the display's pixel density
    ResetTranslatorFlags(run);
    if (StartRun(s)) {
        ClearPicture(s);
        RunListing(s, run.startLineIndex);
    }
    s.host.RunFinished();
}

void RedrawRun(Session& s) {
    s.host.RunStarting();
    ClearPicture(s);
    RunListing(s, s.run.startLineIndex);
    s.host.RunFinished();
}

} // namespace tavrix
