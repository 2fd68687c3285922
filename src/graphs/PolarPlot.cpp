#include "graphs/PolarPlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "expr/NumberText.h"
#include "graphs/Axes.h"
#include "graphs/AxisStyle.h"
#include "graphs/GraphDrawing.h"
#include "graphs/Plotting.h"

namespace tavrix {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr int LastLabelSlot = 50;

// The placement fields an axis drawing overwrites and the block puts back.
struct Placement {
    double startX, startY, endX, endY;
    explicit Placement(const TAxisSettings& a)
        : startX(a.StartX), startY(a.StartY), endX(a.EndX), endY(a.EndY) {}
    void Restore(TAxisSettings& a) const {
        a.StartX = startX;
        a.StartY = startY;
        a.EndX = endX;
        a.EndY = endY;
    }
};

struct AngleFrame {
    TPointD c;
    double ro = 0, ri = 0;
    double start = 0, kappa = 0, min = 0; // phi(v) = start + (v - min) kappa
    double lo = 0, hi = 0;
    double Phi(double v) const { return start + (v - min) * kappa; }
    TPointD At(double v) const {
        const double phi = Phi(v);
        return {c.x + ro * std::cos(phi), c.y + ro * std::sin(phi)};
    }
    bool InRange(double v) const { return v >= lo && v <= hi; }
};

// A label of an angle axis: beside the circle at `phi`, pushed out by `dist` and
// turned on by `offset` radians; centred near the top and bottom, to the left of
// its point on the left half.
void AngleLabel(Session& s, const AngleFrame& f, double phi, const std::string& text, double offset,
                double dist) {
    double width = 0, height = 0;
    MeasureText(s, text, width, height);
    const double w = width / s.gfx.scalePx;
    double shift = offset, across = 0;
    if (std::fabs(std::cos(phi)) < 0.1) {
        shift = 0;
        across = -w / 2;
    } else if (std::cos(phi) < 0) {
        across = -w;
    }
    const double r = f.ro + dist;
    AMove(s, f.c.x + r * std::cos(phi + shift) + across, f.c.y + r * std::sin(phi + shift));
    PlaceText(s, text, s.gfx.textAngle);
}

void Radial(Session& s, TPointD from, double length, double angle) {
    AMove(s, from.x, from.y);
    RLine(s, -length * std::cos(angle), -length * std::sin(angle));
}

struct AnglePlan {
    bool subGrid = false, midGrid = false, grid = false, subTicks = false, midTicks = false;
    std::vector<double> subGridValues, midGridValues, gridValues;
    std::vector<double> subTickValues, midTickValues, tickValues;
};

bool PlanAngleAxis(Session& s, TAxisSettings& a, const AngleFrame& f, AnglePlan& p) {
    const double r = a.Max - a.Min;
    bool ok = true;
    if (a.GridOn) {
        DivideSeries(a.NGrids, a.Min, r, a.GridStart, a.DGrid);
        DivideSeries(a.NSubGrids, a.GridStart, a.DGrid, a.SubGridStart, a.DSubGrid);
        DivideSeries(a.NMidGrids, a.GridStart, a.DGrid, a.MidGridStart, a.DMidGrid);
        p.subGrid = (a.DSubGrid != 0 || a.NSubGrids > 0) && a.SubGridOn;
        p.midGrid = (a.DMidGrid != 0 || a.NMidGrids > 0) && a.MidGridOn;
        p.grid = a.DGrid != 0 || a.NGrids > 0;
        if (p.subGrid)
            ok = ok && SeriesValues(a.SubGridStart, a.DSubGrid, f.lo, f.hi, false, p.subGridValues);
        if (p.midGrid)
            ok = ok && SeriesValues(a.MidGridStart, a.DMidGrid, f.lo, f.hi, false, p.midGridValues);
        if (p.grid) ok = ok && SeriesValues(a.GridStart, a.DGrid, f.lo, f.hi, false, p.gridValues);
    }
    if (!a.AxisOff) {
        DivideSeries(a.NTicks, a.Min, r, a.TickStart, a.DTicks);
        DivideSeries(a.NSubTicks, a.TickStart, a.DTicks, a.SubTickStart, a.DSubTicks);
        if (a.NMidTicks > 0) a.DMidTicks = a.DTicks / a.NMidTicks;
        p.subTicks = a.SubTicksOn && (a.DSubTicks != 0 || a.NSubTicks > 0);
        p.midTicks = a.MidTicksOn && (a.DMidTicks != 0 || a.NMidTicks > 0);
        if (p.subTicks)
            ok =
                ok && SeriesValues(a.SubTickStart, a.DSubTicks, f.lo, f.hi, false, p.subTickValues);
        if (p.midTicks)
            ok =
                ok && SeriesValues(a.MidTickStart, a.DMidTicks, f.lo, f.hi, false, p.midTickValues);
        ok = ok && SeriesValues(a.TickStart, a.DTicks, f.lo, f.hi, false, p.tickValues);
    }
    return ok || Fail(s, SeriesMessage);
}

void AngleGrid(Session& s, const TAxisSettings& a, const AngleFrame& f, const AnglePlan& p) {
    const double h = s.graph.settings.HScale;
    auto series = [&](const std::vector<double>& values, double length, int32_t colour,
                      double width, PenStyle style) {
        SetGraphPen(s, colour, width, style);
        for (double v : values)
            if (f.InRange(v)) Radial(s, f.At(v), length * h, f.Phi(v) + a.GridAngle);
    };
    if (p.subGrid)
        series(p.subGridValues, a.SubGridLength, a.SubGridColor, a.SubGridLineWidth,
               a.SubGridStyle);
    if (p.midGrid)
        series(p.midGridValues, a.MidGridLength, a.MidGridColor, a.MidGridLineWidth,
               a.MidGridStyle);
    if (p.grid) series(p.gridValues, a.GridLength, a.GridColor, a.GridLineWidth, a.GridStyle);
    s.gfx.picture.pen.colour = 0;
}

void AngleTick(Session& s, const AngleFrame& f, double v, double length, double turn,
               bool symmetric) {
    const double tau = f.Phi(v) + turn;
    Radial(s, f.At(v), length, tau);
    if (symmetric) Radial(s, f.At(v), -length, tau);
}

void AngleTicks(Session& s, TAxisSettings& a, const AngleFrame& f, const AnglePlan& p) {
    const double savedAngle = s.gfx.textAngle;
    if (p.subTicks) {
        SetGraphPen(s, a.SubTicksColor, a.SubTicksLineWidth, a.SubTicksStyle);
        for (double v : p.subTickValues)
            if (f.InRange(v))
                AngleTick(s, f, v, a.SubTicksLength, a.TicksAngle, a.SubTicksSymmetric);
    }
    if (p.midTicks) {
        if (a.NoFirst) a.MidLabelShown[0] = false;
        SetGraphPen(s, a.MidTicksColor, a.MidTicksLineWidth, a.MidTicksStyle);
        SetGraphFont(s, a.MidLabelsFont, a.MidLabelsHei, a.MidLabelsColor);
        s.gfx.textAngle = a.LabelsAngle;
        size_t k = 0;
        for (double v : p.midTickValues) {
            if (f.InRange(v))
                AngleTick(s, f, v, a.MidTicksLength, a.TicksAngle, a.MidTicksSymmetric);
            else
                a.MidLabelShown[k] = false;
            if (a.MidLabelShown[k])
                AngleLabel(s, f, f.Phi(v), FormatNumber(v, a.MidLabelsDigits, a.MidLabelsPlaces),
                           a.MidLabelsOffset, a.MidLabelsDist);
            if (k < LastLabelSlot) ++k;
        }
    }
    if (a.NoFirst) a.LabelShown[0] = false;
    SetGraphPen(s, a.TicksColor, a.TicksLineWidth, a.TicksStyle);
    SetGraphFont(s, a.LabelsFont, a.LabelsHei, a.LabelsColor);
    s.gfx.textAngle = a.LabelsAngle;
    size_t k = 0;
    for (double v : p.tickValues) {
        if (f.InRange(v)) {
            if (a.TicksOn) AngleTick(s, f, v, a.TicksLength, a.TicksAngle, a.TicksSymmetric);
            if (a.NoLast && v >= f.hi - a.DTicks) a.LabelShown[k] = false;
        } else {
            a.LabelShown[k] = false;
        }
        if (a.LabelShown[k])
            AngleLabel(s, f, f.Phi(v), FormatNumber(v, a.LabelsDigits, a.LabelsPlaces),
                       a.LabelsOffset, a.LabelsDist);
        if (a.NameShown[k]) {
            SetGraphFont(s, a.NamesFont, a.NamesHei, a.NamesColor);
            s.gfx.textAngle = a.NamesAngle;
            AngleLabel(s, f, f.Phi(v), a.Names[k], a.NamesOffset, a.NamesDist);
            SetGraphFont(s, a.LabelsFont, a.LabelsHei, a.LabelsColor);
            s.gfx.textAngle = a.LabelsAngle;
        }
        if (k < LastLabelSlot) ++k;
    }
    RestoreGraphFont(s);
    s.gfx.textAngle = savedAngle;
    SetGraphPen(s, a.SideColor, a.SideLineWidth, a.SideStyle);
    if (a.SideOn) {
        AMove(s, f.c.x, f.c.y);
        DrawArc(s, f.ro, f.ro, a.StartAngleCopy, a.EndAngleCopy);
        if (f.ri > 0) {
            AMove(s, f.c.x, f.c.y);
            DrawArc(s, f.ri, f.ri, a.StartAngleCopy, a.EndAngleCopy);
        }
    }
}

// Brings an angle into 0 .. 2 pi by whole turns (a remainder, so that no angle
// takes long).
double WholeTurnsOff(double angle) {
    if (angle >= 0 && angle <= TwoPi) return angle;
    const double r = std::fmod(angle, TwoPi);
    return r < 0 ? r + TwoPi : r;
}

} // namespace

