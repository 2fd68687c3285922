#include "engine/Surface.h"

#include <cmath>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "run/Session.h"

namespace tavrix {

void SizeDisplayForPage(Session& s) {
    GraphicsState& g = s.gfx;
    const int w = RoundToPixel(g.pageWidthCm * g.pixelsPerCm);
    const int h = RoundToPixel(g.pageHeightCm * g.pixelsPerCm);
    const DisplayArea area = s.host.SizeDisplayForPage(w, h);
    CreateDisplayBitmaps(s, area.width, area.height);
}

void CreateDisplayBitmaps(Session& s, int width, int height) {
    GraphicsState& g = s.gfx;
    g.bitmapWidth = width;
    g.bitmapHeight = height;
    g.refHeightPx = height - 1; // world y = 0 lies on the bottom row
}

void ClearPicture(Session& s) { s.gfx.patternActive = false; }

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
    g.textFont.size = RoundToPixel(0.2 * g.pixelsPerCm);
    g.fontWidthFactor = 1.0;
    g.patternActive = false;
    s.run.diagnostics = false;
    AMove(s, 0, 0);
}

} // namespace tavrix
