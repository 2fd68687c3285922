#pragma once
// Probes of a drawn graph for the tests: a pixel at a page point, and the page
// point of a data point on the graph's axes.

#include <cstdint>

#include "core/Session.h"
#include "engine/Mapping.h"

namespace tavrix::test {

// The colour of the picture's pixel at page point (x, y), cm.
inline int32_t PixelAt(Session& s, double x, double y) {
    const TPoint p = UserToPixel(s, {x, y});
    return s.gfx.picture.Pixel(p.x, p.y);
}

// The page point of data (x, y) on the linear x and y axes as drawn.
inline TPointD DataToPage(const Session& s, double x, double y) {
    const TAxisSettings& xa = s.graph.axes[axis::X];
    const TAxisSettings& ya = s.graph.axes[axis::Y];
    return {xa.StartX + (x - xa.Min) / (xa.Max - xa.Min) * xa.AxisLength,
            ya.StartY + (y - ya.Min) / (ya.Max - ya.Min) * ya.AxisLength};
}

} // namespace tavrix::test
