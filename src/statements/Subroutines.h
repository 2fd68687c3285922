#pragma once
// Subroutines: sub "name" p1 p2 ... / endsub, called by "@name a1 a2 ...". A call
// jumps to the body with a fresh local frame; endsub returns after the call.

#include "core/ControlState.h"
#include "core/Items.h"

namespace tavrix {

struct Session;

void ClearSubroutineTable(Session& s);
// sub "name" parameters   (runs also while skipping)
void SubStatement(Session& s);
// endsub                  (runs also while skipping)
void EndSubStatement(Session& s);
// @name arguments
void CallStatement(Session& s);

// Whether a call of record `index` with `argCount` numeric arguments binds them
// by CallWithNumbers: every parameter of the record is numeric and has its
// argument (extra arguments are left unread).
inline bool CallTakesNumbers(const ControlState& c, int index, int argCount) {
    const SubRecord& r = c.subs[static_cast<size_t>(index)];
    if (r.paramCount > argCount) return false;
    for (int j = 0; j < r.paramCount; ++j)
        if (r.paramKind[static_cast<size_t>(j)] != ikNumVar) return false;
    return true;
}

// Calls record `index` where CallTakesNumbers holds, with the numbers `args`
// (the caller's values, one per parameter), from the line now running (the run
// stands on the line after it), as CallStatement does with them in the items.
void CallWithNumbers(Session& s, int index, const double* args);

} // namespace tavrix
