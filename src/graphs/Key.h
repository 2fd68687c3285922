#pragma once
// The key of a graph ("key [corner]", "key outside", "key below"): a white box
// with a thin frame inside the plot box (or beside it), one row for every data
// set that has a name (its own, or its y column's from a header row) and for
// every series of a split set, in increasing set number; rows that one column
// cannot hold wrap into more (KeyLayout.h).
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

// Draws the key laid out for the graph (LayOutKey); nothing when it has no row.
// A key without room for all its rows shows those it can, then warns with G77.
void DrawKey(Session& s, const PlotBox& box);

// The warning of a key with room for `shown` of its `rows` rows.
std::string KeyCutMessage(int shown, int rows);

} // namespace tavrix
