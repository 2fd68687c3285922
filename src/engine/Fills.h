#pragma once
// The 41 fill styles: clear, solid, six hatches and 33 two-colour 8 x 8 pattern
// tiles, and the flood fills of "fillto" and "fillover".

#include <array>
#include <cstdint>

#include "core/Canvas.h"

namespace tavrix {

struct Session;

inline constexpr int FirstPatternStyle = 8;
inline constexpr int LastPatternStyle = 40;

// The brush style of fill style 0..7; styles from 8 on are pattern tiles and set
// PatternActive (the pattern bitmap is then used whatever the style returned).
BrushStyle FillStyleToBrush(Session& s, int style);

// The brush style of any fill style, without touching the session.
BrushStyle BrushOfFillStyle(int style);

// The 8 x 8 tile of pattern style 8..40 in the three colours (white for another style).
QImage PatternTile(int style, int32_t colour, int32_t colour2, int32_t background);

// Rebuilds the pattern bitmap of pattern style 8..40 from the fill colour (the
// pixels of table A), the second colour (table B) and the background colour (the
// rest). Another style reports D41 and stops the run.
void MakeFillPattern(Session& s, int style);

// The rows of pattern tables A and B of one pattern style (bit 0 = column 0).
struct PatternRows {
    std::array<uint8_t, 8> a, b;
};
const PatternRows& PatternTables(int style);

// Flood fill from CurrentPixel with the canvas brush: mode 1 up to the border
// colour, mode 2 over the surface colour.
void FloodFillAt(Session& s, int32_t colour, int mode);

} // namespace tavrix
