/*
 * Turns mouse presses, moves and releases into statement lines for one figure and runs those lines
 * on the picture. Press fixes the start point and first handles, Move drags them, and Release or
 * Insert leads to Finish, which collects the text from Lines and executes it. Preview runs the
 * same Lines output in a separate session, so what is shown during a drag comes from the text that
 * would be written. The step and the dragging flag decide which events count, and handles are kept
 * in picture pixels and converted to base coordinates only when lines are composed.
 */
#include "tools/DrawingTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/KeywordTables.h"
#include "core/Session.h"
#include "engine/Mapping.h"
#include "expr/Angles.h"
#include "run/HeadlessHost.h"
#include "tools/FigureLines.h"

namespace tavrix {
namespace {

// The reach is a diamond, not a square: an offset of (2, 2) sums to 4 and hits, while (3, 2) sums
// to 5 and misses.
bool Near(TPoint a, TPoint b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) < HandleReach;
}

// From (0, 0) to (9, 6) this gives (3, 2); swapping the arguments gives the point a third of the
// way in from the other end.
TPoint Third(TPoint from, TPoint to) {
    return {from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3};
}

// The construction marks of arcs and curves: black, solid, one pixel.
struct Marks {
    // Replaces the canvas pen and brush style and does not restore them, so make one only after
    // the figure itself has been drawn.
    explicit Marks(Canvas& c) : canvas(c) {
        canvas.pen = Pen{};
        canvas.brush.style = BrushStyle::Clear;
    }
    void Line(TPoint a, TPoint b) {
        canvas.MoveTo(a);
        canvas.LineTo(b);
        // Sets the end point itself, so the mark includes it whether or not LineTo paints its last
        // pixel.
        canvas.SetPixel(b.x, b.y, 0);
    }
    void Handle(TPoint p) { canvas.Ellipse(p.x - 4, p.y - 4, p.x + 5, p.y + 5); }
    Canvas& canvas;
};

} // namespace

// The constructor and destructor are defined here because the header only forward-declares
// HeadlessHost and Session, and unique_ptr needs the complete types to delete them.
DrawingTools::DrawingTools() : previewHost_(std::make_unique<HeadlessHost>()) {}

DrawingTools::~DrawingTools() = default;

// Drops the gesture first, because the handle points mean different things for different tools.
void DrawingTools::Select(Tool tool) {
    Cancel();
    tool_ = tool;
}

// The points keep their old values; while the step is Idle nothing reads them, and the next Press
// sets them again.
void DrawingTools::Cancel() {
    step_ = ToolStep::Idle;
    dragging_ = false;
    close_ = false;
}

bool DrawingTools::MultiStep() const {
    return tool_ == Tool::Arc || tool_ == Tool::Narc || tool_ == Tool::Bezier;
}

void DrawingTools::Press(Session& s, TPoint pixel, bool newStart) {
    if (tool_ == Tool::Zoom) return;
    dragging_ = true;
    if (step_ >= ToolStep::Waiting) { // an arc or curve waits for a handle to be dragged
        PressHandle(pixel);
        return;
    }
    const GraphicsState& g = s.gfx;
    // Copy and paste pick a rectangle of the picture: it starts at the mouse.
    newStart_ = newStart || tool_ == Tool::Copy || tool_ == Tool::Paste;
    if (newStart_) {
        startPixel_ = pixel;
        start_ = PixelToBase(s, pixel);
    } else {
        // The current point is stored in the coordinates of the current transform. It goes to
        // world coordinates and then back through level 0, because the written lines are executed
        // with only the base transform in force.
        const TPointD world = ApplyTransform(g.currentTransform, g.currentPoint);
        start_ = ApplyTransform(InvertTransform(g.transformStack[0]), world);
        startPixel_ = WorldToPixel(s, world);
    }
    target_ = pixel;
    step_ = ToolStep::FirstDrag;
    close_ = false;
    // Until the handles are moved, the direction handle lies on the line from A to the centre: a
    // start at (0, 0) and a mouse at (90, 30) put D at (30, 10).
    if (tool_ == Tool::Arc || tool_ == Tool::Narc) {
        a_ = b_ = startPixel_;
        c_ = pixel;
        d_ = Third(a_, c_);
    } else if (tool_ == Tool::Bezier) {
        // The control points start at one and two thirds of the chord, so the curve begins as a
        // straight line.
        a_ = startPixel_;
        b_ = pixel;
        c_ = Third(a_, b_);
        d_ = Third(b_, a_);
    }
}

void DrawingTools::PressHandle(TPoint pixel) {
    // The last hit in this order wins.
    const bool arc = tool_ != Tool::Bezier;
    // A press that misses the handles stays in Waiting. It still counts as a drag, but Move then
    // changes only the target and leaves the figure alone.
    ToolStep step = ToolStep::Waiting;
    if (Near(pixel, c_)) step = ToolStep::DraggingC;
    if (Near(pixel, d_)) step = ToolStep::DraggingD;
    if (Near(pixel, arc ? a_ : b_)) step = ToolStep::DraggingFar;
    step_ = step;
}

