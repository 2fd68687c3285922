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

bool IsControl(const ItemList& it, int slot, int index) {
    return it.Kind(slot) == ikControl && it.Value(slot) == index;
}

} // namespace

// A control word: "while" .. "endsub" and "halt" run also while skipping, so
// that nesting is followed ("halt" acts only on a line that is not skipped); the
// words 3..15 that are statements of their own run only when not skipping.
void ExecuteControlWord(Session& s, int word, bool skipping) {
    switch (word) {
    case ctl::While: WhileStatement(s); return;
    case ctl::EndWhile: EndWhileStatement(s); return;
    case ctl::Goto:
    case ctl::Return: return; // recognised; they do nothing
    case ctl::If: IfStatement(s); return;
    case ctl::ElseIf: ElseIfStatement(s); return;
    case ctl::Else: ElseStatement(s); return;
    case ctl::EndIf: EndIfStatement(s, false); return;
    case ctl::Sub: SubStatement(s); return;
    case ctl::EndSub: EndSubStatement(s); return;
    case ctl::Halt:
        if (!skipping) HaltStatement(s);
        return;
    default: break;
    }
    if (skipping) return;
    switch (word) {
    case ctl::Diagnostics: DiagnosticsStatement(s); break;
    case ctl::Degrees: DegreesStatement(s); break;
    case ctl::Radians: RadiansStatement(s); break;
    case ctl::Fix: FixStatement(s); break;
    case ctl::Float: FloatStatement(s); break;
    case ctl::For: ForStatement(s); break;
    case ctl::Next: NextStatement(s); break;
    case ctl::Repeat: RepeatStatement(s); break;
    case ctl::Until: UntilStatement(s); break;
    default: break; // "now", "settings", "=", "clear", "x1x", "to", "step"
    }
}

namespace {

// v = value
void NumericAssignment(Session& s) {
    ItemList& it = s.run.line.items;
    if (!IsNumericAssignment(it)) return;
    double value = it.Value(3); // whatever slot 3's kind: a literal assigns its length
    SetVariable(s, it.Text(1), value, {});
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
        ExecuteControlWord(s, static_cast<int>(it.Value(1)), skippingBefore);
        return;
    }
    // "end if" runs also while skipping.
    if (kind == ikCommand && it.Value(1) == cmd::End && IsControl(it, 2, ctl::If)) {
        EndIfStatement(s, true);
        return;
    }
    if (skippingBefore) return;
    switch (kind) {
    case ikGraphCommand:
    case ikPolarCommand:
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
    case ikCall: CallStatement(s); return;
    case ikNumVar:
        if (AssignmentIsAlone(s.run) || !ShortDataSetReferenceInBlock(s)) NumericAssignment(s);
        return;
    case ikStrVar: StringAssignment(s); return;
    case ikCommand:
        if (s.run.commandWordsOn) CommandStatement(s);
        return;
    default: // a number, an expression, a string, a label alone, a comment
        NoteLineWithoutStatement(s, it);
        return;
    }
}

} // namespace tavrix
