#pragma once
// Reads the next logical line of the listing: a statement line joined with its
// continuation lines ("&" first), comment lines ("!" first) skipped.

#include <limits>
#include <string>

namespace tavrix {

struct Session;

inline constexpr int MaxContinuationLines = 10;

// Fetches from `lineIndex` on; on return `lineIndex` is the first line not
// consumed. False after the message of a failure (T6, T7, T8), which stops the
// run. On success `logicalLine` is the joined text followed by two blanks.
// `endIndex` stops the reading at the end of the lines a run executes, so that
// the diagnostics lines a run appends are not read again and again.
bool FetchLogicalLine(Session& s, int& lineIndex, std::string& logicalLine,
                      int endIndex = std::numeric_limits<int>::max());

inline constexpr const char* ErrorHereLine = "! **** ----- Error Here ----- ***";

} // namespace tavrix
