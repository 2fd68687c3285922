#include "graphs/Axes.h"

#include <algorithm>
#include <cmath>

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "expr/NumberText.h"
#include "graphs/AxisStyle.h"

namespace tavrix {

bool SeriesValues(double start, double step, double lo, double hi, bool belowHi,
                  std::vector<double>& values) {
    values.clear();
    if (!(step > 0) || !std::isfinite(start) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    values.push_back(start);
    auto inside = [&](double v) { return v >= lo && (belowHi ? v < hi : v <= hi); };
    double k = 1;
    if (start + step < lo) k = std::ceil((lo - start) / step); // on to the range
    const double last = std::floor((hi - start) / step);
    if (last - k + 2 > MaxSeriesMarks) return false;
    for (; k <= last + 1; ++k) {
        const double v = start + k * step;
        if (!inside(v)) break;
        values.push_back(v);
    }
    return true;
}

LogPattern ChooseLogPattern(int count, double spacing) {
    if (count > 0) {
        if (count == 1 || count == 5 || count > 20) return {8, 10, count};
        if (count <= 3) return {3, 5, count};
        if (count == 4) return {2, 4, count};
        if (count <= 9) return {2, 2, count};
        return {1, 1, count};
    }
    if (spacing > 0) {
        const double twice = std::nearbyint(2 * std::min(spacing, 1e9));
        if (twice == 0 || twice > 10) return {2, 2, 9};
        if (twice == 1) return {1, 1, 10};
        if (twice == 2) return {2, 2, 9};
        if (twice <= 4) return {2, 4, 4};
        if (twice == 5) return {3, 5, 3};
        return {8, 10, 1};
    }
    return {2, 2, 9};
}

std::vector<int> LogPositions(const LogPattern& p) {
    std::vector<int> ks;
    int step = p.step;
    for (int k = p.first; k < 20; k += step) {
        ks.push_back(k);
        if (p.first == 1 && k >= 8) step = 2;
    }
    return ks;
}

namespace {

constexpr int LastLabelSlot = 50;

// Messages of axes that cannot be drawn.
constexpr const char* LogRangeMessage =
    "A38: A logarithmic axis needs a Min and a Max above 0 - the axis cannot be drawn";
constexpr const char* EmptyRangeMessage = "A39: Axis Max equals Min - the axis cannot be drawn";

TPointD Add(TPointD a, TPointD b) {
    return {a.x + b.x, a.y + b.y};
}
TPointD Scaled(TPointD a, double f) {
    return {a.x * f, a.y * f};
}

void LineBetween(Session& s, TPointD from, TPointD to) {
    AMove(s, from.x, from.y);
    ALine(s, to.x, to.y);
}

// The geometry every part of an axis is placed by.
struct AxisFrame {
    TPointD S, E;
    double theta = 0;
    TPointD along;                   // unit vector from S to E
    TPointD T, Ts, Tm, G;            // tick and grid vectors
    TPointD C;                       // polar centre
    double arcStart = 0, arcEnd = 0; // degrees, as the radius axis records hold them
};

AxisFrame MakeFrame(TAxisSettings& a) {
    AxisFrame f;
    f.S = {a.StartX, a.StartY};
    f.E = {a.EndX, a.EndY};
    f.theta = DirectionAngle(a.EndX - a.StartX, a.EndY - a.StartY);
    a.Direction = f.theta;
    a.AxisLength = std::hypot(a.EndX - a.StartX, a.EndY - a.StartY);
    f.along = {std::cos(f.theta), std::sin(f.theta)};
    const double phi = f.theta + a.TicksAngle;
    const TPointD across{-std::sin(phi), std::cos(phi)};
    f.T = Scaled(across, a.TicksLength);
    f.Ts = Scaled(across, a.SubTicksLength);
    f.Tm = Scaled(across, a.MidTicksLength);
    const double psi = f.theta + a.GridAngle;
    f.G = Scaled({std::sin(psi), std::cos(psi)}, a.GridLength);
    f.C = {a.CentreX, a.CentreY};
    f.arcStart = a.StartAngle;
    f.arcEnd = std::fabs(a.EndAngle - a.StartAngle) >= 360 ? a.StartAngle + 359.999 : a.EndAngle;
    return f;
}

// A grid line at p: across the plot box, or a circle round the polar centre.
void GridItem(Session& s, const TAxisSettings& a, const AxisFrame& f, TPointD p, double radius) {
    if (a.PolarAxis) {
        AMove(s, f.C.x, f.C.y);
        DrawArc(s, radius, radius, f.arcStart / DegreesPerRadian, f.arcEnd / DegreesPerRadian);
    } else {
        LineBetween(s, p, Add(p, f.G));
    }
}

double Distance(TPointD a, TPointD b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A tick of vector t at p, on both sides when symmetric; returns its tip.
TPointD Tick(Session& s, TPointD p, TPointD t, bool symmetric) {
    if (symmetric) LineBetween(s, p, Add(p, Scaled(t, -1)));
    LineBetween(s, p, Add(p, t));
    return Add(p, t);
}

void GridFrame(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    SetGraphPen(s, a.GridColor, a.GridLineWidth, a.GridStyle);
    AMove(s, f.S.x, f.S.y);
    if (a.PolarAxis) {
        ALine(s, f.E.x, f.E.y);
        AMove(s, f.S.x, f.S.y);
    } else {
        ALine(s, f.S.x + f.G.x, f.S.y + f.G.y);
        ALine(s, f.E.x + f.G.x, f.E.y + f.G.y);
        ALine(s, f.E.x, f.E.y);
        ALine(s, f.S.x, f.S.y);
    }
    s.gfx.picture.pen.colour = 0;
}

// Writes the text at `at` + (offset, dist) in the font given, at `angle`; the
// font and text angle are put back.
void Label(Session& s, TPointD at, const std::string& text, const std::string& font, double hei,
           int32_t colour, double angle, double offset, double dist) {
    const double savedAngle = s.gfx.textAngle;
    SetGraphFont(s, font, hei, colour);
    s.gfx.textAngle = angle;
    AMove(s, at.x, at.y);
    PlaceTextAside(s, text, offset, dist);
    RestoreGraphFont(s);
    s.gfx.textAngle = savedAngle;
}

void AxisLineAndTitle(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    if (!a.AxisOff) {
        SetGraphPen(s, a.SideColor, a.SideLineWidth, a.SideStyle);
        AMove(s, f.S.x, f.S.y);
        if (a.SideOn) ALine(s, f.E.x, f.E.y);
        s.gfx.picture.pen.colour = 0;
    }
}

void Title(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    const TPointD mid{(a.StartX + a.EndX) / 2, (a.StartY + a.EndY) / 2};
    Label(s, mid, a.Title, a.TitleFont, a.TitleHei, a.TitleColor, a.TitleAngle, a.TitleOffset,
          a.TitleDist);
    AMove(s, f.S.x, f.S.y);
}

// ---- Linear axes ----

struct LinearPlan {
    double lo = 0, hi = 0;
    TPointD unit; // the page vector of one data unit
    bool subGrid = false, midGrid = false, subTicks = false, midTicks = false;
    std::vector<double> subGridValues, midGridValues, gridValues;
    std::vector<double> subTickValues, midTickValues, tickValues;
};

// Derives the spacings from the counts and plans every series; false after the
// message.
bool PlanLinear(Session& s, TAxisSettings& a, const AxisFrame& f, LinearPlan& p) {
    const double r = a.Max - a.Min;
    if (!(r != 0) || !std::isfinite(r)) return Fail(s, EmptyRangeMessage);
    p.lo = a.Min - 0.0001 * std::fabs(r);
    p.hi = a.Max + 0.0001 * std::fabs(r);
    p.unit = Scaled(f.along, a.AxisLength / r);
    DivideSeries(a.NTicks, a.Min, r, a.TickStart, a.DTicks);
    bool ok = true;
    if (a.GridOn) {
        DivideSeries(a.NGrids, a.Min, r, a.GridStart, a.DGrid);
        p.subGrid = (a.DSubGrid != 0 || a.NSubGrids > 0) && a.SubGridOn;
        if (p.subGrid) DivideSeries(a.NSubGrids, a.GridStart, a.DGrid, a.SubGridStart, a.DSubGrid);
        p.midGrid = (a.DMidGrid != 0 || a.NMidGrids > 0) && a.MidGridOn;
        if (p.midGrid) DivideSeries(a.NMidGrids, a.GridStart, a.DGrid, a.MidGridStart, a.DMidGrid);
        if (p.subGrid)
            ok = ok && SeriesValues(a.SubGridStart, a.DSubGrid, p.lo, p.hi, false, p.subGridValues);
        if (p.midGrid)
            ok = ok && SeriesValues(a.MidGridStart, a.DMidGrid, p.lo, p.hi, false, p.midGridValues);
        ok = ok && SeriesValues(a.GridStart, a.DGrid, p.lo, p.hi, true, p.gridValues);
    }
    if (!a.AxisOff) {
        p.subTicks = a.SubTicksOn && (a.DSubTicks != 0 || a.NSubTicks > 0);
        if (p.subTicks)
            DivideSeries(a.NSubTicks, a.TickStart, a.DTicks, a.SubTickStart, a.DSubTicks);
        p.midTicks = a.DMidTicks != 0 || a.NMidTicks > 0;
        if (p.midTicks && a.NMidTicks > 0) a.DMidTicks = a.DTicks / a.NMidTicks;
        if (p.subTicks)
            ok =
                ok && SeriesValues(a.SubTickStart, a.DSubTicks, p.lo, p.hi, false, p.subTickValues);
        if (p.midTicks)
            ok =
                ok && SeriesValues(a.MidTickStart, a.DMidTicks, p.lo, p.hi, false, p.midTickValues);
        ok = ok && SeriesValues(a.TickStart, a.DTicks, p.lo, p.hi, false, p.tickValues);
    }
    return ok || Fail(s, SeriesMessage);
}

void DrawLinear(Session& s, TAxisSettings& a, const AxisFrame& f, const LinearPlan& p) {
    auto at = [&](double v) { return Add(f.S, Scaled(p.unit, v - a.Min)); };
    auto inRange = [&](double v) { return v >= p.lo && v <= p.hi; };
    auto gridSeries = [&](const std::vector<double>& values, int32_t colour, double width,
                          PenStyle style) {
        SetGraphPen(s, colour, width, style);
        for (double v : values)
            if (inRange(v)) GridItem(s, a, f, at(v), Distance(at(v), f.C));
    };
    if (a.GridOn) {
        if (p.subGrid)
            gridSeries(p.subGridValues, a.SubGridColor, a.SubGridLineWidth, a.SubGridStyle);
        if (p.midGrid)
            gridSeries(p.midGridValues, a.MidGridColor, a.MidGridLineWidth, a.MidGridStyle);
        gridSeries(p.gridValues, a.GridColor, a.GridLineWidth, a.GridStyle);
        GridFrame(s, a, f);
    }
    if (a.AxisOff) return;

    if (p.subTicks) {
        SetGraphPen(s, a.SubTicksColor, a.SubTicksLineWidth, a.SubTicksStyle);
        for (double v : p.subTickValues)
            if (inRange(v)) Tick(s, at(v), f.Ts, a.SubTicksSymmetric);
    }
    if (p.midTicks) {
        if (a.NoFirst) a.MidLabelShown[0] = false;
        SetGraphPen(s, a.MidTicksColor, a.MidTicksLineWidth, a.MidTicksStyle);
        size_t k = 0;
        for (double v : p.midTickValues) {
            if (inRange(v)) {
                TPointD base = at(v);
                if (a.MidTicksOn) base = Tick(s, base, f.Tm, a.MidTicksSymmetric);
                if (a.MidLabelShown[k])
                    Label(s, base, FormatNumber(v, a.MidLabelsDigits, a.MidLabelsPlaces),
                          a.MidLabelsFont, a.MidLabelsHei, a.MidLabelsColor, a.LabelsAngle,
                          a.MidLabelsOffset, a.MidLabelsDist);
            }
            if (k < LastLabelSlot) ++k;
        }
    }
    if (a.NoFirst) a.LabelShown[0] = false;
    SetGraphPen(s, a.TicksColor, a.TicksLineWidth, a.TicksStyle);
    size_t k = 0;
    for (double v : p.tickValues) {
        if (inRange(v)) {
            TPointD base = at(v);
            if (a.TicksOn) base = Tick(s, base, f.T, a.TicksSymmetric);
            if (a.NoLast && v >= p.hi - a.DTicks) a.LabelShown[k] = false;
            if (a.LabelShown[k])
                Label(s, base, FormatNumber(v, a.LabelsDigits, a.LabelsPlaces), a.LabelsFont,
                      a.LabelsHei, a.LabelsColor, a.LabelsAngle, a.LabelsOffset, a.LabelsDist);
            if (a.NameShown[k])
                Label(s, base, a.Names[k], a.NamesFont, a.NamesHei, a.NamesColor, a.NamesAngle,
                      a.NamesOffset, a.NamesDist);
        }
        if (k < LastLabelSlot) ++k;
    }
}

// ---- Logarithmic axes ----

struct LogPlan {
    double perDecade = 0; // cm per decade
    TPointD first;        // the first decade point
    double firstDecade = 1;
    LogPattern grid, ticks;
};

bool PlanLog(Session& s, TAxisSettings& a, const AxisFrame& f, LogPlan& p) {
    if (!(a.Min > 0) || !(a.Max > 0) || !std::isfinite(a.Min) || !std::isfinite(a.Max))
        return Fail(s, LogRangeMessage);
    const double lmax = std::log10(a.Max), lmin = std::log10(a.Min);
    if (lmax == lmin) return Fail(s, EmptyRangeMessage);
    double n = std::trunc(lmin);
    if (lmin < 0) n -= 1;
    p.perDecade = a.AxisLength / (lmax - lmin);
    a.DTicks = p.perDecade;
    a.TickStart = (n - lmin) * p.perDecade;
    p.first = Add(f.S, Scaled(f.along, a.TickStart));
    p.firstDecade = std::pow(10.0, n);
    p.ticks = ChooseLogPattern(a.NSubTicks, a.DSubTicks);
    a.NSubTicks = p.ticks.count;
    if (a.GridOn) {
        a.DGrid = a.DTicks;
        a.GridStart = a.TickStart;
        p.grid = ChooseLogPattern(a.NSubGrids, a.DSubGrid);
        a.NSubGrids = p.grid.count;
    }
    // Every decade from the first to the one past Max is visited with up to 19 marks.
    const double decades = std::floor(lmax) - n + 2;
    if (decades * 20 > MaxSeriesMarks) return Fail(s, SeriesMessage);
    return true;
}

void DrawLog(Session& s, TAxisSettings& a, const AxisFrame& f, const LogPlan& p) {
    const double lowest = 0.999 * a.Min, highest = 1.001 * a.Max;
    auto inRange = [&](double v) { return v >= lowest && v <= highest; };
    auto position = [&](TPointD decadePoint, double ratio) {
        return Add(decadePoint, Scaled(f.along, std::log10(ratio) * p.perDecade));
    };
    auto radius = [&](TPointD q) {
        const double d = Distance(q, f.C);
        return q.x - f.C.x < 0 ? -d : d;
    };

    if (a.GridOn) {
        const std::vector<int> ks = LogPositions(p.grid);
        TPointD point = p.first;
        double d = p.firstDecade;
        AMove(s, point.x, point.y);
        if (d >= 0.99 * a.Min) {
            SetGraphPen(s, a.GridColor, a.GridLineWidth, a.GridStyle);
            GridItem(s, a, f, point, radius(point));
        }
        do {
            if (a.SubGridOn)
                for (int k : ks) {
                    const double v = d * (1 + k / 2.0);
                    if (!inRange(v)) continue;
                    const TPointD q = position(point, 1 + k / 2.0);
                    if (k == 8) {
                        SetGraphPen(s, a.MidGridColor, a.MidGridLineWidth, a.MidGridStyle);
                        GridItem(s, a, f, q, radius(q));
                    }
                    SetGraphPen(s, a.SubGridColor, a.SubGridLineWidth, a.SubGridStyle);
                    GridItem(s, a, f, q, radius(q));
                }
            d *= 10;
            point = Add(point, Scaled(f.along, p.perDecade));
            AMove(s, point.x, point.y);
            if (inRange(d)) {
                SetGraphPen(s, a.GridColor, a.GridLineWidth, a.GridStyle);
                GridItem(s, a, f, point, radius(point));
            }
        } while (highest > d);
        GridFrame(s, a, f);
    }
    if (a.AxisOff) return;

    const std::vector<int> ks = LogPositions(p.ticks);
    const int count = p.ticks.count;
    size_t k2 = 0;
    if (a.NoFirst) a.LabelShown[a.Min < 1 ? 1 : 0] = false;
    TPointD point = p.first;
    double d = p.firstDecade;
    do {
        if (inRange(d)) {
            SetGraphPen(s, a.TicksColor, a.TicksLineWidth, a.TicksStyle);
            TPointD base = point;
            if (a.TicksOn) base = Tick(s, point, f.T, a.TicksSymmetric);
            if (a.LabelShown[k2])
                Label(s, base, FormatNumber(d, a.LabelsDigits, a.LabelsPlaces), a.LabelsFont,
                      a.LabelsHei, a.LabelsColor, a.LabelsAngle, a.LabelsOffset, a.LabelsDist);
        }
        for (int k : ks) {
            const double m = (k + 2) / 2.0;
            const double v = d * m;
            if (!inRange(v)) continue;
            const TPointD q = position(point, m);
            if (k % 2 == 1 && k < 8) {
                SetGraphPen(s, a.SubTicksColor, a.SubTicksLineWidth, a.SubTicksStyle);
                if (a.SubTicksOn) Tick(s, q, Scaled(f.Ts, 0.6), a.SubTicksSymmetric);
            } else if (k == 8) {
                SetGraphPen(s, a.MidTicksColor, a.MidTicksLineWidth, a.MidTicksStyle);
                if (a.MidTicksOn) Tick(s, q, f.Tm, a.MidTicksSymmetric);
            } else {
                SetGraphPen(s, a.SubTicksColor, a.SubTicksLineWidth, a.SubTicksStyle);
                if (a.SubTicksOn) Tick(s, q, f.Ts, a.SubTicksSymmetric);
            }
            const int j = static_cast<int>(m);
            if (j >= 10 || !a.MidLabelShown[static_cast<size_t>(j)]) continue;
            const bool halves = count == 2 || count == 3;
            if (!halves && k % 2 != 0) continue;
            const std::string text = halves ? FormatNumber(m, 3, 1) : std::to_string(j);
            Label(s, Add(q, f.Ts), text, a.MidLabelsFont, a.MidLabelsHei, a.MidLabelsColor,
                  a.LabelsAngle, a.MidLabelsOffset, a.MidLabelsDist);
        }
        d *= 10;
        point = Add(point, Scaled(f.along, p.perDecade));
        if (k2 < LastLabelSlot) ++k2;
        if (a.NoLast && d > 0.8 * a.Max) a.LabelShown[k2] = false;
    } while (highest > d);
}

} // namespace

bool DrawAxis(Session& s, TAxisSettings& a) {
    const AxisFrame f = MakeFrame(a);
    if (a.Scale == 2) {
        LogPlan plan;
        if (!PlanLog(s, a, f, plan)) return false;
        DrawLog(s, a, f, plan);
    } else {
        LinearPlan plan;
        if (!PlanLinear(s, a, f, plan)) return false;
        DrawLinear(s, a, f, plan);
    }
    AxisLineAndTitle(s, a, f);
    Title(s, a, f);
    return true;
}

} // namespace tavrix