void DrawingTools::Move(TPoint pixel) {
    if (!dragging_ || step_ == ToolStep::Idle) return;
    target_ = pixel;
    if (!MultiStep()) return;
    const bool arc = tool_ != Tool::Bezier;
    switch (step_) {
    case ToolStep::FirstDrag:
        if (arc) {
            c_ = pixel;
            d_ = Third(a_, c_);
        } else {
            b_ = pixel;
            c_ = Third(a_, b_);
            d_ = Third(b_, a_);
        }
        break;
    case ToolStep::DraggingC: c_ = pixel; break;
    case ToolStep::DraggingD: d_ = pixel; break;
    case ToolStep::DraggingFar: (arc ? a_ : b_) = pixel; break;
    default: break;
    }
}

std::vector<std::string> DrawingTools::Release(Session& s, TPoint pixel) {
    if (!dragging_ || step_ == ToolStep::Idle) return {};
    // Takes in the final mouse position; this must come before the dragging flag is cleared, since
    // Move ignores events without it.
    Move(pixel);
    dragging_ = false;
    if (MultiStep() && !close_) {
        step_ = ToolStep::Waiting;
        return {};
    }
    return Finish(s);
}

std::vector<std::string> DrawingTools::Insert(Session& s) {
    if (!MultiStep() || step_ == ToolStep::Idle) return {};
    if (dragging_) {
        close_ = true;
        return {};
    }
    return Finish(s);
}

std::vector<std::string> DrawingTools::Lines(const Session& s) const {
    std::vector<std::string> lines;
    if (step_ == ToolStep::Idle) return lines;
    const TPointD t = PixelToBase(s, target_);
    const double dx = t.x - start_.x, dy = t.y - start_.y;
    // Compared in pixels, so a new-start click without a drag writes nothing for the tools that
    // test this.
    const bool moved = !(target_ == startPixel_);
    auto moveFirst = [&] {
        if (newStart_) lines.push_back(MoveLine(s, start_));
    };
    switch (tool_) {
    case Tool::Zoom: break;
    case Tool::Line:
        if (!moved) break;
        moveFirst();
        lines.push_back(FigureLine(s, " ALine   ", {t.x, t.y}));
        break;
    case Tool::Box:
        if (!moved) break;
        moveFirst();
        // The extents keep their signs: a drag from (2, 3) to (5, 1) writes 3 and -2.
        lines.push_back(FigureLine(s, " box     ", {dx, dy}));
        break;
    case Tool::Square:
        if (!moved) break;
        moveFirst();
        lines.push_back(FigureLine(s, " square  ", {std::max(std::abs(dx), std::abs(dy))}));
        break;
    case Tool::Circle:
        if (!moved) break;
        moveFirst();
        lines.push_back(FigureLine(s, " Circle  ", {std::hypot(dx, dy)}));
        break;
    case Tool::Ellipse:
        if (!moved) break;
        moveFirst();
        lines.push_back(FigureLine(s, " Ellipse ", {std::abs(dx), std::abs(dy)}));
        break;
    case Tool::Marker: {
        // The size the marker statement turns back into the tool's pixel size.
        const double size = (s.gfx.interactiveMarkerSize - 1) * 2.01 / s.gfx.pixelsPerCm;
        const int index =
            std::clamp(s.gfx.interactiveMarker, 0, static_cast<int>(MarkerNames.size()) - 1);
        // Marker and Text need no drag: a click is enough, and the move goes to the mouse position
        // whatever the new-start flag says.
        lines.push_back(MoveLine(s, t));
        lines.push_back(" Marker  " + std::string(MarkerNames[static_cast<size_t>(index)]) + " " +
                        ToolNumber(s, size));
        break;
    }
    case Tool::Text:
        lines.push_back(MoveLine(s, t));
        lines.push_back(" Text    " + text_);
        break;
    case Tool::Arc:
    case Tool::Narc: {
        const TPointD la = PixelToBase(s, a_), lc = PixelToBase(s, c_), ld = PixelToBase(s, d_);
        // Only A sets the radius; D gives just a direction and may lie at any distance. With the
        // centre at (0, 0), A at (3, 0) and D at (0, 1), the radius is 3 and the arc ends at (0,
        // 3).
        const double r = std::hypot(la.x - lc.x, la.y - lc.y);
        // The true directions from the centre: the arc runs counter-clockwise
        // from A towards D, the narc the other way round.
        const double a1 = std::atan2(la.y - lc.y, la.x - lc.x);
        const double a2 = std::atan2(ld.y - lc.y, ld.x - lc.x);
        lines.push_back(MoveLine(s, lc));
        lines.push_back(FigureLine(s, tool_ == Tool::Arc ? " Arc     " : " Narc    ",
                                   {r, FromRadians(s, a1), FromRadians(s, a2)}));
        // Leaves the current point at the end of the arc instead of its centre, so a figure that
        // continues from there joins on.
        lines.push_back(MoveLine(s, {lc.x + r * std::cos(a2), lc.y + r * std::sin(a2)}));
        break;
    }
    case Tool::Bezier: {
        const TPointD lb = PixelToBase(s, b_), lc = PixelToBase(s, c_), ld = PixelToBase(s, d_);
        moveFirst();
        // The statement takes both control points before the end point, hence the order C, D, B.
        lines.push_back(FigureLine(s, " Bezier  ", {lc.x, lc.y, ld.x, ld.y, lb.x, lb.y}));
        break;
    }
    case Tool::Copy:
        if (!moved) break;
        // Copy writes sorted corners, while Paste keeps the order of the drag: from (5, 1) to (2,
        // 3) Copy gives 2 1 5 3 and Paste gives 5 1 2 3.
        lines.push_back(FigureLine(s, " Copyfrom   ",
                                   {std::min(start_.x, t.x), std::min(start_.y, t.y),
                                    std::max(start_.x, t.x), std::max(start_.y, t.y)}));
        break;
    case Tool::Paste:
        if (!moved) break;
        lines.push_back(FigureLine(s, " PasteAt   ", {start_.x, start_.y, t.x, t.y}));
        break;
    }
    return lines;
}

