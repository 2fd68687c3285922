#pragma once
// Closed shapes and curves around the current point: arcs, circles, ellipses,
// boxes, squares, stars, regular polygons, the rounded corner of arcto and cubic
// Bezier curves. Closed shapes are canvas polygons (brush inside, pen outline).
// Lengths are world centimetres; angles are radians, counter-clockwise.

#include <array>

#include "core/Transform.h"

namespace tavrix {

class Canvas;
struct Session;

inline constexpr int ArcPointCount = 51;
using ArcBuffer = std::array<TPointD, ArcPointCount>;

// 51 world points on the ellipse arc from a1 to a2 degrees, counter-clockwise.
// The arc geometry works in degrees (its angles wrap at 360, circles sweep 353);
// the operations below take radians and convert.
void ArcPoints(ArcBuffer& points, double cx, double cy, double rx, double ry, double a1, double a2);

// The open arc of the ellipse around the current point from a1 to a2.
void DrawArc(Session& s, double rx, double ry, double a1, double a2);
void DrawCircle(Session& s, double r);
void DrawEllipse(Session& s, double rx, double ry);
// The box from the current point to (x + dx, y + dy), which becomes the current
// point; CurrentPixel stays at the starting corner.
void BoxShape(Session& s, double dx, double dy);
void DrawBox(Session& s, double dx, double dy);
// A square of side 2a centred on the current point.
void DrawSquare(Session& s, double a);
// A star of n points alternating between radii r1 and r2, its first point at
// startAngle; a regular polygon of n corners, its first corner at startAngle.
void DrawStar(Session& s, double n, double r1, double r2, double startAngle);
void RegularPolygon(Session& s, double n, double r, double startAngle);
// The same two, painted on `canvas` instead of the picture.
void DrawStar(Session& s, Canvas& canvas, double n, double r1, double r2, double startAngle);
void RegularPolygon(Session& s, Canvas& canvas, double n, double r, double startAngle);
// A line towards the corner (x1, y1), an arc of radius r tangent to both legs and
// a line to (x2, y2), which becomes the current point. D43 for parallel legs.
void ArcTo(Session& s, double x1, double y1, double x2, double y2, double r);
void ABezier(Session& s, double x1, double y1, double x2, double y2, double x3, double y3);
void RBezier(Session& s, double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);

// The 21 points of the Bezier curve through pixel points q0..q3 (the last is q3).
std::array<TPoint, 21> BezierPoints(const TPoint q[4], double scale);
// Mode 6 draws the curve with the user's pen; modes 1..5 draw the construction
// marks of the interactive Bezier tool with a black one-pixel pen.
void DrawBezier(Session& s, const TPoint q[4], int mode, double scale);

} // namespace tavrix
