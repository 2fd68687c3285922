#pragma once
// Error bars of a data set from columns of the data table ("errcol", "herrcol"):
// a bar from the point up and down (left and right) by the column values, capped
// at both ends, in the set's line colour, clipped to the plot box. A row whose x,
// y or error value is missing draws no bar.

#include <vector>

#include "core/GraphState.h"
#include "graphs/Plotting.h"

namespace tavrix {

struct Session;

// The ends of one bar in data units: from (x, y) by `down` below and `up` above
// along y (vertical) or x (horizontal). Both error values count by their size.
struct ErrorBar {
    double x1, y1, x2, y2;
};
ErrorBar VerticalBar(double x, double y, double up, double down);
ErrorBar HorizontalBar(double x, double y, double right, double left);

// Where the bars of a set stand when its points are not drawn where they lie: a
// bar set's bars in a group stand aside from their x, stacked ones on those below.
struct ErrorBarPlace {
    double pageShift = 0;                       // cm added to the x of every bar on the page
    const std::vector<double>* lift = nullptr;  // by row: added to y (a stacked bar's base)
    const std::vector<bool>* kept = nullptr;    // by row: the rows drawn ("where"); empty: all
};

// Draws the bars of set d over rows r0..rEnd through the mapping m. A value the
// mapping refuses leaves its bar out.
void DrawErrorBars(Session& s, const TDataSetSettings& d, const TDataMapping& m,
                   const PlotBox& box, int r0, int rEnd, const ErrorBarPlace& place = {});

} // namespace tavrix
