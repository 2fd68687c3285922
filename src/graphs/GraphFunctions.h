#pragma once
// The graph-coordinate functions of the expression language: the page position
// of a data point through the data-to-page mapping in force (the last graph
// drawn, or "use"). xg(x, y) and yg(x, y) give the page x and y; rg(r, a) and
// ag(r, a) the horizontal and vertical offsets of the polar point at radius r and
// angle a (in the run's unit) from the polar origin. Handlers of the function
// library (core/FunctionLibrary.h).

#include "expr/Value.h"

namespace tavrix {

struct Session;

void FnXg(Session& s, Value* a);
void FnYg(Session& s, Value* a);
void FnRg(Session& s, Value* a);
void FnAg(Session& s, Value* a);

} // namespace tavrix
