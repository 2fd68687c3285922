#pragma once
// Reads the next logical line of the listing: a statement line joined with its
// continuation lines ("&" first), comment lines ("!" first) skipped.

#include <limits>
#include <string>
#include <string_view>

#include "core/RunState.h"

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

// As FetchLogicalLine, but without copying: on success `text` is the statement
// without the two blanks, a view of the listing line itself when the statement
// is one line without tabs (valid until the listing changes), else of `buffer`.
// A view comes with the fetch note it was read from or noted in (`*note`, when
// asked for; nullptr for a joined statement).
bool FetchStatement(Session& s, int& lineIndex, std::string& buffer, std::string_view& text,
                    int endIndex = std::numeric_limits<int>::max(), FetchNote** note = nullptr);

// The fetch note of the statement at `lineIndex` when it holds: taken under the
// current listing epoch by a fetch with the same end of reading. Else nullptr.
inline FetchNote* HeldNote(RunState& run, int lineIndex, int endIndex) {
    const auto at = static_cast<size_t>(lineIndex); // a negative index is far beyond them
    if (at >= run.fetchNotes.size()) return nullptr;
    FetchNote& note = run.fetchNotes[at];
    return note.epoch == run.listingEpoch.Value() && note.endIndex == endIndex ? &note : nullptr;
}

inline constexpr const char* ErrorHereLine = "! **** ----- Error Here ----- ***";

} // namespace tavrix
