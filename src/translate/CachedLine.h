#pragma once
// A translation the line cache keeps, the cache's record, and the replay, in
// line. Only translate/ reads and writes these records: the run loop reaches
// them through translate/Replay.h alone.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Items.h"
#include "core/Session.h"
#include "expr/Evaluator.h"
#include "translate/LineRecording.h"

namespace tavrix {

// The short ways of a kept line (CachedLine::shortWay).
enum class ShortWay : uint8_t { None, ControlWord, Assignment, Call };

// A slot of a cached line whose contents depend on the moment.
struct MovingSlot {
    uint8_t slot = 0;
    SlotSource source = SlotSource::Fixed; // never Fixed here
    RunState::LineFlags lineFlags{}; // an expression's: the line's flags when it is evaluated
    int16_t index = 0;     // letter, two-character slot, colour, or expression number
};

struct CachedLine {
    std::string text; // the statement as noted, without the two blanks
    uint32_t steering = 0; // the flags it was translated under (RunState::SteeringWord)
    int count = 0;
    // The slots' texts, one per cell, slots 0 .. count + 1 (at most 100).
    // Replayed items point at them, so they never move once built (moving the
    // vector keeps its elements in place).
    std::vector<std::string> texts;
    std::vector<CompiledExpr> exprs;
    // The cells as the item list lays them out, in groups of four to be copied a
    // group at a time: `width` cells, padded with empty slots to whole groups
    // within the list (101 cells leave one over, in a last group).
    struct Group {
        int32_t kinds[4];
        double values[4];
        const std::string* refs[4];
    };
    std::vector<Group> groups;
    size_t width = 0;
    std::vector<MovingSlot> moving; // in slot order
    RunState::LineFlags flagsAfter{}; // the translator's flags as the line leaves them
    // A subroutine call ("@name ..."; slot 1 moves as SlotSource::Call): the
    // record it calls, found once per version of the subroutine table and
    // handed to the call with the items.
    mutable int callSub = -1;
    mutable unsigned long long callVersion = 0;
    // A call whose arguments (slots 2 on) are all numbers, fixed or read as the
    // replay reads them: where each comes from (KeptCallArguments, Replay.h).
    struct CallArgument {
        SlotSource source = SlotSource::Fixed; // Fixed, Letter, TwoChar, Colour or Expression
        int16_t index = 0;                     // as MovingSlot::index
        double value = 0;                      // a fixed argument's
    };
    std::vector<CallArgument> callArgs;
    // The short way the line may take without its items being written (the run
    // loop's, through Replay.h): a control word (ControlWord: whether its
    // statement needs nothing of the line, or takes its operand, is the
    // statement's row's to say), a numeric assignment whose value is compiled,
    // or a call whose arguments are all numbers (callArgs).
    ShortWay shortWay = ShortWay::None;
    int8_t controlWord = -1;
    // The word alone, or followed only by slots that read a value without
    // effect (no expression).
    bool computesNothing = false;
    // The word's operand (slot 2), where there is one: where it comes from and
    // its kind as the replay gives it.
    bool hasOperand = false;
    int32_t operandKind = 0;
    CallArgument operand;
    // "v = value" whose value is the line's one expression (slot 3): that
    // expression's number.
    int16_t assignedExpr = -1;

