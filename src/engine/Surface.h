#pragma once
// The drawing surface: the display bitmaps, the run-start reset of the graphics
// state and the clear of the picture.

namespace tavrix {

struct Session;

// Sizes the display window for the page the header set and recreates the display
// bitmaps (the run start does this once the header lines are read).
void SizeDisplayForPage(Session& s);

// Recreates the blank display bitmap at width x height pixels and sets RefHeightPx.
void CreateDisplayBitmaps(Session& s, int width, int height);

// The picture becomes a blank copy of the display bitmap; pen solid, 1 pixel,
// black; brush clear; no pattern.
void ClearPicture(Session& s);

// The graphics part of the run-start reset: arrows, transforms, mapping, current
// point, text font, width factor, pattern, and a move to (0, 0).
void ResetGraphicsForRun(Session& s);

} // namespace tavrix
