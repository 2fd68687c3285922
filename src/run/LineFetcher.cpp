#include "run/LineFetcher.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Appends text with its tabs made blanks.
void AppendPhysical(std::string& text, std::string_view line) {
    for (char c : line) text += c == '\t' ? ' ' : c;
}

} // namespace

bool FetchLogicalLine(Session& s, int& lineIndex, std::string& logicalLine, int endIndex) {
    Host& host = s.host;
    auto lineCount = [&] { return std::min(host.LineCount(), endIndex); };
    if (lineIndex < 1 || lineIndex > lineCount() - 1)
        return FailOK(s, "T6: Error in a new line starting at line number " +
                             RightAligned(lineIndex, 5));
    bool failed = false;
    logicalLine.clear();
    int taken = 0;
    bool more = true;
    while (true) {
        const int count = lineCount();
        if (lineIndex < count) {
            std::string_view line = host.Line(lineIndex);
            if (line.empty()) line = " "; // an empty line reads as one blank
            const char first = line[0];
            if (first == '!') {
                ++lineIndex;
            } else if (first == '&') {
                if (taken == 0) {
                    // The box offers only Abort, so any answer ends the run.
                    failed = !Fail(s, "T7: Found a continuation line at line " +
                                          RightAligned(lineIndex, 5) +
                                          " - expecting the start of a new statement");
                    host.InsertLine(lineIndex, ErrorHereLine);
                    ++lineIndex;
                    if (endIndex < std::numeric_limits<int>::max()) ++endIndex;
                } else if (taken <= MaxContinuationLines) {
                    AppendPhysical(logicalLine, line.substr(1));
                    ++lineIndex;
                    ++taken;
                } else {
                    failed =
                        !Fail(s, "T8: More than " + RightAligned(taken - 1, 3) +
                                     " continuation lines at line " + RightAligned(lineIndex, 5));
                    host.InsertLine(lineIndex, ErrorHereLine);
                    ++lineIndex;
                    if (endIndex < std::numeric_limits<int>::max()) ++endIndex;
                    more = false;
                }
            } else if (taken > 0) {
                more = false;
            } else {
                AppendPhysical(logicalLine, line);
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
    if (!failed || more) logicalLine += "  ";
    return !failed;
}

} // namespace tavrix
