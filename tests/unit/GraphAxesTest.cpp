// Tick choice, clipping and smoothing as plain functions over numbers.

#include <gtest/gtest.h>

#include <cmath>

#include "graphs/Axes.h"
#include "graphs/Plotting.h"

namespace tavrix::test {
namespace {

// One call of SeriesValues and what it must give. With belowHi set, a value equal to hi is left
// out; refused means the call returns false.
struct SeriesCase {
    const char* name;
    double start, step, lo, hi;
    bool belowHi;
    std::vector<double> want; // empty: refused
    bool refused = false;
};

class Series : public ::testing::TestWithParam<SeriesCase> {};

// The values are compared within 1e-12, since fractional steps such as 0.25 from -0.001 need not
// come out exact.
TEST_P(Series, VisitsTheValuesOfTheRange) {
    const SeriesCase& c = GetParam();
    std::vector<double> got;
    const bool ok = SeriesValues(c.start, c.step, c.lo, c.hi, c.belowHi, got);
    EXPECT_EQ(ok, !c.refused);
    // After a refusal the contents of got are left unchecked, so callers should not rely on them.
    if (!ok) return;
    // This must stop the test on a mismatch, because the loop below indexes want by the size of
    // got.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.want[i], 1e-12) << i;
}

// The start is visited even outside the range, and later values stay on its grid: from 1 in steps
// of 3 with lo 9.5, the values 4 and 7 are skipped and 10 comes next. The limits of the default
// ticks lie 0.0005 outside 0 and 5, so both ends are kept. With belowHi and hi 3, the series stops
// at 2.
INSTANTIATE_TEST_SUITE_P(
    Ticks, Series,
    ::testing::Values(SeriesCase{"default_ticks", 0, 1, -0.0005, 5.0005, false, {0, 1, 2, 3, 4, 5}},
                      // The start one step below the range is visited (and not drawn).
                      SeriesCase{"default_subticks",
                                 -0.001,
                                 0.25,
                                 -0.0005,
                                 1.0001,
                                 false,
                                 {-0.001, 0.249, 0.499, 0.749, 0.999}},
                      // A start far below the range goes on at the first value in range.
                      SeriesCase{"start_below_range",
                                 0,
                                 10,
                                 19.992,
                                 100.008,
                                 false,
                                 {0, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                      SeriesCase{"aligned_to_start", 1, 3, 9.5, 20, false, {1, 10, 13, 16, 19}},
                      SeriesCase{"start_above_range", 7, 1, 0, 5, false, {7}},
                      SeriesCase{"main_grid_below_hi", 0, 1, -0.0005, 3, true, {0, 1, 2}},
                      SeriesCase{"zero_step", 0, 0, 0, 5, false, {}, true},
                      SeriesCase{"negative_step", 5, -1, 0, 5, false, {}, true},
                      SeriesCase{"too_many", 0, 0.25, 0, 1e6, false, {}, true},
                      SeriesCase{
                          "negative_values", -3, 1.5, -3.0005, 0.0005, false, {-3, -1.5, 0}}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

// The limit counts marks, not the width of the range: 0.5 to 10000.5 holds 1 to 10000, and raising
// hi by 1 adds the mark that is refused.
TEST(Series, TenThousandMarksAreAllowedAndOneMoreIsNot) {
    std::vector<double> v;
    EXPECT_TRUE(SeriesValues(1, 1, 0.5, 10000.5, false, v));
    EXPECT_EQ(v.size(), 10000u);
    EXPECT_FALSE(SeriesValues(1, 1, 0.5, 10001.5, false, v));
}

// The inputs are count and spacing; the other fields are the pattern expected back and the
// positions it expands to.
struct PatternCase {
    int count;
    double spacing;
    int first, step, countBack;
    std::vector<int> positions;
};

class LogPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(LogPatterns, ChooseThePositionsOfADecade) {
    const PatternCase& c = GetParam();
    const LogPattern p = ChooseLogPattern(c.count, c.spacing);
    EXPECT_EQ(p.first, c.first);
    EXPECT_EQ(p.step, c.step);
    // A count that is given comes back unchanged, even 21, where only two positions result. A
    // count of 0 is replaced by one that goes with the pattern chosen from the spacing.
    EXPECT_EQ(p.count, c.countBack);
    EXPECT_EQ(LogPositions(p), c.positions);
}

// Every list ends at 18. A step of 1 goes singly only up to 8 and then by twos, so a count of 10
// gives 13 positions. In the spacing rows, 1.5 doubles to 3 and picks 2, 4, while 0.25 doubles to
// 0.5, rounds to 0 and gets the same pattern as spacing 0, as does 6, which doubles to 12.
INSTANTIATE_TEST_SUITE_P(
    Decades, LogPatterns,
    ::testing::Values(PatternCase{1, 0, 8, 10, 1, {8, 18}}, PatternCase{5, 0, 8, 10, 5, {8, 18}},
                      PatternCase{21, 0, 8, 10, 21, {8, 18}},
                      PatternCase{2, 0, 3, 5, 2, {3, 8, 13, 18}},
                      PatternCase{4, 0, 2, 4, 4, {2, 6, 10, 14, 18}},
                      PatternCase{7, 0, 2, 2, 7, {2, 4, 6, 8, 10, 12, 14, 16, 18}},
                      PatternCase{10, 0, 1, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}},
                      // From the spacing: Round(2 x spacing), halves to even.
                      PatternCase{0, 0.25, 2, 2, 9, {2, 4, 6, 8, 10, 12, 14, 16, 18}},
                      PatternCase{0, 0.5, 1, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18}},
                      PatternCase{0, 1.5, 2, 4, 4, {2, 6, 10, 14, 18}},
                      PatternCase{0, 2.5, 3, 5, 3, {3, 8, 13, 18}},
                      PatternCase{0, 4, 8, 10, 1, {8, 18}},
                      PatternCase{0, 6, 2, 2, 9, {2, 4, 6, 8, 10, 12, 14, 16, 18}},
                      PatternCase{0, 0, 2, 2, 9, {2, 4, 6, 8, 10, 12, 14, 16, 18}}));

// pWant and qWant matter only when drawn is true; the rows for segments outside leave them empty.
struct ClipCase {
    const char* name;
    TPointD p, q;
    bool drawn;
    TPointD pWant, qWant;
};

class Clip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clip, CutsTheSegmentAtTheBox) {
    const ClipCase& c = GetParam();
    // The limits go x first, then y: 0 to 10 across and 0 to 5 up.
    const PlotBox box{0, 10, 0, 5};
    // ClipSegment moves the end points it is given, so it works on copies and the case stays as
    // written.
    TPointD p = c.p, q = c.q;
    EXPECT_EQ(ClipSegment(p, q, box), c.drawn);
    if (!c.drawn) return;
    EXPECT_NEAR(p.x, c.pWant.x, 1e-12);
    EXPECT_NEAR(p.y, c.pWant.y, 1e-12);
    EXPECT_NEAR(q.x, c.qWant.x, 1e-12);
    EXPECT_NEAR(q.y, c.qWant.y, 1e-12);
}

// A cut end slides along the segment, so both coordinates change: (8, 2) to (12, 4) rises 0.5 per
// unit of x and meets x = 10 at y = 3. In the last row both ends are cut.
INSTANTIATE_TEST_SUITE_P(
    Segments, Clip,
    ::testing::Values(ClipCase{"inside", {1, 1}, {9, 4}, true, {1, 1}, {9, 4}},
                      ClipCase{"right_of_box", {11, 1}, {12, 4}, false, {}, {}},
                      ClipCase{"above_box", {1, 6}, {9, 7}, false, {}, {}},
                      ClipCase{"leaves_right", {8, 2}, {12, 4}, true, {8, 2}, {10, 3}},
                      ClipCase{"leaves_top", {2, 4}, {4, 6}, true, {2, 4}, {3, 5}},
                      ClipCase{"enters_from_left", {-2, 1}, {2, 3}, true, {0, 2}, {2, 3}},
                      ClipCase{"crosses_box", {-5, 2.5}, {15, 2.5}, true, {0, 2.5}, {10, 2.5}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// Four neighbouring control points make one segment of 20 samples, so whether the curve reaches
// its ends depends on how often the end points are repeated.
TEST(Smoothing, ModeZeroApproximatesAndModeOneReachesTheEnds) {
    const std::vector<TPointD> three = {{0, 0}, {1, 2}, {2, 0}};
    std::vector<TPointD> e;
    ASSERT_TRUE(SmoothControlPoints(0, three, e));
    EXPECT_TRUE(SmoothSamples(e).empty()); // three control points make no segment
    const std::vector<TPointD> four = {{0, 0}, {1, 2}, {2, 2}, {3, 0}};
    ASSERT_TRUE(SmoothControlPoints(0, four, e));
    const std::vector<TPointD> one = SmoothSamples(e);
    ASSERT_EQ(one.size(), 20u); // one segment
    // Without repeated ends the curve starts well inside, away from the first point at x = 0.
    EXPECT_GT(one.front().x, 0.5);
    ASSERT_TRUE(SmoothControlPoints(1, three, e));
    // 3 + 1 + 3 control points; the count also shows that the four left in e by the call before
    // were replaced, not added to.
    EXPECT_EQ(e.size(), 7u); // each end tripled
    const std::vector<TPointD> s = SmoothSamples(e);
    EXPECT_NEAR(s.front().x, 0, 1e-12); // starts on the first point
    EXPECT_NEAR(s.front().y, 0, 1e-12);
    // The tolerance is wider than at the start because the last sample may stop just short of the
    // end point.
    EXPECT_NEAR(s.back().x, 2, 0.01); // and ends near the last
}

TEST(Smoothing, TightModesPassThroughTheInnerPoints) {
    const std::vector<TPointD> pts = {{0, 0}, {1, 3}, {2, 1}, {3, 2}};
    std::vector<TPointD> e;
    ASSERT_TRUE(SmoothControlPoints(15, pts, e));
    // Three for each end and three for each of the two inner points, 12 in all.
    EXPECT_EQ(e.size(), 3u + 3 * 2 + 3);
    // Indices 0 to 2 hold the first end, so the first inner point's A, P and B are at 3, 4 and 5,
    // and P must be the data point (1, 3) exactly.
    EXPECT_EQ(e[4].x, 1); // A, P, B for every inner point
    EXPECT_EQ(e[4].y, 3);
    ASSERT_TRUE(SmoothControlPoints(5, pts, e));
    // Also 12, but shared out differently: four for each end and two for each inner point.
    EXPECT_EQ(e.size(), 4u + 2 * 2 + 4);
    // A negative mode counts as 0.
    ASSERT_TRUE(SmoothControlPoints(-3, pts, e));
    // One control point for each data point, with no repeated ends, as in mode 0.
    EXPECT_EQ(e.size(), pts.size());
}

// The limit applies to control points, so modes that make more of them accept fewer data points.
TEST(Smoothing, RunsLongerThanTheArraysAreRefused) {
    std::vector<TPointD> pts(200);
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = {static_cast<double>(i), 0};
    std::vector<TPointD> e;
    EXPECT_FALSE(SmoothControlPoints(0, pts, e));
    pts.resize(128);
    // Mode 0 makes one control point per data point, so a run of 128 needs 128.
    EXPECT_TRUE(SmoothControlPoints(0, pts, e));
    pts.resize(43);
    // Counted as in mode 15 above, 43 points need 3 + 41 x 3 + 3 = 129 control points, and 42 need
    // 126: either side of 128.
    EXPECT_FALSE(SmoothControlPoints(11, pts, e));
    pts.resize(42);
    EXPECT_TRUE(SmoothControlPoints(11, pts, e));
}

} // namespace
} // namespace tavrix::test
