/*
 * Runs conditions and loops line by line by changing two things: Skipping, which makes later lines
 * pass without effect, and the line index, which sends the run back. An if pushes an if entry
 * holding the Skipping it met, and endif puts that back. A while pushes an if entry and a loop
 * entry, a for pushes a loop entry and a marker on the begin stack, and a repeat pushes a loop
 * entry alone. Each closing statement works on the top entries, so blocks have to close in the
 * reverse of the order they opened.
 */
#include "statements/ControlFlow.h"

#include <cmath>

#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Only a condition that rounds to 1 is true (for if, elseif and while).
bool IsTrue(double c) {
    // With the default rounding mode 0.6 and 1.4 are true, while 0.5 and 1.5 go to the even
    // neighbours 0 and 2 and are false, as is NaN.
    return std::nearbyint(c) == 1;
}

bool NumericSlot(const Session& s, int i) {
    return IsNumericKind(s.run.line.items.Kind(i));
}

// The condition in slot `i` of the line's items.
Condition SlotCondition(const Session& s, int i) {
    return {s.run.line.items.Kind(i), s.run.line.items.Value(i)};
}

// Pushes an if entry; false (after the message) when the stack is full.
bool PushIf(Session& s, const char* overflowMessage) {
    ControlState& c = s.control;
    // The level is raised before the entry is written, so the first if uses entry 1 and MaxIfLevel
    // is the highest index used.
    if (c.ifLevel + 1 > MaxIfLevel) return Fail(s, overflowMessage);
    c.ifStack[static_cast<size_t>(++c.ifLevel)] = {s.run.skipping, false};
    return true;
}

// The two halves of elseif.
void ElseIfCondition(Session& s, Condition c, const char* message) {
    IfEntry& e = s.control.ifStack[static_cast<size_t>(s.control.ifLevel)];
    // Either flag settles the matter without a look at the condition: the whole if sits in skipped
    // code, or an earlier branch has already run. With "if 0", "elseif 1", "elseif 1", the second
    // line sets branchTaken and the third only turns Skipping on again.
    if (e.skipSaved || e.branchTaken) {
        s.run.skipping = true;
        return;
    }
    if (!IsNumericKind(c.kind)) {
        Fail(s, message);
        return;
    }
    if (IsTrue(c.value)) {
        s.run.skipping = false;
        e.branchTaken = true;
    } else {
        s.run.skipping = true;
    }
}

// Pops one loop level; false below 0 (the level stays at 0).
bool PopLoop(ControlState& c) {
    // Tested before the decrement, so a surplus closing statement cannot drive the level, which is
    // used as an index, below zero.
    if (c.loopLevel - 1 < 0) return false;
    --c.loopLevel;
    return true;
}

bool PopIf(ControlState& c) {
    if (c.ifLevel - 1 < 0) return false;
    --c.ifLevel;
    return true;
}

void SetLoopVariable(Session& s, const std::string& name, double value) {
    SetVariable(s, name, value, {});
}

} // namespace

// The one-argument forms read the condition from slot 2; the others take it ready made, so they
// also serve a line whose items were not written.
void IfStatement(Session& s) {
    IfStatement(s, SlotCondition(s, 2));
}

void IfStatement(Session& s, Condition c) {
    // The push comes before the skip test because endif pops on skipped lines too. An if met while
    // skipping stores skipSaved = true, which keeps its elseif and else from starting a branch.
    if (!PushIf(s, "K7: If Stack overflow.")) return;
    if (s.run.skipping) return; // only marks the nesting
    if (!IsNumericKind(c.kind)) {
        Fail(s, "D1: Error in If Statement condition");
        return;
    }
    if (IsTrue(c.value)) {
        s.control.ifStack[static_cast<size_t>(s.control.ifLevel)].branchTaken = true;
        s.run.skipping = false;
    } else {
        s.run.skipping = true;
    }
}

void ElseIfStatement(Session& s) {
    ElseIfStatement(s, SlotCondition(s, 2));
}

void ElseIfStatement(Session& s, Condition c) {
    ElseIfCondition(s, c, "D2:Error in ElseIf Statement condition");
}

