/*
 * Sets the limits, tick and grid series, label format and label places of axis records from the
 * values of the data sets drawn on them. AutoscaleAxes and AutoscalePolarAxes first gather one
 * Range per axis record, then pass each record to Autoscale, which picks a linear, logarithmic or
 * date fit. The fits rest on plain functions over numbers, and AxisFitter writes their results
 * into the record. A setting whose bit stands in AutoKept is left as the listing gave it. Both
 * entry points must run before the axes are drawn, since the drawing reads the fitted record.
 */
#include "graphs/AxisAuto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <QDate>

#include "core/Session.h"
#include "engine/Text.h"
#include "expr/DateFunctions.h"
#include "expr/NumberText.h"
#include "graphs/Axes.h"
#include "graphs/AxisStyle.h"
#include "graphs/Key.h"
#include "graphs/SeriesBars.h"

namespace tavrix {

// Tries steps from fine to coarse and takes the first that covers the range in at most `most`
// steps. For 0 to 97 with most 8 the steps 1, 2, 5 and 10 need too many; 20 needs ceil(4.85) = 5,
// so the axis runs from 0 to 100 with 4 sub steps and no decimals.
LinearFit FitLinear(double lo, double hi, int most) {
    LinearFit f;
    most = std::max(most, 1);
    // The logarithm below needs a length above 0. A single value 50 becomes 45 to 55, and 0
    // becomes -1 to 1. The negated test also catches hi below lo and NaN.
    if (!(hi > lo)) {
        const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    constexpr double Slack = 1e-9; // a value a hair beyond a step counts as on it
    // Begins one power of ten below the ideal step, so that the finest step that fits is not
    // passed over: 97 / 8 is about 12, which gives first = 0 and a first step of 1.
    const int first = static_cast<int>(std::floor(std::log10((hi - lo) / most))) - 1;
    for (int e = first; e < first + 4 && f.step == 0; ++e)
        for (int mantissa : {1, 2, 5}) {
            const double step = mantissa * std::pow(10.0, e);
            // Counts whole steps from zero, so that both ends are multiples of the step and zero
            // falls on a tick when it is in range. Without Slack, a quotient such as 3.0000000001
            // would be rounded up to 4 and add an empty step.
            const double a = std::floor(lo / step + Slack), b = std::ceil(hi / step - Slack);
            if (b - a > most) continue;
            f.step = step;
            f.min = a * step;
            f.max = b * step;
            // A step of 2, 20 or 0.2 is cut into 4 and the others into 5, so that sub ticks also
            // fall on round values: 20 / 4 = 5, 10 / 5 = 2, 50 / 5 = 10.
            f.subSteps = mantissa == 2 ? 4 : 5;
            // Steps of 1 and more need no decimals; a step of 0.2 has e = -1 and so one decimal.
            f.places = std::max(0, -e);
            break;
        }
    return f;
}

// Rounds the exponents outwards: 3 to 450 gives 1 to 1000. Both values must be above 0, which
// Autoscale checks before it calls Log. The 1e-9 keeps a value that is a power of ten, give or
// take rounding, on its own decade.
void FitLog(double lo, double hi, double& min, double& max) {
    min = std::pow(10.0, std::floor(std::log10(lo) + 1e-9));
    max = std::pow(10.0, std::ceil(std::log10(hi) - 1e-9));
    // When both values lie on the same power of ten the range would have no length; 10 to 10
    // becomes 10 to 100.
    if (!(max > min)) max = min * 10;
}

std::string DecadeLabel(int n) {
    if (n > 6 || n < -3) return "10^" + std::to_string(n);
    if (n >= 0) return "1" + std::string(static_cast<size_t>(n), '0');
    // For n = -2 this writes one zero after the point and then the 1, which gives 0.01; n = -1
    // writes none and gives 0.1.
    return "0." + std::string(static_cast<size_t>(-n - 1), '0') + "1";
}

namespace {

bool IsDateNumber(double v) {
    return v >= FirstDateNumber && v <= LastDateNumber;
}

// The days of each date unit, in the order of dateunit.
constexpr double UnitDays[4] = {1, 30.44, 365.25, 7};

} // namespace

// A unit outside the table counts as one day. The month and year values are averages, good for
// estimates and spacings but not for placing a tick; DateTicks places those by the calendar.
double DateUnitDays(int unit) {
    return unit >= 0 && unit < 4 ? UnitDays[unit] : 1;
}

// Rounds v up to a whole day before looking at the calendar, so a time within the first of a month
// moves on to the next month. A value outside the date numbers comes back unchanged, because it
// has no calendar day.
double WholeUnitAtOrAfter(double v, int unit) {
    if (!IsDateNumber(v)) return v;
    const double day = std::ceil(v);
    const QDate d = DayOfDateNumber(day);
    switch (unit) {
    case dateunit::Months:
        if (d.day() == 1) return day;
        return DateNumberOf(QDate(d.year(), d.month(), 1).addMonths(1));
    case dateunit::Years:
        if (d.day() == 1 && d.month() == 1) return day;
        return DateNumberOf(QDate(d.year() + 1, 1, 1));
    // dayOfWeek counts Monday as 1 to Sunday as 7. A Monday gives 7 % 7 = 0 and stays, a Wednesday
    // gives 5 and a Sunday 1.
    case dateunit::Weeks: return day + (8 - d.dayOfWeek()) % 7;
    default: return day;
    }
}

// Every branch finds a tick at or below lo that depends only on the unit and step, then stores
// ticks until one reaches hi, which is included. Axes with different data but the same spacing
// therefore share their tick dates. A range outside the date numbers, a reversed one or a step
// below 1 gives an empty list.
std::vector<double> DateTicks(double lo, double hi, DateSpacing spacing) {
    std::vector<double> ticks;
    if (!IsDateNumber(lo) || !IsDateNumber(hi) || !(hi >= lo) || spacing.step < 1) return ticks;
    const QDate from = DayOfDateNumber(lo);
    const int step = spacing.step;
    if (spacing.unit == dateunit::Weeks) {
        // Every step weeks from the Monday of lo's week, counted from a Monday.
        const double monday = std::floor(lo) - (from.dayOfWeek() - 1);
        const double mondayZero = DateNumberOf(QDate(2001, 1, 1)); // a Monday
        const double weeks = std::floor((monday - mondayZero) / 7);
        // The double fmod yields a remainder from 0 up to step even for weeks before 2001. With
        // weeks = -3 and step = 2 the inner result is -1, the outer 1, and the first tick stands
        // at week -4.
        const double first = mondayZero + 7 * (weeks - std::fmod(std::fmod(weeks, step) + step, step));
        for (double t = first;; t += 7.0 * step) {
            ticks.push_back(t);
            if (t >= hi) break;
        }
    } else if (spacing.unit == 0) {
        // Day ticks are multiples of the step in date numbers: a lo of 45 with step 7 starts at
        // 42. A spacing of 7 days therefore need not fall on Mondays, unlike the weeks unit.
        for (double t = std::floor(std::floor(lo) / step) * step;; t += step) {
            ticks.push_back(t);
            if (t >= hi) break;
        }
    } else if (spacing.unit == 1) {
        // Counts months from year 0 with January as 0, so steps that divide 12 begin in January
        // each year. May 2024 is 24292; with step 3 the remainder is 1, and the first tick is
        // April 2024.
        int month = from.year() * 12 + from.month() - 1;
        month -= ((month % step) + step) % step;
        for (;; month += step) {
            const double t = DateNumberOf(QDate(month / 12, month % 12 + 1, 1));
            ticks.push_back(t);
            // The second test ends the loop at the year 9999 even if hi has not been reached,
            // which keeps the dates within four-digit years.
            if (t >= hi || month / 12 >= 9999) break;
        }
    } else {
        int year = from.year() - ((from.year() % step) + step) % step;
        for (;; year += step) {
            // QDate has no year 0. A start that rounds down to 0, such as year 999 with step 1000,
            // is placed in year 1 instead, while the count itself goes on from 0.
            const double t = DateNumberOf(QDate(std::max(year, 1), 1, 1));
            ticks.push_back(t);
            if (t >= hi || year >= 9999) break;
        }
    }
    return ticks;
}

// Walks the table from fine to coarse and returns the first spacing with at most `most` intervals,
// one fewer than its ticks. The table holds no weeks unit; weeks come only from the listing. When
// nothing fits, the spacing of 1000 years is returned.
DateSpacing ChooseDateSpacing(double lo, double hi, int most) {
    constexpr DateSpacing Spacings[] = {{0, 1},  {0, 2},  {0, 7},   {0, 14},  {1, 1},
                                        {1, 2},  {1, 3},  {1, 6},   {2, 1},   {2, 2},
                                        {2, 5},  {2, 10}, {2, 20},  {2, 50},  {2, 100},
                                        {2, 200}, {2, 500}, {2, 1000}};
    for (const DateSpacing& d : Spacings) {
        // Only a spacing near the count is laid out, so that no long list is made.
        const double estimate = (hi - lo) / (d.step * UnitDays[d.unit]);
        // The average lengths are only near the true ones, so the estimate gets one interval of
        // slack; the exact count on the next line decides.
        if (estimate > most + 1) continue;
        if (static_cast<int>(DateTicks(lo, hi, d).size()) - 1 <= most) return d;
    }
    return Spacings[std::size(Spacings) - 1];
}

// Walks the layout and replaces each run of y, m or d by a part of the date. The names are fixed
// English words, whatever the system's language. A value that is not a date number is written as a
// plain number.
std::string DateText(double v, const std::string& layout) {
    static constexpr const char* Months[12] = {"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
    static constexpr const char* Days[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    if (!IsDateNumber(v)) return FormatNumber(v, 1, 0);
    const QDate d = DayOfDateNumber(v);
    auto two = [](int n) {
        std::string t = std::to_string(n % 100);
        return t.size() < 2 ? "0" + t : t;
    };
    std::string out;
    size_t i = 0;
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < layout.size() && layout[i + n] == c)
            ++n;
        return n;
    };
    while (i < layout.size()) {
        const char c = layout[i];
        // A run length of 0 sends other characters to the last branch, which copies them. A lone y
        // goes there too, since no branch takes a single y.
        const size_t n = c == 'y' || c == 'm' || c == 'd' ? run(c) : 0;
        if (c == 'y' && n >= 4) {
            out += std::to_string(d.year());
        } else if (c == 'y' && n >= 2) {
            out += two(d.year());
        } else if (c == 'm' && n >= 3) {
            const std::string name = Months[d.month() - 1];
            out += n >= 4 ? name : name.substr(0, 3);
        } else if (c == 'm') {
            out += n == 2 ? two(d.month()) : std::to_string(d.month());
        } else if (c == 'd' && n >= 3) {
            const std::string name = Days[d.dayOfWeek() - 1];
            out += n >= 4 ? name : name.substr(0, 3);
        } else if (c == 'd') {
            out += n == 2 ? two(d.day()) : std::to_string(d.day());
        } else {
            out += c;
            i += 1;
            continue;
        }
        // Takes only the letters that were used, so a longer run is read again from its rest: yyy
        // gives the two-digit year and then a y, and mmmmm gives the month name and then the month
        // number.
        i += c == 'y' && n > 4 ? 4 : (c == 'y' && n == 3 ? 2 : std::min<size_t>(n, 4));
    }
    return out;
}

// Reads DateUnit and DateStep, so these must be stored before it is asked; Dates stores them
// first. A step of 0 stands for no date ticks and gives the full date.
std::string DefaultDateLayout(const TAxisSettings& a) {
    if (!a.DateLayout.empty()) return a.DateLayout;
    if (a.DateStep == 0) return "yyyy-mm-dd";
    return a.DateUnit == dateunit::Days || a.DateUnit == dateunit::Weeks ? "d mmm"
           : a.DateUnit == dateunit::Months                               ? "mmm yyyy"
                                                                          : "yyyy";
}

namespace {

// Starts with lo above hi, which marks it empty; the first finite value sets both. Infinite and
// NaN values are skipped, since one would spoil the limits of the whole axis. lowestPositive
// serves logarithmic axes, whose data may also hold zeros and negative values.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    double lowestPositive = std::numeric_limits<double>::infinity();
    void Add(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (v > 0) lowestPositive = std::min(lowestPositive, v);
    }
    bool Empty() const { return !(hi >= lo); }
};

// The axis records a data set's x selector (1 x, 2 x2, 3 a1, 4 a2) and y
// selector (1 y, 2 y2, 3..6 r1..r4) name.
constexpr int XAxisOfSelector[4] = {axis::X, axis::X2, axis::A1, axis::A2};
constexpr int YAxisOfSelector[6] = {axis::Y, axis::Y2, axis::R1, axis::R2, axis::R3, axis::R4};

// The values of the data sets drawn on each axis record, error bars included.
std::array<Range, axis::Count> DataRanges(const Session& s) {
    std::array<Range, axis::Count> r;
    const GraphState& gs = s.graph;
    const BarLayout bars = LayBars(s);
    const DataTable& t = gs.dataValues;
    auto value = [&](int column, int row, double& v) {
        // Only cells with a blank Mark count as numbers. The false return lets one caller line
        // drop a point when either coordinate is unusable.
        if (!t.Contains(column, row) || t.At(column, row).Mark != ' ') return false;
        v = t.At(column, row).Value;
        return true;
    };
    for (int n = 0; n < DataSetCount; ++n) {
        if (!gs.dataSetUsed[static_cast<size_t>(n)]) continue;
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        // The selectors index the tables above after subtracting 1, so they must be checked first.
        // A data set with a selector outside the tables adds nothing to any axis.
        if (d.XAxisSel < 1 || d.XAxisSel > 4 || d.YAxisSel < 1 || d.YAxisSel > 6) continue;
        Range& rx = r[static_cast<size_t>(XAxisOfSelector[d.XAxisSel - 1])];
        Range& ry = r[static_cast<size_t>(YAxisOfSelector[d.YAxisSel - 1])];
        double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
        if (BarExtent(s, n, bars, xlo, xhi, ylo, yhi)) {
            rx.Add(xlo);
            rx.Add(xhi);
            ry.Add(ylo);
            ry.Add(yhi);
        }
        // A data set with worked points is measured by those points, and its columns are not read.
        // This comes before the DataLoaded test, so such a set counts even with no data loaded.
        if (gs.series.worked[static_cast<size_t>(n)]) {
            for (const TSeriesState::Point& p : gs.series.points[static_cast<size_t>(n)])
                if (p.present) {
                    rx.Add(p.x);
                    ry.Add(p.y);
                }
            continue;
        }
        if (!gs.settings.DataLoaded) continue;
        if (!DataTable::ColumnIn(d.XColumn) || !DataTable::ColumnIn(d.YColumn)) continue;
        const std::vector<bool>& kept = gs.series.kept[static_cast<size_t>(n)];
        const int rows = std::min(t.FilledRows(d.XColumn), t.FilledRows(d.YColumn));
        for (int row = 0; row < rows; ++row) {
            double x = 0, y = 0, e = 0, f = 0;
            if (!RowKept(kept, row))
                continue;
            if (!value(d.XColumn, row, x) || !value(d.YColumn, row, y)) continue;
            rx.Add(x);
            ry.Add(y);
            // Error bars widen the range only when both ends have a value in this row. The signs
            // are dropped, so y = 10 with errors 2 and -3 adds 12 and 7.
            if (value(d.ErrUpColumn, row, e) && value(d.ErrDownColumn, row, f)) {
                ry.Add(y + std::fabs(e));
                ry.Add(y - std::fabs(f));
            }
            if (value(d.HErrRightColumn, row, e) && value(d.HErrLeftColumn, row, f)) {
                rx.Add(x + std::fabs(e));
                rx.Add(x - std::fabs(f));
            }
        }
    }
    return r;
}

// The width in cm of a label in the axis's label font.
double LabelWidth(Session& s, const TAxisSettings& a, const std::string& text) {
    const TAxisText& t = a.Text[atext::Labels];
    SetGraphFont(s, t.Font, t.Hei, t.Color);
    double w = 0, h = 0;
    if (!MeasureText(s, text, w, h)) w = 0.6 * t.Hei * static_cast<double>(text.size());
    RestoreGraphFont(s);
    return w / s.gfx.pixelsPerCm;
}

// Carries one record through a fit. It holds references to the session and the record, so it must
// not outlive them; Autoscale makes one for each call.
struct AxisFitter {
    Session& s;
    TAxisSettings& a;
    bool horizontal;
    bool placeLabels; // the x and y axes: labels below and to the left
    double length;

    bool Kept(unsigned bit) const { return (a.AutoKept & bit) != 0; }
    double Cm(double pixels) const { return pixels / s.gfx.pixelsPerCm; }

    // How many label steps fit along the axis for labels as wide as `widest` cm.
    int MostSteps(double widest) const {
        const double each = horizontal ? widest + Cm(2 * a.Text[atext::Labels].Hei)
                                       : Cm(3 * a.Text[atext::Labels].Hei);
        // On a horizontal axis of 12 cm, labels 1 cm wide with a gap of 0.8 cm give 12 / 1.8, so 6
        // steps. The lower bound of 2 makes sure that the loop in Linear finds a fit.
        return std::clamp(static_cast<int>(length / each), 2, 8);
    }

    void Series(int part, double start, double step) {
        TAxisLine& l = a.Line[static_cast<size_t>(part)];
        l.Start = start;
        l.Step = step;
        // A count above 0 takes precedence over start and step in DivideSeries, so one left from
        // earlier settings has to be cleared.
        l.Count = 0;
    }

    void Limits(double min, double max) {
        if (!Kept(autoset::Min)) a.Min = min;
        if (!Kept(autoset::Max)) a.Max = max;
    }

    void Linear(double lo, double hi) {
        LinearFit f = FitLinear(lo, hi, 8);
        // Label width depends on the step, because finer steps need more decimals, so the fit and
        // the widths are worked out again for each count. MostSteps gives at least 2, so the loop
        // breaks at 2 at the latest.
        for (int most = 8; most >= 2; --most) {
            f = FitLinear(lo, hi, most);
            const double widest = std::max(LabelWidth(s, a, FormatNumber(f.min, 1, f.places)),
                                           LabelWidth(s, a, FormatNumber(f.max, 1, f.places)));
            if (MostSteps(widest) >= most) break;
        }
        Limits(f.min, f.max);
        if (!Kept(autoset::Ticks)) Series(apart::Ticks, f.min, f.step);
        if (!Kept(autoset::SubTicks)) Series(apart::SubTicks, f.min, f.step / f.subSteps);
        if (!Kept(autoset::MidTicks)) Series(apart::MidTicks, f.min, 0);
        if (!Kept(autoset::Grid)) Series(apart::Grid, f.min, f.step);
        if (!Kept(autoset::SubGrid)) Series(apart::SubGrid, f.min, f.step / f.subSteps);
        if (!Kept(autoset::MidGrid)) Series(apart::MidGrid, f.min, 0);
        if (!Kept(autoset::LabelsFormat)) {
            a.Text[atext::Labels].Digits = 1;
            a.Text[atext::Labels].Places = f.places;
        }
        // Measured again after the format is stored, because the listing may have kept its own
        // limits or format, and the labels drawn can then differ from those tried in the loop.
        Place(std::max(LabelWidth(s, a, AxisLabelText(a, atext::Labels, a.Min)),
                       LabelWidth(s, a, AxisLabelText(a, atext::Labels, a.Max))));
    }

    void Log(double lo, double hi) {
        double min = 0, max = 0;
        FitLog(lo, hi, min, max);
        Limits(min, max);
        // Taken from the record after Limits, so that limits kept from the listing decide which
        // decades are labelled.
        const int first = static_cast<int>(std::lround(std::log10(a.Min)));
        const int last = static_cast<int>(std::lround(std::log10(a.Max)));
        const double widest = std::max(LabelWidth(s, a, DecadeLabel(first)),
                                       LabelWidth(s, a, DecadeLabel(last)));
        // Too many decades for their labels: every k-th decade is labelled.
        const int labels = std::abs(last - first) + 1, most = MostSteps(widest) + 1;
        // Division rounded up: 10 labels with room for 5 give k = 2, and 11 give k = 3. There is
        // at least one label, so k is at least 1 and the modulo below is defined.
        const int k = (labels + most - 1) / most;
        for (size_t i = 0; i < a.LabelShown.size(); ++i)
            a.LabelShown[i] = i % static_cast<size_t>(k) == 0;
        Place(widest);
    }

    void Dates(double lo, double hi) {
        const std::string sample = DateText(lo, a.DateLayout.empty() ? "mmm yyyy" : a.DateLayout);
        // A calendar spacing from the listing is used as it stands; otherwise one is chosen by how
        // many labels as wide as the sample fit.
        const bool given = Kept(autoset::Ticks) && a.CalendarStep > 0;
        const DateSpacing d = given ? DateSpacing{a.CalendarUnit, a.CalendarStep}
                                    : ChooseDateSpacing(lo, hi, MostSteps(LabelWidth(s, a, sample)));
        const std::vector<double> ticks = DateTicks(lo, hi, d);
        // At least two ticks are needed for an axis with a length, and ticks[1] is read below.
        if (ticks.size() < 2) return;
        a.DateUnit = d.unit;
        a.DateStep = d.step;
        // The axis ends at the first whole day, week, month or year after the
        // data, not at the next tick, which may lie years beyond it.
        Limits(ticks.front(), std::max(WholeUnitAtOrAfter(hi, d.unit), ticks[1]));
        // The ticks themselves are laid out when the axis is drawn.
        if (!Kept(autoset::Ticks)) Series(apart::Ticks, a.Min, a.Max - a.Min);
        if (!Kept(autoset::SubTicks)) Series(apart::SubTicks, a.Min, 0);
        if (!Kept(autoset::MidTicks)) Series(apart::MidTicks, a.Min, 0);
        if (!Kept(autoset::Grid)) Series(apart::Grid, a.Min, a.Max - a.Min);
        if (!Kept(autoset::SubGrid)) Series(apart::SubGrid, a.Min, 0);
        if (!Kept(autoset::MidGrid)) Series(apart::MidGrid, a.Min, 0);
        const std::string layout = DefaultDateLayout(a);
        Place(std::max(LabelWidth(s, a, DateText(ticks.front(), layout)),
                       LabelWidth(s, a, DateText(ticks.back(), layout))));
    }

    // Labels centred below the x axis's ticks and level with the y axis's ticks.
    void Place(double widest) {
        // Only the x and y axes have their labels placed here, and only while the listing has not
        // set a distance or offset of its own.
        if (!placeLabels || Kept(autoset::LabelsPlace)) return;
        TAxisText& t = a.Text[atext::Labels];
        const double cell = Cm(2 * t.Hei);
        const double tick = a.Line[apart::Ticks].On ? a.Line[apart::Ticks].Length : 0;
        // Labels stand at the tick's tip: below the x axis a tick of negative length
        // hangs down, left of the y axis one of positive length points out.
        if (horizontal) {
            // Labels 1.2 cm wide on an axis with ticks of 0.2 cm get an offset of -0.6 and a
            // distance of -0.3.
            t.Offset = -widest / 2;
            t.Dist = -0.1 - std::max(0.0, tick);
        } else {
            t.Offset = -0.1 - widest - std::max(0.0, -tick);
            t.Dist = cell / 2;
        }
    }
};

} // namespace

namespace {

// Fits the axis record `index` to its data range; placeLabels for the x and y
// axes of a graph, whose labels are set below and to the left.
void Autoscale(Session& s, int index, const Range& r, bool horizontal, bool placeLabels,
               double length) {
    TAxisSettings& a = s.graph.axes[static_cast<size_t>(index)];
    // Cleared before the Auto test, so that the date ticks of an earlier fit do not stay on a
    // record that no longer asks for one.
    a.DateUnit = a.DateStep = 0;
    a.Fitted = false;
    // Calendar ticks the listing set are laid out when the axis is drawn.
    if (a.CalendarStep > 0 && (a.AutoKept & autoset::Ticks)) {
        a.DateUnit = a.CalendarUnit;
        a.DateStep = a.CalendarStep;
    }
    if (!a.Auto) return;
    if (!(a.AutoKept & autoset::LabelsHei))
        a.Text[atext::Labels].Hei = ReadableTextSize(a.Text[atext::Labels].Hei);
    if (r.Empty()) return; // no data: the axis keeps its settings
    a.Fitted = true;
    AxisFitter fit{s, a, horizontal, placeLabels, length};
    // A limit from the listing replaces the data's own, so the step is chosen for the range that
    // will be shown. With Min 0 and data from 12 to 97, the fit runs from 0 to 97.
    const double lo = a.AutoKept & autoset::Min ? a.Min : r.lo;
    const double hi = a.AutoKept & autoset::Max ? a.Max : r.hi;
    if (a.Scale == 2) {
        const double low = a.AutoKept & autoset::Min ? a.Min : r.lowestPositive;
        // Without a value above 0 there is no logarithm to fit, and the record keeps its settings.
        // The max guards the order of the two when the lowest value lies above a kept Max.
        if (low > 0 && hi > 0 && std::isfinite(low)) fit.Log(low, std::max(hi, low));
    } else if (a.Dates) {
        fit.Dates(lo, hi);
    } else {
        fit.Linear(lo, hi);
    }
}

} // namespace

// The ranges are gathered once for all axes, as one pass over the data sets fills every record.
// Only X and Y get their labels placed; X2 and Y2 keep the places they have.
void AutoscaleAxes(Session& s, double lengthX, double lengthY) {
    const std::array<Range, axis::Count> ranges = DataRanges(s);
    for (int index : {axis::X, axis::X2, axis::Y, axis::Y2}) {
        const bool horizontal = index == axis::X || index == axis::X2;
        Autoscale(s, index, ranges[static_cast<size_t>(index)], horizontal,
                  index == axis::X || index == axis::Y, horizontal ? lengthX : lengthY);
    }
}

void AutoscalePolarAxes(Session& s, double radius) {
    const std::array<Range, axis::Count> ranges = DataRanges(s);
    // Radius axes run out from the centre; angle axes go round it.
    for (int index : {axis::R1, axis::R2, axis::R3, axis::R4})
        Autoscale(s, index, ranges[static_cast<size_t>(index)], true, false, radius);
    // An angle axis is as long as the full circumference: a radius of 5 cm gives about 31.4 cm for
    // its labels.
    for (int index : {axis::A1, axis::A2})
        Autoscale(s, index, ranges[static_cast<size_t>(index)], true, false,
                  2 * std::numbers::pi * radius);
}

} // namespace tavrix
