#pragma once
// The run state and the flags that steer translation. Reset at every run start as
// the run loop lists; otherwise kept for the program's life.

namespace tavrix {

// Why a run ended early for a reason of its own (not an error of the listing).
enum class StopReason { None, User, TimeLimit };

struct RunState {
    int startLineIndex = 1; // first statement line after the header
    int lineIndex = 0;      // next listing line to fetch; jumps overwrite it
    int statementLine = 0;  // first physical line of the statement being run
    bool runError = false;
    bool runHalted = false;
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

    StopReason stop = StopReason::None;
    double maxSeconds = 0; // 0: no time limit (batch runs only)
    bool trace = false;    // hand every translated line to Host::TraceLine
};

} // namespace tavrix
