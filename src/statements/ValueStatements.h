#pragma once
// The statements that move values between the drawing and the variables:
// "write" draws a text composed of values, "saveas" copies the current point
// into two variables.

namespace tavrix {

struct Session;

// write items...: strings, string variables and numbers (in the run's number
// layout) joined into one text, drawn unrotated at the current point.
void WriteStatement(Session& s);

// saveas a b: a := x and b := y of the current point; D23 unless slots 2 and 3
// are both numeric variables.
void SaveAsStatement(Session& s);

} // namespace tavrix
