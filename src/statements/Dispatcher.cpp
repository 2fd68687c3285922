/*
 * Takes one translated line and hands it to the statement that the kind of slot 1 selects. Control
 * words go first, through their table row, because some must run on skipped lines to keep the
 * nesting right; "end if" follows for the same reason. Past those, a skipped line stops, and the
 * rest is sent on to graph, data set, call, assignment or command code. Calls and assignments pass
 * through small helpers that pick their arguments from the items.
 */
#include "statements/Dispatcher.h"

#include "core/KeywordTables.h"
#include "core/ListingWarnings.h"
#include "expr/Variables.h"
#include "graphs/GraphStatements.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "statements/Blocks.h"
#include "statements/Commands.h"
#include "statements/ControlFlow.h"
#include "statements/Modes.h"
#include "statements/Subroutines.h"

namespace tavrix {
namespace {

// The kind has to match as well, since a value is an index that has a meaning only within its
// kind.
bool IsControl(const ItemList& it, int slot, int index) {
    return it.Kind(slot) == ikControl && it.Value(slot) == index;
}

// @name arguments, from the items. A replayed call line comes with its record;
// a plain translation has it looked up here.
[[gnu::noinline]] void CallLine(Session& s) {
    const ItemList& it = s.run.line.items;
    const int index =
        s.run.line.callSub >= 0 ? s.run.line.callSub : FindSubroutine(s.control, it.Text(1));
    CallStatement(s, index, ItemArguments{it});
}

// v = value, from the items.
[[gnu::noinline]] void NumericAssignmentLine(Session& s) {
    ItemList& it = s.run.line.items;
    // A line that starts with a numeric variable but is no assignment is dropped without a
    // message.
    if (!IsNumericAssignment(it)) return;
    const double value = it.Value(3);
    NumericAssignment(s, it.Text(1), value);
    // The line's own item for the variable gets the new value too, so that slot 1 agrees with the
    // variable.
    it.value[1] = value;
}

// v$ = "text" | v$ = w$ | v$ = string expression
void StringAssignment(Session& s) {
    const ItemList& it = s.run.line.items;
    if (!IsControl(it, 2, ctl::Equals)) return;
    std::string_view text; // assigned without a copy of its own
    const int32_t kind = it.Kind(3);
    if (kind == ikStrVar) {
        const double slot = it.Value(3);
        // Tested while still a double, before the cast to an index: slots 0 to 25 are accepted, 26
        // or -1 gives H1.
        if (slot < 0 || slot > 25) {
            Fail(s, "H1:Error in assigning a string variable");
            return;
        }
        text = s.vars.strings[static_cast<size_t>(slot)];
    } else if (kind == ikString || kind == ikStrExpr) {
        text = it.Text(3);
    } else {
        Fail(s, "H1:Error in assigning a string variable");
        return;
    }
    double number = 0;
    SetVariable(s, it.Text(1), number, text);
}

} // namespace

void ExecuteLine(Session& s, bool skippingBefore) {
    const ItemList& it = s.run.line.items;
    const int32_t kind = it.Kind(1);
    if (kind == ikControl) {
        RunControlWord(s, ControlWordRowOf(static_cast<int>(it.Value(1))), skippingBefore);
        return;
    }
    // "end if" runs also while skipping.
    if (kind == ikCommand && it.Value(1) == cmd::End && IsControl(it, 2, ctl::If)) {
        EndIfStatement(s, true);
        return;
    }
    // Tests Skipping as it stood at the start of the line; everything below has no part in the
    // nesting.
    if (skippingBefore) return;
    switch (kind) {
    case ikGraphCommand:
    case ikPolarCommand:
        // Outside a block a graph command is ignored silently, whereas a data set line gets a
        // warning.
        if (!s.run.inGraphBlock && !s.run.inPolarBlock) return;
        if (it.Value(1) == gcmd::End)
            EndGraphBlock(s);
        else
            GraphStatement(s);
        return;
    case ikDataSet:
        if (!s.run.inGraphBlock && !s.run.inPolarBlock)
            Warn(s, "G24: Not in graph setup mode -command ignored");
        else
            DataSetStatement(s);
        return;
    case ikCall: CallLine(s); return;
    case ikNumVar:
        // Outside the blocks the first test decides and the data set check is not called. Inside
        // them, a line that the check recognises as a data set reference assigns no variable here.
        if (AssignmentIsAlone(s.run) || !ShortDataSetReferenceInBlock(s))
            NumericAssignmentLine(s);
        return;
    case ikStrVar: StringAssignment(s); return;
    case ikCommand:
        // With command words off the line does nothing, but "end if" has been handled above and
        // still closes its if.
        if (s.run.commandWordsOn) CommandStatement(s);
        return;
    default: // a number, an expression, a string, a label alone, a comment
        if (s.run.warn) [[unlikely]]
            NoteLineWithoutStatement(s, it);
        return;
    }
}

} // namespace tavrix
