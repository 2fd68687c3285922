#pragma once
// The batch runner: runs a listing as the Draw button would, with no window.
//
//   tavrix --run LISTING [--answer abort|ok] [--listing-out FILE] [--vars]
//          [--max-seconds N] [--trace] [--plain] [--antialias] [--scale N] [-o PICTURE]
//          [--safe] [--sandbox DIR]
//
// -o writes the picture as PNG, BMP, SVG or PDF by its extension; --scale N
// renders a PNG or BMP at N times the picture's pixels per cm from what the run
// drew; --antialias draws lines, curves and text smooth. --safe runs a listing
// from a stranger: the files it names must be relative names inside its folder
// (or DIR, --sandbox DIR implies --safe), pasteat reads no clipboard, and the
// run has a time limit (SafeModeSeconds unless --max-seconds says otherwise) and a
// memory limit (SafeModeMemoryBytes beyond what the program took at its start).
//
// Every message box goes to standard error as one line holding its text. Exit
// status: 0 when the run reached the end or "halt", 1 when it ended on an error,
// 2 when the file cannot be read or the arguments are wrong.

#include <string>
#include <vector>

namespace tavrix {

inline constexpr double MaxPictureScale = 16;

struct BatchOptions {
    std::string listingPath;
    bool answerOk = false;
    std::string listingOut; // "-" is standard output
    bool vars = false;
    double maxSeconds = 0;
    bool trace = false;
    bool plain = false; // every fast path off (RunState::plain)
    std::string picturePath; // -o: .png, .bmp, .svg or .pdf, written also after an error
    bool antialias = false;
    double scale = 1; // of a PNG or BMP picture
    bool safe = false;
    std::string sandbox; // --sandbox DIR: safe mode reading from DIR
};

// Parses the arguments after the program name. False with a message in `error`.
bool ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& options,
                         std::string& error);

int RunBatch(const BatchOptions& options);

} // namespace tavrix