std::vector<std::string> DrawingTools::Finish(Session& s) {
    // Must come before Cancel, because Lines returns nothing once the step is Idle.
    std::vector<std::string> lines = Lines(s);
    const Tool tool = tool_;
    Cancel();
    // Copying and pasting are one-off gestures: the mouse zooms again afterwards.
    if (tool == Tool::Copy || tool == Tool::Paste) tool_ = Tool::Zoom;
    // An empty result means either nothing to draw or a line that failed; lines ahead of the
    // failing one have already been executed.
    if (lines.empty() || !ExecuteLines(s, lines)) return {};
    return lines;
}

QImage DrawingTools::Preview(const Session& s) {
    if (step_ == ToolStep::Idle) return {};
    // Made at the first preview, with the function library of the session it shows.
    if (!preview_) preview_ = std::make_unique<Session>(*previewHost_, s.functions);
    Session& p = *preview_;
    // The figure's lines change the drawing settings and paint: those are copied
    // afresh, and the painting goes on an empty overlay of the picture's size with
    // the picture's pen and brush. The picture's pixels, owner map and recording
    // stay where they are.
    static_cast<DrawingSettings&>(p.gfx) = s.gfx;
    const Canvas& picture = s.gfx.picture;
    Canvas& canvas = p.gfx.picture;
    canvas.Image() = QImage(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    // A QImage made from a size holds uninitialised pixels, so it has to be cleared before
    // painting.
    canvas.Image().fill(Qt::transparent);
    canvas.pen = picture.pen;
    canvas.brush = picture.brush;
    canvas.penPosition = picture.penPosition;
    canvas.antialias = picture.antialias;
    canvas.owner = picture.owner;
    canvas.record = false;
    // What the lines read besides: the expression settings and variables, the
    // run's state (which running them leaves as it was) and the colour values.
    p.expr = s.expr;
    p.run = s.run;
    p.colourValues = s.colourValues;
    if (tool_ == Tool::Copy || tool_ == Tool::Paste) {
        // The rubber band of the rectangle picked, not a figure.
        canvas.pen = Pen{0, PenStyle::Dash, 1, PenMode::Copy};
        canvas.brush.style = BrushStyle::Clear;
        const TPoint a = startPixel_, b = target_;
        // Sorting the corners lets the drag go in any direction: (40, 10) to (20, 30) gives
        // corners (20, 10) and (41, 31).
        canvas.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                         std::max(a.y, b.y) + 1);
    } else {
        previewHost_->boxes.clear();
        // The lines are composed from the real session but executed in the preview one. The result
        // is ignored, so handles are still drawn when a half-made figure fails.
        ExecuteLines(p, Lines(s));
        if (MultiStep()) {
            Marks marks(canvas);
            if (tool_ == Tool::Bezier) {
                marks.Line(a_, c_);
                marks.Line(b_, d_);
                for (TPoint h : {a_, b_, c_, d_})
                    marks.Handle(h);
            } else {
                marks.Line(a_, c_);
                // During the first drag D still lies on the line just drawn, so its own line and
                // the handles wait until that drag ends.
                if (step_ >= ToolStep::Waiting) {
                    marks.Line(c_, d_);
                    for (TPoint h : {a_, c_, d_})
                        marks.Handle(h);
                }
            }
        }
    }
    QImage result = canvas.Image();
    // QImage shares its pixels between copies, so this only drops the canvas's reference and keeps
    // no picture-sized buffer between previews.
    canvas.Image() = QImage();
    return result;
}

} // namespace tavrix
