#pragma once
// The run state and the flags that steer translation. Reset at every run start as
// the run loop lists; otherwise kept for the program's life.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
    // For a call line replayed from a kept translation: the subroutine record it
    // calls, found when that translation was first replayed under the table's
    // present version. -1: to be looked up (every plain translation sets it so).
    // Read only with a call line's items, which always set it.
    int callSub = -1;
};

// Moves on wherever the listing may change: at every run start, at every line
// the core inserts or appends, and after every host call that may let other code
// change it (a box, a trace line; the poll for a stop may not). Fetch notes
// taken under one value hold while it stays. Only ListingAccess moves it, and it
// is the only way to the host's calls that change the listing.
class ListingEpoch {
  public:
    unsigned long long Value() const { return value_; }

  private:
    friend class ListingAccess;
    unsigned long long value_ = 1;
};

struct CachedLine; // the line cache's (translate/CachedLine.h)

// What the fetcher found at a listing line that starts a one-line statement
// (no continuation, no tab): the statement is then that line itself. The note
// keeps where things are, each with the stamp that says it still holds: the
// statement's text is listing line `statementLine` while the epoch is the one
// noted, and the translation last replayed for it is `replayLine` while the
// line cache's generation is `replayGeneration` (the line cache checks it).
struct FetchNote {
    unsigned long long epoch = 0; // ListingEpoch::Value() when noted; 0: nothing
    int endIndex = 0;             // the fetch's end of reading
    int next = 0;                 // the line after the statement (comment lines included)
    int statementLine = 0;
    const CachedLine* replayLine = nullptr; // nullptr: no translation remembered
    unsigned long long replayGeneration = 0;
};
static_assert(sizeof(FetchNote) == 40, "a note is its stamps, three lines and a handle");

// Safe mode's limits, on whenever it is: the longest run and the most memory a
// batch run may take beyond what it held at its start.
inline constexpr double SafeModeSeconds = 60;
inline constexpr unsigned long long SafeModeMemoryBytes = 1ull << 30;

struct RunState {
    int startLineIndex = 1; // first statement line after the header
    int lineIndex = 0;      // next listing line to fetch; jumps overwrite it
    int statementLine = 0;  // first physical line of the statement being run
    RunEnd end = RunEnd::Running;
    bool diagnostics = false;
    bool viewChanged = false;

    // Translator flags. The four that steer the lookup chain stand together,
    // so that SteeringWord reads them at once.
    bool skipping = false;
    bool dataMode = false;
    alignas(4) bool noEvaluation = false;
    bool commandWordsOn = true;
    bool inGraphBlock = false;
    bool inPolarBlock = false;
    bool axisParamMode = false;
    bool dataSetParamMode = false;
    bool noMoreCommands = false;
    bool overflowNoted = false;

    // Every box shown since the session began: a translation that showed none
    // depends only on its text, its flags and the values it reads.
    unsigned long long boxesShown = 0;
    // While above 0 (HeldBoxes, core/Messages.h) a box is not shown: it is counted
    // in boxesCaught and answered Abort.
    int boxesHeld = 0;
    unsigned long long boxesCaught = 0;
    std::string caughtText; // the last box caught

    ListingEpoch listingEpoch;
    std::vector<FetchNote> fetchNotes; // by listing line

