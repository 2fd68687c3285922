// Axes drawn both ways, the messages of axes that cannot be drawn, and the graph
// words that fit axes to data, label dates, draw a key and error bars.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/Mapping.h"
#include "graphs/AxisAuto.h"
#include "graphs/ErrorBars.h"
#include "graphs/Key.h"
#include "support/GraphProbe.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Colours carry red in the low byte and blue in the high one, so 255 is pure red and 0xFF0000 pure
// blue, the reverse of the usual hex order. Pixels are compared for exact equality, so a blended
// shade counts as none of the four.
constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255, Blue = 0xFF0000;

// A graph block run headless beside the graph fixtures (default plot box: x 0..5
// over 2.25..12.75 cm, y 0..8 over 1.5..8.5 cm).
struct Plot : TestRun {
    // The folder is set before Draw so that a plain name such as "points.DAT" is looked up among
    // the fixtures. The whole listing has run by the time the constructor returns; a test then
    // reads the state and picture it left.
    explicit Plot(const std::vector<std::string>& body) : TestRun(WithHeader(body)) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
    }
    // Takes page centimetres, not axis values: the middle of the default box's left side is (2.25,
    // 5.0).
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    // Pixels of the colour in the rectangle (x0, y0) .. (x1, y1), cm.
    int Count(double x0, double y0, double x1, double y1, int32_t colour) {
        // Page y grows upwards and pixel rows grow downwards, so the top left corner (x0, y1)
        // gives the smallest row and column. With the corners swapped the loops would not run, and
        // a check for 0 pixels would pass without looking. Both ends are included, so a rectangle
        // with y0 equal to y1 still scans one row.
        const TPoint a = UserToPixel(s, {x0, y1}), b = UserToPixel(s, {x1, y0});
        int n = 0;
        for (int y = a.y; y <= b.y; ++y)
            for (int x = a.x; x <= b.x; ++x)
                n += s.gfx.picture.Pixel(x, y) == colour;
        return n;
    }
    // The index is one of the axis:: constants. The reference points into this run's own state and
    // is good only while the Plot lives.
    const TAxisSettings& Axis(int i) const { return s.graph.axes[static_cast<size_t>(i)]; }
    // Gives an empty text when there is no message, so a check that fails for another reason can
    // still print it without indexing an empty list.
    std::string FirstBox() const { return Boxes().empty() ? "" : Boxes()[0]; }
};

// ---- Reversed axes ----

