#include "graphs/PolarPlot.h"

#include "core/Session.h"

namespace tavrix {

bool EndPolarGraph(Session& s) {
    (void)s;
    return true;
}

} // namespace tavrix
