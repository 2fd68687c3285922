#include "graphs/GraphFunctions.h"

#include <cmath>

#include "core/Session.h"
#include "expr/Angles.h"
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
    double p = 0, q = 0;
    if (GraphToPage(s, s.graph.dataMapping, a[1].number, a[0].number, p, q))
        a[0].SetNumber(std::fabs(q) * std::cos(ToRadians(s, p)));
}

void FnAg(Session& s, Value* a) {
    double p = 0, q = 0;
    if (GraphToPage(s, s.graph.dataMapping, a[1].number, a[0].number, p, q))
        a[0].SetNumber(q * std::sin(ToRadians(s, p)));
}

} // namespace tavrix
