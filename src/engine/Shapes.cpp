/*
 * Turns shapes given in world centimetres around the session's current point into pixel vertices
 * and hands them to a canvas as polygons or polylines. Arcs, circles, ellipses and the rounded
 * corner of ArcTo share ArcPoints, which works in degrees and runs counter-clockwise, while Bezier
 * curves are computed directly in pixels. The centred shapes leave the current point where it was;
 * boxes, ArcTo and the Bezier operations move it to their end, so they read it before they change
 * it.
 */
#include "engine/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

constexpr double Pi = std::numbers::pi;
// The arcs' own conversion to radians, a rounding a little below 1 /
// DegreesPerRadian: the vertices of every arc are placed with it.
constexpr double RadiansPerDegree = 0.017453292519943278;
constexpr double CircleSweep = 353; // 51 vertices 7.06 degrees apart
// A finite slope for vertical lines, so that ArcTo can intersect them with the ordinary line
// equations instead of dividing by zero.
constexpr double InfiniteSlope = 1e10;

// Start angles are brought into [0, 360] (a positive angle into (0, 360]).
double NormaliseStart(double a) {
    // 370 becomes 10 and 720 becomes 360, while 360 itself is kept.
    if (a > 0) {
        if (a > 360) {
            a = std::fmod(a, 360.0);
            if (a == 0) a = 360;
        }
    } else if (a < 0) {
        // fmod keeps the sign of its argument, so -450 gives -90 and then 270.
        a = std::fmod(a, 360.0);
        if (a < 0) a += 360;
    }
    return a;
}

// The end angle in [a1, a1 + 360): equal angles and full turns sweep nothing.
double EndAbove(double a1, double a2) {
    // The end may pass 360: from 350 to 10 the difference -340 becomes 20, and the arc ends at
    // 370.
    double d = std::fmod(a2 - a1, 360.0);
    if (d < 0) d += 360;
    return a1 + d;
}

// Draws the ellipse arc as a closed polygon (circles, ellipses) or open polyline.
void DrawArcPoints(Session& s, const ArcBuffer& points, bool closed) {
    TPoint pixels[ArcPointCount];
    for (int i = 0; i < ArcPointCount; ++i)
        pixels[i] = UserToPixel(s, points[static_cast<size_t>(i)]);
    if (closed)
        s.gfx.picture.Polygon(pixels, ArcPointCount);
    else
        s.gfx.picture.Polyline(pixels, ArcPointCount);
}

// Round(n), then into [lo, hi].
int ClampedCount(double n, int lo, int hi) {
    const double r = std::nearbyint(n);
    // Written as a negation so that a NaN count also gives lo; converting it to int would be
    // undefined.
    if (!(r >= lo)) return lo;
    if (r > hi) return hi;
    return static_cast<int>(r);
}

// Vertical legs get the same positive slope whether they run up or down, and so does a leg of no
// length.
double Slope(double dy, double dx) {
    return dx == 0 ? InfiniteSlope : dy / dx;
}

} // namespace

// The angles are those of the ellipse's parametric form, so with rx different from ry a point at
// 45 degrees does not lie in the 45 degree direction from the centre.
void ArcPoints(ArcBuffer& points, double cx, double cy, double rx, double ry, double a1,
               double a2) {
    a1 = NormaliseStart(a1);
    a2 = EndAbove(a1, a2);
    a1 *= RadiansPerDegree;
    a2 *= RadiansPerDegree;
    // 51 points leave 50 steps: a quarter turn advances 1.8 degrees a step.
    const double delta = (a2 - a1) * 0.02;
    const double cd = std::cos(delta), sd = std::sin(delta);
    double c = std::cos(a1), sn = std::sin(a1);
    points[0] = {cx + rx * c, cy + ry * sn};
    for (int i = 1; i < ArcPointCount - 1; ++i) {
        // Turns the cosine and sine by delta with the angle-sum formulas, which saves a
        // trigonometric call per point. The new cosine waits in nc because the sine still needs
        // the old one.
        const double nc = c * cd - sn * sd;
        sn = c * sd + sn * cd;
        c = nc;
        points[static_cast<size_t>(i)] = {cx + rx * c, cy + ry * sn};
    }
    // Taken from a2 itself, so that rounding gathered over the steps does not shift the arc's end.
    points[ArcPointCount - 1] = {cx + rx * std::cos(a2), cy + ry * std::sin(a2)};
}

