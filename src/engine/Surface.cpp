#include "engine/Surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QImage>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

namespace {

// The picture and its owner map, per pixel.
constexpr double BytesPerPixel = sizeof(QRgb) + sizeof(int32_t);

// How much a picture of w x h pixels must shrink to fit the limits: 1 when it fits.
double FitFactor(const GraphicsState& g, double w, double h) {
    const double most = static_cast<double>(g.maxPictureBytes) / BytesPerPixel;
    return std::min({1.0, MaxPictureSide / w, MaxPictureSide / h, std::sqrt(most / (w * h))});
}

// The picture for a page of the header's size: one pixel more each way, so that
// both edges of the page are on it.
double PicturePixels(double cm, double pixelsPerCm) {
    return std::nearbyint(cm * pixelsPerCm) + 1;
}

} // namespace

void SizeDisplayForPage(Session& s) {
    GraphicsState& g = s.gfx;
    const int w = std::max(0, RoundToPixel(g.pageWidthCm * g.pixelsPerCm));
    const int h = std::max(0, RoundToPixel(g.pageHeightCm * g.pixelsPerCm));
    const DisplayArea area = s.host.SizeDisplayForPage(w, h);
    CreateDisplayBitmaps(s, area.width, area.height);
}

bool PageFits(const Session& s) {
    const GraphicsState& g = s.gfx;
    return FitFactor(g, PicturePixels(g.pageWidthCm, g.pixelsPerCm), PicturePixels(g.pageHeightCm, g.pixelsPerCm)) >=
           1;
}

bool CheckPageSize(Session& s) {
    if (PageFits(s)) return true;
    const GraphicsState& g = s.gfx;
    const double w = PicturePixels(g.pageWidthCm, g.pixelsPerCm), h = PicturePixels(g.pageHeightCm, g.pixelsPerCm);
    const double f = FitFactor(g, w, h);
    // The most pixels per cm whose picture fits, and that picture.
    double most = std::floor(g.pixelsPerCm * f);
    const auto fits = [&](double perCm) {
        return FitFactor(g, PicturePixels(g.pageWidthCm, perCm), PicturePixels(g.pageHeightCm, perCm)) >= 1;
    };
    while (most > 1 && !fits(most))
        most = std::min(most - 1, std::floor(most * 0.9999)); // goes down even where 1 is below the precision
    const auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return Fail(s, "I4: The page is too big - the largest of its shape is " +
                       text(PicturePixels(g.pageWidthCm, most)) + " x " + text(PicturePixels(g.pageHeightCm, most)) +
                       " pixels (" + text(most) + " pixels per cm)");
}

void CreateDisplayBitmaps(Session& s, int width, int height) {
    GraphicsState& g = s.gfx;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const double f = FitFactor(g, width, height);
    if (f < 1) {
        width = std::max(1, static_cast<int>(width * f));
        height = std::max(1, static_cast<int>(height * f));
    }
    g.bitmapWidth = width;
    g.bitmapHeight = height;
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
        // The picture the run clears was made at the old size: make it anew.
        g.picture.Reset(g.bitmapWidth, g.bitmapHeight);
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
