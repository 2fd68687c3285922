#pragma once
// The view of the picture without windows: zooming about a point, the page taking
// the size of a window resized by hand, the coordinate read-out, and the values
// the window settings dialog edits. The display window forwards clicks, keys and
// sizes here and shows what comes back; it does no view arithmetic of its own.

#include <array>
#include <string>

#include "core/Transform.h"

namespace tavrix {

struct Session;
struct GraphicsState;
class Canvas;

// ---- Zoom ----

inline constexpr double ZoomInFactor = 1.414213562373, ZoomOutFactor = 0.7071067811865;
inline constexpr double MaxZoom = 8, MinZoom = 0.03125;

// The zoom one step in or out from `zoom`, kept within MinZoom..MaxZoom.
double SteppedZoom(double zoom, bool in);

// A zoom click at a picture pixel: the zoom one step in or out, and the point
// under the pixel becomes the centre of the page. Returns the pixel where that
// point lies once the listing is drawn again (the window scrolls it under the
// mouse).
TPoint ZoomClick(Session& s, TPoint pixel, bool in);

// Zooms to `zoom` (kept within the limits) so that the point under the pixel
// stays on that pixel: the wheel and the keys zoom about the mouse this way.
void ZoomKeepingPixel(Session& s, TPoint pixel, double zoom);

// Zoom 1 and no pan: the page as the header placed it.
void ZoomHome(Session& s);

// The scroll position that brings `pixel` of a picture `pictureSize` long to
// `mouse` in a viewport `viewportSize` long, kept within the scroll range.
int ScrollToKeep(int pixel, int mouse, int pictureSize, int viewportSize);

// ---- The page of a window resized by hand ----

// The page takes a picture area of width x height pixels (both page edges on it)
// and the display bitmaps are made that size. False, with nothing changed, when
// there is no page yet, the area is too small or already the picture's size.
bool ResizePageToArea(Session& s, int width, int height);

// ---- The page before the first run ----

// Reads the listing's header, quietly, and makes the picture the blank page it
// sets, in the mapping a run would start with, so that the display shows that
// page and the tools draw on it before anything has run. False, with nothing
// changed, when the header is not complete.
bool ShowHeaderPage(Session& s);

// ---- The read-out under the picture ----

enum ReadoutMode {
    WindowPosition,
    AbsolutePosition,
    LocalXY,
    LocalPolar,
    ScaleFactor,
    CurrentOrigin,
    CurrentZoom,
    ReadoutModeCount
};

struct Readout {
    // A null name means the mode keeps the name the previous mode showed.
    const char* title;
    const char* xName;
    const char* yName;
    const char* unit;
    std::string x, y; // each a blank and the number in width 8 with 3 decimals
};

// The names and the two values for the mouse at a picture pixel.
Readout ReadoutAt(const Session& s, ReadoutMode mode, TPoint pixel);

// The statement line that last painted the pixel nearest to `pixel` within
// `reach` pixels, or -1: a click need not hit a one-pixel line exactly.
inline constexpr int OwnerReach = 3;
int NearestOwner(const Canvas& picture, TPoint pixel, int reach = OwnerReach);

// ---- The values of the window settings dialog ----

enum ViewField { ViewOriginX, ViewOriginY, ViewWidth, ViewHeight, ViewZoom, ViewFieldCount };

using ViewValues = std::array<double, ViewFieldCount>;

struct ViewFieldRule {
    double step;     // added; for the zoom a factor up (its inverse down)
    double min, max; // spinning stops here; typed values are kept within them too
    int width, decimals;
    double reset; // the value after text that is not a number
};

const ViewFieldRule& RuleOf(ViewField f);

ViewValues ViewOf(const GraphicsState& g);
void SetView(GraphicsState& g, const ViewValues& v);
double ViewValue(const GraphicsState& g, ViewField f);
void SetViewValue(GraphicsState& g, ViewField f, double value);
// The value spun one step up or down, within the field's limits.
double SpunValue(ViewField f, double value, bool up);
// The value as the dialog's box shows it.
std::string ViewText(ViewField f, double value);
// The view the header set.
ViewValues HomeView(const GraphicsState& g);
// The origin actually in view, also after zoom clicks moved it.
void TakeViewFromPan(GraphicsState& g);

} // namespace tavrix