TEST(ReversedAxes, AreDrawnWithTheirTicksAndLabelsRunningBackwards) {
    Plot g({"begin graph", "xaxis min 10 max 0", "yaxis log min 100 max 1", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // x: 10 at the left end, 0 at the right: the tick of 8 stands a fifth along.
    const double eight = 2.25 + 0.2 * 10.5, sevenThreeQuarters = 2.25 + 0.225 * 10.5;
    // Height 1.3 is 0.2 cm below the axis at 1.5, deep enough to meet a long tick but not a sub
    // tick. The 0.03 cm either side, about a pixel and a half, allows for the tick's column being
    // rounded.
    EXPECT_GT(g.Count(eight - 0.03, 1.3, eight + 0.03, 1.3, Black), 0);
    // Only a short sub tick at 7.75.
    EXPECT_EQ(g.Count(sevenThreeQuarters - 0.03, 1.3, sevenThreeQuarters + 0.03, 1.3, Black), 0);
    // Its label hangs below the tick.
    EXPECT_GT(g.Count(2.25 + 0.2 * 10.5 - 0.3, 0.9, 2.25 + 0.2 * 10.5 + 0.3, 1.15, Black), 5);
    // y: 100 at the bottom, 1 at the top: the decade 10 in the middle, ticking outwards.
    EXPECT_EQ(g.At(2.1, 5.0), Black);
    // The two decades share the box's 7 cm, 3.5 cm each, so 20 stands 3.5 * 0.301 = 1.05 cm below
    // the 10, at about 3.95.
    const double twenty = 5.0 - 3.5 * std::log10(2.0); // below 10, towards 100
    // The axis is at x 2.25: this pixel is 0.05 cm outside it and the next one 0.15 cm, so a sub
    // tick has to end between the two.
    EXPECT_EQ(g.At(2.2, twenty), Black);               // a sub tick
    EXPECT_EQ(g.At(2.1, twenty), White);               // shorter than a decade's
    EXPECT_GT(g.Count(1.0, 4.8, 1.9, 5.1, Black), 5);  // the label of 10
}

// ---- The messages of axes that cannot be drawn ----

struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> body;
    // The full text of the message box, compared character for character.
    std::string message;
};

class AxisRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Comparing with a list of one message also proves that the refused axis is reported once and that
// no second message follows it.
TEST_P(AxisRefusals, NameTheAxisAndTheSettingToChange) {
    Plot g(GetParam().body);
    EXPECT_EQ(g.Boxes(), std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(g.s.run.Failed());
}

// The common front of the spacing messages. Each use wraps it in std::string, because two
// character pointers cannot be joined with +.
constexpr const char* A40 =
    "A40: Tick, grid or label spacing must be above 0 and give at most 10000 marks on an axis - ";

// The spacing rows ask for more than the 10000 marks allowed: 0.25 over 0 to 3000 makes 12000 sub
// ticks, and 0.001 over 0 to 100 makes 100000 grid lines. The log row is refused for its decades,
// and the last three for ends that give no usable range. The function at the end names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Messages, AxisRefusals,
    ::testing::Values(
        RefusalCase{"subticks_set",
                    {"begin graph", "x2axis on", "x2axis min 0 max 3000 dticks 500",
                     "x2axis dsubticks 0.25", "end graph"},
                    std::string(A40) + "x2axis subticks every 0.25: set dsubticks or nsubticks"},
        RefusalCase{"grid",
                    {"begin graph", "yaxis grid on", "yaxis min 0 max 100 dgrid 0.001",
                     "end graph"},
                    std::string(A40) + "yaxis grid every 0.001: set dgrid or ngrids"},
        RefusalCase{"decades",
                    {"begin graph", "y2axis on", "y2axis log min 1e-300 max 1e300", "end graph"},
                    std::string(A40) + "y2axis log spans 603 decades: set min and max closer"},
        RefusalCase{"log_from_zero",
                    {"begin graph", "xaxis log min 0 max 10", "end graph"},
                    "A38: A logarithmic axis needs a Min and a Max above 0 - xaxis cannot be drawn"},
        RefusalCase{"no_range",
                    {"begin graph", "y2axis on", "y2axis min 2 max 2", "end graph"},
                    "A39: Axis Max equals Min - y2axis cannot be drawn"},
        RefusalCase{"angle_axis_no_range",
                    {"begin polarplot", "aaxis min 0 max 0", "end polarplot"},
                    "A39: Axis Max equals Min - aaxis cannot be drawn"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- A variable where a data set goes ----

TEST(ShortDataSetNames, StopTheRunWithTheWayToWriteThem) {
    Plot g({"begin graph", "data \"points.DAT\"", "d1 line marker", "end graph"});
    EXPECT_EQ(g.Boxes(),
              std::vector<std::string>{"S43: Data sets are written d01 to d99: write d01, not d1"});
    EXPECT_TRUE(g.s.run.Failed());
    // The refused line must leave no trace: set 1 is not marked as used, although the line names
    // it with a 1.
    EXPECT_FALSE(g.s.graph.dataSetUsed[1]);
}

// Only what follows the name differs from the test above: with = after it, d1 is an ordinary
// variable, even inside a graph block.
TEST(ShortDataSetNames, AVariableAssignedInAGraphStaysAnAssignment) {
    Plot g({"begin graph", "d1 = 5", "end graph"});
    EXPECT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.Num("d1"), 5);
}

// ---- Data-set words ----

TEST(DataSetWords, NameAndErrorColumnsLandInTheRecord) {
    // The listing stops inside the block and names no data file, so the checks read what the words
    // stored and not anything drawn. One column after errcol or herrcol serves both directions;
    // two are taken as up then down, or right then left.
    Plot g({"begin graph", "d01 line name \"Inside\" errcol 2", "d02 errcol 2 3 herrcol 1",
            "d03 herrcol 4 5 marker"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const auto& d = g.s.graph.dataSets;
    EXPECT_EQ(d[1].Name, "Inside");
    EXPECT_TRUE(d[1].LineOn);
    EXPECT_EQ(d[1].ErrUpColumn, 2);
    EXPECT_EQ(d[1].ErrDownColumn, 2);
    EXPECT_EQ(d[2].ErrUpColumn, 2);
    EXPECT_EQ(d[2].ErrDownColumn, 3);
    EXPECT_EQ(d[2].HErrRightColumn, 1);
    EXPECT_EQ(d[2].HErrLeftColumn, 1);
    EXPECT_EQ(d[3].HErrRightColumn, 4);
    EXPECT_EQ(d[3].HErrLeftColumn, 5);
    EXPECT_TRUE(d[3].MarkerOn);
    // A set with no error words holds -1. Zero could not mark this, since column 0 is a valid
    // choice.
    EXPECT_EQ(d[4].ErrUpColumn, -1);
}

TEST(DataSetWords, BadArgumentsStopTheRun) {
    // Each pair is one bad line and its whole message. The numbers sit just outside what is
    // allowed: 100 and -1 for columns 0 to 99, 0 and 21 for 1 to 20 key columns, and fractions
    // such as 2.5 where a whole number is needed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"d01 name 3", "S44: Expecting the data set's name in quotes after name"},
        {"d01 errcol", "S45: Expecting one or two error columns 0 to 99 after errcol"},
        {"d01 errcol 2 100", "S45: Expecting one or two error columns 0 to 99 after errcol"},
        {"d01 herrcol -1", "S46: Expecting one or two error columns 0 to 99 after herrcol"},
        {"key 3", "G60: A key is placed topleft, topright, bottomleft, bottomright, outside or below"},
        {"key outside red", "G60: A key is placed topleft, topright, bottomleft, bottomright, outside or below"},
        {"key columns", "G76: Expecting a number of key columns 1 to 20 after columns"},
        {"key columns 0", "G76: Expecting a number of key columns 1 to 20 after columns"},
        {"key below columns 2.5", "G76: Expecting a number of key columns 1 to 20 after columns"},
        {"key columns 21", "G76: Expecting a number of key columns 1 to 20 after columns"},
        {"palette \"red\"", "G74: Expecting colour names or numbers after palette"},
        {"palette red key", "G74: Expecting colour names or numbers after palette"},
        {"d01 by", "S80: Expecting the column 0 to 99 that splits the set after by"},
        {"d01 by 100", "S80: Expecting the column 0 to 99 that splits the set after by"},
        {"d01 by 1.5", "S80: Expecting the column 0 to 99 that splits the set after by"},
        {"d01 by \"kind\"", "S80: Expecting the column 0 to 99 that splits the set after by"},
        {"d01 names", "S81: Expecting the names of the series in quotes after names"},
        {"d01 by 2 names 3", "S81: Expecting the names of the series in quotes after names"}};
    // A bad line stops its run, so each one needs a fresh listing; the line is printed with a
    // failure to tell the cases apart.
    for (const auto& [line, message] : cases) {
        Plot g({"begin graph", line, "end graph"});
        EXPECT_EQ(g.Boxes(), std::vector<std::string>{message}) << line;
        EXPECT_TRUE(g.s.run.Failed()) << line;
    }
}

// ---- Fitting axes to data ----

struct FitCase {
    // The smallest and largest data values handed to the fit.
    double lo, hi;
    // The largest number of steps the fitted axis may have.
    int most;
    double min, max, step;
    // The decimals its labels need: 0 for a step of 500, 1 for 0.5, 3 for 0.001.
    int places;
};

// For 0 to 3000 in at most 8 steps, 375 is the least step that would do, and the next of the 1, 2,
// 5 series is 500. For -0.3 to 0.7 in at most 5, a step of 0.2 would need -0.4 to 0.8, six steps,
// so 0.5 is expected. Equal values, 5 and 5, still have to give an axis with some length.
TEST(FitLinear, NiceStepsOfOneTwoOrFive) {
    const FitCase cases[] = {
        {0, 3000, 8, 0, 3000, 500, 0},  {1, 6, 8, 1, 6, 1, 0},
        {2, 6, 8, 2, 6, 0.5, 1},        {-0.3, 0.7, 5, -0.5, 1, 0.5, 1},
        {5, 5, 8, 4.4, 5.6, 0.2, 1},    {0.0012, 0.0047, 4, 0.001, 0.005, 0.001, 3},
        {-730, -10, 8, -800, 0, 100, 0}};
    for (const FitCase& c : cases) {
        const LinearFit f = FitLinear(c.lo, c.hi, c.most);
        // Ends and steps such as 4.4 and 0.2 have no exact binary form, so they are compared
        // within a tolerance.
        EXPECT_NEAR(f.min, c.min, 1e-9) << c.lo << " " << c.hi;
        EXPECT_NEAR(f.max, c.max, 1e-9) << c.lo << " " << c.hi;
        EXPECT_NEAR(f.step, c.step, 1e-12) << c.lo << " " << c.hi;
        EXPECT_EQ(f.places, c.places) << c.lo << " " << c.hi;
        // The quotient can fall a hair off a whole number, as with (5.6 - 4.4) / 0.2, so it is
        // rounded before it is held against the limit.
        EXPECT_LE(std::lround((f.max - f.min) / f.step), c.most);
    }
}

TEST(FitLog, WholeDecadesAndTheirLabels) {
    double min = 0, max = 0;
    FitLog(3, 2500, min, max);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 10000);
    // A single value that is itself a decade would leave Min equal to Max, which an axis refuses;
    // the top goes up one decade to 1000.
    FitLog(100, 100, min, max);
    EXPECT_EQ(min, 100);
    EXPECT_EQ(max, 1000);
    // Exponents from -2 to 3 in this list are written out, and 7 and -4 as powers. Where the
    // change falls between them is not fixed here.
    const std::pair<int, const char*> labels[] = {{0, "1"},     {1, "10"},     {3, "1000"},
                                                  {-2, "0.01"}, {7, "10^7"},   {-4, "10^-4"}};
    for (const auto& [n, text] : labels)
        EXPECT_EQ(DecadeLabel(n), text) << n;
}

// The order of the words matters: yaxis min 0 comes after yaxis auto, so the fit may choose the y
// axis's Max but not its Min.
TEST(AutoAxes, FitTheDataAndKeepWhatTheListingSetsAfterAuto) {
    Plot g({"begin graph", "data \"points.DAT\"", "d01 line", "xaxis auto", "yaxis auto",
            "yaxis min 0", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TAxisSettings& x = g.Axis(axis::X);
    EXPECT_EQ(x.Min, 1);
    EXPECT_EQ(x.Max, 6);
    EXPECT_EQ(x.Line[apart::Ticks].Step, 1);
    EXPECT_GE(x.Text[atext::Labels].Hei, 9); // readable at 50 pixels per cm
    const TAxisSettings& y = g.Axis(axis::Y);
    EXPECT_EQ(y.Min, 0); // set after auto
    EXPECT_EQ(y.Max, 6);
    // The line from (1, 2) to (2, 6) passes (1.5, 4) on the fitted axes.
    const double lx = x.StartX + 0.5 * x.AxisLength / 5, ly = y.StartY + 4 * y.AxisLength / 6;
    EXPECT_GT(g.Count(lx - 0.04, ly - 0.04, lx + 0.04, ly + 0.04, Black), 0);
    // On the default 0 to 8 axis the value 4 would lie at 1.5 + 4 * 0.875 = 5.0 cm. Finding no
    // line there shows that the data are drawn on the fitted axis and not only that its settings
    // changed.
    EXPECT_EQ(g.Count(lx - 0.04, 5.0 - 0.04, lx + 0.04, 5.0 + 0.04, Black), 0); // not 0..8
}

// With no values to fit, auto must not fail or leave an empty range; the axis stays at 0 to 5 in
// steps of 1.
TEST(AutoAxes, WithoutDataTheDefaultsHold) {
    Plot g({"begin graph", "xaxis auto", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.Axis(axis::X).Min, 0);
    EXPECT_EQ(g.Axis(axis::X).Max, 5);
    EXPECT_EQ(g.Axis(axis::X).Line[apart::Ticks].Step, 1);
}

TEST(AutoAxes, ALogAxisSpansWholeDecades) {
    Plot g({"begin graph", "data \"points.DAT\"", "d02 marker", "yaxis log auto", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.Axis(axis::Y).Min, 1);
    EXPECT_EQ(g.Axis(axis::Y).Max, 10);
}

TEST(AutoAxes, ARadiusAxisFitsItsSets) {
    Plot g({"amove 7 6", "begin polarplot", "data \"polar.DAT\"", "d01 line", "raxis auto",
            "end polarplot"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TAxisSettings& r = g.Axis(axis::R1);
    EXPECT_TRUE(r.Fitted);
    EXPECT_EQ(r.Min, 1); // d01's radii run from 1 to 4
    EXPECT_EQ(r.Max, 4);
    // The step itself is left open. A range of 3 may be cut into 3 steps of 1 or 6 of 0.5, as long
    // as ticks fall exactly on both ends.
    const double steps = (r.Max - r.Min) / r.Line[apart::Ticks].Step;
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 8);
    EXPECT_EQ(steps, std::round(steps));
    EXPECT_FALSE(g.Axis(axis::A1).Fitted); // the angle axis keeps 0 .. 360
    EXPECT_EQ(g.Axis(axis::A1).Max, 360);
}

// ---- Date axes ----

TEST(DateText, LayoutsOfTheDateFunctions) {
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-mm-dd", "2024-01-01"}, {"d mmm yyyy", "1 Jan 2024"}, {"mmmm yy", "January 24"},
        {"dddd", "Monday"},           {"dd/mm", "01/01"},           {"yyyy", "2024"}};
    // The number of letters sets the form: d gives 1 and dd gives 01, mmm gives Jan and mmmm
    // January, yy gives 24 and yyyy 2024.
    for (const auto& [layout, text] : cases)
        EXPECT_EQ(DateText(45292, layout), text) << layout;
    EXPECT_EQ(DateText(45292.75, "d mmm"), "1 Jan"); // the time of day is no other day
}

// The ticks in the last check run past the range: 45657 is 31 December 2024, and the final tick,
// 45658, is the day after, so the last quarter is closed.
TEST(DateSpacing, WholeDaysMonthsOrYears) {
    struct Case {
        double lo, hi;
        int most, unit, step;
    };
    // Units are 0 for days, 1 for months and 2 for years. A year in at most 6 steps takes 2 months
    // each, in at most 4 it takes 3, and ten years in at most 6 steps take 2 years each.
    const Case cases[] = {{45292, 45299, 8, 0, 1},
                          {45292, 45657, 6, 1, 2},
                          {45292, 45657, 4, 1, 3},
                          {45292, 45292 + 3650, 6, 2, 2}};
    for (const Case& c : cases) {
        const DateSpacing d = ChooseDateSpacing(c.lo, c.hi, c.most);
        EXPECT_EQ(d.unit, c.unit) << c.lo << " " << c.hi << " " << c.most;
        EXPECT_EQ(d.step, c.step) << c.lo << " " << c.hi << " " << c.most;
    }
    // Quarters of 2024: 1 January, 1 April, 1 July, 1 October, 1 January 2025.
    EXPECT_EQ(DateTicks(45292, 45657, {1, 3}),
              (std::vector<double>{45292, 45383, 45474, 45566, 45658}));
}

TEST(DateAxes, TicksOnWholeMonthsWithTheirDatesBelow) {
    Plot g({"begin graph", "data \"dates.DAT\"", "d01 line", "xaxis dates auto", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TAxisSettings& x = g.Axis(axis::X);
    EXPECT_EQ(x.Min, 45292); // 1 January 2024
    EXPECT_EQ(x.DateUnit, 1);
    // Centimetres per day, taken from the fitted axis, so the check holds wherever the fit puts
    // Max.
    const double perDay = x.AxisLength / (x.Max - x.Min);
    // The tick of 1 July, a whole month, and its label centred below it.
    const double july = x.StartX + (45474 - x.Min) * perDay;
    EXPECT_EQ(g.At(july, x.StartY - 0.2), Black);
    EXPECT_GT(g.Count(july - 0.3, x.StartY - 0.7, july + 0.3, x.StartY - 0.35, Black), 5);
    // The strip starts just below the axis line, so the line itself is not counted, and ends above
    // the labels; a tick of any length in it would fail the check.
    EXPECT_EQ(g.Count(july + 0.8, x.StartY - 0.24, july + 1.2, x.StartY - 0.01, Black), 0);
}

// The layout works without auto and without data, and is kept just as written.
TEST(DateAxes, ALayoutGivenIsUsed) {
    Plot g({"begin graph", "xaxis dates \"yyyy-mm\"", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_TRUE(g.Axis(axis::X).Dates);
    EXPECT_EQ(g.Axis(axis::X).DateLayout, "yyyy-mm");
}

// ---- The key ----

TEST(KeyCorner, TheOneWhoseKeyCoversFewestPoints) {
    // A key 3 x 2 cm in a box 10 x 10: x 6.8 .. 9.8 on the right, y 7.8 .. 9.8 at the top.
    const PlotBox box{0, 10, 0, 10};
    // Every call uses the same box and a key of 3 x 2 cm; only the points change.
    auto corner = [&](const std::vector<TPointD>& points) {
        return FewestPointsCorner(box, 3, 2, points);
    };
    EXPECT_EQ(corner({}), keycorner::TopRight);
    EXPECT_EQ(corner({{5, 5}, {8, 5}, {5, 9}}), keycorner::TopRight); // under no key
    // The point (8, 8) is inside the top right key's area, so the first choice is given up. The
    // checks below block one more corner each time and show the order of preference: top right,
    // top left, bottom right, bottom left.
    EXPECT_EQ(corner({{8, 8}}), keycorner::TopLeft);
    EXPECT_EQ(corner({{8, 8}, {2, 8}}), keycorner::BottomRight);
    EXPECT_EQ(corner({{8, 8}, {2, 8}, {8, 2}}), keycorner::BottomLeft);
    // Here no corner is free: the top right covers two points and the others one each. The tie
    // goes to the earliest in the order, the top left.
    EXPECT_EQ(corner({{8, 8}, {9, 9}, {2, 8}, {8, 2}, {2, 2}}), keycorner::TopLeft);
    // The place returned is the key's lower left corner, 0.2 cm in from the box: 10 - 0.2 - 3 =
    // 6.8 across and 0.2 up.
    const KeyRect r = KeyPlace(box, keycorner::BottomRight, 3, 2);
    EXPECT_DOUBLE_EQ(r.x, 6.8);
    EXPECT_DOUBLE_EQ(r.y, 0.2);
}

TEST(Key, RowsShowEachNamedSetsLineAndMarker) {
    Plot g({"begin graph", "data \"points.DAT\"", "key topleft",
            "d01 line linecolor red name \"Inside\"",
            "d02 marker fsquare fillcolor blue size 0.1 name \"Outside\"", "d03 line",
            "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // Text 9 pixels: rows 0.36 cm, margins 0.09 cm, 0.2 cm in from the box's corner.
    const double left = 2.25 + 0.2, top = 8.5 - 0.2, row = 0.36, pad = 0.09;
    // Row centres are counted down from the top: the first is at 8.3 - 0.09 - 0.18 = 8.03, the
    // next 0.36 lower. The sample's middle is 0.5 cm in from the margin.
    EXPECT_EQ(g.At(left + pad + 0.5, top - pad - row / 2), Red);      // d01's sample
    EXPECT_EQ(g.At(left + pad + 0.5, top - pad - 1.5 * row), Blue);   // d02's marker
    // Near the sample's left end a line would show but the small marker in the middle does not
    // reach, so white here means that no line was drawn.
    EXPECT_EQ(g.At(left + pad + 0.1, top - pad - 1.5 * row), White);  // no line for d02
    EXPECT_GT(g.Count(left - 0.03, top - 0.35, left + 0.03, top - 0.25, Black), 0); // frame
    EXPECT_GT(g.Count(left + 1.2, top - pad - row, left + 2.5, top - pad, Black), 10); // "Inside"
    EXPECT_EQ(g.At(left + pad + 0.5, top - pad - 2.5 * row), White); // d03 has no name
}

// The lowered maxima put the point (2, 6) at about x 10.65, y 8.27, just under the 8.3 where the
// top edge of a key would be. On the default axes it would be much further down and left.
TEST(Key, GoesWhereItCoversNoPointAndNeedsANamedSet) {
    // d01's point (2, 6) lies under a key in the top right corner; none under the top left.
    Plot g({"begin graph", "data \"points.DAT\"", "xaxis max 2.5", "yaxis max 6.2", "key",
            "d01 line linecolor red name \"Inside\"", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const TGraphSettings& k = g.s.graph.settings;
    // KeyX and KeyY are the lower left corner, so the upper edge is KeyY plus KeyHeight.
    EXPECT_DOUBLE_EQ(k.KeyX, 2.25 + 0.2);
    EXPECT_DOUBLE_EQ(k.KeyY + k.KeyHeight, 8.5 - 0.2);
    const double top = 8.5 - 0.2;
    EXPECT_GT(g.Count(2.42, top - 0.35, 2.48, top - 0.25, Black), 0); // its frame
    Plot none({"begin graph", "data \"points.DAT\"", "key", "d01 line", "end graph"});
    // A width of 0 is how the settings tell that no key was placed.
    EXPECT_EQ(none.s.graph.settings.KeyWidth, 0); // no row, no key
    // Looks at 12.75 - 0.2 = 12.55, where the right side of a frame in the top right corner would
    // stand.
    EXPECT_EQ(none.Count(12.52, top - 0.35, 12.58, top - 0.25, Black), 0);
}

// ---- Error bars ----

TEST(ErrorBarEnds, FromThePointByTheSizeOfEachValue) {
    // The sign of an error is ignored: -0.5 reaches 0.5 down from 4 to 3.5, and does not turn the
    // bar upwards.
    const ErrorBar v = VerticalBar(2, 4, 1, -0.5);
    EXPECT_EQ(v.y1, 3.5);
    EXPECT_EQ(v.y2, 5);
    EXPECT_EQ(v.x1, 2);
    // The right size comes before the left one: 2 + 0.5 = 2.5 and 2 - 0.25 = 1.75.
    const ErrorBar h = HorizontalBar(2, 4, 0.5, 0.25);
    EXPECT_EQ(h.x1, 1.75);
    EXPECT_EQ(h.x2, 2.5);
    EXPECT_EQ(h.y2, 4);
}

TEST(ErrorBars, CappedBarsInTheLineColourAndNoneForAMissingValue) {
    // The three d01 lines add to one record, and the later linecolor red replaces the blue, so the
    // bars must come out red.
    Plot g({"begin graph", "data \"errors.DAT\"", "d01 marker size 0.2 linecolor blue",
            "d01 errcol 2 3", "d01 line linecolor red", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // The default box gives 10.5 / 5 = 2.1 cm to a unit of x and 7 / 8 = 0.875 cm to a unit of y.
    auto px = [](double x) { return 2.25 + 2.1 * x; };
    auto py = [](double y) { return 1.5 + 0.875 * y; };
    // (2, 4) + 1 - 0.5: the bar's top cap reaches 6 pixels either side.
    EXPECT_EQ(g.At(px(2) + 0.1, py(5)), Red);
    // 0.1 cm is 5 pixels, inside the cap's 6 but well clear of the upright bar.
    EXPECT_EQ(g.At(px(2) - 0.1, py(5)), Red);
    EXPECT_EQ(g.At(px(2) + 0.1, py(4.75)), White); // beside the bar, below the cap
    EXPECT_GT(g.Count(px(2) - 0.03, py(4.75), px(2) + 0.03, py(4.75), Red), 0); // the bar
    EXPECT_EQ(g.At(px(2) + 0.1, py(3.5)), Red);     // the bottom cap
    // (3, 3): its down error is missing, so no bar at all.
    EXPECT_EQ(g.Count(px(3) - 0.03, py(3.4), px(3) + 0.03, py(3.4), Red), 0);
    EXPECT_EQ(g.At(px(3) + 0.1, py(3.5)), White);
}

// ---- The examples and the help document's examples ----

std::string ReadText(const std::string& path) {
    // Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened
    // gives an empty text and no error here, so the callers' own checks have to notice it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A listing run beside the examples, as the batch runner runs it.
struct ExampleRun : TestRun {
    // Unlike Plot, this passes the lines on as they are: the example files are run whole, and
    // callers with a bare graph block add the header themselves.
    explicit ExampleRun(const std::vector<std::string>& lines) : TestRun(lines) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/examples";
        Draw();
    }
    int32_t At(double x, double y) { return PixelAt(s, x, y); }
    // Takes values on the axes and gives page centimetres, ready for At. It reads the state the
    // finished run left, so it follows axes that were fitted to their data.
    TPointD Page(double x, double y) const { return DataToPage(s, x, y); }
};

TEST(GraphExamples, PendulumDrawsErrorBarsAndAKey) {
    ExampleRun e(SplitLines(ReadText(TAVRIX_SOURCE_DIR "/examples/pendulum.TAV")));
    ASSERT_TRUE(e.Boxes().empty()) << e.Boxes()[0];
    // No message alone would not show that the run reached its last line; this does.
    EXPECT_EQ(e.s.run.end, RunEnd::EndOfListing);
    // (50 cm, 1.43 s) with an error of 0.04 s: the cap above the marker, in black.
    const TPointD top = e.Page(50, 1.47), mid = e.Page(50, 1.455);
    // 0.06 cm is 3 pixels to the side: on the cap, but off the bar. Black here, white beside the
    // bar lower down and black on it tell a capped bar from one thick line.
    EXPECT_EQ(e.At(top.x + 0.06, top.y), Black);
    EXPECT_EQ(e.At(mid.x + 0.06, mid.y), White);
    EXPECT_EQ(e.At(mid.x, mid.y), Black);
    // The key: the measured row's marker, then the computed row's red line.
    const TGraphSettings& g = e.s.graph.settings;
    // The margin is 0.09 cm, the sample's middle 0.5 cm further in, and 0.18 cm is half a row.
    const double cx = g.KeyX + 0.09 + 0.5, cy = g.KeyY + g.KeyHeight - 0.09 - 0.18;
    EXPECT_EQ(e.At(cx, cy), Blue);
    EXPECT_EQ(e.At(cx + 0.3, cy - 0.36), Red);
}

TEST(GraphExamples, StocksOnALogAxisOfDatesWithAKeyFromTheHeader) {
    ExampleRun e(SplitLines(ReadText(TAVRIX_SOURCE_DIR "/examples/stocks.TAV")));
    ASSERT_TRUE(e.Boxes().empty()) << e.Boxes()[0];
    const TAxisSettings& xa = e.s.graph.axes[axis::X];
    const TAxisSettings& ya = e.s.graph.axes[axis::Y];
    EXPECT_EQ(ya.Min, 1); // whole decades round 7.5 .. 1590
    EXPECT_EQ(ya.Max, 10000);
    EXPECT_EQ(xa.Min, 43466); // 1 January 2019: ticks on whole years
    EXPECT_EQ(xa.DateUnit, 2);
    // The first date's label, centred below the axis's first tick.
    int dark = 0;
    // A step of 0.02 cm is one pixel at 50 pixels per cm. Rounding may count a pixel twice, which
    // does no harm to a check for more than 5.
    for (double x = xa.StartX - 0.3; x <= xa.StartX + 0.3; x += 0.02)
        for (double y = xa.StartY - 0.7; y <= xa.StartY - 0.35; y += 0.02)
            dark += e.At(x, y) == Black;
    EXPECT_GT(dark, 5);
    // Every row of the key is named by the header; the first row's sample is Alpha's red.
    const TGraphSettings& g = e.s.graph.settings;
    EXPECT_EQ(KeyName(e.s, e.s.graph.dataSets[1]), "Alpha");
    EXPECT_EQ(KeyName(e.s, e.s.graph.dataSets[4]), "Delta");
    // Two margins and four rows of 0.36 cm, 1.62 in all, so the key has exactly four rows.
    EXPECT_DOUBLE_EQ(g.KeyHeight, 0.09 + 4 * 0.36 + 0.09);
    EXPECT_EQ(e.At(g.KeyX + 0.09 + 0.5, g.KeyY + g.KeyHeight - 0.09 - 0.18), Red);
    EXPECT_EQ(e.At(g.KeyX + 0.09 + 0.5, g.KeyY + g.KeyHeight - 0.09 - 0.18 - 0.36), Blue);
}

TEST(GraphExamples, TheHelpDocumentsGraphsThatFitTheirDataRun) {
    const std::string help = ReadText(TAVRIX_SOURCE_DIR "/src/ui/help/TAVRIXComs.html");
    // The block may hold no other tag: [^<]* stops at the first <, and an example with markup
    // inside would not be found.
    const std::regex block("<pre class=\"fits\">([^<]*)</pre>");
    int count = 0;
    for (std::sregex_iterator it(help.begin(), help.end(), block), end; it != end; ++it) {
        std::string text = (*it)[1];
        // The text is searched from its start again after each change. This ends because the quote
        // put in cannot form a new &quot;, whose length is the 6 in the replacement. No other
        // entity is converted.
        for (size_t at = text.find("&quot;"); at != std::string::npos; at = text.find("&quot;"))
            text.replace(at, 6, "\"");
        ExampleRun e(WithHeader(SplitLines(text)));
        EXPECT_TRUE(e.Boxes().empty()) << text << (e.Boxes().empty() ? "" : e.Boxes()[0]);
        EXPECT_EQ(e.s.run.end, RunEnd::EndOfListing) << text;
        EXPECT_TRUE(e.s.graph.axes[axis::X].Fitted) << text;
        ++count;
    }
    // Without the count, a help file that was missing or marked up differently would pass with no
    // example run. Adding or removing a block of this class means changing the number.
    EXPECT_EQ(count, 2);
}

TEST(GraphExamples, TheHelpDocumentsWordExamplesRun) {
    // The example column of each new word, on a graph of the pendulum's data.
    for (const char* line : {"xaxis auto", "xaxis dates \"mmm yy\"", "key topleft",
                             "d01 name \"inside\"", "d01 errcol 2", "d01 herrcol 3 4"}) {
        // Each word gets a graph of its own, after a set that is already drawn, so one word's
        // settings cannot help or hinder the next. The checks ask that the word is accepted and
        // the run ends normally, not how the result looks.
        ExampleRun e(WithHeader({"begin graph", "data \"pendulum.DAT\"", "d01 marker", line,
                                 "end graph"}));
        EXPECT_TRUE(e.Boxes().empty()) << line << ": " << (e.Boxes().empty() ? "" : e.Boxes()[0]);
        EXPECT_EQ(e.s.run.end, RunEnd::EndOfListing) << line;
    }
}

} // namespace
} // namespace tavrix::test
