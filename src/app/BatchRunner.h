#pragma once
// The batch runner: runs a listing as the Draw button would, with no window, or
// many listings one after another (and side by side) in the one process.
//
//   tavrix --run LISTING|- [OPTIONS]
//   tavrix --batch MANIFEST|- [--jobs N] [--shard I/N|env] [OPTIONS]
//
// Usage.h lists the options. Every message box goes to standard error as one
// line, "LISTING:LINE: TEXT" (lines counted from 1), followed by a line
// "  called from LISTING:LINE" for every subroutine call that led to it. Exit
// status of --run: 0 when the run reached the end or "halt", 1 when it ended on
// an error (or warned under --warnings-are-errors), 2 when the arguments are
// wrong or a file cannot be read or written, 3 when the time limit stopped it.
//
// --safe runs a listing from a stranger: the files it names must be relative
// names inside its folder (or DIR, --sandbox DIR implies --safe), pasteat reads
// no clipboard, and the run has a time limit (SafeModeSeconds unless
// --max-seconds says otherwise) and a memory limit (SafeModeMemoryBytes beyond
// what the program took at its start).

#include <string>
#include <vector>

namespace tavrix {

inline constexpr double MaxPictureScale = 16;

// The exit statuses.
inline constexpr int ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitTimeLimit = 3;
inline constexpr int ExitTerminated = 128 + 15; // SIGTERM

struct BatchOptions {
    bool help = false;
    bool version = false;
    std::string listingPath; // --run; "-" is standard input
    std::string manifestPath; // --batch; "-" is standard input
    bool answerOk = false;
    std::string listingOut; // "-" is standard output
    bool vars = false;
    double maxSeconds = 0;
    bool trace = false;
    bool plain = false; // every fast path off (RunState::plain)
    std::string picturePath; // -o, written also after an error; "-" is standard output
    std::string format;      // --format: png, svg, pdf or bmp; empty: by -o's extension
    bool antialias = false;
    double scale = 1; // of a PNG or BMP picture
    bool quiet = false;             // no warning boxes, no warnings
    bool warn = false;              // RunState::warn
    bool warningsAreErrors = false; // a run that warned fails
    bool watch = false;
    int jobs = 1;
    std::string shard; // --shard as given: "I/N" or "env"; empty: every job
    bool safe = false;
    std::string sandbox; // --sandbox DIR: safe mode reading from DIR
};

// Parses the arguments after the program name. False with a message in `error`.
bool ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& options,
                         std::string& error);

// --run (with --watch, until the process is ended).
int RunBatch(const BatchOptions& options);

} // namespace tavrix
