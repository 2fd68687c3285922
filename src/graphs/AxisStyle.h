#pragma once
// Pens and fonts of graph drawing: an axis part's pen, a text font for labels and
// titles, and the font every graph drawing puts back afterwards.

#include <cstdint>
#include <string>

#include "core/Canvas.h"

namespace tavrix {

struct Session;

// The canvas pen: colour, width Round(widthCm x PixelsPerCm) pixels, style.
void SetGraphPen(Session& s, int32_t colour, double widthCm, PenStyle style);

// TextFont := name, size Round(hei), colour.
void SetGraphFont(Session& s, const std::string& name, double hei, int32_t colour);

// TextFont := "Times New Roman", size Round(0.2 x PixelsPerCm), black.
void RestoreGraphFont(Session& s);

// Writes `text` at (offset, dist) from the current point in page directions with
// the text angle in force, and comes back.
void PlaceTextAside(Session& s, const std::string& text, double offset, double dist);

} // namespace tavrix
