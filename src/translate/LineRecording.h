#pragma once
// What the translator notes while it translates a line that is to be replayed:
// the slots whose contents depend on the moment (variables, colours, expressions)
// and the compiled expressions. Shared by the translator and the line cache.

#include <cstdint>
#include <string>
#include <vector>

#include "core/RunState.h"
#include "expr/Evaluator.h"

namespace tavrix {

// Where a slot's value comes from when the line is replayed. Call marks the
// name of a subroutine call (slot 1): its record is found once and handed on.
enum class SlotSource : uint8_t { Fixed, Letter, TwoChar, Colour, Expression, Call };

struct SlotNote {
    int slot = 0;
    SlotSource source = SlotSource::Fixed;
    int index = 0;          // letter 1..26, two-character slot, colour, or expression number
    int32_t kind = 0;       // for an expression: the slot as it stood before evaluation
    double value = 0;
    std::string text;
    RunState::LineFlags lineFlags{}; // for an expression: the line's flags when it was evaluated
};

struct LineRecording {
    std::vector<SlotNote> notes;
    std::vector<CompiledExpr> exprs;
    void Clear() {
        notes.clear();
        exprs.clear();
    }
};

// Translates as TranslateLine does and notes in `recording` what a replay needs.
// The notes are complete only when the translation showed no message.
int TranslateLineRecorded(Session& s, std::string_view line, LineRecording& recording);

} // namespace tavrix
