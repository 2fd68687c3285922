// What a data set draws besides its points (function curves, histograms, bars)
// and which rows it takes (where, row, computed columns, gaps), probed at the
// pixels the values give, and the messages of their bad arguments.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/Mapping.h"
#include "graphs/DataMapping.h"
#include "graphs/FunctionCurves.h"
#include "graphs/Histogram.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255, Blue = 0xFF0000;

// A graph of 15 x 10 cm at the origin with the axes given: the plot box runs
// over 2.25 .. 12.75 cm and 1.5 .. 8.5 cm. At(x, y) probes a data point.
struct SeriesPlot : TestRun {
    double x0, x1, y0, y1;
    SeriesPlot(double xmin, double xmax, double ymin, double ymax,
               const std::vector<std::string>& sets)
        : TestRun(Listing(xmin, xmax, ymin, ymax, sets)), x0(xmin), x1(xmax), y0(ymin), y1(ymax) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
    }
    static std::vector<std::string> Listing(double xmin, double xmax, double ymin, double ymax,
                                            const std::vector<std::string>& sets) {
        std::vector<std::string> body = {
            "begin graph", "xaxis min " + Number(xmin) + " max " + Number(xmax),
            "yaxis min " + Number(ymin) + " max " + Number(ymax)};
        body.insert(body.end(), sets.begin(), sets.end());
        body.push_back("end graph");
        return WithHeader(body);
    }
    static std::string Number(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    TPointD Page(double x, double y) const {
        return {2.25 + (x - x0) / (x1 - x0) * 10.5, 1.5 + (y - y0) / (y1 - y0) * 7};
    }
    // Pixels of the colour within `reach` cm of the data point.
    int Near(double x, double y, int32_t colour, double reach = 0.04) {
        const TPointD p = Page(x, y);
        return CountPage(p.x - reach, p.y - reach, p.x + reach, p.y + reach, colour);
    }
    // Pixels of the colour in the page rectangle (cm) and in the data rectangle.
    int CountPage(double xa, double ya, double xb, double yb, int32_t colour) {
        const TPoint a = UserToPixel(s, {xa, yb}), b = UserToPixel(s, {xb, ya});
        int n = 0;
        for (int py = a.y; py <= b.y; ++py)
            for (int px = a.x; px <= b.x; ++px)
                n += s.gfx.picture.Pixel(px, py) == colour;
        return n;
    }
    int CountData(double xa, double ya, double xb, double yb, int32_t colour) {
        const TPointD a = Page(xa, ya), b = Page(xb, yb);
        return CountPage(a.x, a.y, b.x, b.y, colour);
    }
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, Page(x, y));
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    std::string FirstBox() const { return Boxes().empty() ? "" : Boxes()[0]; }
};

// ---- Function curves ----

