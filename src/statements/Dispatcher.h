#pragma once
// Carries out one translated line: slot 1 selects the statement, the following
// slots are its arguments.

namespace tavrix {

struct Session;

// Executes the items of the line just translated. `skippingBefore` is Skipping as
// it stood when the line started. Jumps write s.run.lineIndex; failures end the
// run with an error after their message; "halt" ends it as halted.
void ExecuteLine(Session& s, bool skippingBefore);

} // namespace tavrix
