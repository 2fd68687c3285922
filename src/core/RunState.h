#pragma once
// The run state and the flags that steer translation. Reset at every run start as
// the run loop lists; otherwise kept for the program's life.

#include "core/Items.h"

namespace tavrix {

// How a run ends. A run is Running until a reason to end is met. The message
// helpers that stop the run set Error whatever the run is doing, so that a failing
// call made outside a run (a window's Load) can be told too.
enum class RunEnd {
    Running,      // going on (or no run has started)
    EndOfListing, // ran to the end of the listing
    Halted,       // a "halt" statement
    Error,        // a message that stops the run (the choke point sets it)
    UserStop,     // the user asked to stop (U2)
    TimeLimit,    // the batch runner's time limit (U3)
};

// The scratch of the line being run: what the translator makes of it and, in data
// mode, the row before it. Owned by the run; only the translator (and the call
// code that substitutes arguments) writes it.
struct LineScratch {
    ItemList items;
    ItemList previous; // the previous data row, in data mode
    int count = 0;     // ItemCount of the line being executed
    // The highest slot the last translation may have left changed: the next one
    // resets only slots 0..dirtyTop.
    int dirtyTop = MaxItemSlot;
};

struct RunState {
    int startLineIndex = 1; // first statement line after the header
    int lineIndex = 0;      // next listing line to fetch; jumps overwrite it
    int statementLine = 0;  // first physical line of the statement being run
    RunEnd end = RunEnd::Running;
    bool diagnostics = false;
    bool viewChanged = false;

    // Translator flags.
    bool skipping = false;
    bool noEvaluation = false;
    bool dataMode = false;
    bool commandWordsOn = true;
    bool inGraphBlock = false;
    bool inPolarBlock = false;
    bool axisParamMode = false;
    bool dataSetParamMode = false;
    bool noMoreCommands = false;
    bool overflowNoted = false;

    double maxSeconds = 0; // 0: no time limit (batch runs only)
    bool trace = false;    // hand every translated line to Host::TraceLine

    LineScratch line;

    // An error message has stopped the run (or the line being translated).
    bool Failed() const { return end == RunEnd::Error; }
    // The run ended early: an error, a halt or a stop.
    bool EndedEarly() const { return end != RunEnd::Running && end != RunEnd::EndOfListing; }
};

} // namespace tavrix
