#include "graphs/DataMapping.h"

#include <cmath>

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

bool GraphToPage(Session& s, const TDataMapping& m, double x, double y, double& px, double& py) {
    if (m.LogX) {
        if (x <= 0) return Fail(s, "G31: Attempt to plot zero or negative x value on a log axis.");
        x = std::log(x);
    }
    if (m.LogY) {
        if (y <= 0) return Fail(s, "G32: Attempt to plot zero or negative y value on a log axis.");
        y = std::log(y);
    }
    px = m.XFactor * x + m.XFromY * y + m.XOffset;
    py = m.YFromX * x + m.YFactor * y + m.YOffset;
    return true;
}

} // namespace tavrix
