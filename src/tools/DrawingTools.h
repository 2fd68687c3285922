#pragma once
// The interactive drawing mode without windows: a press/move/release machine per
// tool. While a gesture goes on it yields a preview, an image to be painted over
// the picture; when a figure is finished it is drawn on the picture by executing
// its statement lines (FigureLines.h) and the lines are handed back for the
// listing. The windows forward mouse and key events and paint the preview; they
// never draw on the picture themselves.
//
// A press with the new-start flag (the right mouse button) starts a figure at the
// mouse and writes a move there; any other press continues from the current
// point. Arcs and Bezier curves take several drags: the first places the centre
// (arc) or the end point (Bezier); later drags move the handles; Insert finishes.

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "core/Transform.h"

namespace tavrix {

struct Session;
class HeadlessHost;

enum class Tool {
    Zoom,
    Line,
    Box,
    Circle,
    Arc,
    Marker,
    Text,
    Square,
    Ellipse,
    Narc,
    Bezier,
    Copy,
    Paste
};

// Where a gesture stands. Most tools take one drag; arcs and Bezier curves then
// wait for a handle to be dragged: C, D, or the far one (the arc's start A, the
// curve's end B). Later steps come after earlier ones in this order.
enum class ToolStep { Idle, FirstDrag, Waiting, DraggingC, DraggingD, DraggingFar };

// Where a press lands on a handle: |dx| + |dy| below this many pixels.
inline constexpr int HandleReach = 5;

class DrawingTools {
  public:
    DrawingTools();
    ~DrawingTools();
    DrawingTools(const DrawingTools&) = delete;
    DrawingTools& operator=(const DrawingTools&) = delete;

    // Chooses a tool; a gesture under way is dropped.
    void Select(Tool tool);
    Tool Selected() const { return tool_; }
    // The Text tool's text (8-bit bytes).
    void SetText(std::string text) { text_ = std::move(text); }

    // Mouse events at picture pixels.
    void Press(Session& s, TPoint pixel, bool newStart);
    void Move(TPoint pixel);
    // Ends a drag. When that finishes a figure it is drawn and its lines returned;
    // otherwise (a handle was moved, or the figure failed with its box) none.
    std::vector<std::string> Release(Session& s, TPoint pixel);
    // Insert: finishes an arc or Bezier curve waiting for its next handle, or
    // marks the one being dragged to finish when the button is released.
    std::vector<std::string> Insert(Session& s);
    // Esc, the window's buttons, activation: the gesture is dropped.
    void Cancel();

    // A gesture is under way: there is a preview to paint.
    bool Active() const { return step_ != ToolStep::Idle; }
    bool Dragging() const { return dragging_; }
    ToolStep Step() const { return step_; }
    // The figure in progress with its handles, on a transparent image of the
    // picture's size; a null image when no gesture is under way. The session is
    // left as it was.
    QImage Preview(const Session& s);
    // The lines the figure in progress would write now.
    std::vector<std::string> Lines(const Session& s) const;

  private:
    bool MultiStep() const;
    std::vector<std::string> Finish(Session& s);
    void PressHandle(TPoint pixel);

    Tool tool_ = Tool::Zoom;
    ToolStep step_ = ToolStep::Idle;
    bool dragging_ = false;
    bool close_ = false; // Insert during a drag: finish at the release
    bool newStart_ = false;
    TPointD start_; // start point of the figure, base coordinates
    TPoint startPixel_, target_;
    // Arc: A start on the arc, C centre, D direction of the end. Bezier: A start,
    // B end, C and D control points.
    TPoint a_, b_, c_, d_;
    std::string text_;
    // A session of its own that draws the previews, so that a preview never shows
    // a box or changes the picture.
    std::unique_ptr<HeadlessHost> previewHost_;
    std::unique_ptr<Session> preview_;
};

} // namespace tavrix
