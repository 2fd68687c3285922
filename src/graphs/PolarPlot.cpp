/*
 * Draws a polar graph around one centre: angle axes as arcs, then radius axes, the title, the data
 * sets and last the centre circle. EndPolarGraph drives this and lends each axis temporary
 * placement values, putting the old ones back after drawing. For an angle axis, DrawAngleAxis
 * builds an AngleFrame that turns axis values into directions, PlanAngleAxis works out the grid
 * and tick values, and AngleGrid and AngleTicks draw from that plan. The first angle axis and the
 * first radius axis also set the plot box of the data, so the axes have to come before
 * PlotDataSets.
 */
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
#include "graphs/AxisAuto.h"
#include "graphs/AxisStyle.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphStyle.h"
#include "graphs/Groups.h"
#include "graphs/Plotting.h"
#include "graphs/SeriesPoints.h"

namespace tavrix {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// Highest slot used in the per-tick label and name arrays. The counters stop here, so values past
// the 51st share slot 50 instead of indexing further.
constexpr int LastLabelSlot = 50;

// The placement fields an axis drawing overwrites and the block puts back.
struct Placement {
    double startX, startY, endX, endY;
    explicit Placement(const TAxisSettings& a)
        : startX(a.StartX), startY(a.StartY), endX(a.EndX), endY(a.EndY) {}
    // Only these four fields go back. The centre, AxisLength and the angle copies written while
    // drawing stay on the axis, and EndPolarGraph reads some of them afterwards.
    void Restore(TAxisSettings& a) const {
        a.StartX = startX;
        a.StartY = startY;
        a.EndX = endX;
        a.EndY = endY;
    }
};

// Geometry of one angle axis: centre, outer and inner radius, and the linear map from axis values
// to radians. With values 0 to 360 over a full counter-clockwise turn from angle 0, kappa is 2 pi
// / 360 and the value 90 gives pi / 2.
struct AngleFrame {
    TPointD c;
    double ro = 0, ri = 0;
    double start = 0, kappa = 0, min = 0; // phi(v) = start + (v - min) kappa
    // The axis range widened a little and kept in ascending order, even when the axis has Min
    // above Max.
    double lo = 0, hi = 0;
    double turn = 1; // -1 on a clockwise axis: offsets turn with the axis
    double Phi(double v) const { return start + (v - min) * kappa; }
    // The point on the outer circle where the tick or grid line of v starts.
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
    // The measured size is in pixels, while AMove works in graph units.
    const double w = width / s.gfx.scalePx;
    double shift = offset * f.turn, across = 0;
    // A cosine below 0.1 means within about 5.7 degrees of straight up or down. The angular offset
    // is dropped there so that the centred text stays in line with its tick.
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

// Both components are negated, so a positive length runs from the circle towards the centre when
// `angle` is the point's own direction, and a negative length runs outwards. An angle that differs
// from that direction tilts the line.
void Radial(Session& s, TPointD from, double length, double angle) {
    AMove(s, from.x, from.y);
    RLine(s, -length * std::cos(angle), -length * std::sin(angle));
}

// What one angle axis will draw. It is filled completely before the first line is drawn, so a
// series that cannot be worked out leaves no half-drawn axis.
struct AnglePlan {
    bool subGrid = false, midGrid = false, grid = false, subTicks = false, midTicks = false;
    std::vector<double> subGridValues, midGridValues, gridValues;
    std::vector<double> subTickValues, midTickValues, tickValues;
};

// Settles the starts and steps in the axis's own Line settings, then lists the values of each part
// that is wanted. AngleTicks later reads the settled tick step from there.
bool PlanAngleAxis(Session& s, TAxisSettings& a, const AngleFrame& f, AnglePlan& p) {
    const double r = a.Max - a.Min;
    auto& L = a.Line;
    int failed = -1; // the first series that cannot be drawn
    auto series = [&](int part, std::vector<double>& values) {
        const TAxisLine& l = L[static_cast<size_t>(part)];
        // After one failure the remaining series are skipped, so the message names the first part
        // that failed.
        if (failed < 0 && !SeriesValues(l.Start, l.Step, f.lo, f.hi, false, values)) failed = part;
    };
    auto wanted = [&](int part) {
        const TAxisLine& l = L[static_cast<size_t>(part)];
        return l.Step != 0 || l.Count > 0;
    };
    if (L[apart::Grid].On) {
        DivideSeries(L[apart::Grid].Count, a.Min, r, L[apart::Grid].Start, L[apart::Grid].Step);
        // The finer grids divide one step of the main grid, so the main grid's start and step must
        // be settled first.
        for (int part : {apart::SubGrid, apart::MidGrid})
            DivideSeries(L[static_cast<size_t>(part)].Count, L[apart::Grid].Start,
                         L[apart::Grid].Step, L[static_cast<size_t>(part)].Start,
                         L[static_cast<size_t>(part)].Step);
        p.subGrid = wanted(apart::SubGrid) && L[apart::SubGrid].On;
        p.midGrid = wanted(apart::MidGrid) && L[apart::MidGrid].On;
        p.grid = wanted(apart::Grid);
        if (p.subGrid) series(apart::SubGrid, p.subGridValues);
        if (p.midGrid) series(apart::MidGrid, p.midGridValues);
        if (p.grid) series(apart::Grid, p.gridValues);
    }
    if (!a.AxisOff) {
        DivideSeries(L[apart::Ticks].Count, a.Min, r, L[apart::Ticks].Start, L[apart::Ticks].Step);
        DivideSeries(L[apart::SubTicks].Count, L[apart::Ticks].Start, L[apart::Ticks].Step,
                     L[apart::SubTicks].Start, L[apart::SubTicks].Step);
        // Only the step is derived here; the start stays as set. A tick step of 30 with a count of
        // 2 gives mid ticks 15 apart.
        if (L[apart::MidTicks].Count > 0)
            L[apart::MidTicks].Step = L[apart::Ticks].Step / L[apart::MidTicks].Count;
        p.subTicks = L[apart::SubTicks].On && wanted(apart::SubTicks);
        p.midTicks = L[apart::MidTicks].On && wanted(apart::MidTicks);
        if (p.subTicks) series(apart::SubTicks, p.subTickValues);
        if (p.midTicks) series(apart::MidTicks, p.midTickValues);
        // Worked out even when the tick marks are switched off, because labels and names are
        // placed at the same values.
        series(apart::Ticks, p.tickValues);
    }
    if (failed < 0) return true;
    return Fail(s, SeriesMessage(AxisWordOf(s, a), failed, L[static_cast<size_t>(failed)].Step));
}

// Goes from the finest grid to the main one, so that where lines coincide the main grid ends up on
// top.
void AngleGrid(Session& s, const TAxisSettings& a, const AngleFrame& f, const AnglePlan& p) {
    const double h = s.graph.settings.HScale;
    auto series = [&](const std::vector<double>& values, double length, int32_t colour,
                      double width, PenStyle style) {
        SetGraphPen(s, colour, width, style);
        // Lines start on the outer circle and run inwards by their length times HScale, tilted
        // from the radius by the grid's angle.
        for (double v : values)
            if (f.InRange(v)) Radial(s, f.At(v), length * h, f.Phi(v) + a.Line[apart::Grid].Angle);
    };
    if (p.subGrid)
        series(p.subGridValues, a.Line[apart::SubGrid].Length, a.Line[apart::SubGrid].Color, a.Line[apart::SubGrid].Width,
               a.Line[apart::SubGrid].Style);
    if (p.midGrid)
        series(p.midGridValues, a.Line[apart::MidGrid].Length, a.Line[apart::MidGrid].Color, a.Line[apart::MidGrid].Width,
               a.Line[apart::MidGrid].Style);
    if (p.grid) series(p.gridValues, a.Line[apart::Grid].Length, a.Line[apart::Grid].Color, a.Line[apart::Grid].Width, a.Line[apart::Grid].Style);
    s.gfx.picture.pen.colour = 0;
}

// The tick points inwards for a positive length, turned by `turn` radians; a symmetric tick adds
// the same length on the other side of the circle.
void AngleTick(Session& s, const AngleFrame& f, double v, double length, double turn,
               bool symmetric) {
    const double tau = f.Phi(v) + turn;
    Radial(s, f.At(v), length, tau);
    if (symmetric) Radial(s, f.At(v), -length, tau);
}

// The directions a text has been written at, so that a full circle does not
// write its last text over its first.
struct WrittenAt {
    std::vector<double> angles;
    // False when a text stands at phi already; else phi is taken.
    bool Free(double phi) {
        // Both angles are compared modulo a full turn, and the difference is reduced again so that
        // directions just either side of the half-turn cut still match. On a full circle from 0 to
        // 360 both ends reduce to direction 0, so the text for 360 is left out.
        const double a = std::remainder(phi, TwoPi);
        for (double b : angles)
            if (std::fabs(std::remainder(a - b, TwoPi)) < 1e-9) return false;
        angles.push_back(a);
        return true;
    }
};

// Draws sub ticks, mid ticks and main ticks with their texts, then the circle itself. Labels that
// must not appear are switched off in the axis's own flags, so those changes outlast the call. The
// slot counter moves on for values outside the range too, which keeps each slot tied to its
// value's place in the series.
void AngleTicks(Session& s, TAxisSettings& a, const AngleFrame& f, const AnglePlan& p) {
    const double savedAngle = s.gfx.textAngle;
    WrittenAt midLabelsAt, labelsAt, namesAt;
    if (p.subTicks) {
        SetGraphPen(s, a.Line[apart::SubTicks].Color, a.Line[apart::SubTicks].Width, a.Line[apart::SubTicks].Style);
        for (double v : p.subTickValues)
            if (f.InRange(v))
                AngleTick(s, f, v, a.Line[apart::SubTicks].Length, a.Line[apart::Ticks].Angle, a.Line[apart::SubTicks].Symmetric);
    }
    if (p.midTicks) {
        if (a.NoFirst) a.MidLabelShown[0] = false;
        SetGraphPen(s, a.Line[apart::MidTicks].Color, a.Line[apart::MidTicks].Width, a.Line[apart::MidTicks].Style);
        SetGraphFont(s, a.Text[atext::MidLabels].Font, a.Text[atext::MidLabels].Hei, a.Text[atext::MidLabels].Color);
        // Mid labels take their text angle from the main labels; they have no separate one here.
        s.gfx.textAngle = a.Text[atext::Labels].Angle;
        size_t k = 0;
        for (double v : p.midTickValues) {
            if (f.InRange(v))
                AngleTick(s, f, v, a.Line[apart::MidTicks].Length, a.Line[apart::Ticks].Angle, a.Line[apart::MidTicks].Symmetric);
            else
                a.MidLabelShown[k] = false;
            // The flag is tested first, so a hidden label does not claim its direction and block a
            // later visible one.
            if (a.MidLabelShown[k] && midLabelsAt.Free(f.Phi(v)))
                AngleLabel(s, f, f.Phi(v), FormatNumber(v, a.Text[atext::MidLabels].Digits, a.Text[atext::MidLabels].Places),
                           a.Text[atext::MidLabels].Offset, a.Text[atext::MidLabels].Dist);
            if (k < LastLabelSlot) ++k;
        }
    }
    if (a.NoFirst) a.LabelShown[0] = false;
    SetGraphPen(s, a.Line[apart::Ticks].Color, a.Line[apart::Ticks].Width, a.Line[apart::Ticks].Style);
    SetGraphFont(s, a.Text[atext::Labels].Font, a.Text[atext::Labels].Hei, a.Text[atext::Labels].Color);
    s.gfx.textAngle = a.Text[atext::Labels].Angle;
    size_t k = 0;
    for (double v : p.tickValues) {
        if (f.InRange(v)) {
            if (a.Line[apart::Ticks].On) AngleTick(s, f, v, a.Line[apart::Ticks].Length, a.Line[apart::Ticks].Angle, a.Line[apart::Ticks].Symmetric);
            // Hides the labels lying within one step of the upper end. For 0 to 360 in steps of
            // 30, f.hi is 360.036 and the limit 330.036, so 360 loses its label and 330 keeps it.
            if (a.NoLast && v >= f.hi - a.Line[apart::Ticks].Step) a.LabelShown[k] = false;
        } else {
            a.LabelShown[k] = false;
        }
        if (a.LabelShown[k] && labelsAt.Free(f.Phi(v)))
            AngleLabel(s, f, f.Phi(v), FormatNumber(v, a.Text[atext::Labels].Digits, a.Text[atext::Labels].Places),
                       a.Text[atext::Labels].Offset, a.Text[atext::Labels].Dist);
        // Names have their own flags and their own record of directions, so a name can stand at a
        // tick whose label is hidden or already written.
        if (a.NameShown[k] && namesAt.Free(f.Phi(v))) {
            SetGraphFont(s, a.Text[atext::Names].Font, a.Text[atext::Names].Hei, a.Text[atext::Names].Color);
            s.gfx.textAngle = a.Text[atext::Names].Angle;
            AngleLabel(s, f, f.Phi(v), a.Names[k], a.Text[atext::Names].Offset, a.Text[atext::Names].Dist);
            // The next label in the loop relies on the label font and angle being set again.
            SetGraphFont(s, a.Text[atext::Labels].Font, a.Text[atext::Labels].Hei, a.Text[atext::Labels].Color);
            s.gfx.textAngle = a.Text[atext::Labels].Angle;
        }
        if (k < LastLabelSlot) ++k;
    }
    RestoreGraphFont(s);
    s.gfx.textAngle = savedAngle;
    SetGraphPen(s, a.Line[apart::Side].Color, a.Line[apart::Side].Width, a.Line[apart::Side].Style);
    if (a.Line[apart::Side].On) {
        // Arcs are drawn counter-clockwise: a clockwise axis from its end.
        const double from = a.Clockwise ? a.EndAngleCopy : a.StartAngleCopy;
        const double to = a.Clockwise ? a.StartAngleCopy : a.EndAngleCopy;
        AMove(s, f.c.x, f.c.y);
        DrawArc(s, f.ro, f.ro, from, to);
        if (f.ri > 0) {
            AMove(s, f.c.x, f.c.y);
            DrawArc(s, f.ri, f.ri, from, to);
        }
    }
}

// Brings an angle into 0 .. 2 pi by whole turns (a remainder, so that no angle
// takes long).
double WholeTurnsOff(double angle) {
    // A full turn passes unchanged, so 2 pi does not become 0.
    if (angle >= 0 && angle <= TwoPi) return angle;
    const double r = std::fmod(angle, TwoPi);
    // fmod keeps the sign of its argument, so -90 degrees comes out as -90 and is lifted to 270.
    return r < 0 ? r + TwoPi : r;
}

// The end angle (degrees) of a clockwise axis: the given end reached by
// turning clockwise from the start (a whole turn when they meet), or a whole
// turn when no end was given.
double ClockwiseEnd(const TAxisSettings& a) {
    if (!a.EndAngleSet) return a.StartX - 360;
    // From 90 to 0 the span is 90 and the end stays 0. From 0 to 90 the remainder is -90, the span
    // becomes 270 and the end -270, the same direction as 90 reached clockwise.
    double span = std::fmod(a.StartX - a.EndX, 360.0);
    if (span <= 0) span += 360;
    return a.StartX - span;
}

} // namespace

// Expects the centre to be set, StartX and EndX to hold angles in degrees, and StartY and EndY the
// outer and inner radius. It leaves the drawn angles in StartAngleCopy and EndAngleCopy, in
// radians. A false result does not by itself mean that the run failed; the caller checks that
// separately.
bool DrawAngleAxis(Session& s, TAxisSettings& a) {
    if (!a.Clockwise && a.StartX > a.EndX &&
        !AskOKAbort(s,
                    "G30: Axis end angle is less than Axis Start Angle. Leaving this unchanged "
                    "will give erratic results and may crash the system.",
                    BoxKind::Warning))
        return false;
    if (!std::isfinite(a.StartX) || !std::isfinite(a.EndX))
        return Fail(s, "A41: An angle of the angle axis " + AxisWordOf(s, a) + " is too large to draw");
    AngleFrame f;
    f.c = {a.CentreX, a.CentreY};
    f.ro = a.StartY;
    f.ri = a.EndY;
    f.turn = a.Clockwise ? -1 : 1;
    const double endX = a.Clockwise && std::isfinite(a.EndX) ? ClockwiseEnd(a) : a.EndX;
    const double start = a.StartX / DegreesPerRadian, end = endX / DegreesPerRadian;
    a.AxisLength = end - start;
    a.StartAngleCopy = WholeTurnsOff(start);
    // The bounds are 98 and 102 percent of 2 pi, so a length from about 353 to 367 degrees is
    // closed to exactly one turn; an axis from 0 to 355 becomes a full circle.
    if (a.AxisLength > 6.157521601035994 && a.AxisLength < 6.408849013323178) a.AxisLength = TwoPi;
    if (a.AxisLength > -6.408849013323178 && a.AxisLength < -6.157521601035994)
        a.AxisLength = -TwoPi;
    // Not reduced to one turn, so the end stays above the start on a counter-clockwise axis and
    // below it on a clockwise one, and the sweep between them survives.
    a.EndAngleCopy = a.StartAngleCopy + a.AxisLength;
    const double r = a.Max - a.Min;
    // kappa divides by this range, so zero, infinite and NaN ranges are all turned away first.
    if (!(r != 0) || !std::isfinite(r))
        return Fail(s, EmptyRangeMessage(AxisWordOf(s, a)));
    f.start = a.StartAngleCopy;
    f.min = a.Min;
    f.kappa = a.AxisLength / r;
    // The margin of a ten-thousandth of the range keeps ticks at the very ends despite rounding.
    f.hi = a.Max + 0.0001 * r;
    f.lo = a.Min - 0.0001 * r;
    // With Min above Max, r is negative and the two limits come out in reverse order, which
    // InRange could not use.
    if (f.lo > f.hi) std::swap(f.lo, f.hi);
    AnglePlan plan;
    if (!PlanAngleAxis(s, a, f, plan)) return false;
    if (a.Line[apart::Grid].On) AngleGrid(s, a, f, plan);
    if (!a.AxisOff) AngleTicks(s, a, f, plan);
    s.gfx.picture.pen.colour = 0;
    // The title stands at a point of the user space, not beside the axis.
    const double savedAngle = s.gfx.textAngle;
    AMove(s, a.Text[atext::Title].Offset, a.Text[atext::Title].Dist);
    SetGraphFont(s, a.Text[atext::Title].Font, a.Text[atext::Title].Hei, a.Text[atext::Title].Color);
    PlaceText(s, a.Title, a.Text[atext::Title].Angle);
    RestoreGraphFont(s);
    s.gfx.textAngle = savedAngle;
    // Leaves the current point on the outer circle where the axis starts.
    AMove(s, f.c.x + f.ro * std::cos(a.StartAngleCopy), f.c.y + f.ro * std::sin(a.StartAngleCopy));
    return true;
}

bool EndPolarGraph(Session& s) {
    GraphState& gs = s.graph;
    TGraphSettings& g = gs.settings;
    if (!PrepareSeries(s)) return false; // before anything is drawn
    const TextFontSaver font(s);
    const PenBrushSaver saver(s);
    const GraphSmoothing smoothing(s);
    if (!PrepareGroups(s)) return false;
    const TPointD centre{g.GraphOriginX, g.GraphOriginY};
    // Half the graph's width and height; the smaller is the radius of the largest circle that
    // fits. A 20 by 14 graph gives 10, 7 and a radius of 7.
    g.MarginX = g.GraphWidth * 0.5;
    g.MarginY = g.GraphHeight * 0.5;
    const double rmax = std::min(g.MarginX, g.MarginY);
    if (!g.NoBox && !g.FullSize) {
        AMove(s, centre.x - g.MarginX, centre.y - g.MarginY);
        DrawBox(s, g.GraphWidth, g.GraphHeight);
    }
    if (g.FullSize) g.HScale = g.VScale = 1;
    // Scales of 0.1 or less count as not set and become 0.7, so a fitting radius of 7 is drawn as
    // 4.9. This has to be settled before autoscaling, which takes the final radius.
    if (g.HScale <= 0.1) g.HScale = 0.7;
    if (g.VScale <= 0.1) g.VScale = 0.7;
    const double h = g.HScale;
    AutoscalePolarAxes(s, rmax * h);

    // The angle limits of the data, in degrees. They stay at a full turn when the first angle axis
    // was not drawn.
    double a0 = 0, a1 = 360;
    for (int index : {axis::A1, axis::A2}) {
        TAxisSettings& a = gs.axes[static_cast<size_t>(index)];
        const Placement kept(a);
        a.CentreX = centre.x;
        a.CentreY = centre.y;
        // For the call, StartY and EndY carry the outer and inner radius instead of a position;
        // `kept` undoes this.
        a.StartY = h * (a.OuterRadius > 0 ? a.OuterRadius : rmax);
        a.EndY = h * (a.InnerRadius > 0 ? a.InnerRadius : a.EndY);
        const bool drawn = DrawAngleAxis(s, a);
        // Done before the result is looked at, so the placement returns on every way out of this
        // pass.
        kept.Restore(a);
        if (!drawn) {
            if (s.run.Failed()) return false;
            continue; // G30 answered OK goes on; Abort stopped the run above
        }
        if (index == axis::A1) {
            a0 = DegreesPerRadian * a.StartAngleCopy;
            a1 = DegreesPerRadian * a.EndAngleCopy;
            // The box needs its low limit first, and a clockwise axis ends below its start.
            if (a.Clockwise) std::swap(a0, a1);
            // For a full circle the limits open by five turns each way, from 0 and 360 to -1800
            // and 2160, so that points whose angle runs past one turn are not clipped away.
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
        // The first radius axis alone sets the radial limits of the data; the others use their own
        // radii just for drawing.
        if (index == axis::R1) {
            ri = inner;
            ro = outer;
        }
        const Placement kept(a);
        a.CentreX = centre.x;
        a.CentreY = centre.y;
        double angle = a.StartAngle;
        // From a start of 0 with a step of 45 and an end of 315 the axis is drawn eight times,
        // unless the cap on repeats comes first. The cap bounds the work when the step is tiny.
        for (int repeat = 0; repeat < MaxRadiusAxisRepeats; ++repeat) {
            const double t = angle / DegreesPerRadian;
            a.StartX = centre.x + inner * std::cos(t);
            a.StartY = centre.y + inner * std::sin(t);
            a.EndX = centre.x + outer * std::cos(t);
            a.EndY = centre.y + outer * std::sin(t);
            if (!DrawAxis(s, a)) {
                kept.Restore(a);
                return false;
            }
            // A step of 0 or less draws the axis once, at its start angle.
            if (!(a.StepAngle > 0)) break;
            angle += a.StepAngle;
            // Written as a negation so that a NaN angle or end also stops the loop.
            if (!(angle <= a.EndAngle)) break;
        }
        kept.Restore(a);
        AMove(s, centre.x, centre.y);
    }

    PlaceGraphTitle(s, centre.x + g.GraphTitleOffset, centre.y + g.MarginY + g.GraphTitleDist,
                    centre.x, centre.x - g.MarginX, centre.x + g.MarginX);
    AMove(s, centre.x, centre.y);
    // The box holds angles in degrees across and radii in graph units upwards, matching the polar
    // mapping of the points.
    PlotDataSets(s, {a0, a1, ri, ro}, true, font);

    Canvas& canvas = s.gfx.picture;
    canvas.SetBrushColour(0xFFFFFF);
    const TAxisSettings& a = gs.axes[axis::A1];
    AMove(s, a.CentreX, a.CentreY);
    const double radius = gs.centreCircleRadius;
    // Drawn after the data, so the filled circle covers the lines that run into the centre.
    if (radius > 0) {
        const Pen pen = canvas.pen;
        const Brush brush = canvas.brush;
        // A radius that is not finite or exceeds ten million pixels gives a note instead of a
        // circle, and the graph still ends with true.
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
    return true;
}

} // namespace tavrix
