#pragma once
// Bars of the data sets that ask for them ("bars", and the bins of "hist"): a
// filled box from the axis base (0, or the axis minimum on a logarithmic y axis)
// to each point, in the set's fill colour with an outline in its marker line
// colour. The bar sets of a graph stand side by side in groups at each x, in the
// order of their numbers, the group "barwidth" of the least x spacing between
// their points; with "stack" each stands on the ones before it at the same x.
// A histogram's bins touch: each is as wide as a bin.

#include <array>
#include <vector>

#include "core/GraphState.h"
#include "graphs/ErrorBars.h"
#include "graphs/Plotting.h"

namespace tavrix {

struct Session;

// Where each set's bars stand, in data units: their width, the offset of their
// middle from the point's x, and for each point (in SetPoints order) the y of its
// bottom and its top: the base and the point, or on a stack the top of the bars
// below and that plus the point.
struct BarLayout {
    std::array<double, DataSetCount> width{}, offset{};
    std::array<std::vector<double>, DataSetCount> base, top;
};
BarLayout LayBars(const Session& s);

// The x of each group of bars on the x axis of the selector (1 the x axis, 2 the
// x2 axis), lowest first: the names of an axis of names stand under them, the
// k-th name under the k-th group. Histograms make no groups.
std::vector<double> BarGroupsAt(const Session& s, int xsel);

// The extent of set n's bars: from the left edge of the first to the right edge
// of the last, and from the lowest base or top to the highest. False when the
// set draws no bars.
bool BarExtent(const Session& s, int n, const BarLayout& bars, double& xlo, double& xhi,
               double& ylo, double& yhi);

// Draws set n's bars of the points, through the mapping in force, clipped to the box.
void DrawBars(Session& s, int n, const std::vector<SeriesPoint>& points, const BarLayout& bars,
              const PlotBox& box);

// The place of set n's error bars on its bars: aside in the group, on the stack.
void BarErrorPlace(Session& s, int n, const BarLayout& bars, ErrorBarPlace& place,
                   std::vector<double>& lift);

} // namespace tavrix
