/*
 * Stores drawing attributes in the session's GraphicsState and hands the line settings, fill style
 * and main fill colour on to the canvas's pen or brush. Lengths become pixels at the pixelsPerCm
 * in force during the call, so a later change of that scale does not reach them. A changed fill
 * colour enters a pattern tile only when RebuildFillPattern runs.
 */
#include "engine/Settings.h"

#include "core/Session.h"
#include "engine/Fills.h"
#include "engine/Lines.h"
#include "expr/MathFunctions.h"
#include "core/Numbers.h"

namespace tavrix {

void SetLineWidth(Session& s, double cm) {
    GraphicsState& g = s.gfx;
    g.lineWidthPx = SaturatingInt(g.pixelsPerCm * cm);
    g.picture.pen.width = g.lineWidthPx;
}

void SetLineStyle(Session& s, int style) {
    GraphicsState& g = s.gfx;
    g.lineStyle = style;
    g.picture.pen.style = LineStyleToPen(s, style);
}

void SetLineColour(Session& s, int32_t colour) {
    GraphicsState& g = s.gfx;
    g.lineColour = colour;
    g.picture.pen.colour = colour;
}

void SetFillStyle(Session& s, int style) {
    GraphicsState& g = s.gfx;
    g.fillStyle = style;
    g.picture.brush.style = FillStyleToBrush(s, style);
}

void SetFillColour(Session& s, int32_t colour) {
    GraphicsState& g = s.gfx;
    g.fillColour = colour;
    g.picture.SetBrushColour(colour);
}

void SetFill2Colour(Session& s, int32_t colour) {
    s.gfx.fill2Colour = colour;
}

void SetFillBackColour(Session& s, int32_t colour) {
    s.gfx.fillBackColour = colour;
}

void RebuildFillPattern(Session& s) {
    GraphicsState& g = s.gfx;
    if (!g.patternActive) return;
    // The tile has to be made first, because the brush takes patternBitmap from it below.
    MakeFillPattern(s, g.fillStyle);
    g.picture.brush.style = BrushStyle::Pattern;
    g.picture.brush.pattern = g.patternBitmap;
}

void SetFontHeight(Session& s, double cm) {
    GraphicsState& g = s.gfx;
    // A height of 0.5 cm at 100 pixels per cm gives 0.56 x 0.5 x 100 = 28.
    g.textFont.size = SaturatingInt(FontSizePerHeight * cm * g.pixelsPerCm);
}

void SetFontName(Session& s, const std::string& name) {
    s.gfx.textFont.name = name;
}

void SetFontColour(Session& s, int32_t colour) {
    s.gfx.textFont.colour = colour;
}

void SetArrowStyle(Session& s, int style) {
    s.gfx.arrowStyle = style;
}

void SetArrowLineColour(Session& s, int32_t colour) {
    s.gfx.arrowLineColour = colour;
}

void SetArrowFillColour(Session& s, int32_t colour) {
    s.gfx.arrowFillColour = colour;
}

void SetArrowSize(Session& s, double size) {
    s.gfx.arrowSize = size * 0.02 * s.gfx.pixelsPerCm;
}

void SetAllColours(Session& s, int32_t colour) {
    GraphicsState& g = s.gfx;
    g.textFont.colour = colour;
    g.picture.pen.colour = colour;
    g.arrowLineColour = g.arrowFillColour = colour;
    g.fillColour = g.fill2Colour = g.fillBackColour = colour;
    // An active pattern keeps its old tile here; lineColour also stays, so it can differ from the
    // pen's colour.
    if (!g.patternActive) g.picture.SetBrushColour(colour);
}

} // namespace tavrix
