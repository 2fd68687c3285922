#include "engine/Surface.h"

#include <algorithm>
#include <cmath>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "core/Session.h"

namespace tavrix {

namespace {

// The picture is kept to a size a screen and the memory can hold, whatever the
// header asks for.
constexpr int MaxPicturePixels = 4096;

int PictureSide(int pixels) {
    return std::clamp(pixels, 1, MaxPicturePixels);
}

} // namespace

void SizeDisplayForPage(Session& s) {
    GraphicsState& g = s.gfx;
    const int w = PictureSide(RoundToPixel(g.pageWidthCm * g.pixelsPerCm));
    const int h = PictureSide(RoundToPixel(g.pageHeightCm * g.pixelsPerCm));
    const DisplayArea area = s.host.SizeDisplayForPage(w, h);
    CreateDisplayBitmaps(s, area.width, area.height);
}

void CreateDisplayBitmaps(Session& s, int width, int height) {
    GraphicsState& g = s.gfx;
    g.bitmapWidth = PictureSide(width);
    g.bitmapHeight = PictureSide(height);
    // World y = 0 (after the pan offset) lies on the bottom row of the picture,
    // so that the page fills the picture from its bottom-left corner.
    g.refHeightPx = g.bitmapHeight - 1;
}

void ClearPicture(Session& s) {
    GraphicsState& g = s.gfx;
    if (g.bitmapWidth < 1 || g.bitmapHeight < 1) SizeDisplayForPage(s);
    g.picture.Reset(g.bitmapWidth, g.bitmapHeight);
    g.patternActive = false;
}

void ResetGraphicsForRun(Session& s) {
    GraphicsState& g = s.gfx;
    g.arrowAtStart = g.arrowAtEnd = false;
    g.arrowStyle = 9;
    g.arrowSize = 0.01 * g.pixelsPerCm;
    g.arrowLineColour = 0;
    g.interactiveMarker = 2;
    g.interactiveMarkerSize = RoundToPixel(0.04 * g.pixelsPerCm) + 1;

    g.transformLevel = 0;
    TTransform& base = g.transformStack[0];
    const double tx = base.Tx, ty = base.Ty;
    base = TTransform{};
    base.Tx = tx;
    base.Ty = ty;

    if (s.run.viewChanged) {
        g.panOffsetX = g.windowOriginX - g.viewOriginX;
        g.panOffsetY = g.windowOriginY - g.viewOriginY;
        g.pageWidthCm = g.viewWidthCm;
        g.pageHeightCm = g.viewHeightCm;
        SizeDisplayForPage(s);
        s.run.viewChanged = false;
    }
    RecomputeMapping(s);

    g.currentTransform = base;
    g.inverseTransform = InvertTransform(base);
    g.currentPoint = {0, 0};
    const TPoint origin = UserToPixel(s, {0, 0});
    g.currentPixel = g.previousPixel = g.targetPixel = g.lastPixel = origin;

    g.textFont = TextFontSpec{};
    g.picture.antialias = g.antialiasOption;
    g.textFont.size = RoundToPixel(0.2 * g.pixelsPerCm);
    g.fontWidthFactor = 1.0;
    g.patternActive = false;
    s.run.diagnostics = false;
    AMove(s, 0, 0);
}

} // namespace tavrix
