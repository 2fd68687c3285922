#pragma once
// Carries out one translated line: slot 1 selects the statement, the following
// slots are its arguments.

#include <array>
#include <cassert>
#include <string_view>

#include "core/KeywordTables.h"
#include "core/RunState.h"
#include "expr/Variables.h"
#include "statements/ControlFlow.h"
#include "statements/Modes.h"
#include "statements/Subroutines.h"

namespace tavrix {

struct Session;

// Executes the items of the line just translated. `skippingBefore` is Skipping as
// it stood when the line started. Jumps write s.run.lineIndex; failures end the
// run with an error after their message; "halt" ends it as halted.
void ExecuteLine(Session& s, bool skippingBefore);

// The statement of a control word, one row per word in ControlWordNames order:
// what it runs (nullptr: the word does nothing alone), whether it runs on a
// skipped line too (the words that open and close nesting, so that it is
// followed), whether it reads more of its line's items than the word, and for
// a word whose statement reads only a condition after it, the statement that
// takes that condition. A kept line of a word that reads no more, or of one
// that takes its condition, runs without its items being written (the run
// loop's short way), so a statement that reads them must say so here.
struct ControlWordRow {
    void (*statement)(Session&);
    bool runsWhileSkipping;
    bool readsItems;
    void (*withCondition)(Session&, Condition) = nullptr;
};

namespace detail {
inline void EndIfWord(Session& s) { EndIfStatement(s, false); }
} // namespace detail

inline constexpr std::array<ControlWordRow, ControlWordNames.size()> ControlWordRows = {{
    /* now */ {nullptr, false, false},
    /* settings */ {nullptr, false, false},
    /* = */ {nullptr, false, false},
    /* diagnostics */ {DiagnosticsStatement, false, false},
    /* clear */ {nullptr, false, false},
    /* degrees */ {DegreesStatement, false, false},
    /* radians */ {RadiansStatement, false, false},
    /* fix w d */ {FixStatement, false, true},
    /* float w */ {FloatStatement, false, true},
    /* x1x */ {nullptr, false, false},
    /* for v = a to b [step c] */ {ForStatement, false, true},
    /* to */ {nullptr, false, false},
    /* step */ {nullptr, false, false},
    /* next */ {NextStatement, false, false},
    /* repeat */ {RepeatStatement, false, false},
    /* until c */ {UntilStatement, false, true, UntilStatement},
    /* while c */ {WhileStatement, true, true, WhileStatement},
    /* endwhile */ {EndWhileStatement, true, false},
    /* goto */ {nullptr, false, false},
    /* return */ {nullptr, false, false},
    /* if c */ {IfStatement, true, true, IfStatement},
    /* elseif c */ {ElseIfStatement, true, true, ElseIfStatement},
    /* else | else if c */ {ElseStatement, true, true},
    /* endif */ {detail::EndIfWord, true, false},
    /* sub "name" parameters */ {SubStatement, true, true},
    /* endsub */ {EndSubStatement, true, false},
    /* halt (only on a line not skipped) */ {HaltStatement, false, false},
}};
static_assert(ControlWordNames[ctl::Halt] == "halt" && ControlWordRows.size() == ctl::Halt + 1);

// The row of control word `word` (an index of ControlWordNames).
inline const ControlWordRow& ControlWordRowOf(int word) {
    assert(word >= 0 && word <= ctl::Halt); // the translator gives table indices
    return ControlWordRows[static_cast<size_t>(word)];
}

// Runs the statement of a control word's row on a line that started with
// Skipping `skippingBefore`.
inline void RunControlWord(Session& s, const ControlWordRow& row, bool skippingBefore) {
    if (row.statement && (row.runsWhileSkipping || !skippingBefore)) row.statement(s);
}

// Outside the graph and polar blocks a numeric assignment "v = value" is that
// alone; inside them "d1 = ..." may be a data set written short, which its
// items tell.
inline bool AssignmentIsAlone(const RunState& run) {
    return !run.inGraphBlock && !run.inPolarBlock;
}

// v = value
// Assigns `value` to numeric variable `name`: the value of a line's slot 3
// (whatever its kind: a literal assigns its length), or a kept line's value
// worked out at once.
inline void NumericAssignment(Session& s, std::string_view name, double value) {
    SetVariable(s, name, value, {});
}

} // namespace tavrix
