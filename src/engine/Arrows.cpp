/*
 * Draws an arrow head by mapping a fixed outline through a frame built from the current transform,
 * the line's angle and the head's size, then handing the pixels to the canvas as a polygon. The
 * style number carries two choices: style / 3 picks the outline and style % 3 how it is filled, so
 * style 7 is Curved with the arrow fill colour.
 */
#include "engine/Arrows.h"

#include <array>
#include <cmath>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "core/Session.h"

namespace tavrix {
namespace {

constexpr std::array<TPointD, 4> Barbed = {{{0, 0}, {1, 0.3}, {0.9, 0}, {1, -0.3}}};
constexpr std::array<TPointD, 3> Triangle = {{{0, 0}, {1, 0.3}, {1, -0.3}}};
constexpr std::array<TPointD, 16> Curved = {{{0, 0},
                                             {0.276, 0.027},
                                             {0.541, 0.108},
                                             {0.786, 0.238},
                                             {1, 0.414},
                                             {0.927, 0.325},
                                             {0.873, 0.224},
                                             {0.84, 0.114},
                                             {0.818, 0},
                                             {0.84, -0.114},
                                             {0.873, -0.224},
                                             {0.927, -0.325},
                                             {1, -0.414},
                                             {0.786, -0.238},
                                             {0.541, -0.108},
                                             {0.276, -0.027}}};
constexpr std::array<TPointD, 4> Swept = {{{0, 0}, {1, 0.3}, {0.3, 0}, {1, -0.3}}};

constexpr int White = 0xFFFFFF;

} // namespace

std::span<const TPointD> ArrowShape(int style) {
    // Tested before dividing, because -1 / 3 is 0 and would pick Barbed.
    if (style < 0 || style > 11) return {};
    switch (style / 3) {
    case 0: return Barbed;
    case 1: return Triangle;
    case 2: return Curved;
    default: return Swept;
    }
}

void DrawArrowHead(Session& s, int style, TPointD tip, double size, double angle) {
    if (style < 0 || style > 11) return;
    const GraphicsState& g = s.gfx;
    const TTransform& m = g.currentTransform;
    // The head's frame: tip + size R(angle) M (x, y).
    TTransform w = m;
    // The tip goes through the whole transform, so the outline's (0, 0) lands exactly on it.
    const TPointD at = ApplyTransform(m, tip);
    w.Tx = at.x;
    w.Ty = at.y;
    w.Rotation += angle;
    const double c = std::cos(angle), sn = std::sin(angle);
    // The rotation is applied after M. With M the identity, size 2 and angle pi, the outline point
    // (1, 0) lands 2 units left of the tip.
    w.M11 = size * (c * m.M11 - sn * m.M21);
    w.M12 = size * (c * m.M12 - sn * m.M22);
    w.M21 = size * (sn * m.M11 + c * m.M21);
    w.M22 = size * (sn * m.M12 + c * m.M22);
    w.ScaleX *= size;
    w.ScaleY *= size;

    // Must come before the changes below; its destructor puts the pen and brush back on return.
    PenBrushSaver saver(s);
    Canvas& canvas = s.gfx.picture;
    canvas.pen.style = PenStyle::Solid;
    canvas.pen.colour = g.arrowLineColour;
    canvas.pen.width = 1;
    switch (style % 3) {
    case 0: canvas.brush.style = BrushStyle::Clear; break;
    case 1:
        canvas.brush.style = BrushStyle::Solid;
        canvas.brush.colour = g.arrowFillColour;
        break;
    case 2:
        canvas.brush.style = BrushStyle::Solid;
        canvas.brush.colour = White;
        break;
    }
    const std::span<const TPointD> shape = ArrowShape(style);
    // Sixteen is the length of Curved, the longest outline; a longer one needs a larger buffer.
    TPoint pixels[16];
    const int n = static_cast<int>(shape.size());
    for (int i = 0; i < n; ++i)
        pixels[i] = WorldToPixel(s, ApplyTransform(w, shape[static_cast<size_t>(i)]));
    canvas.Polygon(pixels, n);
}

} // namespace tavrix
