#pragma once
// The drawing of a whole graph when its block ends: frame, plot box, the four
// cartesian axes round it, the graph title and the data sets.

namespace tavrix {

struct Session;

// "end graph": draws the graph from the settings. False when the run stopped on
// an axis that cannot be drawn. The canvas pen and brush and the text font are
// as before afterwards; the current point is where the last mark left it.
bool EndGraph(Session& s);

// The display window's test drawing of the axis routine: the x axis with its
// settings, the y axis ended at (13, 8.5) with its ticks turned by -140, the x2
// axis ended at (6, 10) with its ticks turned by 175 (radians, as the records
// hold them). The pen, brush and text font are as before afterwards.
void DrawAxisTest(Session& s);

} // namespace tavrix
