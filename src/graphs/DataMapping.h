#pragma once
// The data-to-page mapping: graph coordinates of a data set's axes to page
// coordinates (cm of the user space at the graph's begin); for polar graphs the
// mapped x is an angle in degrees and the mapped y a radius.

#include "core/GraphState.h"

namespace tavrix {

struct Session;

// Maps the data point (x, y) to the page. On a logarithmic axis a value that is
// not positive shows G31/G32, sets RunError and returns false.
bool GraphToPage(Session& s, const TDataMapping& m, double x, double y, double& px, double& py);

// The page position of the polar point at radius r and angle a (data units)
// through the mapping in force: the mapped x is an angle in degrees whatever the
// run's angle unit, the mapped y a radius q about the polar centre of the last
// polar plot. x is the centre's x + |q| cos, y the centre's y + q sin.
bool PolarToPage(Session& s, double r, double a, double& x, double& y);

// The mapping of the axes selected by xsel (1 x, 2 x2, 3 a1, 4 a2) and ysel (1 y,
// 2 y2, 3..6 r1..r4) with the plot box's margins; another selector keeps the work
// axis as it is. The margins are those the axes were placed with, so data and
// axes agree whatever the scales. An axis whose range has no length leaves the
// mapping flat along it rather than dividing by zero.
void SetupMapping(Session& s, int xsel, int ysel, TDataMapping& m, double mx, double my);

// -1 when v < lo, +1 when v > hi, 0 otherwise.
inline int ClassifyValue(double v, double lo, double hi) {
    return v < lo ? -1 : (v > hi ? 1 : 0);
}

} // namespace tavrix
