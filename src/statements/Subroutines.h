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
// A call's arguments as its statement reads them: argument j's kind, its number
// and, for a string, its text. Arguments from `count` on are absent (ikNone).
// From the items, argument j stands in slot j + 2; a kept call whose arguments
// are all numbers hands just the numbers (`kinds` nullptr).
struct CallArguments {
    int count = 0;
    const int32_t* kinds = nullptr;
    const double* values = nullptr;
    const ItemList* items = nullptr; // the texts, when `kinds` is given

    int32_t Kind(int j) const { return j >= count ? ikNone : kinds ? kinds[j] : ikNumExpr; }
};

// The arguments of the call line in `it` (slots 2 on).
inline CallArguments ItemCallArguments(const ItemList& it) {
    return {MaxItemSlot - 1, &it.kind[2], &it.value[2], &it};
}

// @name arguments
// Calls record `index` (-1: no subroutine of that name is defined yet, and the
// call does nothing) from the line now running (the run stands on the line
// after it); D34 when an argument does not fit its parameter.
void CallStatement(Session& s, int index, const CallArguments& args);

} // namespace tavrix
