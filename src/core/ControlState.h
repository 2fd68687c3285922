#pragma once
// Nesting of ifs, loops, blocks and subroutines. All levels are reset at run start.

#include <array>
#include <string>
#include <string_view>

namespace tavrix {

inline constexpr int MaxIfLevel = 20;
inline constexpr int MaxLoopLevel = 25;
inline constexpr int MaxBeginSlots = 100; // levels 0..100 of the begin stack
inline constexpr int MaxBeginLevel = 50;  // a begin at this level or above is refused

struct IfEntry {
    bool skipSaved = false;   // Skipping when the entry was pushed
    bool branchTaken = false; // a branch of this if has been entered
};

struct LoopEntry {
    std::string kind; // the loop variable's name, "while" or "repeat"
    int line = 0;     // line index to jump back to
    double value = 0, limit = 0, step = 0;
};

inline constexpr int MaxSubroutines = 21; // records 0..20
inline constexpr int MaxSubParams = 26;   // 21 used

struct SubRecord {
    std::string name;
    int startLine = 0;
    int paramCount = 0;
    bool defined = false;
    std::array<std::string, MaxSubParams> paramName;
    std::array<int, MaxSubParams> paramKind{}; // 3 numeric, 9 string
    // Where parameter j is bound: the letter a = 1 .. z = 26 within the called
    // frame, or the string slot v$ = 21 .. z$ = 25.
    std::array<int, MaxSubParams> paramSlot{};
};

// One active call: where its endsub returns to, whose call it interrupted and
// the line of the call statement (which messages name). Every active call has
// its own entry, so a subroutine may call itself.
struct CallEntry {
    int returnLine = 0;
    int caller = -1; // the subroutine running at the call; -1 for none
    int callLine = 0;
};
// Every call opens a local level, and at most eleven levels nest, so the calls
// nest no deeper than that; the stack has room to spare.
inline constexpr int MaxCallDepth = 12;

struct ControlState {
    int ifLevel = 0;
    std::array<IfEntry, MaxIfLevel + 1> ifStack{};
    int loopLevel = 0;
    std::array<LoopEntry, MaxLoopLevel + 1> loopStack{};
    int beginLevel = 0;
    std::array<int, MaxBeginSlots + 1> beginKinds{};

    std::array<SubRecord, MaxSubroutines> subs{};
    int subCount = 0;
    int currentSub = -1;
    std::array<CallEntry, MaxCallDepth> calls{};
    int callDepth = 0;
    bool subSkipSaved = false;
    // Moves whenever a record is named or the table starts afresh (a run start):
    // what a lookup found holds while it stays. (A definition's end only widens
    // the search to the next, still unnamed, record, which changes no first
    // match that was found.)
    unsigned long long subsVersion = 0;
};

// The subroutine a call names: the first record of that name among those the
// calls may reach; -1 for none (a lone "@" names nothing).
inline int FindSubroutine(const ControlState& c, std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i <= c.subCount && i < MaxSubroutines; ++i)
        if (c.subs[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

} // namespace tavrix