bool DrawAngleAxis(Session& s, TAxisSettings& a) {
    if (a.StartX > a.EndX &&
        !AskOKAbort(s,
                    "G30: Axis end angle is less than Axis Start Angle. Leaving this unchanged "
                    "will give erratic results and may crash the system.",
                    BoxKind::Warning))
        return false;
    if (!std::isfinite(a.StartX) || !std::isfinite(a.EndX))
        return Fail(s, "A41: An angle of the angle axis is too large to draw");
    AngleFrame f;
    f.c = {a.CentreX, a.CentreY};
    f.ro = a.StartY;
    f.ri = a.EndY;
    const double start = a.StartX / DegreesPerRadian, end = a.EndX / DegreesPerRadian;
    a.AxisLength = end - start;
    a.StartAngleCopy = WholeTurnsOff(start);
    if (a.AxisLength > 6.157521601035994 && a.AxisLength < 6.408849013323178) a.AxisLength = TwoPi;
    if (a.AxisLength > -6.408849013323178 && a.AxisLength < -6.157521601035994)
        a.AxisLength = -TwoPi;
    a.EndAngleCopy = a.StartAngleCopy + a.AxisLength;
    const double r = a.Max - a.Min;
    if (!(r != 0) || !std::isfinite(r))
        return Fail(s, "A39: Axis Max equals Min - the axis cannot be drawn");
    f.start = a.StartAngleCopy;
    f.min = a.Min;
    f.kappa = a.AxisLength / r;
    f.hi = a.Max + 0.0001 * r;
    f.lo = a.Min - 0.0001 * r;
    if (f.lo > f.hi) std::swap(f.lo, f.hi);
    AnglePlan plan;
    if (!PlanAngleAxis(s, a, f, plan)) return false;
    if (a.GridOn) AngleGrid(s, a, f, plan);
    if (!a.AxisOff) AngleTicks(s, a, f, plan);
    s.gfx.picture.pen.colour = 0;
    // The title stands at a point of the user space, not beside the axis.
    const double savedAngle = s.gfx.textAngle;
    AMove(s, a.TitleOffset, a.TitleDist);
    SetGraphFont(s, a.TitleFont, a.TitleHei, a.TitleColor);
    PlaceText(s, a.Title, a.TitleAngle);
    RestoreGraphFont(s);
    s.gfx.textAngle = savedAngle;
    AMove(s, f.c.x + f.ro * std::cos(a.StartAngleCopy), f.c.y + f.ro * std::sin(a.StartAngleCopy));
    return true;
}

