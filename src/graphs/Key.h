#pragma once
// The key of a graph ("key [corner]"): a white box with a thin frame inside the
// plot box, one row for every data set that has a name (its own, or its y
// column's from a header row), in increasing set number.
// A row shows the set's line sample and marker as they are drawn, then the name
// in the labels' font at a readable height.

#include <array>
#include <string>
#include <vector>

#include "core/GraphState.h"

#include "graphs/Plotting.h"

namespace tavrix {

struct Session;

// The key's box, cm: lower-left corner, width and height.
struct KeyRect {
    double x, y, width, height;
};
// The key stands this far inside the plot box's corner.
inline constexpr double KeyInset = 0.2;
// The place of a key of the size in a corner (keycorner::TopLeft .. BottomRight).
KeyRect KeyPlace(const PlotBox& box, int corner, double width, double height);

// The corner whose key of the size would cover the fewest of the points; ties go
// to the earlier of top-right, top-left, bottom-right, bottom-left.
int FewestPointsCorner(const PlotBox& box, double width, double height,
                       const std::vector<TPointD>& points);

// The text size, in pixels, of the labels and the key where the listing asks
// for readable text: the size asked for, but not below 9 pixels.
double ReadableTextSize(double asked);

// The name of a data set's row: its "name", else the header name of its y
// column; empty when it has neither.
const std::string& KeyName(const Session& s, const TDataSetSettings& d);

// Draws the key of the graph's named data sets; nothing when none has a name.
void DrawKey(Session& s, const PlotBox& box);

} // namespace tavrix
