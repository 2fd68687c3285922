/*
 * Keeps the zoom, pan, page size and view origin in a session's GraphicsState consistent while the
 * user clicks, scrolls, resizes or edits settings. The zoom functions read the world point under
 * the mouse through the old mapping, set zoom and pan, then call RecomputeMapping so that later
 * conversions use the new values. The read-out goes the other way and only reads that state.
 * Settings travel as an array indexed by ViewField, which ShowHeaderPage also uses to carry a view
 * from a scratch session into the real one.
 */
#include "tools/View.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Canvas.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Surface.h"
#include "expr/Angles.h"
#include "expr/NumberText.h"
#include "run/HeadlessHost.h"
#include "run/RunStart.h"

namespace tavrix {

// ---- Zoom ----

double SteppedZoom(double zoom, bool in) {
    // The limits cut a step short, so in and out need not cancel: 6 steps in to 8 rather than
    // 8.49, and 8 steps out to 5.66.
    return in ? std::min(zoom * ZoomInFactor, MaxZoom) : std::max(zoom * ZoomOutFactor, MinZoom);
}

TPoint ZoomClick(Session& s, TPoint pixel, bool in) {
    GraphicsState& g = s.gfx;
    // Must be read before the zoom changes, while the mapping still matches the picture that was
    // clicked.
    const TPointD w = PixelToWorld(s, pixel);
    g.zoom = SteppedZoom(g.zoom, in);
    // The page shows pageWidthCm / zoom centimetres across, and the pan puts w at half of that. A
    // 20 cm page at zoom 2 shows 10 cm, so w.x + panOffsetX becomes 5. At a zoom limit the click
    // still recentres.
    g.panOffsetX = g.pageWidthCm / (2 * g.zoom) - w.x;
    g.panOffsetY = g.pageHeightCm / (2 * g.zoom) - w.y;
    RecomputeMapping(s);
    return WorldToPixel(s, w);
}

void ZoomKeepingPixel(Session& s, TPoint pixel, double zoom) {
    GraphicsState& g = s.gfx;
    const TPointD w = PixelToWorld(s, pixel);
    g.zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // Solve the mapping for the pan that puts w back on the pixel.
    const double scale = g.zoom * g.pixelsPerCm;
    g.panOffsetX = pixel.x / scale - w.x;
    // Pixel rows count downwards while world y grows upwards, hence the subtraction from
    // refHeightPx.
    g.panOffsetY = (g.refHeightPx - pixel.y) / scale - w.y;
    RecomputeMapping(s);
}

void ZoomHome(Session& s) {
    GraphicsState& g = s.gfx;
    g.zoom = 1;
    g.panOffsetX = g.panOffsetY = 0;
    RecomputeMapping(s);
}

int ScrollToKeep(int pixel, int mouse, int pictureSize, int viewportSize) {
    // With pixel 500, mouse 200, picture 1000 and viewport 400 the result is 300, within 0..600.
    // The inner max keeps the upper bound from going below 0 when the picture is smaller than the
    // viewport, which std::clamp does not allow.
    return std::clamp(pixel - mouse, 0, std::max(0, pictureSize - viewportSize));
}

// ---- The page of a window resized by hand ----

bool ResizePageToArea(Session& s, int width, int height) {
    GraphicsState& g = s.gfx;
    if (g.bitmapWidth == 0) return false; // nothing drawn yet: the first Draw sizes the page
    if (width < 2 || height < 2) return false;
    if (width == g.bitmapWidth && height == g.bitmapHeight) return false;
    // Both edges lie on pixels, so n pixels span n - 1 steps: 801 pixels at 40 per cm make 20 cm.
    // This is also why a side under 2 pixels is refused, as it would give a page of no size.
    g.pageWidthCm = (width - 1) / g.pixelsPerCm;
    g.pageHeightCm = (height - 1) / g.pixelsPerCm;
    CreateDisplayBitmaps(s, width, height);
    return true;
}

// ---- The page before the first run ----

bool ShowHeaderPage(Session& s) {
    // The header is the first few lines; a copy of them is read on the side, so
    // that a faulty header shows no box and writes no report into the listing.
    constexpr int HeaderLines = 64;
    std::vector<std::string> lines;
    const int count = std::min(s.host.LineCount(), HeaderLines);
    for (int i = 0; i < count; ++i) lines.emplace_back(s.host.Line(i));
    HeadlessHost host(std::move(lines));
    Session header(host, s.functions);
    // Nothing in s has been written up to here, so a failed header leaves the current page as it
    // was.
    if (!StartRun(header)) return false;
    GraphicsState& g = s.gfx;
    const GraphicsState& h = header.gfx;
    g.pixelsPerCm = h.pixelsPerCm;
    g.windowOriginX = h.windowOriginX;
    g.windowOriginY = h.windowOriginY;
    g.pageWidthCm = h.pageWidthCm;
    g.pageHeightCm = h.pageHeightCm;
    // Carries the zoom along with the view origin and size; the pan is not a view field and is
    // copied separately below.
    SetView(g, ViewOf(h));
    g.homeOriginX = h.homeOriginX;
    g.homeOriginY = h.homeOriginY;
    g.homeWidthCm = h.homeWidthCm;
    g.homeHeightCm = h.homeHeightCm;
    g.homeZoom = h.homeZoom;
    g.panOffsetX = h.panOffsetX;
    g.panOffsetY = h.panOffsetY;
    g.transformStack[0] = h.transformStack[0];
    // Comes after the copying because the bitmaps are sized from the page values just taken over.
    SizeDisplayForPage(s);
    ResetGraphicsForRun(s);
    ClearPicture(s);
    return true;
}

// ---- The read-out ----

namespace {

std::string ReadoutNumber(double v) { return " " + FormatNumber(v, 8, 3); }

bool AnglesInDegrees(const Session& s) {
    // The run's angle unit is 57.29... in degrees and 1 in radians.
    return s.expr.angleUnit > 50;
}

} // namespace

Readout ReadoutAt(const Session& s, ReadoutMode mode, TPoint pixel) {
    const GraphicsState& g = s.gfx;
    const TPointD w = PixelToWorld(s, pixel);
    const TPointD local = ApplyTransform(g.inverseTransform, w);
    double x = 0, y = 0;
    Readout r{};
    switch (mode) {
    case WindowPosition:
        r = {"Window Position", "x", "y", " cm", {}, {}};
        // Adding the pan gives the distance from the window's left and bottom edges in unzoomed
        // centimetres, the same sum that ZoomKeepingPixel solves for.
        x = w.x + g.panOffsetX;
        y = w.y + g.panOffsetY;
        break;
    case AbsolutePosition:
        r = {"Abs. Position", "x", "y", "cm", {}, {}};
        x = w.x + g.windowOriginX;
        y = w.y + g.windowOriginY;
        break;
    case LocalXY:
        r = {"Local x,y", nullptr, nullptr, "cm", {}, {}};
        x = local.x;
        y = local.y;
        break;
    case LocalPolar:
        r = {"Local Polar", "r", "a", AnglesInDegrees(s) ? "Deg" : "Rad", {}, {}};
        x = std::hypot(local.x, local.y);
        // The angle is converted to the run's unit, matching the unit name chosen above.
        y = FromRadians(s, DirectionAngle(local.x, local.y));
        break;
    case ScaleFactor:
        r = {"Scale Factor", "x", "y", "cm", {}, {}};
        x = g.currentTransform.ScaleX;
        y = g.currentTransform.ScaleY;
        break;
    case CurrentOrigin:
        r = {"Current Origin", " ", " ", "cm", {}, {}};
        x = g.windowOriginX;
        y = g.windowOriginY;
        break;
    case CurrentZoom:
    // The count value shares the zoom case so that the switch covers the whole enum; y stays 0
    // here and is still formatted.
    case ReadoutModeCount:
        r = {"Current Zoom", nullptr, nullptr, " ", {}, {}};
        x = g.zoom;
        break;
    }
    r.x = ReadoutNumber(x);
    r.y = ReadoutNumber(y);
    return r;
}

int NearestOwner(const Canvas& picture, TPoint pixel, int reach) {
    int best = -1;
    // One more than the squared reach, so the strict comparison below still accepts a pixel
    // exactly at the reach. With reach 3, offset (3, 0) at 9 counts and (3, 1) at 10 does not,
    // which makes the area a disc.
    int bestDistance = reach * reach + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int distance = dx * dx + dy * dy;
            const int x = pixel.x + dx, y = pixel.y + dy;
            // The bounds are tested before OwnerAt is asked. Equal distances are skipped too, so a
            // tie goes to the pixel scanned first: the upper row, then the left column.
            if (distance >= bestDistance || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
                continue;
            const int owner = picture.OwnerAt(x, y);
            if (owner < 0) continue;
            best = owner;
            bestDistance = distance;
        }
    return best;
}

// ---- The window settings dialog's values ----

namespace {

// A quarter power of 2 each way.
constexpr double ZoomUp = 1.189207115003, ZoomDown = 0.8408964152537;

// Rows are found by position and must stay in the order of ViewField.
constexpr std::array<ViewFieldRule, ViewFieldCount> Rules = {{
    /* ViewOriginX */ {0.1, -300, 300, 6, 2, 0},
    /* ViewOriginY */ {0.1, -300, 300, 6, 2, 0},
    /* ViewWidth */ {0.1, 0.1, 40, 6, 2, 10},
    /* ViewHeight */ {0.1, 0.1, 40, 6, 2, 10},
    /* ViewZoom */ {ZoomUp, 0.125, 8, 10, 5, 1},
}};

} // namespace

const ViewFieldRule& RuleOf(ViewField f) { return Rules[static_cast<size_t>(f)]; }

double ViewValue(const GraphicsState& g, ViewField f) {
    switch (f) {
    case ViewOriginX: return g.viewOriginX;
    case ViewOriginY: return g.viewOriginY;
    case ViewWidth: return g.viewWidthCm;
    case ViewHeight: return g.viewHeightCm;
    default: return g.zoom;
    }
}

void SetViewValue(GraphicsState& g, ViewField f, double value) {
    switch (f) {
    case ViewOriginX: g.viewOriginX = value; break;
    case ViewOriginY: g.viewOriginY = value; break;
    case ViewWidth: g.viewWidthCm = value; break;
    case ViewHeight: g.viewHeightCm = value; break;
    default: g.zoom = value; break;
    }
}

ViewValues ViewOf(const GraphicsState& g) {
    ViewValues v{};
    for (int i = 0; i < ViewFieldCount; ++i)
        v[static_cast<size_t>(i)] = ViewValue(g, static_cast<ViewField>(i));
    return v;
}

void SetView(GraphicsState& g, const ViewValues& v) {
    for (int i = 0; i < ViewFieldCount; ++i)
        SetViewValue(g, static_cast<ViewField>(i), v[static_cast<size_t>(i)]);
}

double SpunValue(ViewField f, double value, bool up) {
    const ViewFieldRule& r = RuleOf(f);
    // The zoom is multiplied by the constants, not by the rule's step, so four spins up double it.
    // The result is clamped to narrower limits than the mouse zoom has: 0.03125 spun up jumps to
    // 0.125.
    if (f == ViewZoom) value *= up ? ZoomUp : ZoomDown;
    else value += up ? r.step : -r.step;
    return std::clamp(value, r.min, r.max);
}

std::string ViewText(ViewField f, double value) {
    const ViewFieldRule& r = RuleOf(f);
    return FormatNumber(value, r.width, r.decimals);
}

ViewValues HomeView(const GraphicsState& g) {
    // The values are positional and must follow the order of ViewField.
    return {g.homeOriginX, g.homeOriginY, g.homeWidthCm, g.homeHeightCm, g.homeZoom};
}

void TakeViewFromPan(GraphicsState& g) {
    // At the window's left edge w.x + panOffsetX is 0, so the absolute position there is
    // windowOriginX - panOffsetX. With origin 2 and pan -3 the view starts at 5.
    g.viewOriginX = g.windowOriginX - g.panOffsetX;
    g.viewOriginY = g.windowOriginY - g.panOffsetY;
}

} // namespace tavrix