    double maxSeconds = 0; // 0: no time limit (batch runs only)
    // Safe mode, for listings from strangers: the files a listing names must be
    // given by relative names that stay inside `sandbox` (or, when it is empty,
    // the listing's folder), and "pasteat" reads no clipboard (core/InputFile).
    bool safe = false;
    std::string sandbox;
    // The longest string a run may make, in bytes; a longer one stops the run (M99).
    // The string variables together hold at most as much (H2).
    size_t maxStringLength = size_t{64} << 20;
    // The most diagnostics lines one run writes into the listing; one more line
    // then says that the rest were left out. The count starts again every run.
    int maxDiagnosticsLines = 10000;
    int diagnosticsLines = 0;
    // The work clock (core/LongWork): when the run started and the work left
    // before the next look.
    std::chrono::steady_clock::time_point started{};
    long workLeft = 0;
    // Every fast path off: no fetch notes, no kept translations (and so no
    // replayed lines or short-path numbers), no remembered subroutine record, no
    // frame-switch shortcut. A plain run must give
    // what a run with them gives; the tests and `--plain` compare the two.
    bool plain = false;
    bool trace = false;    // hand every translated line to Host::TraceLine
    // Tell Host::Warning of lines that run without a message but hardly as meant
    // (core/ListingWarnings); `warned` holds the (line, name) pairs told this run.
    bool warn = false;
    std::vector<std::pair<int, std::string>> warned;

    // The data file being read, for the messages of its rows: the path it was
    // opened by and the line being read (from 1; 0 when the fault is the
    // file's as a whole). Empty outside reading.
    struct DataPlace {
        std::string file;
        int line = 0;
    } dataPlace;
    std::vector<std::string> dataFilesRead; // the paths of the data files this run opened

    LineScratch line;

    // The four flags that steer the lookup chain (noEvaluation, commandWordsOn,
    // inGraphBlock, inPolarBlock) as one word: equal words, equal flags.
    uint32_t SteeringWord() const;
    // A steering word as a number below SteeringStates, a bit per flag in that
    // order.
    static constexpr unsigned SteeringStates = 16;
    static unsigned SteeringState(uint32_t steeringWord);

    // The translator's line flags (axisParamMode, dataSetParamMode,
    // noMoreCommands), taken and given as three bytes in that order: as a line
    // leaves them, or as they stood when one of its expressions was evaluated.
    using LineFlags = std::array<bool, 3>;
    LineFlags FlagsAfterLine() const;
    void SetFlagsAfterLine(const LineFlags& flags);

    // An error message has stopped the run (or the line being translated).
    bool Failed() const { return end == RunEnd::Error; }
    // The run ended early: an error, a halt or a stop.
    bool EndedEarly() const { return end != RunEnd::Running && end != RunEnd::EndOfListing; }
};

// The three line flags stand in three bytes in a row: a kept line gives them
// in one copy.
inline constexpr size_t LineFlagsAt = offsetof(RunState, axisParamMode);
static_assert(offsetof(RunState, dataSetParamMode) == LineFlagsAt + 1 &&
                  offsetof(RunState, noMoreCommands) == LineFlagsAt + 2 &&
                  sizeof(RunState::LineFlags) == 3,
              "the line flags stand in three bytes in a row");

inline RunState::LineFlags RunState::FlagsAfterLine() const {
    LineFlags flags;
    std::memcpy(flags.data(), reinterpret_cast<const unsigned char*>(this) + LineFlagsAt,
                sizeof flags);
    return flags;
}

inline void RunState::SetFlagsAfterLine(const LineFlags& flags) {
    std::memcpy(reinterpret_cast<unsigned char*>(this) + LineFlagsAt, flags.data(), sizeof flags);
}

inline uint32_t RunState::SteeringWord() const {
    constexpr size_t first = offsetof(RunState, noEvaluation);
    static_assert(offsetof(RunState, commandWordsOn) == first + 1 &&
                      offsetof(RunState, inGraphBlock) == first + 2 &&
                      offsetof(RunState, inPolarBlock) == first + 3 && sizeof(bool) == 1,
                  "the steering flags stand in four bytes in a row");
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(this) + first, sizeof word);
    return word;
}

inline unsigned RunState::SteeringState(uint32_t steeringWord) {
    std::array<unsigned char, 4> flags;
    std::memcpy(flags.data(), &steeringWord, sizeof flags);
    unsigned state = 0;
    for (size_t i = 0; i < flags.size(); ++i) state |= (flags[i] != 0 ? 1u : 0u) << i;
    return state;
}

} // namespace tavrix
