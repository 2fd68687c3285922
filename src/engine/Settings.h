#pragma once
// One setter per drawing attribute. The set command, the Lines and Text menus and
// the dialogs all change the graphics state through these, so that a setting made
// by a window is exactly the one its written statement makes when the listing runs.
// Lengths are centimetres of the page; colours are colour numbers.

#include <cstdint>
#include <string>

namespace tavrix {

struct Session;

// LineWidthPx := PixelsPerCm x cm, rounded; the pen takes it.
void SetLineWidth(Session& s, double cm);
// LineStyle := style; the pen style of it (D40 for an unknown style).
void SetLineStyle(Session& s, int style);
// LineColour := colour; the pen takes it.
void SetLineColour(Session& s, int32_t colour);

// FillStyle := style; the brush style of it, which also decides PatternActive.
// The pattern tile is not rebuilt here: see RebuildFillPattern.
void SetFillStyle(Session& s, int style);
// FillColour := colour; the brush takes it.
void SetFillColour(Session& s, int32_t colour);
void SetFill2Colour(Session& s, int32_t colour);
void SetFillBackColour(Session& s, int32_t colour);
// While a pattern style is active: rebuilds its tile from the fill colours as
// they stand and makes it the brush.
void RebuildFillPattern(Session& s);

// A font's size for a text height: FontSizePerHeight x cm x PixelsPerCm.
inline constexpr double FontSizePerHeight = 0.56;
// Points in a centimetre of text height, as the font line writes a height.
inline constexpr double PointsPerCm = 28;

// The text font's size := FontSizePerHeight x cm x PixelsPerCm, rounded.
void SetFontHeight(Session& s, double cm);
void SetFontName(Session& s, const std::string& name);
void SetFontColour(Session& s, int32_t colour);

// Arrow heads: style number 0..11, colours, size (ArrowSize := size x 0.02 x
// PixelsPerCm).
void SetArrowStyle(Session& s, int style);
void SetArrowLineColour(Session& s, int32_t colour);
void SetArrowFillColour(Session& s, int32_t colour);
void SetArrowSize(Session& s, double size);

// Every colour but LineColour: text, pen, arrows and the three fill colours;
// the brush takes it only while no pattern is active.
void SetAllColours(Session& s, int32_t colour);

} // namespace tavrix