void DrawArc(Session& s, double rx, double ry, double a1, double a2) {
    ArcBuffer points;
    ArcPoints(points, s.gfx.currentPoint.x, s.gfx.currentPoint.y, rx, ry, a1 * DegreesPerRadian,
              a2 * DegreesPerRadian);
    DrawArcPoints(s, points, false);
}

void DrawEllipse(Session& s, double rx, double ry) {
    ArcBuffer points;
    // A sweep of 360 would come back from EndAbove as 0 and shrink the ellipse to one point. With
    // 353 the polygon's closing edge spans the last 7 degrees.
    ArcPoints(points, s.gfx.currentPoint.x, s.gfx.currentPoint.y, rx, ry, 0, CircleSweep);
    DrawArcPoints(s, points, true);
}

void DrawCircle(Session& s, double r) {
    DrawEllipse(s, r, r);
}

void BoxShape(Session& s, double dx, double dy) {
    GraphicsState& g = s.gfx;
    const TPointD p = g.currentPoint;
    const TPoint corners[4] = {UserToPixel(s, p), UserToPixel(s, {p.x + dx, p.y}),
                               UserToPixel(s, {p.x + dx, p.y + dy}),
                               UserToPixel(s, {p.x, p.y + dy})};
    // These pixels record opposite corners of the box; DrawBox relies on targetPixel being set
    // here.
    g.currentPixel = corners[0];
    g.targetPixel = corners[2];
    g.picture.Polygon(corners, 4);
    g.currentPoint = {p.x + dx, p.y + dy};
}

void DrawBox(Session& s, double dx, double dy) {
    BoxShape(s, dx, dy);
    s.gfx.picture.MoveTo(s.gfx.targetPixel);
}

void DrawSquare(Session& s, double a) {
    const TPointD p = s.gfx.currentPoint;
    const TPoint corners[4] = {
        UserToPixel(s, {p.x - a, p.y - a}), UserToPixel(s, {p.x + a, p.y - a}),
        UserToPixel(s, {p.x + a, p.y + a}), UserToPixel(s, {p.x - a, p.y + a})};
    s.gfx.picture.Polygon(corners, 4);
}

void DrawStar(Session& s, double n, double r1, double r2, double startAngle) {
    DrawStar(s, s.gfx.picture, n, r1, r2, startAngle);
}

void DrawStar(Session& s, Canvas& canvas, double n, double r1, double r2, double startAngle) {
    const int points = ClampedCount(n, 3, 20);
    const double theta0 = startAngle;
    // Half the angle between tips: 5 points give 36 degrees, so tips and notches alternate over 10
    // vertices.
    const double h = Pi / points;
    const TPointD p = s.gfx.currentPoint;
    // Room for two vertices at each of the 20 points that ClampedCount allows.
    TPoint pixels[40];
    double phi = 0;
    for (int k = 0; k < points; ++k) {
        pixels[2 * k] =
            UserToPixel(s, {p.x + r1 * std::cos(phi + theta0), p.y + r1 * std::sin(phi + theta0)});
        phi += h;
        pixels[2 * k + 1] =
            UserToPixel(s, {p.x + r2 * std::cos(phi + theta0), p.y + r2 * std::sin(phi + theta0)});
        phi += h;
    }
    canvas.Polygon(pixels, 2 * points);
}

void RegularPolygon(Session& s, double n, double r, double startAngle) {
    RegularPolygon(s, s.gfx.picture, n, r, startAngle);
}

