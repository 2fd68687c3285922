#pragma once
// The graphics state: page and view, the pixel mapping, the user transform and
// its stack, the current point with its pixel copies, and the drawing attributes.
// Lengths are centimetres of the page unless a name says pixels (Px).

#include <array>
#include <cstdint>
#include <string>

#include <QImage>

#include "core/Canvas.h"
#include "core/Transform.h"

namespace tavrix {

inline constexpr int MaxTransformLevel = 25; // levels 0..25

struct TextFontSpec {
    std::string name = "Times New Roman";
    int size = 10;      // font size in points-like units of the canvas (pixels here)
    int32_t colour = 0; // colour number
};

// Everything statements draw with apart from the picture itself: the page and
// view, the pixel mapping, the user transform, the current point and the drawing
// attributes. The drawing tools' previews copy these and draw on a picture of
// their own.
struct DrawingSettings {
    // Page and view.
    double pageWidthCm = 12.5, pageHeightCm = 10.0;
    double windowOriginX = 0, windowOriginY = 0;
    double pixelsPerCm = 50;
    double dotsPerCm = 118.11;
    double zoom = 1.0;
    double viewOriginX = 0, viewOriginY = 0;
    double viewWidthCm = 12.5, viewHeightCm = 10.0; // page size chosen for the view
    double homeOriginX = 0, homeOriginY = 0;        // the view the header set
    double homeWidthCm = 12.5, homeHeightCm = 10.0;
    double homeZoom = 1.0;
    double panOffsetX = 0, panOffsetY = 0;

    // Pixel mapping, recomputed at every run start.
    double scalePx = 50;  // Zoom x PixelsPerCm
    int refHeightPx = 0;  // pixel row of world y = 0 after the pan offset
    double xOffsetPx = 0; // PanOffsetX x ScalePx
    double yBasePx = 0;   // RefHeightPx - PanOffsetY x ScalePx

    // Whether a run starts drawing smooth (the Image menu's or the batch runner's
    // choice); "set antialias" changes it for the rest of the run.
    bool antialiasOption = false;
    int bitmapWidth = 0, bitmapHeight = 0; // the blank display bitmap a clear restores
    // The memory the picture and its owner map may take together (a setting kept
    // for the program's life): a page that needs more is refused at the run start.
    size_t maxPictureBytes = size_t{1} << 30;
    QImage patternBitmap; // the 8 x 8 pattern tile of the pattern fill styles

    // User transform.
    TTransform currentTransform;
    TTransform inverseTransform;
    int transformLevel = 0;
    std::array<TTransform, MaxTransformLevel + 1> transformStack{};

    // Current point.
    TPointD currentPoint, previousPoint;
    TPoint currentPixel, previousPixel, targetPixel, lastPixel;

    // Drawing attributes.
    int32_t lineColour = 0;
    int lineStyle = 0;
    int lineWidthPx = 0;
    int fillStyle = 0;
    int32_t fillColour = 255, fill2Colour = 0xFFFFFF, fillBackColour = 0xFFFFFF;
    bool patternActive = false;
    TextFontSpec textFont;
    double fontWidthFactor = 1.0;
    double textAngle = 0;
    bool arrowAtStart = false, arrowAtEnd = false;
    int arrowStyle = 9;
    double arrowSize = 0.5;
    int32_t arrowLineColour = 0, arrowFillColour = 0;

    // The interactive drawing mode: its marker (number, size in pixels) and
    // whether its figure is to be closed.
    bool closeFigure = false;
    int interactiveMarker = 2;
    int interactiveMarkerSize = 3;
};

struct GraphicsState : DrawingSettings {
    // The picture every statement draws on, with its canvas pen, brush and pen
    // position.
    Canvas picture;
};

} // namespace tavrix
