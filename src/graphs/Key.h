#pragma once
// The key of a graph ("key [corner]"): a white box with a thin frame inside the
// plot box, one row for every data set that has a name, in increasing set number.
// A row shows the set's line sample and marker as they are drawn, then the name
// in the labels' font at a readable height.

#include <array>
#include <vector>

#include "graphs/Plotting.h"

namespace tavrix {

struct Session;

// The corner (keycorner::TopLeft .. BottomRight) with the fewest of the points
// in it: the plot box is cut into four quarters; ties go to the earlier corner
// of top-right, top-left, bottom-right, bottom-left.
int FewestPointsCorner(const PlotBox& box, const std::vector<TPointD>& points);

// The text size, in pixels, of the labels and the key where the listing asks
// for readable text: the size asked for, but not below 9 pixels.
double ReadableTextSize(double asked);

// Draws the key of the graph's named data sets; nothing when none has a name.
void DrawKey(Session& s, const PlotBox& box);

} // namespace tavrix
