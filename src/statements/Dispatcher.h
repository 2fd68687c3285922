#pragma once
// Carries out one translated line: slot 1 selects the statement, the following
// slots are its arguments.

#include <string_view>

#include "core/RunState.h"
#include "expr/Variables.h"

namespace tavrix {

struct Session;

// Executes the items of the line just translated. `skippingBefore` is Skipping as
// it stood when the line started. Jumps write s.run.lineIndex; failures end the
// run with an error after their message; "halt" ends it as halted.
void ExecuteLine(Session& s, bool skippingBefore);

// Executes a line whose slot 1 is control word `word`, as ExecuteLine does.
void ExecuteControlWord(Session& s, int word, bool skippingBefore);

// Outside the graph and polar blocks a numeric assignment "v = value" is that
// alone; inside them "d1 = ..." may be a data set written short, which its
// items tell.
inline bool AssignmentIsAlone(const RunState& run) {
    return !run.inGraphBlock && !run.inPolarBlock;
}

// Executes a numeric assignment line (IsNumericAssignment) of variable `name`
// whose value is known, as ExecuteLine would where AssignmentIsAlone holds
// (elsewhere the line is executed from its items).
inline void ExecuteKnownAssignment(Session& s, std::string_view name, double value,
                                   bool skippingBefore) {
    if (!skippingBefore) SetVariable(s, name, value, {});
}

} // namespace tavrix
