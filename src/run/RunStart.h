#pragma once
// The run start: the three header lines "size w h", "windoworigin x y" and
// "pixelspercm p" (in any order) fix the page before anything is drawn.

namespace tavrix {

struct Session;

// Reads and checks the header lines from line 1 on. On return
// s.run.startLineIndex is the line after the header and RunError tells whether
// the start failed (I1, I2, I3 and the report lines).
void StartRun(Session& s);

// Header bits: pixelspercm 1, windoworigin 2, size 4; a valid header sums to 7.
void ParseHeaderLine(Session& s, int& headerSet);

} // namespace tavrix
