#pragma once
// The graph subsystem's records that live in the session.

namespace tavrix {

// The data-to-page mapping of the current graph. After a graph is drawn it stays
// in force for the expression functions xg, yg, rg and ag.
struct TDataMapping {
    int PolarMapping = 0; // 1 when the x axis of the set is an angle axis
    double XFactor = 1, XFromY = 0, XOffset = 0;
    double YFromX = 0, YFactor = 1, YOffset = 0;
    bool LogX = false, LogY = false;
};

struct GraphState {
    TDataMapping dataMapping;
    double centreCircleRadius = 0; // polar plots; reset at every run start
};

} // namespace tavrix
