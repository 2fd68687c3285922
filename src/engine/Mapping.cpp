/*
 * Turns world centimetres into pixels and back through a cached scale and offsets in the graphics
 * state, which RecomputeMapping must refresh after a change of zoom, pan, resolution or reference
 * height.
 */
#include "engine/Mapping.h"

#include <cmath>

#include "core/Session.h"

namespace tavrix {

namespace {
constexpr double PixelLimit = 1e9;
} // namespace

int RoundToPixel(double v) {
    // NaN fails both comparisons below and would reach the cast, where its conversion to int is
    // undefined.
    if (std::isnan(v)) return 0;
    if (v > PixelLimit) v = PixelLimit;
    if (v < -PixelLimit) v = -PixelLimit;
    return static_cast<int>(std::nearbyint(v));
}

void RecomputeMapping(Session& s) {
    GraphicsState& g = s.gfx;
    g.scalePx = g.zoom * g.pixelsPerCm;
    g.xOffsetPx = g.panOffsetX * g.scalePx;
    g.yBasePx = g.refHeightPx - g.panOffsetY * g.scalePx;
}

TPoint WorldToPixel(const Session& s, TPointD p) {
    const GraphicsState& g = s.gfx;
    return {RoundToPixel(p.x * g.scalePx + g.xOffsetPx), RoundToPixel(g.yBasePx - p.y * g.scalePx)};
}

TPointD PixelToWorld(const Session& s, TPoint p) {
    const GraphicsState& g = s.gfx;
    return {p.x / g.scalePx - g.panOffsetX,
            g.refHeightPx / g.scalePx - g.panOffsetY - p.y / g.scalePx};
}

TPoint UserToPixel(const Session& s, TPointD p) {
    return WorldToPixel(s, ApplyTransform(s.gfx.currentTransform, p));
}

} // namespace tavrix
