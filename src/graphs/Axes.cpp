#include "graphs/Axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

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

// The page rectangle that holds the texts written (cm).
struct TextBounds {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void Add(TPointD p) {
        if (empty) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            empty = false;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    bool Overlaps(const TextBounds& o) const {
        return !empty && !o.empty && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    TPointD Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// The corners of a text in the current font whose cell's top-left corner is at
// `origin`, turned by `angle`, added to `bounds`.
void AddTextCell(Session& s, TPointD origin, const std::string& text, double angle,
                 TextBounds& bounds) {
    double w = 0, h = 0;
    if (!MeasureText(s, text, w, h)) return;
    w /= s.gfx.scalePx;
    h /= s.gfx.scalePx;
    const TPointD along{std::cos(angle), std::sin(angle)}, down{std::sin(angle), -std::cos(angle)};
    bounds.Add(origin);
    bounds.Add(Add(origin, Scaled(along, w)));
    bounds.Add(Add(origin, Add(Scaled(along, w), Scaled(down, h))));
    bounds.Add(Add(origin, Scaled(down, h)));
}

// Writes the text at `at` + (offset, dist) in the font given, at `angle`; the
// font and text angle are put back. With `bounds`, the text's cell is added to it.
void Label(Session& s, TPointD at, const std::string& text, const std::string& font, double hei,
           int32_t colour, double angle, double offset, double dist, TextBounds* bounds = nullptr,
           bool centred = false) {
    const double savedAngle = s.gfx.textAngle;
    SetGraphFont(s, font, hei, colour);
    s.gfx.textAngle = angle;
    double w = 0, h = 0;
    if (centred && MeasureText(s, text, w, h)) offset -= w / s.gfx.scalePx / 2;
    if (bounds) AddTextCell(s, {at.x + offset, at.y + dist}, text, angle, *bounds);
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

// A title that would lie over the labels moves away from the axis, across it,
// until it stands clear of the widest of them.
constexpr double TitleGap = 0.1;  // cm between the labels and a title moved clear
constexpr double CellBlank = 0.15; // of a text cell's height, blank above or below its letters

TPointD TitleClearOfLabels(Session& s, const TAxisSettings& a, const AxisFrame& f, TPointD at,
                           const TextBounds& labels) {
    if (labels.empty || a.Title.find_first_not_of(' ') == std::string::npos) return at;
    const TAxisText& t = a.Text[atext::Title];
    TextBounds title;
    SetGraphFont(s, t.Font, t.Hei, t.Color);
    AddTextCell(s, at, a.Title, t.Angle, title);
    RestoreGraphFont(s);
    if (!title.Overlaps(labels)) return at;
    // Across the axis, towards the side the labels stand on.
    const TPointD mid{(f.S.x + f.E.x) / 2, (f.S.y + f.E.y) / 2};
    TPointD across{-f.along.y, f.along.x};
    const TPointD c = labels.Centre();
    if ((c.x - mid.x) * across.x + (c.y - mid.y) * across.y < 0) across = Scaled(across, -1);
    auto reach = [&](const TextBounds& b, bool far) {
        double best = far ? -1e300 : 1e300;
        for (TPointD p : {TPointD{b.x0, b.y0}, TPointD{b.x1, b.y0}, TPointD{b.x0, b.y1},
                          TPointD{b.x1, b.y1}}) {
            const double d = p.x * across.x + p.y * across.y;
            best = far ? std::max(best, d) : std::min(best, d);
        }
        return best;
    };
    // Cells reach past their letters: an overlap within the blank part of a
    // label's cell leaves every letter clear, and the title where it was set.
    const double depth = reach(labels, true) - reach(title, false);
    const double blank = CellBlank * 2 * a.Text[atext::Labels].Hei / s.gfx.scalePx;
    if (depth <= blank) return at;
    return Add(at, Scaled(across, depth + TitleGap));
}

void Title(Session& s, const TAxisSettings& a, const AxisFrame& f, const TextBounds& labels) {
    const TAxisText& t = a.Text[atext::Title];
    const TPointD mid{(a.StartX + a.EndX) / 2, (a.StartY + a.EndY) / 2};
    const TPointD at = TitleClearOfLabels(s, a, f, {mid.x + t.Offset, mid.y + t.Dist}, labels);
    Label(s, at, a.Title, t.Font, t.Hei, t.Color, t.Angle, 0, 0);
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
    MarkText() = default;
    std::string text;
    int part = atext::Labels;
    bool atTip = true;
    TPointD at{};
    bool centredAtMark = false; // centred on the mark, whatever the text's offset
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
    bool tickDrawn = true; // false: the texts stand where the tick's tip would be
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
               const std::vector<Mark>& marks, TextBounds& labels) {
    for (const Mark& m : marks) {
        const TAxisLine& line = a.Line[static_cast<size_t>(m.part)];
        PartPen(s, line);
        TPointD tip = m.at;
        const TPointD tick = Scaled(TickVector(f, m.part), m.scale);
        if (line.On) tip = m.tickDrawn ? Tick(s, m.at, tick, line.Symmetric) : Add(m.at, tick);
        for (int i = 0; i < m.textCount; ++i) {
            const MarkText& t = m.texts[i];
            const TAxisText& style = a.Text[static_cast<size_t>(t.part)];
            // Mid labels turn with the labels.
            Label(s, t.atTip ? tip : t.at, t.text, style.Font, style.Hei, style.Color,
                  a.Text[atext::Labels].Angle, t.centredAtMark ? 0 : style.Offset, style.Dist,
                  t.part == atext::Labels ? &labels : nullptr, style.Centred || t.centredAtMark);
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

// Marks of a series closer than this many pixels run together.
constexpr double MinMarkPixels = 2;

// The parts a tick step is cut into for its sub ticks: quarters of a step of
// 2 x 10^n, fifths of any other.
int SubStepsOf(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    return std::fabs(mantissa - 2) < 1e-9 ? 4 : 5;
}

// A series whose spacing the listing did not set, and whose default would be
// refused or run together, follows the ticks: sub ticks and sub grid on the
// quarters or fifths of a tick step, mid ticks, grid and mid grid on the ticks.
// Sub marks that would still run together are left out.
void FollowTicks(TAxisSettings& a, int part, LinearPlan& p, double pixelsPerUnit, bool belowHi) {
    const size_t i = static_cast<size_t>(part);
    const TAxisLine& ticks = a.Line[apart::Ticks];
    TAxisLine& line = a.Line[i];
    const bool sub = part == apart::SubTicks || part == apart::SubGrid;
    const double step = std::fabs(ticks.Step);
    line.Start = ticks.Start;
    line.Step = sub && step > 0 ? step / SubStepsOf(step) : step;
    line.Count = 0;
    if (!(line.Step * pixelsPerUnit >= MinMarkPixels) ||
        !SeriesValues(line.Start, line.Step, p.lo, p.hi, belowHi, p.values[i])) {
        p.drawn[i] = false;
        p.values[i].clear();
    }
}

// Derives the spacings from the counts and plans every series; false after the
// message.
bool PlanLinear(Session& s, TAxisSettings& a, const AxisFrame& f, LinearPlan& p) {
    const double r = a.Max - a.Min;
    if (!(r != 0) || !std::isfinite(r)) return Fail(s, EmptyRangeMessage(AxisWordOf(s, a)));
    // A reversed axis (Max below Min) runs its series upwards from its lower end.
    const double low = std::min(a.Min, a.Max), width = std::fabs(r);
    p.lo = low - 0.0001 * width;
    p.hi = low + width + 0.0001 * width;
    p.unit = Scaled(f.along, a.AxisLength / r);
    auto& L = a.Line;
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
        p.drawn[apart::Ticks] = true;
        p.drawn[apart::SubTicks] = L[apart::SubTicks].On && wanted(apart::SubTicks);
        if (p.drawn[apart::SubTicks])
            DivideSeries(L[apart::SubTicks].Count, L[apart::Ticks].Start, L[apart::Ticks].Step,
                         L[apart::SubTicks].Start, L[apart::SubTicks].Step);
        p.drawn[apart::MidTicks] = wanted(apart::MidTicks);
        if (p.drawn[apart::MidTicks] && L[apart::MidTicks].Count > 0)
            L[apart::MidTicks].Step = L[apart::Ticks].Step / L[apart::MidTicks].Count;
    }
    const double pixelsPerUnit = std::fabs(a.AxisLength / r) * s.gfx.pixelsPerCm;
    for (const SeriesPlan& series : LinearSeries) {
        const size_t i = static_cast<size_t>(series.part);
        if (!p.drawn[i]) continue;
        const bool ok = SeriesValues(L[i].Start, L[i].Step, p.lo, p.hi, series.belowHi, p.values[i]);
        if (series.part != apart::Ticks && !(a.AutoKept & autoset::KeptSeriesBit(series.part)) &&
            (!ok || std::fabs(L[i].Step) * pixelsPerUnit < MinMarkPixels)) {
            FollowTicks(a, series.part, p, pixelsPerUnit, series.belowHi);
            continue;
        }
        if (!ok) return Fail(s, SeriesMessage(AxisWordOf(s, a), series.part, L[i].Step));
    }
    // Date ticks fall on whole days, weeks, months or years, which no one step gives.
    if (a.DateStep > 0) {
        std::vector<double> ticks = DateTicks(low, low + width, {a.DateUnit, a.DateStep});
        std::erase_if(ticks, [&](double v) { return v < p.lo || v > p.hi; });
        if (!(a.AutoKept & autoset::Ticks) || a.CalendarStep > 0) p.values[apart::Ticks] = ticks;
        if (!(a.AutoKept & autoset::Grid)) p.values[apart::Grid] = ticks;
        // Parts of a calendar step fall on no calendar: sub and mid ticks the
        // listing did not set are left out.
        for (int part : {apart::SubTicks, apart::MidTicks})
            if (!(a.AutoKept & autoset::KeptSeriesBit(part)) && a.CalendarStep > 0)
                p.drawn[static_cast<size_t>(part)] = false;
    }
    return true;
}

void DrawLinear(Session& s, TAxisSettings& a, const AxisFrame& f, const LinearPlan& p,
                TextBounds& labels, const std::vector<double>* namesAt) {
    auto at = [&](double v) { return Add(f.S, Scaled(p.unit, v - a.Min)); };
    auto inRange = [&](double v) { return v >= p.lo && v <= p.hi; };
    if (a.Line[apart::Grid].On) {
        std::vector<GridMark> grid;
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
            if (k < LastLabelSlot) ++k;
        }
    }
    // Names of their own places follow the tick at or below them, as a name at its
    // tick would.
    size_t j = 0;
    auto namesBelow = [&](double limit) {
        for (; namesAt && j < namesAt->size() && j < AxisNameSlots && (*namesAt)[j] < limit; ++j) {
            const double v = (*namesAt)[j];
            if (!inRange(v) || !a.NameShown[j]) continue;
            Mark m{at(v), apart::Ticks};
            m.tickDrawn = false;
            MarkText name(a.Names[j], atext::Names);
            name.centredAtMark = true;
            m.Add(std::move(name));
            marks.push_back(std::move(m));
        }
    };
    if (a.NoFirst) a.LabelShown[0] = false;
    size_t k = 0;
    for (double v : p.values[apart::Ticks]) {
        if (inRange(v)) {
            namesBelow(v);
            Mark m{at(v), apart::Ticks};
            if (a.NoLast && v >= p.hi - a.Line[apart::Ticks].Step) a.LabelShown[k] = false;
            if (a.LabelShown[k]) m.Add({AxisLabelText(a, atext::Labels, v), atext::Labels});
            if (a.NameShown[k] && !namesAt) m.Add({a.Names[k], atext::Names});
            marks.push_back(std::move(m));
        }
        if (k < LastLabelSlot) ++k;
    }
    namesBelow(std::numeric_limits<double>::infinity());
    DrawMarks(s, a, f, marks, labels);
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

void DrawLog(Session& s, TAxisSettings& a, const AxisFrame& f, const LogPlan& p,
             TextBounds& labels) {
    const double lowest = 0.999 * p.low, highest = 1.001 * p.high;
    auto inRange = [&](double v) { return v >= lowest && v <= highest; };
    auto position = [&](TPointD decadePoint, double ratio) {
        return Add(decadePoint, Scaled(f.along, std::log10(ratio) * p.perDecade));
    };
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
        if (d >= 0.99 * p.low) grid.push_back({point, apart::Grid, radius(point)});
        do {
            if (a.Line[apart::SubGrid].On)
                for (int k : ks) {
                    if (!inRange(d * (1 + k / 2.0))) continue;
                    const TPointD q = position(point, 1 + k / 2.0);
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
    const bool halves = p.ticks.count == 2 || p.ticks.count == 3;
    size_t k2 = 0;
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
            if (j < 10 && a.MidLabelShown[static_cast<size_t>(j)] && (halves || k % 2 == 0))
                m.Add({halves ? FormatNumber(ratio, 3, 1) : std::to_string(j), atext::MidLabels,
                       Add(q, f.Ts)});
            marks.push_back(std::move(m));
        }
        d *= 10;
        point = Add(point, decadeStep);
        if (k2 < LastLabelSlot) ++k2;
        if (a.NoLast && d > 0.8 * p.high) a.LabelShown[k2] = false;
    } while (highest > d);
    DrawMarks(s, a, f, marks, labels);
}

} // namespace

bool DrawAxis(Session& s, TAxisSettings& a, const std::vector<double>* namesAt) {
    const AxisFrame f = MakeFrame(a);
    TextBounds labels;
    if (a.Scale == 2) {
        LogPlan plan;
        if (!PlanLog(s, a, f, plan)) return false;
        DrawLog(s, a, f, plan, labels);
    } else {
        LinearPlan plan;
        if (!PlanLinear(s, a, f, plan)) return false;
        DrawLinear(s, a, f, plan, labels, namesAt);
    }
    AxisLineAndTitle(s, a, f);
    Title(s, a, f, labels);
    return true;
}

} // namespace tavrix
