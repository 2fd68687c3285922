#pragma once
// Subroutines: sub "name" p1 p2 ... / endsub, called by "@name a1 a2 ...". A call
// jumps to the body with a fresh local frame; endsub returns after the call.

#include <string>

#include "core/ControlState.h"
#include "core/Items.h"

namespace tavrix {

struct Session;

void ClearSubroutineTable(Session& s);
// sub "name" parameters   (runs also while skipping)
void SubStatement(Session& s);
// endsub                  (runs also while skipping)
void EndSubStatement(Session& s);
// A call's arguments as its statement reads them: argument j's kind, number
// and (for a string) text; an argument that is not there is ikNone.

// From the items of the call line: argument j stands in slot j + 2.
struct ItemArguments {
    const ItemList& items;
    int32_t Kind(int j) const { return items.kind[static_cast<size_t>(j) + 2]; }
    double Value(int j) const { return items.value[static_cast<size_t>(j) + 2]; }
    const std::string& Text(int j) const { return items.Text(j + 2); }
};

// The `count` numbers a kept call passes, worked out from its kept translation.
struct NumberArguments {
    int count;
    const double* values;
    int32_t Kind(int j) const { return j < count ? ikNumExpr : ikNone; }
    double Value(int j) const { return values[j]; }
    const std::string& Text(int) const { return ItemList::EmptySlotText(); }
};

// @name arguments
// Calls record `index` (-1: no subroutine of that name is defined yet, and the
// call does nothing) from the line now running (the run stands on the line
// after it); D34 when an argument does not fit its parameter.
void CallStatement(Session& s, int index, const ItemArguments& args);
void CallStatement(Session& s, int index, const NumberArguments& args);

} // namespace tavrix