TEST(FunctionCurves, PassThroughTheirValuesWithoutADataFile) {
    SeriesPlot g(0, 4, 0, 8, {"d01 function \"x*x\" linecolor red"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    for (double x : {1.0, 2.0, 2.5}) {
        EXPECT_GT(g.Near(x, x * x, Red), 0) << x;
        EXPECT_EQ(g.Near(x, x * x + 1, Red, 0.1), 0) << x; // nowhere else at that x
    }
}

TEST(FunctionCurves, HaveGapsWhereTheExpressionHasNoValueAndShowNoBox) {
    SeriesPlot g(-4, 4, -8, 8,
                 {"x = 7", "d01 function \"sqrt(x)\" linecolor red",
                  "d02 function \"1/x\" from -4 to 4 points 9 linecolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_GT(g.Near(4, 2, Red), 0);
    EXPECT_GT(g.Near(1, 1, Red), 0);
    EXPECT_EQ(g.CountData(-4, -8, -0.2, 8, Red), 0); // nothing below 0
    // 1/x sampled at -4, -3, .., 4: the sample at 0 has no value, so no line
    // joins -1 to 1 across the middle.
    EXPECT_GT(g.Near(-2, -0.5, Blue), 0);
    EXPECT_GT(g.Near(2, 0.5, Blue), 0);
    EXPECT_EQ(g.CountData(-0.3, -0.3, 0.3, 0.3, Blue), 0);
    EXPECT_EQ(g.Num("x"), 7); // the letter keeps its value
}

TEST(FunctionCurves, AnAutoAxisFitsTheCurveAndTheListingsVariablesReadAtEndGraph) {
    SeriesPlot g(0, 5, 0, 8, {"yaxis auto", "k = 3", "d01 function \"k*x\"", "k = 20"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TAxisSettings& y = g.s.graph.axes[axis::Y];
    EXPECT_LE(y.Min, 0);
    EXPECT_GE(y.Max, 100);
    EXPECT_LT(y.Max, 200);
}

TEST(FunctionCurves, InAPolarPlotGiveTheRadiusOfEachAngle) {
    TestRun g(WithHeader({"amove 7 6", "begin polarplot", "raxis min 0 max 2",
                          "d01 function \"1+sin(3*x)\" from 0 to 360 points 361 linecolor red",
                          "end polarplot"}));
    g.Draw();
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    auto redNear = [&](double r, double a) {
        double x = 0, y = 0;
        EXPECT_TRUE(PolarToPage(g.s, r, a, x, y));
        const TPoint p = UserToPixel(g.s, {x, y});
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                n += g.s.gfx.picture.Pixel(p.x + dx, p.y + dy) == Red;
        return n;
    };
    EXPECT_GT(redNear(2, 30), 0);  // the tips of the petals
    EXPECT_GT(redNear(2, 150), 0);
    EXPECT_GT(redNear(1, 0), 0);
    EXPECT_EQ(redNear(2, 90), 0);  // between them the curve runs to the centre
}

TEST(FunctionCurves, SampleEvenlyOrEvenlyInTheLogarithm) {
    EXPECT_EQ(SampleXs(0, 4, 5, false), (std::vector<double>{0, 1, 2, 3, 4}));
    const std::vector<double> log = SampleXs(1, 100, 3, true);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_DOUBLE_EQ(log[1], 10);
    EXPECT_EQ(log[2], 100);
}

// ---- Histograms ----

struct BinCase {
    double lo, hi;
    size_t values;
    int bins;
    double width;
    BinChoice expected;
};

TEST(Histograms, ChooseTheirBins) {
    const BinCase cases[] = {
        {0, 10, 100, 0, 0, {0, 1, 10}},     // about sqrt(100) bins; 10 closes the last
        {0.3, 9.7, 25, 0, 0, {0, 2, 5}},    // five bins of the 1-2-5 width 2
        {0, 10, 7, 4, 0, {0, 2.5, 4}},      // bins n: across the range
        {0.3, 9.7, 7, 0, 2, {0, 2, 5}},     // binwidth: on whole multiples
        {-3, 3, 7, 0, 2, {-4, 2, 4}},       // -3 lies in [-4, -2)
        {5, 5, 3, 0, 0, {4.75, 0.5, 1}},    // one value: one bin round it
    };
    for (const BinCase& c : cases) {
        BinChoice b;
        ASSERT_TRUE(ChooseBins(c.lo, c.hi, c.values, c.bins, c.width, b)) << c.lo << " " << c.hi;
        EXPECT_DOUBLE_EQ(b.start, c.expected.start) << c.lo << " " << c.hi;
        EXPECT_DOUBLE_EQ(b.width, c.expected.width) << c.lo << " " << c.hi;
        EXPECT_EQ(b.count, c.expected.count) << c.lo << " " << c.hi;
        EXPECT_EQ(BinOf(b, c.hi), b.count - 1);
        EXPECT_EQ(BinOf(b, c.lo), 0);
    }
    BinChoice b;
    EXPECT_FALSE(ChooseBins(0, 1e6, 10, 0, 1e-3, b));
}

TEST(Histograms, DrawTouchingBarsUpToTheirCounts) {
    SeriesPlot g(0, 4, 0, 4, {"data \"series_hist.DAT\"", "d00 hist binwidth 1 fillcolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const double counts[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        const double middle = k + 0.5;
        EXPECT_EQ(g.At(middle, counts[k] - 0.1), Blue) << k;
        EXPECT_EQ(g.At(middle, counts[k] + 0.1), White) << k;
    }
    // Neighbouring bars share an edge: the outline, no white gap between them.
    EXPECT_EQ(g.At(1, 0.5), Black);
    EXPECT_EQ(g.At(3.5, 0.5), White); // no bin beyond the greatest value
}

TEST(Histograms, AnAutoAxisFitsTheCountsAndWhereChoosesTheValues) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_hist.DAT\"", "yaxis auto", "d00 hist bins 3 where \"c00>1\""});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const auto& bins = g.s.graph.series.points[0];
    ASSERT_EQ(bins.size(), 3u); // 1.5 .. 2.5 in three bins
    EXPECT_EQ(bins[0].y, 2);
    EXPECT_EQ(bins[1].y, 0);
    EXPECT_EQ(bins[2].y, 3);
    const TAxisSettings& y = g.s.graph.axes[axis::Y];
    EXPECT_EQ(y.Min, 0);
    EXPECT_GE(y.Max, 3);
    EXPECT_LT(y.Max, 8);
}

// ---- Bars ----

TEST(Bars, OfTwoSetsStandSideBySideAtEachX) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_bars.DAT\"", "d01 bars fillcolor red", "d02 bars fillcolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // A group 0.8 wide at each x: d01 on its left half, d02 on its right.
    for (double x : {1.0, 2.0, 3.0}) {
        EXPECT_EQ(g.At(x - 0.2, 2 * x - 0.1), Red) << x;
        EXPECT_EQ(g.At(x - 0.2, 2 * x + 0.1), White) << x;
        EXPECT_EQ(g.At(x + 0.2, 0.9), Blue) << x;
        EXPECT_EQ(g.At(x + 0.2, 1.1), White) << x;
        EXPECT_EQ(g.At(x + 0.5, 0.5), White) << x; // between the groups
    }
}

TEST(Bars, TakeTheirColoursOnALineOfTheirOwn) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_bars.DAT\"", "d01 bars", "d01 fillcolor red linecolor blue",
                  "d02 function \"x\"", "d02 linecolor red"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const auto& d = g.s.graph.dataSets;
    EXPECT_EQ(d[1].MarkerFillColor, Red);
    EXPECT_EQ(d[1].MarkerLineColor, Blue); // the bars' outline
    EXPECT_EQ(d[2].LineColor, Red);        // the curve
    EXPECT_EQ(g.At(1 - 0.2, 1), Red);
}

TEST(Bars, StackedStandOnTheOnesBelow) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_bars.DAT\"", "stack", "d01 bars fillcolor red",
                  "d02 bars fillcolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    for (double x : {1.0, 3.0}) {
        EXPECT_EQ(g.At(x + 0.3, 2 * x - 0.1), Red) << x;
        EXPECT_EQ(g.At(x + 0.3, 2 * x + 0.5), Blue) << x;
        EXPECT_EQ(g.At(x + 0.3, 2 * x + 1.1), White) << x;
    }
}

