#include "statements/Blocks.h"

#include <cmath>

#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "expr/Angles.h"
#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "graphs/Axes.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphSettings.h"
#include "graphs/PolarPlot.h"

namespace tavrix {
namespace {

// The block kind in a slot, or -1. The axis words are command words before they
// are block kinds, so "begin xaxis" brings the command "xaxis": it stands for the
// axis block of the same name.
int BlockKindIn(const ItemList& it, int slot) {
    const int32_t kind = it.Kind(slot);
    if (kind != ikBlockKind && kind != ikCommand) return -1; // "end 2e300" is no block
    const int value = static_cast<int>(it.Value(slot));
    if (kind == ikBlockKind) return value;
    if (value >= cmd::Xaxis && value <= cmd::Z2axis) return block::Xaxis + value - cmd::Xaxis;
    if (value >= cmd::Raxis && value <= cmd::A2axis) return block::R2axis - 1 + value - cmd::Raxis;
    return -1;
}

static_assert(BlockKindNames[block::Xaxis] == CommandNames[cmd::Xaxis]);
static_assert(BlockKindNames[block::Xaxis + cmd::Z2axis - cmd::Xaxis] == CommandNames[cmd::Z2axis]);
static_assert(BlockKindNames[block::R2axis - 1] == CommandNames[cmd::Raxis]);
static_assert(BlockKindNames[block::A2axis] == CommandNames[cmd::A2axis]);

bool IsTransformKind(int k) {
    return k >= block::Origin && k <= block::Translate;
}

// After the transform changed: the current point keeps its pixel and takes the
// user coordinates of that pixel's centre in the new system.
void PointFromPixel(Session& s) {
    GraphicsState& g = s.gfx;
    g.currentPoint = ApplyTransform(g.inverseTransform, PixelToWorld(s, g.currentPixel));
}

// The linear part becomes [a b; c d] x linear part.
void MultiplyFromLeft(TTransform& t, double a, double b, double c, double d) {
    const double m11 = a * t.M11 + b * t.M21, m12 = a * t.M12 + b * t.M22;
    const double m21 = c * t.M11 + d * t.M21, m22 = c * t.M12 + d * t.M22;
    t.M11 = m11;
    t.M12 = m12;
    t.M21 = m21;
    t.M22 = m22;
}

// The begin action of a transform kind; false after its message.
bool BeginTransform(Session& s, int kind) {
    GraphicsState& g = s.gfx;
    TTransform& t = g.currentTransform;
    const ItemList& it = s.run.line.items;
    switch (kind) {
    case block::Origin: {
        const TPointD at = ApplyTransform(t, g.currentPoint);
        t.Tx = at.x;
        t.Ty = at.y;
        g.currentPoint = {0, 0};
        return true;
    }
    case block::Rotate: {
        if (!IsNumericKind(it.Kind(3))) return Fail(s, "S1: Error in rotation setting.");
        const double theta = ToRadians(s, it.Value(3));
        t.Rotation += theta;
        MultiplyFromLeft(t, std::cos(theta), -std::sin(theta), std::sin(theta), std::cos(theta));
        return true;
    }
    case block::Scale: {
        if (!IsNumericKind(it.Kind(3)) || !IsNumericKind(it.Kind(4)) || it.Value(3) == 0 ||
            it.Value(4) == 0)
            return Fail(s, "S2: Error in scale factor setting.");
        const double sx = it.Value(3), sy = it.Value(4);
        t.ScaleX *= sx;
        t.ScaleY *= sy;
        MultiplyFromLeft(t, sx, 0, 0, sy);
        return true;
    }
    case block::Translate: {
        if (!IsNumericKind(it.Kind(3)) || !IsNumericKind(it.Kind(4)))
            return Fail(s, "S3: Error in translation setting.");
        const TPointD at =
            ApplyTransform(t, {g.currentPoint.x + it.Value(3), g.currentPoint.y + it.Value(4)});
        t.Tx = at.x;
        t.Ty = at.y;
        return true;
    }
    }
    return true;
}

// The end of an axis block draws that one axis between the end points its record
// holds from the last graph, with the pen and brush put back afterwards.
void DrawAxisBlock(Session& s, int kind) {
    constexpr int Axes[10] = {axis::X,  axis::X2, axis::Y,  axis::Y2, axis::Z,
                              axis::Z2, axis::R1, axis::R2, axis::R3, axis::R4};
    const PenBrushSaver saver(s);
    DrawAxis(s, s.graph.axes[static_cast<size_t>(Axes[kind - block::Xaxis])]);
}

} // namespace

void BeginStatement(Session& s) {
    ControlState& c = s.control;
    const ItemList& it = s.run.line.items;
    if (s.run.line.count <= 2) return; // "begin" alone does nothing
    const int kind = BlockKindIn(it, 2);
    if (c.beginLevel < 0 || c.beginLevel >= MaxBeginLevel || kind < 0) {
        Fail(s, "D13: Illegal begin statement");
        return;
    }
    c.beginKinds[static_cast<size_t>(++c.beginLevel)] = kind;
    RunState& run = s.run;
    GraphicsState& g = s.gfx;
    switch (kind) {
    case block::Graph:
    case block::PolarPlot: {
        const bool polar = kind == block::PolarPlot;
        run.inGraphBlock = !polar;
        run.inPolarBlock = polar;
        s.graph.settings.DataLoaded = false;
        run.commandWordsOn = false;
        BeginGraphSettings(s, polar);
        return;
    }
    case block::SmithChart: run.inGraphBlock = run.inPolarBlock = false; return;
    case block::Local:
        if (!OpenLocalFrame(s)) Fail(s, "K2: Too many local levels nested");
        return;
    default: break;
    }
    if (kind >= block::Xaxis && kind <= block::R2axis) ResetAxisDefaults(s);
    if (!IsTransformKind(kind) || !BeginTransform(s, kind)) return;
    g.inverseTransform = InvertTransform(g.currentTransform);
    if (g.transformLevel + 1 > MaxTransformLevel) {
        Fail(s, "K3: Transform Stack overflow.");
        return;
    }
    ++g.transformLevel;
    PointFromPixel(s);
    g.transformStack[static_cast<size_t>(g.transformLevel)] = g.currentTransform;
}

void EndStatement(Session& s) {
    ControlState& c = s.control;
    const ItemList& it = s.run.line.items;
    if (s.run.line.count <= 2) return; // "end" alone does nothing
    if (it.Kind(2) == ikControl && it.Value(2) == ctl::While) return;
    const int kind = BlockKindIn(it, 2);
    if (c.beginLevel < 1 || c.beginLevel > MaxBeginLevel || kind < 0) {
        Fail(s, "D15: Illegal End statement");
        return;
    }
    if (kind != c.beginKinds[static_cast<size_t>(c.beginLevel)]) {
        Fail(s, "S5: Begin and End of block do not match");
        return;
    }
    GraphicsState& g = s.gfx;
    if (IsTransformKind(kind) && g.transformLevel < 1) {
        Fail(s, "S7: Underflow in coordinate transform stack ");
        return;
    }
    switch (kind) {
    case block::Graph:
    case block::PolarPlot:
    case block::SmithChart:
        Fail(s, "S10: Illegal end graph/polarplot/smithchart statement");
        return;
    case block::Local:
        if (!CloseLocalFrame(s)) {
            Fail(s, "K4: Underflow in local level stack");
            return;
        }
        break;
    default:
        if (kind >= block::Xaxis && kind <= block::R4axis) {
            --c.beginLevel;
            DrawAxisBlock(s, kind);
            return;
        }
        if (IsTransformKind(kind)) {
            --g.transformLevel;
            g.currentTransform = g.transformStack[static_cast<size_t>(g.transformLevel)];
            g.inverseTransform = InvertTransform(g.currentTransform);
            PointFromPixel(s);
        }
        break;
    }
    --c.beginLevel;
}

void EndGraphBlock(Session& s) {
    ControlState& c = s.control;
    const double kind = std::nearbyint(s.run.line.items.Value(2));
    if (c.beginLevel < 1 || kind != c.beginKinds[static_cast<size_t>(c.beginLevel)]) {
        Fail(s, "G4: Error in ending a graph block");
        return;
    }
    --c.beginLevel;
    const bool polar = s.run.inPolarBlock;
    // The settings lines are over: the drawing runs with command words on again.
    s.run.inGraphBlock = s.run.inPolarBlock = false;
    s.run.commandWordsOn = true;
    if (polar)
        EndPolarGraph(s);
    else
        EndGraph(s);
}

} // namespace tavrix
