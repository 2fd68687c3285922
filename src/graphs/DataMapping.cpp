/*
 * Turns two axis records into a linear data-to-page mapping and applies it to points. SetupMapping
 * loads each selected axis into the shared work record, derives a factor and offset from its range
 * and length, and stores them with the log flags. GraphToPage takes logarithms where flagged
 * before applying the factors, and PolarToPage feeds its result into the A1 centre.
 */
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
    // Reached only once both values have passed the log checks, so a refused point leaves px and
    // py as the caller had them.
    px = m.XFactor * x + m.XFromY * y + m.XOffset;
    py = m.YFromX * x + m.YFactor * y + m.YOffset;
    return true;
}

bool PolarToPage(Session& s, double r, double a, double& x, double& y) {
    double p = 0, q = 0;
    if (!GraphToPage(s, s.graph.dataMapping, a, r, p, q)) return false;
    const TAxisSettings& angles = s.graph.axes[axis::A1];
    x = angles.CentreX + std::fabs(q) * std::cos(p / DegreesPerRadian);
    y = angles.CentreY + q * std::sin(p / DegreesPerRadian);
    return true;
}

namespace {

// The work axis becomes a copy of the selected record; the range in the units
// the mapping works in (natural logarithms on a log axis).
void WorkRange(Session& s, int index, double& lo, double& hi, bool& log) {
    auto& axes = s.graph.axes;
    if (index >= 0) axes[axis::Work] = axes[static_cast<size_t>(index)];
    const TAxisSettings& w = axes[axis::Work];
    log = w.Scale == 2;
    lo = log ? std::log(w.Min) : w.Min;
    hi = log ? std::log(w.Max) : w.Max;
    // The logarithm of a zero or negative limit is not finite. The range then collapses to 0..0,
    // which Factor turns into a zero factor.
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
}

double Factor(double length, double lo, double hi) {
    const double f = length / (hi - lo);
    return std::isfinite(f) ? f : 0.0;
}

} // namespace

void SetupMapping(Session& s, int xsel, int ysel, TDataMapping& m, double mx, double my) {
    const TGraphSettings& g = s.graph.settings;
    m = TDataMapping{};
    m.XOffset = g.GraphOriginX + mx;
    m.YOffset = g.GraphOriginY + my;

    constexpr int XAxes[5] = {-1, axis::X, axis::X2, axis::A1, axis::A2};
    const int xIndex = xsel >= 1 && xsel <= 4 ? XAxes[xsel] : -1;
    double lo = 0, hi = 0;
    WorkRange(s, xIndex, lo, hi, m.LogX);
    const TAxisSettings& wx = s.graph.axes[axis::Work];
    m.XFactor = Factor(wx.AxisLength, lo, hi);
    // A range of 2 to 6 over 8 cm gives factor 2 and takes 4 off the offset, so 2 lands on the
    // margin and 6 lies 8 cm beyond it.
    m.XOffset -= m.XFactor * lo;
    if (xsel == 3 || xsel == 4) {
        m.XFactor *= DegreesPerRadian;
        // Replaces the margin offset: a rising mapping pins lo to the start angle, otherwise hi is
        // pinned to the end angle.
        m.XOffset = m.XFactor > 0 ? DegreesPerRadian * wx.StartAngleCopy - m.XFactor * lo
                                  : DegreesPerRadian * wx.EndAngleCopy - m.XFactor * hi;
        m.PolarMapping = 1;
    }

    constexpr int YAxes[7] = {-1, axis::Y, axis::Y2, axis::R1, axis::R2, axis::R3, axis::R4};
    const int yIndex = ysel >= 1 && ysel <= 6 ? YAxes[ysel] : -1;
    // This overwrites the record wx refers to, so the x axis must be finished with before this
    // call.
    WorkRange(s, yIndex, lo, hi, m.LogY);
    const TAxisSettings& wy = s.graph.axes[axis::Work];
    m.YFactor = Factor(wy.AxisLength, lo, hi);
    // The radius axes start at the inner radius scaled as they were drawn.
    if (ysel >= 3 && ysel <= 6)
        m.YOffset = (wy.InnerRadius > 0 ? wy.InnerRadius * g.HScale : 0) - m.YFactor * lo;
    else
        m.YOffset -= m.YFactor * lo;
}

} // namespace tavrix