TEST(Bars, CarryTheirErrorBarsAndFitAnAutoAxisFromTheBase) {
    SeriesPlot g(0, 4, 1, 8,
                 {"data \"series_bars.DAT\"", "yaxis auto", "d01 bars fillcolor red errcol 3",
                  "d02 bars fillcolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TAxisSettings& y = g.s.graph.axes[axis::Y];
    ASSERT_EQ(y.Min, 0); // the bars' base
    EXPECT_GE(y.Max, 7);
    SeriesPlot fitted(0, 4, y.Min, y.Max,
                      {"data \"series_bars.DAT\"", "d01 bars fillcolor red errcol 3",
                       "d02 bars fillcolor blue"});
    // The error bar of x = 2 (4 +- 1) stands on d01's bar, left of x.
    EXPECT_GT(fitted.Near(1.8, 4.7, Black), 0);
    EXPECT_EQ(fitted.Near(2.0, 4.7, Black), 0);
}

TEST(Bars, ShowAFilledSquareInTheKey) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_bars.DAT\"", "d01 bars fillcolor red name \"first\"",
                  "d02 bars fillcolor blue name \"second\"", "key topleft"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TGraphSettings& k = g.s.graph.settings;
    ASSERT_GT(k.KeyWidth, 0);
    // The key covers what lies below it: the colours in it are its samples.
    const double top = k.KeyY + k.KeyHeight, middle = k.KeyY + k.KeyHeight / 2;
    EXPECT_GT(g.CountPage(k.KeyX, middle, k.KeyX + k.KeyWidth, top, Red), 4);
    EXPECT_GT(g.CountPage(k.KeyX, k.KeyY, k.KeyX + k.KeyWidth, middle, Blue), 4);
    EXPECT_EQ(g.CountPage(k.KeyX, k.KeyY, k.KeyX + k.KeyWidth, middle, Red), 0);
}

// The middle, in pixels across, of the names' purple below the x axis between
// the data x values lo and hi; -1 when none is there.
double NameMiddle(SeriesPlot& g, double lo, double hi) {
    constexpr int32_t NamePurple = 0xA000A0;
    const TPoint a = UserToPixel(g.s, {g.Page(lo, 0).x, 1.5}), b = UserToPixel(g.s, {g.Page(hi, 0).x, 0});
    double sum = 0;
    int n = 0;
    for (int py = a.y; py <= b.y; ++py)
        for (int px = a.x; px <= b.x; ++px)
            if (g.s.gfx.picture.Pixel(px, py) == NamePurple) sum += px, ++n;
    return n ? sum / n : -1;
}

TEST(Bars, CentreTheNamesOfTheXAxisUnderTheirGroups) {
    // Ticks every half unit: the k-th name goes under the k-th group, not at the
    // k-th tick, whether the bars stand side by side or stacked.
    for (bool stacked : {false, true}) {
        std::vector<std::string> lines = {"data \"series_bars.DAT\"", "xaxis dticks 0.5",
                                          "xaxis names \"a\" \"b\" \"c\"", "xaxis names on",
                                          "d01 bars", "d02 bars"};
        if (stacked) lines.push_back("stack");
        SeriesPlot g(0.5, 3.5, 0, 8, lines);
        ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
        for (double x : {1.0, 2.0, 3.0}) {
            const double middle = NameMiddle(g, x - 0.5, x + 0.5);
            EXPECT_NEAR(middle, UserToPixel(g.s, g.Page(x, 0)).x, 3) << stacked << " " << x;
        }
    }
}

TEST(Bars, NamesFromAColumnStandInsteadOfTheLabels) {
    // The same picture as with the labels turned off, the words under the groups;
    // labels turned on again afterwards come back.
    const std::vector<std::string> before = {"data \"kinds.csv\"", "xaxis dticks 1"};
    auto plot = [&](std::vector<std::string> lines) {
        lines.insert(lines.begin(), before.begin(), before.end());
        lines.push_back("d02 bars");
        return std::make_unique<SeriesPlot>(-0.5, 2.5, 0, 8, lines);
    };
    auto named = plot({"xaxis names from column 1"});
    auto off = plot({"xaxis labels off", "xaxis names from column 1"});
    auto on = plot({"xaxis names from column 1", "xaxis labels on"});
    ASSERT_TRUE(named->Boxes().empty()) << named->FirstBox();
    EXPECT_TRUE(named->s.gfx.picture.Image() == off->s.gfx.picture.Image());
    EXPECT_FALSE(named->s.gfx.picture.Image() == on->s.gfx.picture.Image());
    for (double x : {0.0, 1.0, 2.0})
        EXPECT_NEAR(NameMiddle(*named, x - 0.5, x + 0.5), UserToPixel(named->s, named->Page(x, 0)).x, 3)
            << x;
}

// ---- A line for a range of sets ----

TEST(DataSetRanges, EverySetOfTheRangeTakesTheLinesWords) {
    // The same picture, key names from the header included, as one line per set;
    // the sets beyond the range stay unused, whichever way round it is written.
    const std::vector<std::string> head = {"data \"ranges.csv\"", "key outside"};
    auto plot = [&](std::vector<std::string> lines) {
        lines.insert(lines.begin(), head.begin(), head.end());
        return std::make_unique<SeriesPlot>(0, 4, 0, 8, lines);
    };
    auto single = plot({"d01 line marker fcircle linecolor red", "d02 line marker fcircle linecolor red"});
    ASSERT_TRUE(single->Boxes().empty()) << single->FirstBox();
    for (const char* range : {"d01-d02", "d02-d01"}) {
        auto ranged = plot({std::string(range) + " line marker fcircle linecolor red"});
        ASSERT_TRUE(ranged->Boxes().empty()) << ranged->FirstBox();
        EXPECT_TRUE(ranged->s.gfx.picture.Image() == single->s.gfx.picture.Image()) << range;
        const auto& used = ranged->s.graph.dataSetUsed;
        EXPECT_TRUE(used[1] && used[2]) << range;
        EXPECT_FALSE(used[0] || used[3]) << range;
        EXPECT_EQ(ranged->s.graph.dataSets[2].LineColor, Red) << range;
    }
    // A later line for one set of the range changes that set alone.
    auto mixed = plot({"d01-d02 line", "d02 line linecolor blue"});
    EXPECT_EQ(mixed->s.graph.dataSets[1].LineColor, Black);
    EXPECT_EQ(mixed->s.graph.dataSets[2].LineColor, Blue);
}

// ---- Rows: gaps, where, computed columns, a row as the series ----

TEST(Gaps, EndTheLineAtAMissingValueWhereBridgingJoinsIt) {
    for (bool gaps : {false, true}) {
        SeriesPlot g(0, 4, 0, 2,
                     {"data \"series_gaps.DAT\"", std::string("d01 line linecolor red") +
                                                     (gaps ? " gaps" : "")});
        ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
        EXPECT_EQ(g.Near(2, 1, Red) > 0, !gaps) << gaps;
        EXPECT_GT(g.Near(0.5, 1, Red), 0) << gaps;
        EXPECT_GT(g.Near(3.5, 1, Red), 0) << gaps;
    }
}

TEST(Where, KeepsTheRowsItsTestPassesWithTheVariablesOfEndGraph) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_bars.DAT\"", "d01 marker fsquare fillcolor red where \"c01>k\"",
                  "d04 marker fsquare fillcolor blue where \"c04>0\"", "k = 3"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.At(1, 2), White); // 2 is not above k = 3
    EXPECT_EQ(g.At(2, 4), Red);
    EXPECT_EQ(g.At(3, 6), Red);
    // d04's missing value at x = 2 fails its row; the others pass.
    EXPECT_EQ(g.At(1, 5), Blue);
    EXPECT_EQ(g.At(3, 7), Blue);
    EXPECT_EQ(g.s.graph.series.kept[4], (std::vector<bool>{true, false, true}));
}

