#pragma once
// The run start: the three header lines "size w h", "windoworigin x y" and
// "pixelspercm p" (in any order) fix the page before anything is drawn.

namespace tavrix {

struct Session;

// Reads and checks the header lines from line 1 on. On return
// s.run.startLineIndex is the line after the header; false when the start failed
// (after I1, I2, I3 and the report lines; the run's end is then Error).
bool StartRun(Session& s);

// Takes the translated header line into the page settings and adds its bit to
// `headerSet` (pixelspercm 1, windoworigin 2, size 4; a valid header sums to 7).
// False when the line is no header line or its arguments are wrong.
bool ParseHeaderLine(Session& s, int& headerSet);

} // namespace tavrix
