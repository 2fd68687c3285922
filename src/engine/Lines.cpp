/*
 * Moves the current point and draws lines, polylines and polygons from user coordinates. AMove and
 * ALine do the work for single points: they map the new point to targetPixel, act on the canvas,
 * then shift the pixel history through ArriveAtTarget; the relative and polar forms only compute a
 * point for them. The path functions take offsets from the current point instead. The saver
 * classes put pen, brush or font back when their scope ends.
 */
#include "engine/Lines.h"

#include <cmath>
#include <numbers>

#include "engine/Arrows.h"
#include "engine/Mapping.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

PenBrushSaver::PenBrushSaver(Session& s)
    : s_(s), pen_(s.gfx.picture.pen), brush_(s.gfx.picture.brush) {}

PenBrushSaver::~PenBrushSaver() {
    Canvas& c = s_.gfx.picture;
    c.pen = pen_;
    c.brush = brush_;
    // Read at the end of the scope, not at its start: a pattern in force by then replaces the
    // saved brush style and pattern, while the rest of the brush is the saved one.
    if (s_.gfx.patternActive) {
        c.brush.style = BrushStyle::Pattern;
        c.brush.pattern = s_.gfx.patternBitmap;
    }
}

TextFontSaver::TextFontSaver(Session& s) : s_(s), font_(s.gfx.textFont) {}

// Restore may have run before; the saved font does not change, so a second run sets the same one.
TextFontSaver::~TextFontSaver() { Restore(); }

void TextFontSaver::Restore() const { s_.gfx.textFont = font_; }

// The result lies between -pi/2 and 3 pi/2: (-1, -1) gives pi/4 + pi = 5 pi/4. Two equal points
// give -pi/2.
double DirectionAngle(double dx, double dy) {
    if (dx == 0) return dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan(dy / dx) + (dx < 0 ? std::numbers::pi : 0.0);
}

PenStyle LineStyleToPen(Session& s, int style) {
    switch (style) {
    case 0: return PenStyle::Clear;
    case 1: return PenStyle::Solid;
    case 2: return PenStyle::Dash;
    case 3: return PenStyle::Dot;
    case 4: return PenStyle::DashDot;
    case 5: return PenStyle::DashDotDot;
    case 6: return PenStyle::InsideFrame;
    default:
        AskAbortIgnore(s, "D40: Illegal line style parameter. Set solid as default ");
        return PenStyle::Solid;
    }
}

namespace {

// A move or line has reached TargetPixel: it becomes the current and last pixel.
void ArriveAtTarget(GraphicsState& g) {
    // Must come first, while currentPixel still holds the old position.
    g.previousPixel = g.currentPixel;
    g.currentPixel = g.targetPixel;
    g.lastPixel = g.targetPixel;
}

} // namespace

// Leaves previousPoint alone; only the line functions set it.
void AMove(Session& s, double x, double y) {
    GraphicsState& g = s.gfx;
    g.currentPoint = {x, y};
    g.targetPixel = UserToPixel(s, g.currentPoint);
    g.picture.MoveTo(g.targetPixel);
    ArriveAtTarget(g);
}

void RMove(Session& s, double dx, double dy) {
    AMove(s, s.gfx.currentPoint.x + dx, s.gfx.currentPoint.y + dy);
}

void ALine(Session& s, double x, double y) {
    GraphicsState& g = s.gfx;
    // Saved before currentPoint is overwritten, since the angle and the start arrow need it.
    g.previousPoint = g.currentPoint;
    g.currentPoint = {x, y};
    g.targetPixel = UserToPixel(s, g.currentPoint);
    g.picture.LineTo(g.targetPixel);
    // Unequal scales change the slope: a step of (1, 1) with ScaleX 2 and ScaleY 1 gives
    // atan(0.5), not pi/4.
    const double theta =
        DirectionAngle((g.currentPoint.x - g.previousPoint.x) * g.currentTransform.ScaleX,
                       (g.currentPoint.y - g.previousPoint.y) * g.currentTransform.ScaleY);
    if (g.arrowAtStart) DrawArrowHead(s, g.arrowStyle, g.previousPoint, g.arrowSize, theta);
    // A head's body points back along the line, so the one at the end is turned by half a circle.
    if (g.arrowAtEnd)
        DrawArrowHead(s, g.arrowStyle, g.currentPoint, g.arrowSize, theta + std::numbers::pi);
    ArriveAtTarget(g);
}

void RLine(Session& s, double dx, double dy) {
    ALine(s, s.gfx.currentPoint.x + dx, s.gfx.currentPoint.y + dy);
}

// Polar coordinates are measured from the user origin, not from the current point, with the angle
// in radians.
void APolarMove(Session& s, double r, double a) { AMove(s, r * std::cos(a), r * std::sin(a)); }

void APolarLine(Session& s, double r, double a) { ALine(s, r * std::cos(a), r * std::sin(a)); }

namespace {

// The pixels of CurrentPoint + offsets[i] (at most MaxPathPoints).
int PathPixels(Session& s, int n, const TPointD* offsets, TPoint* pixels) {
    // Keeps the callers' fixed arrays from overflowing; points past the limit are dropped, so
    // callers go on with the returned count.
    if (n > MaxPathPoints) n = MaxPathPoints;
    const TPointD start = s.gfx.currentPoint;
    for (int i = 0; i < n; ++i)
        pixels[i] = UserToPixel(s, {start.x + offsets[i].x, start.y + offsets[i].y});
    return n;
}

} // namespace

void PolylinePoints(Session& s, int n, const TPointD* offsets) {
    // Without a point, offsets[n - 1] below would read before the array.
    if (n < 1) return;
    GraphicsState& g = s.gfx;
    g.previousPoint = g.currentPoint;
    TPoint pixels[MaxPathPoints];
    n = PathPixels(s, n, offsets, pixels);
    g.picture.Polyline(pixels, n);
    const TPointD start = g.currentPoint;
    // Uses the limited n, so the current point ends on the last point drawn.
    AMove(s, start.x + offsets[n - 1].x, start.y + offsets[n - 1].y);
}

void PolygonPoints(Session& s, int n, const TPointD* offsets) {
    PolygonPoints(s, s.gfx.picture, n, offsets);
}

// Unlike PolylinePoints, leaves the current point where it was.
void PolygonPoints(Session& s, Canvas& canvas, int n, const TPointD* offsets) {
    TPoint pixels[MaxPathPoints];
    n = PathPixels(s, n, offsets, pixels);
    canvas.Polygon(pixels, n);
}

} // namespace tavrix