void RegularPolygon(Session& s, Canvas& canvas, double n, double r, double startAngle) {
    const int sides = ClampedCount(n, 3, 25);
    const double theta0 = startAngle;
    const TPointD p = s.gfx.currentPoint;
    TPoint pixels[25];
    for (int k = 0; k < sides; ++k) {
        const double a = theta0 + k * 2 * Pi / sides;
        pixels[k] = UserToPixel(s, {p.x + r * std::cos(a), p.y + r * std::sin(a)});
    }
    canvas.Polygon(pixels, sides);
}

// Finds the arc's centre where the bisector of the corner meets the perpendicular at the far end
// of the shorter leg, then slides it towards the corner to suit r. With legs (0,0) to (4,0) to
// (4,4), the first centre is about (0,4) with radius 4; r = 1 moves it to (3,1), and the arc joins
// (3,0) to (4,1).
void ArcTo(Session& s, double x1, double y1, double x2, double y2, double r) {
    GraphicsState& g = s.gfx;
    const TPointD p0 = g.currentPoint, p1{x1, y1}, p2{x2, y2};
    const double d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double d2 = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double theta1 = DirectionAngle(p1.x - p0.x, p1.y - p0.y);
    const double theta2 = DirectionAngle(p2.x - p1.x, p2.y - p1.y);
    // The signed angle between the legs at the corner, brought into (-Pi, Pi]; its sign tells
    // which way the path turns.
    double phi = Pi - theta2 + theta1;
    while (phi > Pi)
        phi -= 2 * Pi;
    while (phi <= -Pi)
        phi += 2 * Pi;
    const double beta = theta2 + phi / 2;
    const double m1 = Slope(p1.y - p0.y, p1.x - p0.x);
    const double m2 = Slope(p2.y - p1.y, p2.x - p1.x);
    const double mb = std::fabs(beta) == Pi / 2 ? InfiniteSlope : std::tan(beta);
    const double cb = p1.y - mb * p1.x;
    // The tangent point on the shorter leg is taken at its far end.
    const TPointD f = d1 >= d2 ? p2 : p0;
    const double legSlope = d1 >= d2 ? m2 : m1;
    const double mp = legSlope == 0 ? -InfiniteSlope : -1 / legSlope;
    const double cp = f.y - mp * f.x;
    if (std::fabs(mp) == std::fabs(mb)) {
        // Leaves before the polyline and AMove, so nothing is drawn here and the current point is
        // not moved.
        Fail(s, "D43: Error in evaluating ArcTo. Check for parallel lines. ");
        return;
    }
    TPointD c{(cb - cp) / (mp - mb), (mp * cb - mb * cp) / (mp - mb)};
    const double largest = std::hypot(f.x - c.x, f.y - c.y);
    // A larger radius would put a tangent point beyond the shorter leg, so it is cut to the
    // largest that fits.
    if (r > largest) {
        r = largest;
    } else if (largest > 0) {
        c = {p1.x - (p1.x - c.x) * (r / largest), p1.y - (p1.y - c.y) * (r / largest)};
    }
    const double sigma = phi > 0 ? 1 : (phi < 0 ? -1 : 0);
    double start = (theta1 - sigma * Pi / 2) * DegreesPerRadian;
    double end = (theta2 - sigma * Pi / 2) * DegreesPerRadian;
    TPoint first = UserToPixel(s, p0), last = UserToPixel(s, p2);
    // ArcPoints runs counter-clockwise, so a clockwise corner is drawn backwards, from p2 to p0.
    // Angles and end pixels must be swapped together, or the straight legs would cross to the
    // wrong ends of the arc.
    if (sigma < 0) {
        std::swap(start, end);
        std::swap(first, last);
    }
    ArcBuffer arc;
    ArcPoints(arc, c.x, c.y, r, r, start, end);
    TPoint pixels[ArcPointCount + 2];
    pixels[0] = first;
    for (int i = 0; i < ArcPointCount; ++i)
        pixels[i + 1] = UserToPixel(s, arc[static_cast<size_t>(i)]);
    pixels[ArcPointCount + 1] = last;
    g.previousPoint = p0;
    g.picture.Polyline(pixels, ArcPointCount + 2);
    AMove(s, p2.x, p2.y);
}

