#pragma once
// The run loop's short way through the line cache, in line: a statement met
// again at its fetch note replays without a call of its own (one would add about
// a fifth to every replayed line). The run loop holds a kept translation only
// through these functions and reads none of its fields.

#include <cassert>

#include "core/RunState.h"
#include "core/Session.h"
#include "translate/CachedLine.h"

namespace tavrix {

// The kept translation a statement whose fetch note holds (its epoch and end
// of reading are the run's) replays from: the one the note's handle names,
// while it is still kept (its generation is the cache's) and fits the run's
// flags. nullptr otherwise. Asked only while the run has not failed (the run
// loop stops at a failure; a line met after one is translated plainly).
inline const CachedLine* HeldTranslation(const Session& s, const FetchNote& note) {
    const RunState& run = s.run;
    const auto* cache = static_cast<const TranslationCache*>(s.translatorMemory.get());
    // The handle holds while the generation stays: the translation is where it
    // was. (A note that remembers none has generation 0, which the cache never
    // has.) Data rows are read inside their statement, never fetched here.
    assert(!run.dataMode);
    if (!cache || note.replayGeneration != cache->generation) return nullptr;
    const CachedLine* line = note.replayLine;
    return line->steering == run.SteeringWord() ? line : nullptr;
}

// Moves the run past the statement a holding note names, as the fetch would:
// the one way past a statement met before.
inline void PassNotedStatement(RunState& run, const FetchNote& note) {
    run.statementLine = note.statementLine;
    run.lineIndex = note.next;
}

// Moves the run past the statement and leaves the translator's flags as the
// line leaves them, without writing its items: for a line whose statement
// needs nothing of them (KeptShortWay). The item count.
inline int PassHeldLine(RunState& run, const FetchNote& note, const CachedLine& line) {
    PassNotedStatement(run, note);
    SetFlagsAfter(run, line);
    return line.count;
}

// The short way a kept line may take without its items being written
// (CachedLine::shortWay).
inline ShortWay KeptShortWay(const CachedLine& line) {
    return line.shortWay;
}

// The control word of a kept ShortWay::ControlWord line.
inline int KeptControlWord(const CachedLine& line) {
    return line.controlWord;
}

// Whether that line is the word alone, or followed only by values read without
// effect (no expression).
inline bool ComputesNothing(const CachedLine& line) {
    return line.computesNothing;
}

// One noted number of a kept line, read as its replay reads it: false when it
// would come with a message (the line takes the full way).
inline bool KeptNumber(const Session& s, const CachedLine& line, const CachedLine::CallArgument& a,
                       double& value) {
    const size_t index = static_cast<size_t>(a.index);
    switch (a.source) {
    case SlotSource::Fixed: value = a.value; return true;
    case SlotSource::Expression: return QuietCompiledValue(s, line.exprs[index], value);
    default: value = MovingNumber(s, a.source, index); return true;
    }
}

// The operand (slot 2) of such a line as its replay would give it: its kind
// and value. False when there is none, or when it would come with a message
// (the line takes the full way).
inline bool KeptOperand(const Session& s, const CachedLine& line, int32_t& kind, double& value) {
    if (!line.hasOperand || !KeptNumber(s, line, line.operand, value)) return false;
    kind = line.operandKind;
    return true;
}

// The numbers a kept ShortWay::Call line passes, read as its replay reads
// them: their count, or -1 when one would come with a message (the line takes
// the full way). `args` has room for MaxSubParams.
inline int KeptCallArguments(const Session& s, const CachedLine& line, double* args) {
    int n = 0;
    for (const CachedLine::CallArgument& a : line.callArgs)
        if (!KeptNumber(s, line, a, args[n++])) return -1;
    return n;
}

// The record a kept call line calls, or -1.
inline int KeptCallRecord(const Session& s, const CachedLine& line) {
    return CalledSubroutine(s.control, line);
}

// The compiled value of a kept ShortWay::Assignment line "v = value" (slot 3).
inline const CompiledExpr& AssignedValueCode(const CachedLine& line) {
    return line.exprs[static_cast<size_t>(line.assignedExpr)];
}

// The variable a kept numeric assignment assigns (slot 1).
inline const std::string& AssignedName(const CachedLine& line) {
    return line.texts[1];
}

// Replays the statement at a holding note from `line` (HeldTranslation) as
// TranslateStatement would, and moves the run past it as the fetch would. The
// item count, or -1.
inline int ReplayHeld(Session& s, const FetchNote& note, const CachedLine& line) {
    PassNotedStatement(s.run, note);
    return ReplayLine(s, line, static_cast<TranslationCache*>(s.translatorMemory.get())->scratch);
}

// HeldTranslation and ReplayHeld in one: the item count (or -1), or -2 with
// nothing changed when no kept translation holds.
inline int ReplayAtNote(Session& s, const FetchNote& note) {
    const CachedLine* line = s.run.Failed() ? nullptr : HeldTranslation(s, note);
    return line ? ReplayHeld(s, note, *line) : -2;
}

} // namespace tavrix