void ElseStatement(Session& s) {
    IfEntry& e = s.control.ifStack[static_cast<size_t>(s.control.ifLevel)];
    if (e.skipSaved || e.branchTaken) {
        s.run.skipping = true;
    } else if (s.run.line.items.Text(2) == "if" && NumericSlot(s, 3)) {
        ElseIfCondition(s, SlotCondition(s, 3), "D2:Error in ElseIf Statement condition");
    } else if (s.run.line.count <= 2) {
        s.run.skipping = false;
    } else {
        AskOKAbort(s, "D3: Ignor Statement following ELSE ?", BoxKind::Warning);
    }
}

void EndIfStatement(Session& s, bool endIfWords) {
    ControlState& c = s.control;
    IfEntry& e = c.ifStack[static_cast<size_t>(c.ifLevel)];
    // Restores what the if met, not simply false: an inner endif inside a skipped outer branch
    // must leave that branch skipped.
    s.run.skipping = e.skipSaved;
    e.branchTaken = false;
    if (!PopIf(c))
        Fail(s, endIfWords ? "D14: Error in nesting IF statements"
                           : "D4 Error in nesting IF statements");
}

void WhileStatement(Session& s) {
    WhileStatement(s, SlotCondition(s, 2));
}

void WhileStatement(Session& s, Condition w) {
    if (!IsNumericKind(w.kind)) {
        Fail(s, "L1:Error in While Loop ");
        return;
    }
    ControlState& c = s.control;
    // Both stacks are tested before either is pushed, as endwhile pops them as a pair.
    if (c.ifLevel + 1 > MaxIfLevel || c.loopLevel + 1 > MaxLoopLevel) {
        Fail(s, "K6: For Loop or If Stack overflow.");
        return;
    }
    const double condition = std::nearbyint(w.value);
    IfEntry& e = c.ifStack[static_cast<size_t>(++c.ifLevel)];
    e = {s.run.skipping, false};
    LoopEntry& loop = c.loopStack[static_cast<size_t>(++c.loopLevel)];
    loop.kind = "while";
    loop.line = s.run.statementLine; // the while statement is fetched again
    loop.value = loop.limit = 0;
    // The rounded condition is kept in step, where endwhile reads it to choose between going back
    // and falling through.
    loop.step = condition;
    if (e.skipSaved) return;
    if (condition == 0) {
        s.run.skipping = true;
        e.branchTaken = true; // an else inside the skipped body must not start
    }
}

void EndWhileStatement(Session& s) {
    ControlState& c = s.control;
    const IfEntry& e = c.ifStack[static_cast<size_t>(c.ifLevel)];
    // Such a while pushed both entries but decided nothing, so only the pops are due and Skipping
    // stays on for the outer block.
    if (e.skipSaved) { // the while was met while skipping
        if (!PopLoop(c) || !PopIf(c)) Fail(s, "L2: Underflow in While block");
        return;
    }
    const LoopEntry& loop = c.loopStack[static_cast<size_t>(c.loopLevel)];
    if (loop.kind != "while") {
        Fail(s, "L3:Error in ending While Loop ");
        return;
    }
    // Going back runs the while statement again, which evaluates its condition afresh and pushes
    // new entries. That is why both entries are popped below in this case too; otherwise each pass
    // would leave one more on each stack. After a condition of 0 the run goes on behind the
    // endwhile.
    if (loop.step == 1)
        s.run.lineIndex = loop.line;
    else
        s.run.skipping = false;
    if (!PopLoop(c) || !PopIf(c)) Fail(s, "L2: Underflow in While block");
}

void ForStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    // A line of any other shape does nothing and gives no message; no entry has been pushed at
    // this point.
    if (it.Kind(2) != ikNumVar || it.Text(3) != "=" || !NumericSlot(s, 4) || it.Text(5) != "to" ||
        !NumericSlot(s, 6))
        return;
    ControlState& c = s.control;
    const double a = it.Value(4), b = it.Value(6);
    if (c.beginLevel + 1 > MaxBeginSlots) { // cannot happen while begin stops at 50
        Fail(s, "K11: For Loop Stack overflow.");
        return;
    }
    ++c.beginLevel;
    // The marker lets next see whether a begin block opened inside the loop is still open.
    c.beginKinds[static_cast<size_t>(c.beginLevel)] = block::ForLoopMarker;
    if (c.loopLevel + 1 > MaxLoopLevel) {
        Fail(s, "K11: For Loop Stack overflow.");
        return;
    }
    LoopEntry& loop = c.loopStack[static_cast<size_t>(++c.loopLevel)];
    // Unlike while, this keeps lineIndex rather than statementLine: next must resume in the body,
    // since running the for again would restart the count at a.
    loop.line = s.run.lineIndex;
    // For a for loop, kind holds the name of the loop variable, which next uses to assign it.
    loop.kind = it.Text(2);
    loop.value = a;
    SetLoopVariable(s, loop.kind, a);
    loop.limit = b;
    // With b equal to a, step keeps the value the entry already had. Whatever its sign, the limit
    // set at the end then makes next stop after one pass.
    if (b > a)
        loop.step = 1;
    else if (b < a)
        loop.step = -1;
    if (s.run.line.count > 7) {
        if (it.Text(7) != "step" || !NumericSlot(s, 8)) {
            Fail(s, "D9: Error in setting step in FOR loop");
            return;
        }
        const double step = it.Value(8);
        loop.step = step;
        // Compares the step with the range: below 0.0002 the loop would need more than 5000 steps,
        // and a step of 0 is caught here as well. The product test refuses a step that leads away
        // from b.
        const double ratio = std::fabs(step) / std::fabs(b - a);
        if ((b - a) * step < 0 || ratio < 0.0002 || ratio > 10000 || b == a) {
            Fail(s, "D10: Error in setting FOR loop step value");
            return;
        }
    }
    loop.limit = b - loop.step / 2; // half a step short: rounding cannot add a pass
}

void NextStatement(Session& s) {
    ControlState& c = s.control;
    if (c.beginKinds[static_cast<size_t>(c.beginLevel)] != block::ForLoopMarker) {
        Fail(s, "D11: Error in FOR loop termination");
        return;
    }
    LoopEntry& loop = c.loopStack[static_cast<size_t>(c.loopLevel)];
    // The count runs on loop.value, so an assignment to the variable in the body lasts only until
    // next. For 0 to 1 step 0.25 the limit is 0.875: 0.75 still advances to 1, and 1 ends the
    // loop, after five passes.
    if ((loop.value < loop.limit && loop.step > 0) || (loop.value > loop.limit && loop.step < 0)) {
        loop.value += loop.step;
        SetLoopVariable(s, loop.kind, loop.value);
        s.run.lineIndex = loop.line;
        return;
    }
    if (c.beginLevel - 1 < 0 || !PopLoop(c)) {
        Fail(s, "K12: Underflow in Begin or For Loop stack");
        return;
    }
    --c.beginLevel;
}

void RepeatStatement(Session& s) {
    ControlState& c = s.control;
    if (c.loopLevel + 1 > MaxLoopLevel) {
        Fail(s, "K13: For Loop Stack overflow.");
        return;
    }
    LoopEntry& loop = c.loopStack[static_cast<size_t>(++c.loopLevel)];
    // The body is resumed from here without running repeat again, so until leaves the entry in
    // place when it goes back and pops it only at the end.
    loop.line = s.run.lineIndex;
    loop.kind = "repeat";
    loop.value = loop.limit = 0;
    loop.step = 1;
}

void UntilStatement(Session& s) {
    UntilStatement(s, SlotCondition(s, 2));
}

void UntilStatement(Session& s, Condition condition) {
    ControlState& c = s.control;
    const LoopEntry& loop = c.loopStack[static_cast<size_t>(c.loopLevel)];
    if (loop.kind != "repeat") {
        Fail(s, "R2: Error in Repeat Loop structure");
        return;
    }
    if (!IsNumericKind(condition.kind)) {
        Fail(s, "R1: Error in Repeat Loop condition");
        return;
    }
    // Only a value rounding to 0 repeats; 2 or -1 ends the loop, though neither would count as
    // true for an if.
    if (std::nearbyint(condition.value) == 0) {
        s.run.lineIndex = loop.line;
        return;
    }
    if (!PopLoop(c)) Fail(s, "K14: Underflow in For loop stack");
}

void HaltStatement(Session& s) {
    s.run.end = RunEnd::Halted;
}

} // namespace tavrix
