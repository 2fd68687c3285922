/*
 * Changes the pen and text font held in the session, which stay in force until set again; sizes
 * are rounded and clamped on the way in.
 */
#include "graphs/AxisStyle.h"

#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Text.h"

namespace tavrix {
namespace {

// Sizes from settings are held in a range any canvas can take.
int RoundedSize(double v, int most) {
    const double r = std::nearbyint(v);
    // The negated test also catches NaN, which must not reach the integer cast.
    if (!(r >= 0)) return 0;
    return r > most ? most : static_cast<int>(r);
}

constexpr int MostPenPixels = 10000;
constexpr int MostTextSize = 100000;

} // namespace

void SetGraphPen(Session& s, int32_t colour, double widthCm, PenStyle style) {
    Pen& pen = s.gfx.picture.pen;
    pen.colour = colour;
    // At 40 pixels per cm, 0.06 cm gives 2.4, so 2 pixels.
    pen.width = RoundedSize(widthCm * s.gfx.pixelsPerCm, MostPenPixels);
    pen.style = style;
}

void SetGraphFont(Session& s, const std::string& name, double hei, int32_t colour) {
    TextFontSpec& f = s.gfx.textFont;
    f.name = name;
    f.size = RoundedSize(hei, MostTextSize);
    f.colour = colour;
}

void RestoreGraphFont(Session& s) {
    SetGraphFont(s, "Times New Roman", 0.2 * s.gfx.pixelsPerCm, 0);
}

void PlaceTextAside(Session& s, const std::string& text, double offset, double dist) {
    RMove(s, offset, dist);
    PlaceText(s, text, s.gfx.textAngle);
    // Relies on PlaceText leaving the current point where it was.
    RMove(s, -offset, -dist);
}

} // namespace tavrix
