#include "run/LineFetcher.h"

#include <algorithm>

#include "core/ListingAccess.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Appends text with its tabs made blanks.
void AppendPhysical(std::string& text, std::string_view line) {
    for (char c : line) text += c == '\t' ? ' ' : c;
}

// FetchStatement when no note holds: reads the listing and notes a one-line
// statement. Kept apart so that the noted case stays a few instructions.
[[gnu::noinline]] bool ReadStatement(Session& s, int& lineIndex, std::string& buffer,
                                     std::string_view& text, int endIndex, FetchNote** note) {
    RunState& run = s.run;
    std::vector<FetchNote>& notes = run.fetchNotes;
    const int startIndex = lineIndex;
    Host& host = s.host;
    // The listing changes only where this function inserts a line: the count is
    // asked for again there.
    int lines = std::min(host.LineCount(), endIndex);
    auto lineCount = [&] { return lines; };
    auto inserted = [&] { lines = std::min(host.LineCount(), endIndex); };
    text = {};
    if (lineIndex < 1 || lineIndex > lineCount() - 1)
        return FailOK(s, "T6: Error in a new line starting at line number " +
                             RightAligned(lineIndex, 5));
    bool failed = false;
    std::string_view first; // the statement's own line, until a continuation joins it
    bool joined = false;    // the text is in buffer
    int taken = 0;
    bool more = true;
    while (true) {
        const int count = lineCount();
        if (lineIndex < count) {
            std::string_view line = host.Line(lineIndex);
            if (line.empty()) line = " "; // an empty line reads as one blank
            const char head = line[0];
            if (head == '!') {
                ++lineIndex;
            } else if (head == '&') {
                if (taken == 0) {
                    s.run.statementLine = lineIndex; // the stray line is the one at fault
                    // The box offers only Abort, so any answer ends the run.
                    failed = !Fail(s, "T7: Found a continuation line at line " +
                                          RightAligned(lineIndex, 5) +
                                          " - expecting the start of a new statement");
                    ListingAccess::Insert(s, lineIndex, ErrorHereLine);
                    ++lineIndex;
                    if (endIndex < std::numeric_limits<int>::max()) ++endIndex;
                    inserted();
                } else if (taken <= MaxContinuationLines) {
                    if (!joined) {
                        buffer.clear();
                        AppendPhysical(buffer, first);
                        joined = true;
                    }
                    AppendPhysical(buffer, line.substr(1));
                    ++lineIndex;
                    ++taken;
                } else { // joined already: the listing may change under `first` now
                    failed =
                        !Fail(s, "T8: More than " + RightAligned(taken - 1, 3) +
                                     " continuation lines at line " + RightAligned(lineIndex, 5));
                    ListingAccess::Insert(s, lineIndex, ErrorHereLine);
                    ++lineIndex;
                    if (endIndex < std::numeric_limits<int>::max()) ++endIndex;
                    inserted();
                    more = false;
                }
            } else if (taken > 0) {
                more = false;
            } else {
                first = line;
                s.run.statementLine = lineIndex;
                taken = 1;
                ++lineIndex;
                more = lineIndex < count;
            }
        } else {
            ++lineIndex;
        }
        if (!more || lineIndex >= lineCount() || failed) break;
    }
    if (failed) return false;
    if (!joined && first.find('\t') != std::string_view::npos) {
        buffer.clear();
        AppendPhysical(buffer, first);
        joined = true;
    }
    text = joined ? std::string_view(buffer) : first;
    // Nothing was inserted on the way (that would have failed): the listing is
    // as it was read.
    if (!joined && taken > 0 && startIndex >= 0 && !run.plain) {
        if (notes.size() <= static_cast<size_t>(startIndex))
            notes.resize(static_cast<size_t>(startIndex) + 1);
        notes[static_cast<size_t>(startIndex)] = {run.listingEpoch.Value(), endIndex, lineIndex,
                                                  run.statementLine};
        if (note) *note = &notes[static_cast<size_t>(startIndex)];
    }
    return true;
}

} // namespace

bool FetchStatement(Session& s, int& lineIndex, std::string& buffer, std::string_view& text,
                    int endIndex, FetchNote** note) {
    RunState& run = s.run;
    if (note) *note = nullptr;
    // A plain run takes no notes (below), and the epoch moved at its start.
    if (FetchNote* held = HeldNote(run, lineIndex, endIndex)) { // the listing has not changed since
        // The note names the line, not its bytes: the epoch says that the
        // listing is as it was, so that line is still the statement.
        if (held->statementLine < s.host.LineCount()) [[likely]] {
            std::string_view line = s.host.Line(held->statementLine);
            run.statementLine = held->statementLine;
            text = line.empty() ? std::string_view(" ") : line; // as the reading takes it
            lineIndex = held->next;
            if (note) *note = held;
            return true;
        }
        *held = FetchNote{}; // the listing changed out of sight: read it afresh
    }
    return ReadStatement(s, lineIndex, buffer, text, endIndex, note);
}

bool FetchLogicalLine(Session& s, int& lineIndex, std::string& logicalLine, int endIndex) {
    std::string_view text;
    ListingAccess::MayHaveChanged(s); // read afresh: since the last run
    const bool fetched = FetchStatement(s, lineIndex, logicalLine, text, endIndex);
    if (text.data() != logicalLine.data()) logicalLine.assign(text);
    else logicalLine.resize(text.size());
    if (fetched) logicalLine += "  ";
    return fetched;
}

} // namespace tavrix
