#pragma once
// The world-to-pixel mapping of the picture. World points are centimetres after
// the user transform; pixels have y growing downward.

#include "core/Transform.h"

namespace tavrix {

struct Session;

// Recomputes ScalePx and the offsets from Zoom, PixelsPerCm, the pan offsets and
// RefHeightPx.
void RecomputeMapping(Session& s);

// (Round(x ScalePx + x offset), Round(y base - y ScalePx)), halves to even; far
// points are clamped to +-1e9 so that the integer stays valid.
TPoint WorldToPixel(const Session& s, TPointD p);

// The inverse of WorldToPixel alone: a point in transformed space.
TPointD PixelToWorld(const Session& s, TPoint p);

// ApplyTransform with the current transform, then WorldToPixel.
TPoint UserToPixel(const Session& s, TPointD p);

// Rounds half to even and clamps into the range a pixel coordinate may take.
int RoundToPixel(double v);

} // namespace tavrix
