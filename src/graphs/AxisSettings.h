#pragma once
// The axis lines of graph and polar blocks: "xaxis" .. "z2axis" (polar: "raxis" ..
// "a2axis") followed by an optional group word and parameters:
//   xaxis min 0 max 10 dticks 2
//   xaxis ticks length 0.2 color red
//   yaxis names "Mon" "Tue"          xaxis labels fix 6 2
// Messages A2..A37 and K5; error boxes set RunError and end the line.

namespace tavrix {

struct Session;
struct TAxisSettings;

// Parses the line in s.run.line.items (axis parameters from slot 2) into the record.
// axisNumber is 1..6 in the order of the sub-commands; in a polar block 1..4 are
// radius axes and 5, 6 angle axes.
void AxisSettings(Session& s, TAxisSettings& a, int axisNumber);

} // namespace tavrix
