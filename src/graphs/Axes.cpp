/*
 * Draws one axis of a graph with its grid, ticks, labels and title. DrawAxis first derives the
 * geometry, then a linear or logarithmic plan works out and checks the marks, and only a plan that
 * succeeds is drawn, so a refused axis leaves nothing half drawn. Drawing turns the plan into
 * lists of grid lines and marks, which one pair of loops puts on the page for both kinds of axis.
 * The settings are shared state: derived lengths, spacings, counts and label flags are written
 * back into them and stay there after the call.
 */
#include "graphs/Axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "expr/NumberText.h"
#include "graphs/AxisAuto.h"
#include "graphs/AxisStyle.h"

namespace tavrix {

// `start` is put in without a range test, so the first value may lie outside lo..hi and callers
// must filter it. With start 0, step 5 and hi 20.002, last is 4 and the values are 0, 5, 10, 15
// and 20; k = 5 gives 25 and ends the loop.
bool SeriesValues(double start, double step, double lo, double hi, bool belowHi,
                  std::vector<double>& values) {
    values.clear();
    // Written as a negation so that a NaN step is refused together with zero and negative ones.
    if (!(step > 0) || !std::isfinite(start) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    values.push_back(start);
    auto inside = [&](double v) { return v >= lo && (belowHi ? v < hi : v <= hi); };
    double k = 1;
    // Jumps over the part below the range instead of walking it: start -100, step 10 and lo 0 give
    // k = 10, so the value after -100 is 0.
    if (start + step < lo) k = std::ceil((lo - start) / step); // on to the range
    const double last = std::floor((hi - start) / step);
    // Tested before the loop, so a tiny step is refused without filling memory first. k and last
    // are doubles because the quotient may be far beyond an integer's range.
    if (last - k + 2 > MaxSeriesMarks) return false;
    // The loop tries one step past `last`, in case the division rounded down across a whole
    // number; the range test then decides. Each value is computed from start, so rounding errors
    // do not add up along the axis.
    for (; k <= last + 1; ++k) {
        const double v = start + k * step;
        if (!inside(v)) break;
        values.push_back(v);
    }
    return true;
}

// A pattern is a first position, a step and a count, where position k stands for 1 + k/2 times the
// decade. {3, 5} therefore gives positions 3, 8, 13 and 18, which are 2.5, 5, 7.5 and 10. A count
// above 0 wins over the spacing.
LogPattern ChooseLogPattern(int count, double spacing) {
    if (count > 0) {
        if (count == 1 || count == 5 || count > 20) return {8, 10, count};
        if (count <= 3) return {3, 5, count};
        if (count == 4) return {2, 4, count};
        if (count <= 9) return {2, 2, count};
        return {1, 1, count};
    }
    if (spacing > 0) {
        // The spacing is matched in halves: 0.5 gives 1 and the finest pattern, 2 gives 4 and
        // marks at 2, 4, 6 and 8, and 2.5 gives 5 and marks at 2.5, 5 and 7.5. The counts returned
        // here choose the same pattern when passed back in as `count`, which matters because
        // PlanLog stores them in the settings.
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

// Position 18 is 10 times the decade, so a pattern that reaches it lands on the next decade's own
// mark.
std::vector<int> LogPositions(const LogPattern& p) {
    std::vector<int> ks;
    int step = p.step;
    for (int k = p.first; k < 20; k += step) {
        ks.push_back(k);
        // The finest pattern runs in halves up to 5 and in whole numbers after it: positions 1 to
        // 8, then 10, 12, 14, 16 and 18.
        if (p.first == 1 && k >= 8) step = 2;
    }
    return ks;
}

std::string AxisWordOf(const Session& s, const TAxisSettings& a) {
    // The order must follow the axis indices, since the position in this table is the index into
    // s.graph.axes.
    constexpr std::array<const char*, axis::Count> Words = {
        /* X */ "xaxis",  /* X2 */ "x2axis", /* Y */ "yaxis",  /* Y2 */ "y2axis",
        /* Z */ "zaxis",  /* Z2 */ "z2axis", /* R1 */ "raxis", /* R2 */ "r2axis",
        /* R3 */ "r3axis", /* R4 */ "r4axis", /* Work */ "axis", /* A1 */ "aaxis",
        /* A2 */ "a2axis"};
    // The axis is recognised by its address, so a copy of the settings is reported as plain
    // "axis".
    for (size_t i = 0; i < Words.size(); ++i)
        if (&s.graph.axes[i] == &a) return Words[i];
    return "axis";
}

std::string LogRangeMessage(const std::string& axisWord) {
    return "A38: A logarithmic axis needs a Min and a Max above 0 - " + axisWord +
           " cannot be drawn";
}

std::string EmptyRangeMessage(const std::string& axisWord) {
    return "A39: Axis Max equals Min - " + axisWord + " cannot be drawn";
}

namespace {

// The limit is written out in this text while the checks compare with MaxSeriesMarks, so the two
// must be changed together.
constexpr const char* SeriesStart =
    "A40: Tick, grid or label spacing must be above 0 and give at most 10000 marks on an axis - ";

// The group word of each line part and the words that set its spacing.
constexpr std::array<const char*, apart::Count> PartWords = {
    /* Side */ "side",         /* Ticks */ "ticks",     /* SubTicks */ "subticks",
    /* MidTicks */ "midticks", /* Grid */ "grid",       /* SubGrid */ "subgrid",
    /* MidGrid */ "midgrid"};
// Side has no words because it is a single line and is never planned as a series.
constexpr std::array<const char*, apart::Count> SpacingWords = {
    /* Side */ "",
    /* Ticks */ "dticks or nticks",
    /* SubTicks */ "dsubticks or nsubticks",
    /* MidTicks */ "dmidticks or nmidticks",
    /* Grid */ "dgrid or ngrids",
    /* SubGrid */ "dsubgrid or nsubgrids",
    /* MidGrid */ "dmidgrid or nmidgrids"};

std::string Shortest(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

// For ticks of the x axis with step 0.0001 the text ends in "xaxis ticks every 0.0001: set dticks
// or nticks".
std::string SeriesMessage(const std::string& axisWord, int part, double step) {
    const size_t i = static_cast<size_t>(part);
    return SeriesStart + axisWord + " " + PartWords[i] + " every " + Shortest(step) + ": set " +
           SpacingWords[i];
}

std::string DecadesMessage(const std::string& axisWord, double decades) {
    return SeriesStart + axisWord + " log spans " + Shortest(decades) +
           " decades: set min and max closer";
}

// Dates come before every other format. A fitted logarithmic axis hands DecadeLabel the exponent,
// 3 for 1000, and lround absorbs the small error of log10. The LabelsFormat bit in AutoKept keeps
// the digits and places of the settings instead.
std::string AxisLabelText(const TAxisSettings& a, int part, double v) {
    if (a.Dates) return DateText(v, DefaultDateLayout(a));
    const bool keptFormat = (a.AutoKept & autoset::LabelsFormat) != 0;
    if (a.Fitted && a.Scale == 2 && !keptFormat && v > 0)
        return DecadeLabel(static_cast<int>(std::lround(std::log10(v))));
    const TAxisText& t = a.Text[static_cast<size_t>(part)];
    return FormatNumber(v, t.Digits, t.Places);
}

namespace {

// Label flags and names are looked up by the number of the mark, and that number stops here, so
// every mark from the 51st on shares slot 50.
constexpr int LastLabelSlot = 50;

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

// Also stores Direction and AxisLength in the settings. Both plans divide AxisLength by the range,
// so this has to run before them.
AxisFrame MakeFrame(TAxisSettings& a) {
    AxisFrame f;
    f.S = {a.StartX, a.StartY};
    f.E = {a.EndX, a.EndY};
    f.theta = DirectionAngle(a.EndX - a.StartX, a.EndY - a.StartY);
    a.Direction = f.theta;
    a.AxisLength = std::hypot(a.EndX - a.StartX, a.EndY - a.StartY);
    f.along = {std::cos(f.theta), std::sin(f.theta)};
    // The tick angle is added to the direction of the axis. At angle 0 an axis along x has ticks
    // towards larger y, and an axis along y has them towards smaller x; a negative length turns
    // them to the other side.
    const double phi = f.theta + a.Line[apart::Ticks].Angle;
    const TPointD across{-std::sin(phi), std::cos(phi)};
    f.T = Scaled(across, a.Line[apart::Ticks].Length);
    f.Ts = Scaled(across, a.Line[apart::SubTicks].Length);
    f.Tm = Scaled(across, a.Line[apart::MidTicks].Length);
    const double psi = f.theta + a.Line[apart::Grid].Angle;
    // The sine is not negated here as it is for ticks, so a positive length leads towards larger y
    // from an axis along x and towards larger x from an axis along y.
    f.G = Scaled({std::sin(psi), std::cos(psi)}, a.Line[apart::Grid].Length);
    f.C = {a.CentreX, a.CentreY};
    f.arcStart = a.StartAngle;
    // A full turn is cut just short, 0..360 becoming 0..359.999, so that the two ends of the arc
    // remain different directions.
    f.arcEnd = std::fabs(a.EndAngle - a.StartAngle) >= 360 ? a.StartAngle + 359.999 : a.EndAngle;
    return f;
}

// A grid line at p: across the plot box, or a circle round the polar centre.
void GridItem(Session& s, const TAxisSettings& a, const AxisFrame& f, TPointD p, double radius) {
    // A polar axis uses only the radius and a straight one only p. The frame holds degrees, and
    // the division turns them into the radians DrawArc is given.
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
    // The opposite half is drawn first, and the tip returned is on the side of t, so labels go to
    // that side of a symmetric tick too.
    if (symmetric) LineBetween(s, p, Add(p, Scaled(t, -1)));
    LineBetween(s, p, Add(p, t));
    return Add(p, t);
}

// For a polar axis this is just the line from start to end; otherwise it is the closed box spanned
// by the axis and the grid vector.
void GridFrame(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    SetGraphPen(s, a.Line[apart::Grid].Color, a.Line[apart::Grid].Width, a.Line[apart::Grid].Style);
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

// Draws the side line only. The title is written by Title, which does not look at AxisOff, so an
// axis that is switched off still gets its title.
void AxisLineAndTitle(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    if (!a.AxisOff) {
        SetGraphPen(s, a.Line[apart::Side].Color, a.Line[apart::Side].Width, a.Line[apart::Side].Style);
        AMove(s, f.S.x, f.S.y);
        if (a.Line[apart::Side].On) ALine(s, f.E.x, f.E.y);
        s.gfx.picture.pen.colour = 0;
    }
}

void Title(Session& s, const TAxisSettings& a, const AxisFrame& f) {
    const TPointD mid{(a.StartX + a.EndX) / 2, (a.StartY + a.EndY) / 2};
    Label(s, mid, a.Title, a.Text[atext::Title].Font, a.Text[atext::Title].Hei, a.Text[atext::Title].Color, a.Text[atext::Title].Angle, a.Text[atext::Title].Offset,
          a.Text[atext::Title].Dist);
    // Leaves the current point at the start of the axis, which is where a successful DrawAxis
    // ends.
    AMove(s, f.S.x, f.S.y);
}

// ---- Marks: ticks with their labels, and grid lines ----

// A text written at a mark, in the font of a text part.
struct MarkText {
    // At the tip of the tick, or at the mark when no tick is drawn.
    MarkText(std::string t, int p) : text(std::move(t)), part(p) {}
    // At a point of its own.
    MarkText(std::string t, int p, TPointD point)
        : text(std::move(t)), part(p), atTip(false), at(point) {}
    // Needed for the array of texts in Mark, whose entries exist before any text is added.
    MarkText() = default;
    std::string text;
    int part = atext::Labels;
    bool atTip = true;
    TPointD at{};
};

// A tick of a line part at a point of the axis, and the texts that go with it.
struct Mark {
    Mark(TPointD point, int linePart, double tickScale = 1)
        : at(point), part(linePart), scale(tickScale) {}
    TPointD at;
    int part;     // apart::Ticks, MidTicks or SubTicks
    double scale; // of the part's tick vector
    MarkText texts[2];
    int textCount = 0;
    // There is no bounds check: a mark may get two texts at most. A main tick of a linear axis
    // uses both, for its value and its name.
    void Add(MarkText t) { texts[textCount++] = std::move(t); }
};

// A grid line of a line part at a point, or a circle of the radius round the polar centre.
struct GridMark {
    // The radius is used only on a polar axis, and the point only on a straight one.
    TPointD at;
    int part;
    double radius;
};

TPointD TickVector(const AxisFrame& f, int part) {
    return part == apart::Ticks ? f.T : part == apart::MidTicks ? f.Tm : f.Ts;
}

void PartPen(Session& s, const TAxisLine& line) {
    SetGraphPen(s, line.Color, line.Width, line.Style);
}

// The one drawing loop of straight and logarithmic axes, in the order planned.
void DrawGrid(Session& s, const TAxisSettings& a, const AxisFrame& f,
              const std::vector<GridMark>& marks) {
    for (const GridMark& m : marks) {
        PartPen(s, a.Line[static_cast<size_t>(m.part)]);
        GridItem(s, a, f, m.at, m.radius);
    }
    // The frame comes after the grid lines, so it lies on top where they meet.
    GridFrame(s, a, f);
}

void DrawMarks(Session& s, const TAxisSettings& a, const AxisFrame& f,
               const std::vector<Mark>& marks) {
    for (const Mark& m : marks) {
        const TAxisLine& line = a.Line[static_cast<size_t>(m.part)];
        PartPen(s, line);
        TPointD tip = m.at;
        // A part whose line is off still gets its texts; they are then placed from the mark
        // itself.
        if (line.On) tip = Tick(s, m.at, Scaled(TickVector(f, m.part), m.scale), line.Symmetric);
        for (int i = 0; i < m.textCount; ++i) {
            const MarkText& t = m.texts[i];
            const TAxisText& style = a.Text[static_cast<size_t>(t.part)];
            // Mid labels turn with the labels.
            Label(s, t.atTip ? tip : t.at, t.text, style.Font, style.Hei, style.Color,
                  a.Text[atext::Labels].Angle, style.Offset, style.Dist);
        }
    }
}

// ---- Linear axes ----

// The series of a straight axis, from the finest: a grid series is visited
// below the range's top only.
struct SeriesPlan {
    int part;
    bool belowHi;
};
// PlanLinear stops at the first series that fails, so this order decides which one the message
// names: a bad sub grid is reported before bad ticks.
constexpr SeriesPlan LinearSeries[6] = {{apart::SubGrid, false}, {apart::MidGrid, false},
                                        {apart::Grid, true},     {apart::SubTicks, false},
                                        {apart::MidTicks, false}, {apart::Ticks, false}};

struct LinearPlan {
    double lo = 0, hi = 0; // the range, a little wider, lowest value first
    TPointD unit;          // the page vector of one data unit
    std::array<bool, apart::Count> drawn{};
    std::array<std::vector<double>, apart::Count> values;
};

// Derives the spacings from the counts and plans every series; false after the
// message.
bool PlanLinear(Session& s, TAxisSettings& a, const AxisFrame& f, LinearPlan& p) {
    const double r = a.Max - a.Min;
    // A NaN or infinite range is refused with the same message as an empty one.
    if (!(r != 0) || !std::isfinite(r)) return Fail(s, EmptyRangeMessage(AxisWordOf(s, a)));
    // A reversed axis (Max below Min) runs its series upwards from its lower end.
    const double low = std::min(a.Min, a.Max), width = std::fabs(r);
    // The margin keeps end marks that rounding puts just outside: 0..20 becomes -0.002..20.002.
    p.lo = low - 0.0001 * width;
    p.hi = low + width + 0.0001 * width;
    // The range keeps its sign here. With Min 10, Max 0 and a length of 5 the unit is -0.5 along
    // the axis, so value 4 lies (4 - 10) * -0.5 = 3 from the start.
    p.unit = Scaled(f.along, a.AxisLength / r);
    auto& L = a.Line;
    // Has to come before the sub and mid ticks, which divide the tick step found here. The grid
    // and its sub series depend on each other in the same way.
    DivideSeries(L[apart::Ticks].Count, low, width, L[apart::Ticks].Start, L[apart::Ticks].Step);
    auto wanted = [&](int part) {
        const TAxisLine& l = L[static_cast<size_t>(part)];
        return l.Step != 0 || l.Count > 0;
    };
    if (L[apart::Grid].On) {
        DivideSeries(L[apart::Grid].Count, low, width, L[apart::Grid].Start, L[apart::Grid].Step);
        p.drawn[apart::Grid] = true;
        for (int part : {apart::SubGrid, apart::MidGrid}) {
            TAxisLine& l = L[static_cast<size_t>(part)];
            p.drawn[static_cast<size_t>(part)] = wanted(part) && l.On;
            if (p.drawn[static_cast<size_t>(part)])
                DivideSeries(l.Count, L[apart::Grid].Start, L[apart::Grid].Step, l.Start, l.Step);
        }
    }
    if (!a.AxisOff) {
        // Planned even when the tick line is off, because the labels and names hang on these
        // marks.
        p.drawn[apart::Ticks] = true;
        p.drawn[apart::SubTicks] = L[apart::SubTicks].On && wanted(apart::SubTicks);
        if (p.drawn[apart::SubTicks])
            DivideSeries(L[apart::SubTicks].Count, L[apart::Ticks].Start, L[apart::Ticks].Step,
                         L[apart::SubTicks].Start, L[apart::SubTicks].Step);
        p.drawn[apart::MidTicks] = wanted(apart::MidTicks);
        // Only the step is derived, 10 with a count of 5 giving 2; the start stays as it was set.
        if (p.drawn[apart::MidTicks] && L[apart::MidTicks].Count > 0)
            L[apart::MidTicks].Step = L[apart::Ticks].Step / L[apart::MidTicks].Count;
    }
    for (const SeriesPlan& series : LinearSeries) {
        const size_t i = static_cast<size_t>(series.part);
        if (!p.drawn[i]) continue;
        if (!SeriesValues(L[i].Start, L[i].Step, p.lo, p.hi, series.belowHi, p.values[i]))
            return Fail(s, SeriesMessage(AxisWordOf(s, a), series.part, L[i].Step));
    }
    // Date ticks fall on whole days, months or years, which no one step gives.
    if (a.DateStep > 0) {
        // The even series above have been planned and checked by now, and the dates then replace
        // the ticks and the grid. A bit set in AutoKept leaves that series at its even step, and
        // the sub and mid series always keep theirs.
        std::vector<double> ticks = DateTicks(low, low + width, {a.DateUnit, a.DateStep});
        std::erase_if(ticks, [&](double v) { return v < p.lo || v > p.hi; });
        if (!(a.AutoKept & autoset::Ticks)) p.values[apart::Ticks] = ticks;
        if (!(a.AutoKept & autoset::Grid)) p.values[apart::Grid] = ticks;
    }
    return true;
}

void DrawLinear(Session& s, TAxisSettings& a, const AxisFrame& f, const LinearPlan& p) {
    auto at = [&](double v) { return Add(f.S, Scaled(p.unit, v - a.Min)); };
    // Needed because SeriesValues hands out its start even when that lies outside the range.
    auto inRange = [&](double v) { return v >= p.lo && v <= p.hi; };
    if (a.Line[apart::Grid].On) {
        std::vector<GridMark> grid;
        // From fine to coarse, so that a main grid line covers the finer line at the same place.
        for (int part : {apart::SubGrid, apart::MidGrid, apart::Grid})
            if (p.drawn[static_cast<size_t>(part)])
                for (double v : p.values[static_cast<size_t>(part)])
                    if (inRange(v)) grid.push_back({at(v), part, Distance(at(v), f.C)});
        DrawGrid(s, a, f, grid);
    }
    if (a.AxisOff) return;

    std::vector<Mark> marks;
    if (p.drawn[apart::SubTicks])
        for (double v : p.values[apart::SubTicks])
            if (inRange(v)) marks.emplace_back(at(v), apart::SubTicks);
    if (p.drawn[apart::MidTicks]) {
        if (a.NoFirst) a.MidLabelShown[0] = false;
        size_t k = 0;
        for (double v : p.values[apart::MidTicks]) {
            if (inRange(v)) {
                Mark m{at(v), apart::MidTicks};
                if (a.MidLabelShown[k]) m.Add({AxisLabelText(a, atext::MidLabels, v), atext::MidLabels});
                marks.push_back(std::move(m));
            }
            // Counted for values outside the range too: with start 0, step 5 and range 5..20 the
            // mark at 5 uses slot 1.
            if (k < LastLabelSlot) ++k;
        }
    }
    if (a.NoFirst) a.LabelShown[0] = false;
    size_t k = 0;
    for (double v : p.values[apart::Ticks]) {
        if (inRange(v)) {
            Mark m{at(v), apart::Ticks};
            // Hides labels less than a step from the top. For 0..20 with step 5 the bound is
            // 20.002 - 5 = 15.002, so 20 loses its label and 15, thanks to the margin, keeps it.
            if (a.NoLast && v >= p.hi - a.Line[apart::Ticks].Step) a.LabelShown[k] = false;
            if (a.LabelShown[k]) m.Add({AxisLabelText(a, atext::Labels, v), atext::Labels});
            if (a.NameShown[k]) m.Add({a.Names[k], atext::Names});
            marks.push_back(std::move(m));
        }
        if (k < LastLabelSlot) ++k;
    }
    DrawMarks(s, a, f, marks);
}

// ---- Logarithmic axes ----

struct LogPlan {
    double perDecade = 0;    // cm per decade, below 0 on a reversed axis
    double low = 0, high = 0; // the range, lowest value first
    // May lie off the axis, because the first decade is at or below the lowest value.
    TPointD first;           // the point of the first decade
    double firstDecade = 1;
    LogPattern grid, ticks;
};

bool PlanLog(Session& s, TAxisSettings& a, const AxisFrame& f, LogPlan& p) {
    if (!(a.Min > 0) || !(a.Max > 0) || !std::isfinite(a.Min) || !std::isfinite(a.Max))
        return Fail(s, LogRangeMessage(AxisWordOf(s, a)));
    const double lmax = std::log10(a.Max), lmin = std::log10(a.Min);
    if (lmax == lmin) return Fail(s, EmptyRangeMessage(AxisWordOf(s, a)));
    p.low = std::min(a.Min, a.Max);
    p.high = std::max(a.Min, a.Max);
    const double llow = std::min(lmin, lmax);
    double n = std::trunc(llow);
    // trunc goes towards zero, so a negative logarithm needs one more step down: 0.05 has -1.3,
    // which gives -2 and a first decade of 0.01. An exact 0.01 starts at 0.001, and the range test
    // drops that decade later.
    if (llow < 0) n -= 1;
    p.perDecade = a.AxisLength / (lmax - lmin);
    a.Line[apart::Ticks].Step = p.perDecade;
    // On a logarithmic axis Start and Step are page distances, not values. For 20..2000 over 10 cm
    // a decade takes 5 cm, and the first decade, 10, lies at (1 - 1.301) * 5 = -1.505, before the
    // start of the axis.
    a.Line[apart::Ticks].Start = (n - lmin) * p.perDecade;
    p.first = Add(f.S, Scaled(f.along, a.Line[apart::Ticks].Start));
    p.firstDecade = std::pow(10.0, n);
    p.ticks = ChooseLogPattern(a.Line[apart::SubTicks].Count, a.Line[apart::SubTicks].Step);
    // Storing the count means a later draw with these settings chooses by count and no longer
    // consults the spacing.
    a.Line[apart::SubTicks].Count = p.ticks.count;
    if (a.Line[apart::Grid].On) {
        a.Line[apart::Grid].Step = a.Line[apart::Ticks].Step;
        a.Line[apart::Grid].Start = a.Line[apart::Ticks].Start;
        p.grid = ChooseLogPattern(a.Line[apart::SubGrid].Count, a.Line[apart::SubGrid].Step);
        a.Line[apart::SubGrid].Count = p.grid.count;
    }
    // Every decade from the first to the one past the top is visited with up to 19 marks.
    const double decades = std::floor(std::max(lmin, lmax)) - n + 2;
    // For 20..2000 this is 3 - 1 + 2 = 4 decades, counted as 80 marks.
    if (decades * 20 > MaxSeriesMarks) return Fail(s, DecadesMessage(AxisWordOf(s, a), decades));
    return true;
}

void DrawLog(Session& s, TAxisSettings& a, const AxisFrame& f, const LogPlan& p) {
    // The margins are factors, as equal distances on this axis are equal ratios. They also absorb
    // the rounding of the repeated multiplication by 10.
    const double lowest = 0.999 * p.low, highest = 1.001 * p.high;
    auto inRange = [&](double v) { return v >= lowest && v <= highest; };
    // With 5 cm per decade a ratio of 2 lies 0.301 * 5 = 1.505 cm past its decade; on a reversed
    // axis perDecade is negative and the point moves back instead.
    auto position = [&](TPointD decadePoint, double ratio) {
        return Add(decadePoint, Scaled(f.along, std::log10(ratio) * p.perDecade));
    };
    // Unlike on a linear axis the radius is signed: it is negative for points to the left of the
    // centre.
    auto radius = [&](TPointD q) {
        const double d = Distance(q, f.C);
        return q.x - f.C.x < 0 ? -d : d;
    };
    const TPointD decadeStep = Scaled(f.along, p.perDecade);

    if (a.Line[apart::Grid].On) {
        std::vector<GridMark> grid;
        const std::vector<int> ks = LogPositions(p.grid);
        TPointD point = p.first;
        double d = p.firstDecade;
        // The loop adds a decade line only after stepping on, so the line of the first decade
        // needs its own test. No upper test is needed, as this decade is never above the lowest
        // value.
        if (d >= 0.99 * p.low) grid.push_back({point, apart::Grid, radius(point)});
        do {
            if (a.Line[apart::SubGrid].On)
                for (int k : ks) {
                    if (!inRange(d * (1 + k / 2.0))) continue;
                    const TPointD q = position(point, 1 + k / 2.0);
                    // Five times the decade gets two lines, the mid grid line first and the sub
                    // grid line over it.
                    if (k == 8) grid.push_back({q, apart::MidGrid, radius(q)});
                    grid.push_back({q, apart::SubGrid, radius(q)});
                }
            d *= 10;
            point = Add(point, decadeStep);
            if (inRange(d)) grid.push_back({point, apart::Grid, radius(point)});
        } while (highest > d);
        DrawGrid(s, a, f, grid);
    }
    if (a.AxisOff) return;

    std::vector<Mark> marks;
    const std::vector<int> ks = LogPositions(p.ticks);
    // These counts mark 2.5, 5 and 7.5, so their labels need a decimal place.
    const bool halves = p.ticks.count == 2 || p.ticks.count == 3;
    size_t k2 = 0;
    // Below 1 the first decade visited lies under the range, even when Min is an exact power of
    // ten, so the first label that can show is in slot 1.
    if (a.NoFirst) a.LabelShown[p.low < 1 ? 1 : 0] = false;
    TPointD point = p.first;
    double d = p.firstDecade;
    do {
        if (inRange(d)) {
            Mark m{point, apart::Ticks};
            if (a.LabelShown[k2]) m.Add({AxisLabelText(a, atext::Labels, d), atext::Labels});
            marks.push_back(std::move(m));
        }
        for (int k : ks) {
            const double ratio = (k + 2) / 2.0;
            if (!inRange(d * ratio)) continue;
            const TPointD q = position(point, ratio);
            // Odd positions below 5 are the short sub ticks; 5 is the mid tick.
            Mark m = k == 8 ? Mark{q, apart::MidTicks}
                            : Mark{q, apart::SubTicks, k % 2 == 1 && k < 8 ? 0.6 : 1.0};
            const int j = static_cast<int>(ratio);
            // The flag is found by the whole part of the ratio, not by the number of the mark: 7.5
            // uses slot 7. Unless halves are labelled, odd positions are skipped, as 2.5 would be
            // written as 2. A ratio of 10 is left to the next decade's label. The text stands at
            // the end of a full sub tick, however long its own tick is, so the mid labels line up.
            if (j < 10 && a.MidLabelShown[static_cast<size_t>(j)] && (halves || k % 2 == 0))
                m.Add({halves ? FormatNumber(ratio, 3, 1) : std::to_string(j), atext::MidLabels,
                       Add(q, f.Ts)});
            marks.push_back(std::move(m));
        }
        d *= 10;
        point = Add(point, decadeStep);
        if (k2 < LastLabelSlot) ++k2;
        // d is already the next decade, so its label is switched off before it is reached. With
        // Max 1000 the decade 1000 is above 800 and loses its label; with Max 2000 the bound is
        // 1600 and it keeps it.
        if (a.NoLast && d > 0.8 * p.high) a.LabelShown[k2] = false;
    } while (highest > d);
    DrawMarks(s, a, f, marks);
}

} // namespace

// Returns false after the plan's message. What was derived up to then, such as the length and
// direction, stays in the settings. Any Scale other than 2 is drawn as linear.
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
    // The side line and title come last, over the grid and ticks.
    AxisLineAndTitle(s, a, f);
    Title(s, a, f);
    return true;
}

} // namespace tavrix
