/*
 * Paints one marker by index, on the session's picture or on a canvas the caller supplies.
 * MarkerAt turns the current point into a pixel and passes it to the session form of DrawMarker,
 * which guards pen and brush and hands over to the canvas form. That form reduces the filled, z
 * and white variants to a base shape, sets the brush, then draws in one of two ways. Simple shapes
 * are drawn straight in pixels, while polygons, stars and outlines are built as centimetre offsets
 * from CurrentPoint, which WorldAnchor holds on the marker's pixel meanwhile. The size therefore
 * exists both in pixels and in centimetres, and the two must not be mixed.
 */
#include "engine/Markers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/KeywordTables.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Shapes.h"

namespace tavrix {
namespace {

// The frame has y up, with the foot of the stem near y = 0 and the top near y = 1. The declared
// length must match the list: an extra point fails to compile, but a missing one silently leaves a
// (0, 0) corner at the end.
constexpr std::array<TPointD, 59> Club = {
    {{-0.191, 0.01},  {-0.122, 0.141}, {-0.08, 0.27},   {-0.062, 0.346}, {-0.057, 0.4},
     {-0.087, 0.327}, {-0.121, 0.292}, {-0.159, 0.258}, {-0.219, 0.235}, {-0.302, 0.229},
     {-0.391, 0.257}, {-0.458, 0.314}, {-0.492, 0.388}, {-0.502, 0.462}, {-0.481, 0.545},
     {-0.441, 0.608}, {-0.378, 0.655}, {-0.304, 0.678}, {-0.243, 0.675}, {-0.191, 0.66},
     {-0.216, 0.719}, {-0.227, 0.785}, {-0.213, 0.854}, {-0.181, 0.914}, {-0.132, 0.963},
     {-0.077, 0.989}, {-0.01, 1.004},  {0.039, 1.001},  {0.1, 0.98},     {0.16, 0.939},
     {0.199, 0.889},  {0.222, 0.82},   {0.224, 0.743},  {0.21, 0.698},   {0.193, 0.664},
     {0.233, 0.675},  {0.302, 0.677},  {0.363, 0.661},  {0.419, 0.627},  {0.462, 0.58},
     {0.489, 0.524},  {0.502, 0.458},  {0.499, 0.418},  {0.481, 0.359},  {0.455, 0.316},
     {0.421, 0.283},  {0.372, 0.249},  {0.31, 0.229},   {0.23, 0.231},   {0.172, 0.252},
     {0.12, 0.289},   {0.081, 0.336},  {0.054, 0.401},  {0.073, 0.299},  {0.095, 0.227},
     {0.123, 0.136},  {0.156, 0.063},  {0.191, -0.001}, {0.01, 0.01}}};

// Unlike the club and heart, this outline hangs below its origin: the tip is at y = 0 and the foot
// at y = -1.201, so it needs an upward shift to sit around the marker's point. Two corners are
// listed twice in a row and give edges of zero length.
constexpr std::array<TPointD, 46> Spade = {
    {{-0.055, -0.111}, {-0.129, -0.203}, {-0.22, -0.275},  {-0.349, -0.354}, {-0.419, -0.411},
     {-0.476, -0.489}, {-0.499, -0.57},  {-0.494, -0.652}, {-0.463, -0.734}, {-0.407, -0.795},
     {-0.35, -0.83},   {-0.277, -0.852}, {-0.19, -0.844},  {-0.119, -0.817}, {-0.08, -0.787},
     {-0.034, -0.728}, {-0.037, -0.834}, {-0.057, -0.971}, {-0.088, -1.081}, {-0.135, -1.201},
     {0.127, -1.201},  {0.077, -1.054},  {0.077, -1.054},  {0.053, -0.928},  {0.042, -0.821},
     {0.04, -0.733},   {0.082, -0.788},  {0.137, -0.823},  {0.137, -0.823},  {0.201, -0.847},
     {0.281, -0.851},  {0.328, -0.839},  {0.39, -0.809},   {0.45, -0.752},   {0.489, -0.676},
     {0.5, -0.605},    {0.491, -0.534},  {0.464, -0.472},  {0.426, -0.42},   {0.361, -0.365},
     {0.275, -0.307},  {0.183, -0.251},  {0.136, -0.21},   {0.074, -0.14},   {0.038, -0.077},
     {0.001, 0}}};

// The lower tip lies near the origin and the lobes rise to y = 0.86.
constexpr std::array<TPointD, 34> Heart = {
    {{-0.114, 0.067}, {-0.203, 0.136}, {-0.281, 0.215}, {-0.374, 0.324}, {-0.45, 0.431},
     {-0.487, 0.505}, {-0.502, 0.584}, {-0.492, 0.661}, {-0.465, 0.724}, {-0.419, 0.785},
     {-0.349, 0.832}, {-0.291, 0.851}, {-0.224, 0.858}, {-0.147, 0.846}, {-0.073, 0.812},
     {-0.031, 0.771}, {0.003, 0.726},  {0.035, 0.775},  {0.091, 0.821},  {0.162, 0.85},
     {0.239, 0.86},   {0.303, 0.847},  {0.377, 0.817},  {0.443, 0.758},  {0.483, 0.688},
     {0.5, 0.598},    {0.494, 0.52},   {0.472, 0.467},  {0.39, 0.347},   {0.306, 0.244},
     {0.237, 0.176},  {0.17, 0.118},   {0.091, 0.06},   {0, 0.007}}};

// Already centred on its origin, with y from -0.507 to 0.497, so it is drawn without a shift.
constexpr std::array<TPointD, 61> Snake = {
    {{-0.135, 0.452},  {-0.095, 0.484},  {-0.039, 0.497},  {0.014, 0.486},   {0.066, 0.445},
     {0.095, 0.369},   {0.084, 0.318},   {0.061, 0.279},   {0.151, 0.203},   {0.197, 0.127},
     {0.221, 0.041},   {0.207, -0.105},  {0.142, -0.211},  {0.071, -0.269},  {-0.003, -0.306},
     {-0.033, -0.343}, {-0.035, -0.392}, {-0.015, -0.438}, {0.023, -0.46},   {0.077, -0.464},
     {0.123, -0.435},  {0.145, -0.469},  {0.091, -0.502},  {0.034, -0.507},  {-0.023, -0.483},
     {-0.063, -0.45},  {-0.083, -0.399}, {-0.087, -0.355}, {-0.073, -0.324}, {-0.05, -0.283},
     {-0.003, -0.25},  {0.061, -0.215},  {0.119, -0.157},  {0.161, -0.073},  {0.174, 0.017},
     {0.156, 0.098},   {0.116, 0.167},   {0.059, 0.222},   {0.009, 0.247},   {-0.067, 0.198},
     {-0.135, 0.102},  {-0.16, -0.006},  {-0.146, -0.086}, {-0.111, -0.162}, {-0.055, -0.215},
     {-0.005, -0.251}, {-0.054, -0.286}, {-0.114, -0.238}, {-0.169, -0.156}, {-0.21, -0.058},
     {-0.199, 0.08},   {-0.164, 0.167},  {-0.111, 0.233},  {-0.054, 0.273},  {0.004, 0.3},
     {0.034, 0.346},   {0.03, 0.399},    {-0.001, 0.43},   {-0.042, 0.445},  {-0.076, 0.436},
     {-0.103, 0.416}}};

// These checks tie the enum to the order of the name table. Inserting or moving a marker in one of
// them alone stops the build instead of drawing a different marker from the one named.
static_assert(mark::Count == MarkerNames.size());
static_assert(MarkerNames[mark::FCircle] == "fcircle" && MarkerNames[mark::Club] == "club");
static_assert(MarkerNames[mark::Dot] == "dot" && MarkerNames[mark::Snake] == "snake");
static_assert(MarkerNames[mark::Asterisk] == "asterisk" && MarkerNames[mark::ODot] == "odot");
static_assert(MarkerNames[mark::TriangleZ] == "trianglez" && MarkerNames[mark::WCircle] == "wcircle");
static_assert(MarkerNames[mark::WStar] == "wstar" && MarkerNames[mark::SqDot] == "sqdot");
static_assert(MarkerNames[mark::Plus] == "plus");
// All three channels are equal, so the value reads the same in either channel order.
constexpr int32_t White = 0xFFFFFF;
// The largest offset made from this bound is 2 * 100000 = 200000. Added to a pixel that
// WorldToPixel has clamped to 1e9, it still fits in an int.
constexpr int MaxMarkerPixels = 100000;
// The start angles of the polygon and star markers, whatever the run's angle unit:
// a point straight up, and the octagon turned by half a side so that it stands
// on a flat side.
constexpr double Upward = 90 / DegreesPerRadian;
// Eight corners lie 360 / 8 = 45 degrees apart. Starting at 22.5 puts two of them at 67.5 and
// 112.5, level with each other, which makes the top side flat.
constexpr double OctagonTurn = 22.5 / DegreesPerRadian;

// Draws an outline scaled by `factor` with its frame's origin `shift` above the
// current point, as a polygon in world coordinates.
void OutlineAt(Session& s, Canvas& canvas, std::span<const TPointD> outline, double factor,
               double shift) {
    // The buffer has a fixed size, so points past MaxPathPoints would be cut off; the longest
    // outline here has 61.
    TPointD offsets[MaxPathPoints];
    const int n = static_cast<int>(std::min<size_t>(outline.size(), MaxPathPoints));
    // Scaling comes before the shift, so the shift is in centimetres and not in frame units. With
    // factor 0.25 and shift -0.1 the club's top (-0.01, 1.004) becomes (-0.0025, 0.151).
    for (int i = 0; i < n; ++i)
        offsets[i] = {outline[static_cast<size_t>(i)].x * factor,
                      outline[static_cast<size_t>(i)].y * factor + shift};
    // The offsets are added to CurrentPoint, so the marker lands on its pixel only while a
    // WorldAnchor is alive.
    PolygonPoints(s, canvas, n, offsets);
}

// The polygonal, star and outline markers are built around CurrentPoint in world
// coordinates. While one is drawn at pixel (x, y), CurrentPoint stands on that
// pixel: unchanged when it already maps there (the "marker" statement), else the
// user point of the pixel's centre. The current point is put back afterwards.
class WorldAnchor {
  public:
    // The point is copied before it can be changed, since the destructor writes this copy back.
    WorldAnchor(Session& s, int x, int y) : g_(s.gfx), saved_(s.gfx.currentPoint) {
        const TPoint pixel{x, y};
        // A pixel converts back only to its centre, so a point that already maps there is left
        // alone and keeps its exact position. Otherwise the pixel is taken back through both the
        // mapping and the user transform, because drawing applies both again.
        if (UserToPixel(s, saved_) != pixel)
            g_.currentPoint = ApplyTransform(g_.inverseTransform, PixelToWorld(s, pixel));
    }
    // Runs on any way out of the scope, so the session's current point survives an early exit too.
    ~WorldAnchor() { g_.currentPoint = saved_; }
    WorldAnchor(const WorldAnchor&) = delete;
    WorldAnchor& operator=(const WorldAnchor&) = delete;

