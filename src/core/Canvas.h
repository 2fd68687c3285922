#pragma once
// A small GDI-style canvas over a QImage: a pen (colour, style, width, copy or
// exclusive-or mode), a brush (clear, solid, six hatches, an 8 x 8 pattern), a pen
// position with move-to and line-to, polylines, polygons, rectangles, ellipses and
// pixel access. Everything is drawn without anti-aliasing by the canvas's own
// rasterisers, so that pixels land exactly where the coordinates put them:
//
// - a line-to paints from the pen position up to, not including, its end pixel
//   (so a zero-length line-to paints nothing);
// - a dashed thin pen's pattern starts at each line-to and runs on along the
//   whole outline of one polyline or polygon;
// - a polygon fills the pixels whose coordinates lie inside (left and top edges
//   in, right and bottom edges out, alternate rule), then outlines it with the pen;
// - everything is clipped to the image; far coordinates cost nothing extra.
//
// Colours are colour numbers: red + 256 green + 65536 blue.
//
// Every operation is also written to the canvas's recording (see Recording.h),
// from which the picture can be drawn again at any size or as vector graphics.
// With `antialias` set, lines, outlines and text are drawn smooth by Qt instead;
// fills stay as they are.
//
// Every pixel also remembers which statement painted it last: `owner`, the listing
// line the run is executing, is written beside each pixel painted, so that the
// windows can lead from a pixel back to its statement.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <QImage>

#include "core/PenBrush.h"
#include "core/PictureMemory.h"
#include "core/Recording.h"
#include "core/Transform.h"

namespace tavrix {

// The straight-sided outline the canvas draws for the ellipse of centre (cx, cy)
// and radii rx, ry (pixels): its vertices on whole pixels.
void EllipseOutline(double cx, double cy, double rx, double ry, std::vector<TPoint>& points);

class Canvas {
  public:
    Canvas() = default;

    // A new white picture of width x height pixels with a fresh pen and brush.
    void Reset(int width, int height);
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }

    Pen pen;
    Brush brush;
    TPoint penPosition;
    bool antialias = false;

    // What was drawn since the last Reset. Operations are recorded while `record`
    // is set; whoever clears it for a while records what it paints in its place.
    const Recording& recording() const { return recording_; }
    Recording& recording() { return recording_; }
    bool record = true;

    // Giving the brush a colour while it is clear makes it solid.
    void SetBrushColour(int32_t colour);

    void MoveTo(TPoint p) { penPosition = p; }
    void LineTo(TPoint p);
    // Open polyline through the points; the pen position is neither used nor changed.
    // A dashed pen's pattern runs on along the whole line, as along a polygon's
    // outline, rather than starting again at every vertex.
    void Polyline(const TPoint* points, int n);
    // Closed polygon: inside painted with the brush, outline with the pen.
    void Polygon(const TPoint* points, int n);
    // The rectangle [left, right) x [top, bottom): brush inside, pen on its border.
    void Rectangle(int left, int top, int right, int bottom);
    // The ellipse inscribed in [left, right) x [top, bottom).
    void Ellipse(int left, int top, int right, int bottom);

    int32_t Pixel(int x, int y) const; // -1 outside the picture
    void SetPixel(int x, int y, int32_t colour);
    // Sets each dot's pixel, moved by (dx, dy), as SetPixel does but unrecorded;
    // dots outside the picture are skipped.
    struct Dot {
        int x, y;
        int32_t colour;
    };
    void SetPixels(const std::vector<Dot>& dots, int dx, int dy);
    // Records `drawing` stamped at `at` (recorded about pixel (0, 0)), before its
    // pixels are set (SetPixels): a full recording folds into the picture as it
    // stands.
    void RecordStamp(const std::shared_ptr<const Recording>& drawing, TPoint at);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    // The line painting now: written with every pixel painted; -1 (the start) for
    // pixels not painted by a statement.
    int32_t owner = -1;
    // The line that painted the pixel last; -1 outside the picture or unpainted.
    int32_t OwnerAt(int x, int y) const;
    const OwnerMap& Owners() const { return owners_; }
    // Pixels drawn by other means (text drawn by Qt) become the owner's: those
    // inside the polygon.
    void ClaimPolygon(const TPointD* points, int n);
    // The listing changed its lines: `delta` > 0 lines were inserted before line
    // `first`; `delta` < 0: the lines first .. first - delta - 1 were joined to the
    // line before them.
    void ShiftOwners(int first, int delta);

