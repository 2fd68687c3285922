/*
 * Each function maps the two arguments in a[0] and a[1] and overwrites a[0] with one coordinate.
 * When the mapping refuses the point, a[0] keeps its first argument and RunError is set.
 */
#include "graphs/GraphFunctions.h"

#include "core/Session.h"
#include "graphs/DataMapping.h"

namespace tavrix {

void FnXg(Session& s, Value* a) {
    double px = 0, py = 0;
    if (GraphToPage(s, s.graph.dataMapping, a[0].number, a[1].number, px, py)) a[0].SetNumber(px);
}

void FnYg(Session& s, Value* a) {
    double px = 0, py = 0;
    if (GraphToPage(s, s.graph.dataMapping, a[0].number, a[1].number, px, py)) a[0].SetNumber(py);
}

void FnRg(Session& s, Value* a) {
    double x = 0, y = 0;
    if (PolarToPage(s, a[0].number, a[1].number, x, y)) a[0].SetNumber(x);
}

void FnAg(Session& s, Value* a) {
    double x = 0, y = 0;
    if (PolarToPage(s, a[0].number, a[1].number, x, y)) a[0].SetNumber(y);
}

} // namespace tavrix