  private:
    GraphicsState& g_;
    TPointD saved_;
};

} // namespace

// The spans point at constants that live for the whole run, so a caller may keep them. An index
// without an outline gives an empty span.
std::span<const TPointD> MarkerOutline(int index) {
    switch (index) {
    case mark::Club: return Club;
    case mark::Spade: return Spade;
    case mark::Heart: return Heart;
    case mark::Snake: return Snake;
    default: return {};
    }
}

void DrawMarker(Session& s, int index, int x, int y, double size) {
    if (index < 0 || index >= MarkerCount) return;
    // The canvas form changes brush style, colours and pen width as it goes, so the guard has to
    // stay in scope until that call returns.
    const PenBrushSaver saver(s);
    DrawMarker(s, s.gfx.picture, index, x, y, size);
}

void DrawMarker(Session& s, Canvas& canvas, int index, int x, int y, double size) {
    // Checked again because callers can reach this form directly, without the check in the session
    // form.
    if (index < 0 || index >= MarkerCount) return;
    const GraphicsState& gs = s.gfx;
    // A marker larger than any picture covers it whole: its pixel sizes are held
    // where the arithmetic on pixel coordinates stays in range.
    const int e = std::clamp(RoundToPixel(size * gs.zoom), 1, MaxMarkerPixels);
    // Diamonds are a quarter taller than wide: e = 4 gives 5. Halves round to even, so e = 2 gives
    // 2.5 and then 2, and the smallest diamonds are as wide as they are tall.
    const int h = RoundToPixel(1.25 * e);
    // The pen width for strokes and centre dots: size 4 at zoom 1 gives 1.6, rounded to 2. The
    // lower bound of 1 keeps strokes visible at tiny sizes.
    const int g = std::clamp(RoundToPixel(0.4 * size * gs.zoom), 1, MaxMarkerPixels);
    // Zoom is left out because the world-to-pixel mapping already contains it; multiplying here
    // would count it twice. At 40 pixels per centimetre, size 4 gives 0.1. Size 0 still gives e =
    // 1, but c = 0 shrinks the scaled outlines to a point.
    const double c = size / gs.pixelsPerCm;

    // Must live until the end of the function, as the polygon, star and outline cases below read
    // CurrentPoint.
    const WorldAnchor anchor(s, x, y);
    auto line = [&](int x0, int y0, int x1, int y1) {
        canvas.MoveTo({x0, y0});
        canvas.LineTo({x1, y1});
    };
    auto strokes = [&] { canvas.pen.width = g; };
    // The ellipse itself is tiny, so the widened pen gives the dot its visible size.
    auto centreDot = [&] {
        strokes();
        canvas.Ellipse(x - 1, y - 1, x + 1, y + 1);
    };

    // The filled and z markers use the brush as it is; the outlines clear it first,
    // except the polygons; the w markers paint white.
    int shape = index;
    // For example FHexagon, 13, becomes 13 - 8 = 5, Hexagon; DiamondZ, 31, becomes 31 - 29 + 1 =
    // 3, Diamond; and WStar, 39, becomes 39 - 32 = 7, Star. This relies on each group keeping the
    // order of the base shapes.
    if (mark::Among(index, mark::FCircle, mark::FStar))
        shape = index - mark::FCircle;
    else if (mark::Among(index, mark::TriangleZ, mark::DiamondZ))
        shape = index - mark::TriangleZ + mark::Triangle;
    else if (mark::Among(index, mark::WCircle, mark::WStar))
        shape = index - mark::WCircle;
    // Tests index and not shape: a filled circle has the shape Circle by now, and testing that
    // would empty it.
    if (mark::Among(index, mark::Circle, mark::Star) && !mark::Among(index, mark::Pentagon, mark::Octagon))
        canvas.brush.style = BrushStyle::Clear;
    if (mark::Among(index, mark::WCircle, mark::WStar)) canvas.SetBrushColour(White);

    switch (shape) {
    case mark::Circle: canvas.Ellipse(x - e, y - e, x + e, y + e); break;
    case mark::Triangle: {
        // Pixel y grows downward, so y - e is the apex.
        const TPoint p[3] = {{x, y - e}, {x - e, y + e}, {x + e, y + e}};
        canvas.Polygon(p, 3);
        break;
    }
    case mark::Square: canvas.Rectangle(x - e, y - e, x + e, y + e); break;
    case mark::Diamond: {
        const TPoint p[4] = {{x - e, y}, {x, y + h}, {x + e, y}, {x, y - h}};
        canvas.Polygon(p, 4);
        break;
    }
    case mark::Pentagon: RegularPolygon(s, canvas, 5, 1.3 * c, Upward); break;
    case mark::Hexagon: RegularPolygon(s, canvas, 6, 1.3 * c, Upward); break;
    case mark::Octagon: RegularPolygon(s, canvas, 8, 1.3 * c, OctagonTurn); break;
    case mark::Star: DrawStar(s, canvas, 5, 2 * c, 0.7 * c, Upward); break;
    // With the shift of -c the club spans about -c to 1.5c around the point.
    case mark::Club: OutlineAt(s, canvas, Club, 2.5 * c, -c); break;
    // The height is 2.5 * 1.201, about 3c, so raising it by 1.5c centres it on the point.
    case mark::Spade: OutlineAt(s, canvas, Spade, 2.5 * c, 1.5 * c); break;
    case mark::Heart: OutlineAt(s, canvas, Heart, 2.5 * c, -c); break;
    case mark::Dot: canvas.Ellipse(x - e, y - e, x + e, y + e); break;
    case mark::Cross:
        strokes();
        line(x + e, y + e, x - e, y - e);
        line(x - e, y + e, x + e, y - e);
        break;
    case mark::Snake: OutlineAt(s, canvas, Snake, 0.05 * size, 0); break;
    // The lower arm is twice the upper one: size 4 at zoom 1 runs from y - 4 to y + 8, with the
    // bar at y.
    case mark::Dag:
        strokes();
        line(x, y - e, x, y + 2 * e);
        line(x - e, y, x + e, y);
        break;
    case mark::DDag:
        strokes();
        line(x, y - 2 * e, x, y + 2 * e);
        line(x - e, y - e, x + e, y - e);
        line(x - e, y + e, x + e, y + e);
        break;
    case mark::Asterisk:
        // Set before the star is drawn, so that it is filled in the pen's colour whatever brush
        // the caller had.
        canvas.brush.style = BrushStyle::Solid;
        canvas.brush.colour = canvas.pen.colour;
        DrawStar(s, canvas, 8, 2 * c, 0.5 * c, Upward);
        break;
    case mark::OPlus:
        // The ring is drawn before strokes() widens the pen, so it keeps the caller's width. Its
        // radius is 2e and the arms reach e, halfway to the ring.
        canvas.Ellipse(x - 2 * e, y - 2 * e, x + 2 * e, y + 2 * e);
        strokes();
        line(x, y + e, x, y - e);
        line(x - e, y, x + e, y);
        break;
    case mark::OMinus:
        canvas.Ellipse(x - 2 * e, y - 2 * e, x + 2 * e, y + 2 * e);
        strokes();
        line(x - e, y, x + e, y);
        break;
    case mark::OTimes:
        canvas.Ellipse(x - 2 * e, y - 2 * e, x + 2 * e, y + 2 * e);
        strokes();
        line(x + e, y + e, x - e, y - e);
        line(x - e, y + e, x + e, y - e);
        break;
    case mark::ODot:
        canvas.Ellipse(x - e, y - e, x + e, y + e);
        centreDot();
        break;
    case mark::SqDot:
        canvas.Rectangle(x - e, y - e, x + e, y + e);
        centreDot();
        break;
    case mark::DmdDot: {
        const TPoint p[4] = {{x - e, y}, {x, y + h}, {x + e, y}, {x, y - h}};
        canvas.Polygon(p, 4);
        centreDot();
        break;
    }
    case mark::Plus:
        strokes();
        line(x + e, y, x - e, y);
        line(x, y + e, x, y - e);
        break;
    default: break;
    }
    // The strokes leave the canvas position at their last end; this puts it on the marker's pixel,
    // so a following LineTo starts there.
    canvas.MoveTo({x, y});
}

void MarkerAt(Session& s, int index, int size) {
    GraphicsState& g = s.gfx;
    // The old pixel must be saved before the next line overwrites it.
    g.previousPixel = g.currentPixel;
    g.currentPixel = UserToPixel(s, g.currentPoint);
    // Comes after the pixel update, so an index out of range draws nothing but still moves the
    // pixel pair on.
    if (index < 0 || index >= MarkerCount) return;
    // The pixel was just computed from the current point, so WorldAnchor finds a match and the
    // marker is built on the exact point.
    DrawMarker(s, index, g.currentPixel.x, g.currentPixel.y, size * g.currentTransform.ScaleX);
}

} // namespace tavrix
