#pragma once
// Polar plots: angle axes drawn as arcs round the polar centre with radial ticks,
// grid lines and labels; radius axes repeated at a series of angles; the graph
// title; the data sets in polar coordinates; the centre circle.

namespace tavrix {

struct Session;
struct TAxisSettings;

// "end polarplot": draws the polar plot from the settings. False when the run
// stopped. Pen, brush and text font are as before afterwards.
bool EndPolarGraph(Session& s);

} // namespace tavrix
