#pragma once
// The statements that reach into the graph records from outside a graph block:
// "getdata" and "use", and the axis words as statements.

namespace tavrix {

struct Session;

// getdata row c1 c2 a b: a and b := the data table's cells (c1, row) and (c2, row).
void GetDataStatement(Session& s);

// use p q | use axisword axisword: selects the axes of the data-to-page mapping.
void UseStatement(Session& s);

// xaxis .. z2axis, raxis .. a2axis as statements: select an axis for "use".
void AxisWordStatement(Session& s, int command);

} // namespace tavrix
