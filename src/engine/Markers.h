#pragma once
// The 43 markers. Most are drawn in pixels around the current pixel and keep their
// on-screen size and orientation; the polygonal, star-shaped and outline markers
// are built in world coordinates around the current point and follow the user
// transform. No marker moves the current point.

#include <span>

#include "core/Transform.h"

namespace tavrix {

struct Session;

inline constexpr int MarkerCount = 43;

// Draws marker `index` (a MarkerNames index) of size `size` pixels at the current
// point; an index outside 0..42 draws nothing.
void MarkerAt(Session& s, int index, int size);

// Draws marker `index` at pixel (x, y) with size `size` pixels.
void DrawMarker(Session& s, int index, int x, int y, double size);

// The outlines of club, spade, heart and snake in their unit frames (y up).
std::span<const TPointD> MarkerOutline(int index);

} // namespace tavrix