std::array<TPoint, 21> BezierPoints(const TPoint q[4], double scale) {
    std::array<TPoint, 21> points;
    // One step below zero, because the loop adds 0.05 before using t.
    double t = -0.05;
    for (int i = 0; i < 21; ++i) {
        t += 0.05;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        const double x = scale * (a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x);
        const double y = scale * (a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y);
        // Fractions are dropped towards zero before the conversion: 7.9 gives 7 and -7.9 gives -7.
        points[static_cast<size_t>(i)] = {RoundToPixel(std::trunc(x)), RoundToPixel(std::trunc(y))};
    }
    // Twenty additions of 0.05 may miss 1 slightly, and truncation could then lose a pixel, so the
    // end point is set directly.
    points[20] = q[3];
    return points;
}

// Mode 1 draws the chord, and mode 2 adds circles at the four points. Modes 3 to 5 draw curve and
// circles with the first handle, the second or both.
void DrawBezier(Session& s, const TPoint q[4], int mode, double scale) {
    if (mode < 1) return;
    Canvas& canvas = s.gfx.picture;
    const std::array<TPoint, 21> curve = BezierPoints(q, scale);
    auto line = [&](TPoint a, TPoint b) {
        canvas.MoveTo(a);
        canvas.LineTo(b);
    };
    if (mode == 6) {
        canvas.MoveTo(q[0]);
        for (const TPoint& p : curve)
            canvas.LineTo(p);
        return;
    }
    // The marks borrow the canvas's own pen, so a path that returns after this must put it back.
    const Pen saved = canvas.pen;
    canvas.pen.colour = 0;
    canvas.pen.style = PenStyle::Solid;
    canvas.pen.width = 1;
    if (mode <= 2) {
        line(q[0], q[3]);
        s.gfx.closeFigure = false;
    }
    if (mode >= 2 && mode <= 5)
        for (int i = 0; i < 4; ++i)
            canvas.Ellipse(q[i].x - 4, q[i].y - 4, q[i].x + 4, q[i].y + 4);
    if (mode == 3 || mode == 5) line(q[1], q[0]);
    if (mode == 4 || mode == 5) line(q[3], q[2]);
    if (mode >= 3 && mode <= 5) {
        canvas.MoveTo(q[0]);
        for (const TPoint& p : curve)
            canvas.LineTo(p);
    }
    canvas.pen = saved;
}

namespace {

void BezierThrough(Session& s, const TPointD points[4]) {
    TPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = UserToPixel(s, points[i]);
    DrawBezier(s, q, 6, 1.0);
    // Pixel and world position are moved together, so that the next operation starts at the
    // curve's end in both.
    s.gfx.currentPixel = q[3];
    s.gfx.currentPoint = points[3];
}

} // namespace

void ABezier(Session& s, double x1, double y1, double x2, double y2, double x3, double y3) {
    const TPointD points[4] = {s.gfx.currentPoint, {x1, y1}, {x2, y2}, {x3, y3}};
    BezierThrough(s, points);
}

void RBezier(Session& s, double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    const TPointD p = s.gfx.currentPoint;
    // The offsets all count from the starting point, not from one another: from x = 1, dx3 = 3
    // ends at x = 4 whatever dx1 and dx2 are.
    const TPointD points[4] = {
        p, {p.x + dx1, p.y + dy1}, {p.x + dx2, p.y + dy2}, {p.x + dx3, p.y + dy3}};
    BezierThrough(s, points);
}

} // namespace tavrix
