#pragma once
// The pen and the brush of a canvas, and colour numbers.

#include <cstdint>
#include <limits>

#include <QImage>
#include <QPainter>
#include <QPen>

namespace tavrix {

enum class PenStyle { Clear, Solid, Dash, Dot, DashDot, DashDotDot, InsideFrame };
enum class PenMode { Copy, Xor };
enum class BrushStyle {
    Clear,
    Solid,
    BDiagonal /* / */,
    FDiagonal /* \ */,
    Cross,
    DiagCross,
    Horizontal,
    Vertical,
    Pattern
};

struct Pen {
    int32_t colour = 0;
    PenStyle style = PenStyle::Solid;
    int width = 1; // pixels; 0 draws as 1
    PenMode mode = PenMode::Copy;
};

struct Brush {
    BrushStyle style = BrushStyle::Clear;
    int32_t colour = 0xFFFFFF;
    QImage pattern; // 8 x 8, used by BrushStyle::Pattern
};

// Converts between colour numbers and Qt's colours.
QRgb ToRgb(int32_t colour);
int32_t FromRgb(QRgb rgb);

// The lines of a hatch brush, repeating every 8 pixels from the picture's origin:
// rows y = 0 (mod 8), columns x = 0, falling diagonals x - y = 0 and rising
// diagonals x + y = 7.
enum HatchLine { HatchRows = 1, HatchColumns = 2, HatchFalling = 4, HatchRising = 8 };
int HatchLines(BrushStyle style);

// The pen as Qt paints it where one pixel of the canvas is `unit` long: round
// ends and joins for wide pens, flat ends for thin ones, always solid (the dash
// runs are cut by the caller, so that they count pixels as the canvas does).
QPen PainterPen(const Pen& pen, double unit);

// On/off runs of the dashed pens, in pixels, starting with "on"; empty for solid.
struct DashRuns {
    const int* runs = nullptr;
    int count = 0;  // 0 for a solid pen
    int period = 0; // the runs' sum: the pattern's length in pixels
};
DashRuns PenDashRuns(PenStyle style);

// Where pixel number `position` along an outline falls in a pen's dash runs, and
// from there on pixel by pixel: the one place that says which pixels a dash paints.
// The runs repeat with their period; position 0 is the first pixel of the first run.
// A solid pen's cursor is on everywhere.
class DashCursor {
  public:
    DashCursor(const DashRuns& dashes, long long position) : dashes_(dashes) {
        if (dashes.count == 0) {
            left_ = std::numeric_limits<int>::max();
            return;
        }
        int into = static_cast<int>(position % dashes.period);
        while (into >= dashes.runs[run_]) {
            into -= dashes.runs[run_];
            ++run_;
        }
        left_ = dashes.runs[run_] - into;
    }
    bool On() const { return run_ % 2 == 0; }
    int Left() const { return left_; } // pixels from here to the end of this run
    // Moves on by n pixels, at most Left().
    void Advance(int n) {
        left_ -= n;
        if (left_ != 0) return;
        if (dashes_.count == 0) {
            left_ = std::numeric_limits<int>::max();
            return;
        }
        if (++run_ == dashes_.count) run_ = 0;
        left_ = dashes_.runs[run_];
    }

  private:
    DashRuns dashes_;
    int run_ = 0, left_ = 0;
};

struct TPointD;

// Where the canvas's pixels stand on a painter: the centre of pixel (x, y) at
// ((x + centre) unit, (y + centre) unit). A raster takes centre 0.5, the middle
// of its own pixel; a vector page takes 0, so that the page's coordinates are
// the listing's exactly.
struct PixelScale {
    double unit = 1;
    double centre = 0.5;
    QPointF At(double x, double y) const { return {(x + centre) * unit, (y + centre) * unit}; }
    // The top-left corner of pixel (x, y).
    QPointF Corner(double x, double y) const { return At(x - 0.5, y - 0.5); }
};

// Strokes the open or closed line through the points. The dash runs count
// pixels along each line as the canvas does and run on from line to line.
void StrokeOutline(QPainter& painter, const TPointD* points, int n, bool closed, const Pen& pen,
                   const PixelScale& scale);

} // namespace tavrix
