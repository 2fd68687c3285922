#pragma once
// Polar plots: angle axes drawn as arcs round the polar centre with radial ticks,
// grid lines and labels; radius axes repeated at a series of angles; the graph
// title; the data sets in polar coordinates about the centre; the centre circle.
// Angles of the axis records are degrees whatever the run's angle unit, so a
// listing draws the same polar plot in either angle mode.

namespace tavrix {

struct Session;
struct TAxisSettings;

// "end polarplot": draws the polar plot centred on the current point of its
// begin. False when the run stopped. Pen, brush and text font are as before
// afterwards.
bool EndPolarGraph(Session& s);

// Draws one angle axis from its record: StartX and EndX the angles (degrees),
// StartY and EndY the outer and inner radius, CentreX and CentreY the centre.
// Writes StartAngleCopy, EndAngleCopy (radians) and AxisLength (the span). G30
// when the start angle is above the end angle (Abort stops the run); a range
// without length or a series that cannot be drawn stops the run (A39, A40).
bool DrawAngleAxis(Session& s, TAxisSettings& a);

// Radius axes are repeated at most this often: a step far below a degree would
// otherwise take hours.
inline constexpr int MaxRadiusAxisRepeats = 3600;

} // namespace tavrix
