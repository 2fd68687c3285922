#pragma once
// Moves, lines, polylines and polygons. Coordinates are world centimetres of the
// current user space; every point drawn goes through the user transform and the
// pixel mapping. Angles are radians.

#include "core/Canvas.h"
#include "core/GraphicsState.h"
#include "core/Transform.h"

namespace tavrix {

struct Session;

inline constexpr int MaxPathPoints = 101;

// Moves the current point to (x, y) / by (dx, dy).
void AMove(Session& s, double x, double y);
void RMove(Session& s, double dx, double dy);
// A line from the current point to (x, y) / by (dx, dy), with arrow heads when
// the arrow flags are on.
void ALine(Session& s, double x, double y);
void RLine(Session& s, double dx, double dy);
// Polar forms about the user origin: r at angle a (radians).
void APolarMove(Session& s, double r, double a);
void APolarLine(Session& s, double r, double a);

// Open polyline through CurrentPoint + offsets[0..n-1]; then a move to the last.
void PolylinePoints(Session& s, int n, const TPointD* offsets);
// Closed polygon through CurrentPoint + offsets[0..n-1]; the point does not move.
void PolygonPoints(Session& s, int n, const TPointD* offsets);
// The same polygon, painted on `canvas` instead of the picture.
void PolygonPoints(Session& s, Canvas& canvas, int n, const TPointD* offsets);

// The pen style of a line style index 0..6; any other index warns with D40 (Abort
// stops the run) and gives solid.
PenStyle LineStyleToPen(Session& s, int style);

// The direction of (dx, dy) in radians: arctan(dy/dx), plus pi when dx < 0;
// pi/2 when dx = 0 and dy > 0, -pi/2 when dx = 0 and dy <= 0.
double DirectionAngle(double dx, double dy);

// The canvas pen and brush, saved and put back when the guard goes out of scope
// (with the pattern brush again when a pattern is active).
class PenBrushSaver {
  public:
    explicit PenBrushSaver(Session& s);
    ~PenBrushSaver();
    PenBrushSaver(const PenBrushSaver&) = delete;
    PenBrushSaver& operator=(const PenBrushSaver&) = delete;

  private:
    Session& s_;
    Pen pen_;
    Brush brush_;
};

// The text font, saved and put back when the guard goes out of scope. Restore puts
// it back at once as well, for text written later inside the guard's scope.
class TextFontSaver {
  public:
    explicit TextFontSaver(Session& s);
    ~TextFontSaver();
    TextFontSaver(const TextFontSaver&) = delete;
    TextFontSaver& operator=(const TextFontSaver&) = delete;
    void Restore() const;

  private:
    Session& s_;
    TextFontSpec font_;
};

} // namespace tavrix
