#pragma once
// The Draw button's run: header lines, clear, then fetch, translate and execute
// line by line until the end of the listing, "halt" or the first error. Errors
// are reported twice: by their message box and by two comment lines inserted
// into the listing after the failing statement.

namespace tavrix {

struct Session;

// What the Draw button does.
void DrawRun(Session& s);

// Runs the listing again from the line after its header, on a cleared picture,
// without reading the header again: the page, the view and the zoom stay as
// they are. The display window's ReDraw and a resized window use it.
void RedrawRun(Session& s);

// The run loop from the first statement line.
void RunListing(Session& s, int startIndex);

// Resets the run state (control nesting, translator flags, graphics) as every
// run starts.
void ResetRunState(Session& s);

// Appends one diagnostics line per slot first..last (never beyond slot 100), up
// to the run's limit (RunState::maxDiagnosticsLines); the line after the last
// says that the rest were left out.
void ShowDiagnostics(Session& s, int first, int last);

inline constexpr const char* ReportSeparator = "! *** ----------------- ***";
inline constexpr const char* ReportFileError = "! Run aborted - error in file";
inline constexpr const char* ReportAnalysisError = "! Run aborted - Error in analysing line";
inline constexpr const char* ReportSyntaxError = "! Run aborted - Error in line syntax";
inline constexpr const char* ReportHalted = "! Run halted";
inline constexpr const char* ReportStartError = "! Run aborted - error in initiating file";
inline constexpr const char* ReportStoppedByUser = "! Run aborted - stopped by the user";
inline constexpr const char* ReportTimeLimit = "! Run aborted - time limit reached";
// After an error inside a subroutine, one line for every call that led there,
// the latest first: this text and the call's line number as the listing stands.
inline constexpr const char* ReportCalledFrom = "! called from line ";

} // namespace tavrix