bool EndPolarGraph(Session& s) {
    GraphState& gs = s.graph;
    TGraphSettings& g = gs.settings;
    gs.savedTextFont = s.gfx.textFont;
    const PenBrushSaver saver(s);
    const TPointD centre{g.GraphOriginX, g.GraphOriginY};
    g.MarginX = g.GraphWidth * 0.5;
    g.MarginY = g.GraphHeight * 0.5;
    const double rmax = std::min(g.MarginX, g.MarginY);
    if (!g.NoBox && !g.FullSize) {
        AMove(s, centre.x - g.MarginX, centre.y - g.MarginY);
        DrawBox(s, g.GraphWidth, g.GraphHeight);
    }
    if (g.FullSize) g.HScale = g.VScale = 1;
    if (g.HScale <= 0.1) g.HScale = 0.7;
    if (g.VScale <= 0.1) g.VScale = 0.7;
    const double h = g.HScale;
    auto fail = [&] {
        s.gfx.textFont = gs.savedTextFont;
        return false;
    };

    double a0 = 0, a1 = 360;
    for (int index : {axis::A1, axis::A2}) {
        TAxisSettings& a = gs.axes[static_cast<size_t>(index)];
        const Placement kept(a);
        a.CentreX = centre.x;
        a.CentreY = centre.y;
        a.StartY = h * (a.OuterRadius > 0 ? a.OuterRadius : rmax);
        a.EndY = h * (a.InnerRadius > 0 ? a.InnerRadius : a.EndY);
        const bool drawn = DrawAngleAxis(s, a);
        kept.Restore(a);
        if (!drawn) {
            if (s.run.Failed()) return fail();
            continue; // G30 answered OK goes on; Abort stopped the run above
        }
        if (index == axis::A1) {
            a0 = DegreesPerRadian * a.StartAngleCopy;
            a1 = DegreesPerRadian * a.EndAngleCopy;
            if (a1 - a0 > 359.9) {
                a0 -= 1800;
                a1 += 1800;
            }
        }
    }

    double ri = 0, ro = rmax * h;
    for (int index : {axis::R1, axis::R2, axis::R3, axis::R4}) {
        TAxisSettings& a = gs.axes[static_cast<size_t>(index)];
        a.PolarAxis = true;
        const double inner = a.InnerRadius > 0 ? a.InnerRadius * h : 0;
        const double outer = a.OuterRadius > 0 ? a.OuterRadius * h : rmax * h;
        if (index == axis::R1) {
            ri = inner;
            ro = outer;
        }
        const Placement kept(a);
        a.CentreX = centre.x;
        a.CentreY = centre.y;
        double angle = a.StartAngle;
        for (int repeat = 0; repeat < MaxRadiusAxisRepeats; ++repeat) {
            const double t = angle / DegreesPerRadian;
            a.StartX = centre.x + inner * std::cos(t);
            a.StartY = centre.y + inner * std::sin(t);
            a.EndX = centre.x + outer * std::cos(t);
            a.EndY = centre.y + outer * std::sin(t);
            if (!DrawAxis(s, a)) {
                kept.Restore(a);
                return fail();
            }
            // A step of 0 or less draws the axis once, at its start angle.
            if (!(a.StepAngle > 0)) break;
            angle += a.StepAngle;
            if (!(angle <= a.EndAngle)) break;
        }
        kept.Restore(a);
        AMove(s, centre.x, centre.y);
    }

    DrawGraphTitle(s, centre.x + g.GraphTitleOffset, centre.y + g.MarginY + g.GraphTitleDist);
    AMove(s, centre.x, centre.y);
    PlotDataSets(s, {a0, a1, ri, ro}, true);

    Canvas& canvas = s.gfx.picture;
    canvas.SetBrushColour(0xFFFFFF);
    const TAxisSettings& a = gs.axes[axis::A1];
    AMove(s, a.CentreX, a.CentreY);
    const double radius = gs.centreCircleRadius;
    if (radius > 0) {
        const Pen pen = canvas.pen;
        const Brush brush = canvas.brush;
        if (!std::isfinite(radius) || radius * s.gfx.scalePx > 1e7) {
            NoteOK(s, "G33: Overflow error in setting central circle for angle axis. Central "
                      "Circle not set.");
        } else {
            canvas.pen.colour = g.CentreCircleLineColor;
            canvas.brush.colour = g.CentreCircleFillColor;
            canvas.brush.style = BrushStyle::Solid;
            DrawCircle(s, radius);
        }
        canvas.pen = pen;
        canvas.brush = brush;
    }
    s.gfx.textFont = gs.savedTextFont;
    return true;
}

} // namespace tavrix
