#pragma once
// Plotting the data sets of a graph: each set's column pair mapped through its
// axes onto the page, a line through the points (straight or smoothed by a cubic
// B-spline) clipped to the plot box, and a marker at every point inside the box.
// Missing values ("*") are bridged; a pair of repeat marks ("_" .. "_") breaks
// the line. In a polar graph the mapped x is an angle (degrees) and the mapped y
// a radius about the polar centre.

#include <vector>

#include "core/Transform.h"

namespace tavrix {

struct Session;
struct TDataSetSettings;
class TextFontSaver;

// The canvas pen of a data set's line: its style, width and colour.
void SetDataLinePen(Session& s, const TDataSetSettings& d);
// The canvas pen and brush of a data set's markers, as its marker kind and
// border ask.
void SetMarkerPaint(Session& s, const TDataSetSettings& d);

// The plot box in mapped coordinates: x from xl to xh, y from yl to yh.
struct PlotBox {
    double xl = 0, xh = 0, yl = 0, yh = 0;
};

// Clips the segment p-q to the box as the graph lines are clipped: false when
// both ends lie beyond the same side; otherwise p and q are moved along the line
// onto the box (first across y, then across x; a segment passing beside a corner
// may keep a short piece outside).
bool ClipSegment(TPointD& p, TPointD& q, const PlotBox& box);

// The control points of a smoothed line of mode n through the points; false when
// they would be more than MaxSmoothControlPoints (the line is then drawn straight).
inline constexpr int MaxSmoothControlPoints = 128;
bool SmoothControlPoints(int mode, const std::vector<TPointD>& points,
                         std::vector<TPointD>& control);
// The samples of the uniform cubic B-spline over the control points, 20 per segment.
std::vector<TPointD> SmoothSamples(const std::vector<TPointD>& control);

// The rows r0 .. rEnd of a set's run: from the first row with an x value on while
// the x values are present or missing. False when there is none, or when no file
// filled the y column there.
bool SetRun(const Session& s, const TDataSetSettings& d, int& r0, int& rEnd);

// A point a set draws, in data units: its table row (-1 for a point worked out,
// a function's sample or a histogram's bin), and whether the line breaks before it.
struct SeriesPoint {
    double x = 0, y = 0;
    int row = -1;
    bool breakBefore = false;
};
// The points set n draws, in order: its worked-out points, or the rows of its run
// with the marks' rules, the rows its "where" kept, and "gaps".
void SetPoints(const Session& s, int n, std::vector<SeriesPoint>& out);

// Draws every data set used in the graph (when a data file was loaded, or when its
// points are worked out), in
// increasing number; in a polar graph (polar) the mapped x is an angle in degrees
// and the mapped y a radius about the graph's origin. Then the text font comes
// back from the graph's guard, and the data table is written when one is asked for.
void PlotDataSets(Session& s, const PlotBox& box, bool polar, const TextFontSaver& graphFont);

} // namespace tavrix