    // Text in a cell (see RecordedText); the whole cell becomes the owner's.
    void DrawText(const RecordedText& text);

    // Stretch-copies `source` into the rectangle (no smoothing).
    void StretchDraw(int left, int top, int right, int bottom, const QImage& source);

    // Fills the pixels whose coordinates lie inside the polygon (alternate rule)
    // with the brush. Vertices may be fractional.
    void FillPolygon(const TPointD* points, int n);

    // Flood fill with the brush from (x, y). Up to a border: every pixel reached
    // without crossing a pixel of `colour`; over a surface: the connected pixels of
    // `colour`. The area is found on the picture as it stands before any pixel is
    // painted, so a brush that paints in the area's own colour cannot run on.
    // `keepGoing`, when given, is told the pixels of every span found; when it
    // answers false the fill ends at once and paints nothing.
    enum class FloodMode { ToBorder, OverSurface };
    void FloodFill(int x, int y, int32_t colour, FloodMode mode,
                   const std::function<bool(long)>& keepGoing = {});

  private:
    // The recording, with room for an operation of `points` points: a full one is
    // folded into the picture as it stands, before the operation is painted (the
    // pixel work recorded after it leaves pixels that laying them again keeps).
    Recording& Recorder(int points);

    // The picture's pixels and their owners, for the pixel loops: pixel (x, y) and
    // its owner both at index y * width + x.
    struct Raster {
        QRgb* pixels = nullptr;
        int32_t* owners = nullptr; // OwnerMap cells
        int32_t mark = OwnerMap::Unpainted; // what painting writes there: `owner`'s mark
        int width = 0, height = 0;
        size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); }
        QRgb* PixelRow(int y) const { return pixels + At(0, y); }
        int32_t* OwnerRow(int y) const { return owners + At(0, y); }
    };
    // Takes the picture for writing: the image is detached from any copy of it
    // and the owner map follows its size. Valid until the image is next reached
    // from outside the pixel loops (Image(), a copy, a painter, the recording), so
    // every operation takes it afresh once its recording is written.
    Raster Rows();
    void ClaimSpan(const Raster& r, int y, int x0, int x1) { // [x0, x1), inside the picture
        std::fill_n(r.OwnerRow(y) + x0, x1 - x0, r.mark);
    }

    void PolygonShape(const TPoint* points, int n);
    void FillShape(const TPointD* points, int n);
    // The outline through the points drawn smooth by Qt.
    void SmoothOutline(const TPoint* points, int n, bool closed);
    bool Smooth() const { return antialias && pen.mode == PenMode::Copy && pen.style != PenStyle::Clear; }
    void RecordSpans();
    void PaintBrushSpan(const Raster& r, int y, int x0, int x1); // [x0, x1), inside the picture
    // One line of an outline, a to b exclusive; the dash pattern of a thin pen
    // runs on from `phase` (see ThinLine).
    void Segment(TPoint a, TPoint b, long long& phase);
    void ThinLine(TPoint a, TPoint b, bool lastPixel, const DashRuns& dashes, long long& phase);
    void WideLine(TPoint a, TPoint b);
    void Disc(const Raster& r, double cx, double cy, double radius, int32_t colour);

    QImage image_;
    Recording recording_;
    OwnerMap owners_;
    // Scratch lists reused from shape to shape, so that drawing does not allocate.
    std::vector<double> crossings_;
    std::vector<TPointD> vertices_;
    std::vector<TPoint> ellipse_;
    std::vector<uint8_t> visited_;
    std::vector<TPoint> pending_;
    struct Span {
        int y, x0, x1; // [x0, x1)
    };
    std::vector<Span> spans_;
};

} // namespace tavrix
