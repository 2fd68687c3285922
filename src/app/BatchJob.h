#pragma once
// One listing run from start to end in a session of its own, as a separate
// process would run it: the one way --run, --watch and every job of --batch go.
// Sessions share nothing, so jobs may run on several threads at once; the
// message sink is called on the job's own thread.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/BatchRunner.h"

namespace tavrix {

struct BatchJob {
    std::string listing;    // the file to read; "-" is standard input
    std::string name;       // the listing as messages name it
    std::string picture;    // the picture file; empty: none; "-" standard output
    std::string format;     // png, svg, pdf or bmp; empty: by the picture's extension
    double maxSeconds = 0;  // 0: no limit
    bool vars = false;
};

struct BatchJobResult {
    int exit = ExitOk;       // as --run exits
    bool unreadable = false; // the listing could not be read
    int warnings = 0;
    // Each variable --vars lists: its name and its value as --vars writes it
    // (a number, or a string in double quotes).
    std::vector<std::pair<std::string, std::string>> vars;
    std::vector<std::string> inputs; // the listing and the data files the run read
};

// Takes each message, a line or (with its calls) several, without the final
// line break.
using MessageSink = std::function<void(const std::string&)>;

// Runs `job` with the settings of `options` that are not the job's own (the
// answer, the trace, --plain, the picture's scale and smoothing, the warnings,
// --listing-out). `onTrace` takes the trace lines when options.trace is set.
BatchJobResult RunBatchJob(const BatchOptions& options, const BatchJob& job, const MessageSink& message,
                           const MessageSink& onTrace = {});

// The format a picture name asks for by its extension: png, bmp, svg, pdf, or
// empty.
std::string PictureFormatOfName(const std::string& path);

// The exit status as a job's status word: ok, error, timeout or unreadable.
const char* JobStatusWord(const BatchJobResult& result);

} // namespace tavrix
