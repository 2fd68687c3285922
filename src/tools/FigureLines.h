#pragma once
// The statements the drawing tools write, and their execution. A finished figure
// is drawn by translating and executing the very lines appended to the listing, in
// the space outside every block, so that running the listing again draws what the
// gesture drew. Points come from picture pixels; the written numbers are the
// coordinates of the base space (level 0 of the transform stack), in the run's
// number layout; angles in the run's angle unit.

#include <string>
#include <vector>

#include "core/Transform.h"

namespace tavrix {

struct Session;

// The point of the base space under a picture pixel.
TPointD PixelToBase(const Session& s, TPoint pixel);
// The picture pixel of a point of the base space.
TPoint BaseToPixel(const Session& s, TPointD p);

// A number as the tools write it: FormatNumber with NumberWidth and NumberDecimals.
std::string ToolNumber(const Session& s, double v);

// The statement word (with its blanks) followed by the numbers, one blank apart.
std::string FigureLine(const Session& s, const char* word, std::initializer_list<double> values);

// " Amove   " x y.
std::string MoveLine(const Session& s, TPointD p);

// Translates and executes each line as a run would, with the base transform in
// force. False when a line failed (its box has been shown) or halted; the lines
// after it are not executed. The run state is left as it was before.
bool ExecuteLines(Session& s, const std::vector<std::string>& lines);

} // namespace tavrix