    size_t Bytes() const {
        size_t n = sizeof *this + text.capacity() + texts.capacity() * sizeof(std::string) +
                   exprs.capacity() * sizeof(CompiledExpr) + groups.capacity() * sizeof(Group) +
                   moving.capacity() * sizeof(MovingSlot) + callArgs.capacity() * sizeof(CallArgument);
        for (const std::string& t : texts)
            if (t.capacity() > 15) n += t.capacity() + 1;
        for (const CompiledExpr& e : exprs) {
            n += e.steps.capacity() * sizeof(ExprStep) + e.literals.capacity() * sizeof(std::string);
            for (const std::string& l : e.literals)
                if (l.capacity() > 15) n += l.capacity() + 1;
        }
        return n;
    }
};

// The record a replayed call line calls (-1: none is defined by that name yet,
// which is looked up again at every call).
inline int CalledSubroutine(const ControlState& c, const CachedLine& line) {
    if (line.callVersion != c.subsVersion || line.callSub < 0) {
        line.callSub = FindSubroutine(c, line.texts[1]);
        line.callVersion = c.subsVersion;
    }
    return line.callSub;
}

// The number a variable or colour slot of a kept line holds now.
inline double MovingNumber(const Session& s, SlotSource source, size_t index) {
    const VariableStore& v = s.vars;
    switch (source) {
    case SlotSource::Letter: return v.letters[static_cast<size_t>(v.localBase) + index];
    case SlotSource::TwoChar: return v.twoChar[index];
    default: return s.colourValues[index]; // SlotSource::Colour
    }
}

inline void BlankSlot(ItemList& it, int i) {
    it.kind[static_cast<size_t>(i)] = ikNone;
    it.shared[static_cast<size_t>(i)] = &ItemList::EmptySlotText();
    it.value[static_cast<size_t>(i)] = 0;
}

// The outcome of a slot's compiled expression that is not a plain number: a
// string goes into the items; a failure shows its message, fails the run and
// gives false.
[[gnu::noinline]] bool TakeExpressionOutcome(Session& s, const CachedLine& line,
                                             const MovingSlot& m, ExprOutcome& out);

// The translator's flags as the line leaves them.
inline void SetFlagsAfter(RunState& run, const CachedLine& line) {
    run.SetFlagsAfterLine(line.flagsAfter);
}

// Fills the items as translating the line would: the fixed cells copied, the
// variables read and the expressions run. The item count, or -1.
inline int ReplayLine(Session& s, const CachedLine& line, ExprScratch& exprScratch) {
    RunState& run = s.run;
    LineScratch& scratch = run.line;
    ItemList& it = scratch.items;
    const size_t cells = line.width;
    if (static_cast<int>(cells) <= scratch.dirtyTop) {
        const std::string* blank = &ItemList::EmptySlotText();
        const size_t top = static_cast<size_t>(scratch.dirtyTop);
        for (size_t i = cells; i <= top; ++i) {
            it.kind[i] = ikNone;
            it.shared[i] = blank;
            it.value[i] = 0;
        }
    }
    scratch.dirtyTop = static_cast<int>(cells) - 1;
    // Groups of a fixed size are copied in line; a call per array would cost more
    // than the copy. Lines of one or two groups (most) are copied without a loop.
    const CachedLine::Group* group = line.groups.data();
    auto copyGroup = [&](size_t c) {
        std::memcpy(&it.kind[c], group->kinds, sizeof group->kinds);
        std::memcpy(&it.value[c], group->values, sizeof group->values);
        std::memcpy(&it.shared[c], group->refs, sizeof group->refs);
        ++group;
    };
    const size_t whole = cells & ~size_t{3};
    if (whole <= 8) {
        if (whole >= 4) copyGroup(0);
        if (whole == 8) copyGroup(4);
    } else {
        for (size_t c = 0; c < whole; c += 4) copyGroup(c);
    }
    if (whole != cells) [[unlikely]] { // a line that fills the list
        for (size_t c = whole; c < cells; ++c) {
            it.kind[c] = group->kinds[c - whole];
            it.value[c] = group->values[c - whole];
            it.shared[c] = group->refs[c - whole];
        }
    }
    // The slots that depend on the moment: variables, colours, expressions and
    // a call's subroutine.
    for (const MovingSlot& m : line.moving) {
        const size_t index = static_cast<size_t>(m.index);
        switch (m.source) {
        case SlotSource::Fixed: break;
        case SlotSource::Letter:
        case SlotSource::TwoChar:
        case SlotSource::Colour: it.value[m.slot] = MovingNumber(s, m.source, index); break;
        case SlotSource::Expression: {
            EvaluateCompiled(s, line.exprs[index], exprScratch);
            ExprOutcome& out = exprScratch.outcome;
            if (out.error == 0 && !out.isString) [[likely]] {
                it.kind[m.slot] = ikNumExpr;
                it.value[m.slot] = out.number;
            } else if (!TakeExpressionOutcome(s, line, m, out)) {
                return -1;
            }
            break;
        }
        case SlotSource::Call: scratch.callSub = CalledSubroutine(s.control, line); break;
        }
    }
    SetFlagsAfter(run, line);
    return line.count;
}

// What the line cache keeps for a listing line: its translations, one per flag
// state met more than once.
struct LineEntry {
    uint16_t seen = 0; // the flag states this line has been translated under
    std::vector<CachedLine> variants;
};

// The line cache's record, the session's TranslatorMemory.
struct TranslationCache final : TranslatorMemory {
    std::vector<LineEntry> lines; // by the statement's first listing line
    // Moves whenever a kept translation goes or moves (among its line's
    // variants, or in memory as their list grows): the fetch notes' handles
    // hold while it stays. Only Drop (TranslationCache.cpp) moves it.
    unsigned long long generation = 1;
    size_t bytes = 0;
    std::string buffer; // the statement and its two blanks, for a plain translation
    LineRecording recording;
    ExprScratch scratch;
};

} // namespace tavrix
