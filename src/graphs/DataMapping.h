#pragma once
// The data-to-page mapping of the current graph. After a graph is drawn it stays
// in force for the expression functions xg, yg, rg and ag.

namespace tavrix {

struct Session;

struct TDataMapping {
    int PolarMapping = 0; // 1 when the x axis of the set is an angle axis
    double XFactor = 1, XFromY = 0, XOffset = 0;
    double YFromX = 0, YFactor = 1, YOffset = 0;
    bool LogX = false, LogY = false;
};

// Maps the data point (x, y) to the page. On a logarithmic axis a value that is
// not positive shows G31/G32, sets RunError and returns false.
bool GraphToPage(Session& s, const TDataMapping& m, double x, double y, double& px, double& py);

} // namespace tavrix
