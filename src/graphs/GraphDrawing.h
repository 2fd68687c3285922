#pragma once
// The drawing of a whole graph when its block ends: frame, plot box, the four
// cartesian axes round it, the graph title and the data sets.

namespace tavrix {

struct Session;

// "end graph": draws the graph from the settings. False when the run stopped on
// an axis that cannot be drawn. The canvas pen and brush and the text font are
// as before afterwards; the current point is where the last mark left it.
bool EndGraph(Session& s);

// The graph title at (x, y): its font, size and colour, the text angle in force.
void DrawGraphTitle(Session& s, double x, double y);

} // namespace tavrix