TEST(ComputedColumns, AreTheirExpressionOfEachRowAndMissingInGivesMissingOut) {
    SeriesPlot g(0, 4, 0, 20,
                 {"data \"series_bars.DAT\"", "column 5 \"c01*c00+c04\"",
                  "column 6 \"c05-1\"", "d06 marker fsquare fillcolor red"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const DataTable& t = g.s.graph.dataValues;
    EXPECT_EQ(t.At(5, 0).Value, 7);
    EXPECT_EQ(t.At(5, 1).Mark, '*');
    EXPECT_EQ(t.At(5, 2).Value, 25);
    EXPECT_EQ(t.At(6, 2).Value, 24); // a later column reads an earlier one
    EXPECT_EQ(g.At(1, 6), Red);
}

TEST(RowSeries, TakeARowAcrossTheColumnsWithXFromAnotherRow) {
    SeriesPlot g(0, 4, 0, 8,
                 {"data \"series_rows.DAT\"", "d01 row 1 marker fsquare fillcolor red",
                  "d02 row 2 xfromrow 0 marker fsquare fillcolor blue"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // d01: x the column numbers 1..3, y row 1's 2, 4, 6.
    EXPECT_EQ(g.At(1, 2), Red);
    EXPECT_EQ(g.At(3, 6), Red);
    // d02: x row 0's 1, 2, 3; y row 2's 7, 6, 5.
    EXPECT_EQ(g.At(1, 7), Blue);
    EXPECT_EQ(g.At(3, 5), Blue);
}

// ---- Bad input: each word its own message, and nothing of the graph drawn ----

struct BadCase {
    const char* name;
    std::vector<std::string> sets;
    std::string message;
};

class SeriesRefusals : public ::testing::TestWithParam<BadCase> {};

TEST_P(SeriesRefusals, StopTheRunBeforeTheGraphIsDrawn) {
    std::vector<std::string> sets = {"data \"series_bars.DAT\""};
    sets.insert(sets.end(), GetParam().sets.begin(), GetParam().sets.end());
    SeriesPlot g(0, 4, 0, 8, sets);
    EXPECT_EQ(g.Boxes(), std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(g.s.run.Failed());
    // Not even the frame of the graph area is drawn.
    EXPECT_EQ(g.CountPage(0, 0, 15, 10, Black), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SeriesRefusals,
    ::testing::Values(
        BadCase{"bins_0", {"d01 hist bins 0"}, "G88: Expecting a number of bins 1 to 10000 after bins"},
        BadCase{"bins_negative", {"d01 hist bins -3"}, "G88: Expecting a number of bins 1 to 10000 after bins"},
        BadCase{"binwidth_0", {"d01 hist binwidth 0"}, "G89: Expecting a bin width above 0 after binwidth"},
        BadCase{"too_many_bins", {"d01 hist binwidth 1e-9"},
                "G98: d01 hist would need more than 10000 bins: give fewer bins or a wider binwidth"},
        BadCase{"barwidth", {"d01 bars barwidth 1.5"},
                "G90: Expecting a bar width above 0 and at most 1 after barwidth"},
        BadCase{"function_number", {"d01 function 5"},
                "G85: Expecting an expression in x in quotes after function"},
        BadCase{"function_empty", {"d01 function \"  \""},
                "G85: Expecting an expression in x in quotes after function"},
        BadCase{"function_text", {"d01 function \"a$\""},
                "G99: d01 function \"a$\" must be an expression in x that gives a number"},
        BadCase{"empty_range", {"d01 function \"x\" from 2 to 2"},
                "G86: Expecting from a to b with two different numbers"},
        BadCase{"points", {"d01 function \"x\" points 1"},
                "G87: Expecting a number of points 2 to 100000 after points"},
        BadCase{"where_unquoted", {"d01 where 3"}, "G91: Expecting a test in quotes after where"},
        BadCase{"where_empty", {"d01 where \"\""}, "G91: Expecting a test in quotes after where"},
        BadCase{"where_text", {"d01 line where \"a$\""},
                "G92: d01 where \"a$\" must be a test that gives a number"},
        BadCase{"column_200", {"column 200 \"c01\""},
                "G93: Expecting a column 0 to 99 and an expression in quotes after column"},
        BadCase{"column_no_value", {"column 5 \"sqrt(c01-5)\"", "d05 line"},
                "G94: column 5 \"sqrt(c01-5)\" fails at row 0: it has no value (M96: Unidentified "
                "error while performing a maths operation)"},
        BadCase{"row_negative", {"d01 row -1"}, "G95: Expecting a row number from 0 after row"},
        BadCase{"xfromrow", {"d01 row 1 xfromrow 0.5"},
                "G96: Expecting a row number from 0 after xfromrow"},
        BadCase{"row_beyond", {"d01 row 3 line"},
                "G97: d01 row 3 is not in the table, whose rows are 0 to 2"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(SeriesWords, FromWithoutARangeStaysTheWordThatChangesNothing) {
    SeriesPlot g(0, 4, 0, 8, {"data \"series_bars.DAT\"", "d01 line from 3", "d02 line from"});
    EXPECT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_FALSE(g.s.graph.dataSets[1].FunctionRange);
}

} // namespace
} // namespace tavrix::test
