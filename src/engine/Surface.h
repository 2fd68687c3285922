#pragma once
// The drawing surface: the display bitmaps, the run-start reset of the graphics
// state and the clear of the picture.

namespace tavrix {

struct Session;

// Sizes the display window for the page the header set and recreates the display
// bitmaps (the run start does this once the header lines are read).
void SizeDisplayForPage(Session& s);

// Whether the page the header set can be drawn whole: its picture (one pixel more
// each way than the page) within MaxPictureSide pixels a side and, with its owner
// map, within GraphicsState::maxPictureBytes. When it cannot, shows I4 naming the
// largest page of the same shape and returns false (RunError set).
bool CheckPageSize(Session& s);
// The same test without a message: false when CheckPageSize would show I4.
bool PageFits(const Session& s);

// The longest side of a picture: drawing coordinates stay well inside the range
// the painter handles exactly.
inline constexpr int MaxPictureSide = 32767;

// Recreates the blank display bitmap at width x height pixels and sets RefHeightPx.
// A size beyond the limits above is scaled down to them, keeping its shape.
void CreateDisplayBitmaps(Session& s, int width, int height);

// The picture becomes a blank copy of the display bitmap; pen solid, 1 pixel,
// black; brush clear; no pattern.
void ClearPicture(Session& s);

// The graphics part of the run-start reset: arrows, transforms, mapping, current
// point, text font, width factor, pattern, and a move to (0, 0).
void ResetGraphicsForRun(Session& s);

} // namespace tavrix
