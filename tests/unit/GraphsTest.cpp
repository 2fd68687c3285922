// Graph blocks drawn headless: settings parsed into the records, and the pixels
// that the plot box, the axes and the data mapping determine.

#include <gtest/gtest.h>

#include <cmath>

#include "core/InputFile.h"
#include "engine/Mapping.h"
#include "graphs/DataFile.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255, Blue = 0xFF0000;

struct Graph : TestRun {
    explicit Graph(std::initializer_list<std::string> body) : TestRun(WithHeader(body)) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
    }
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    // Any pixel within `r` pixels of the point has the colour.
    bool Near(double x, double y, int32_t colour, int r = 1) {
        const TPoint p = UserToPixel(s, {x, y});
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (s.gfx.picture.Pixel(p.x + dx, p.y + dy) == colour) return true;
        return false;
    }
    const TAxisSettings& Axis(int i) const { return s.graph.axes[static_cast<size_t>(i)]; }
    // The page point of data (x, y) on the x and y axes as placed, linear.
    double PageX(double x) const {
        const TAxisSettings& a = Axis(axis::X);
        return a.StartX + (x - a.Min) * a.AxisLength / (a.Max - a.Min);
    }
    double PageY(double y) const {
        const TAxisSettings& a = Axis(axis::Y);
        return a.StartY + (y - a.Min) * a.AxisLength / (a.Max - a.Min);
    }
    const TDataSetSettings& Set(int n) const { return s.graph.dataSets[static_cast<size_t>(n)]; }
};

TEST(GraphDefaults, AGraphWithNoSettingsPlacesItsAxesRoundThePlotBox) {
    Graph g({"begin graph", "end graph"});
    EXPECT_TRUE(g.Boxes().empty());
    const TAxisSettings& x = g.Axis(axis::X);
    EXPECT_DOUBLE_EQ(x.StartX, 2.25);
    EXPECT_DOUBLE_EQ(x.StartY, 1.5);
    EXPECT_DOUBLE_EQ(x.EndX, 12.75);
    EXPECT_DOUBLE_EQ(g.Axis(axis::Y).EndY, 8.5);
    EXPECT_EQ(x.Max, 5);
    EXPECT_EQ(g.Axis(axis::Y).Max, 8);
    EXPECT_TRUE(g.Axis(axis::X2).AxisOff);
    // The frame round the graph area, the axis lines, a tick below the x axis.
    EXPECT_EQ(g.At(0, 5), Black);
    EXPECT_EQ(g.At(15, 5), Black);
    EXPECT_EQ(g.At(7, 10), Black);
    EXPECT_EQ(g.At(7, 1.5), Black);          // the x axis
    EXPECT_EQ(g.At(2.25, 5), Black);         // the y axis
    EXPECT_EQ(g.At(2.25 + 2.1, 1.4), Black); // the tick at 1 hangs 0.25 cm
    EXPECT_EQ(g.At(2.25 + 2.1, 1.6), White); // and does not rise above the axis
    EXPECT_EQ(g.At(7, 8.5), White);          // no x2 axis
    EXPECT_EQ(g.At(12.75, 5), White);        // no y2 axis
}

TEST(GraphDefaults, EveryBeginRestoresTheDefaults) {
    Graph g({"begin graph", "xaxis title angle 45", "xaxis min 2", "xaxis names \"a\"",
             "d01 marker", "end graph", "begin graph", "end graph"});
    EXPECT_EQ(g.Axis(axis::X).TitleAngle, 0);
    EXPECT_EQ(g.Axis(axis::X).Min, 0);
    EXPECT_EQ(g.Axis(axis::X).NameCount, 0);
    EXPECT_FALSE(g.s.graph.dataSetUsed[1]);
    EXPECT_EQ(g.Axis(axis::A2).Max, 5); // a copy of the x axis
    EXPECT_EQ(g.Axis(axis::A1).Max, 360);
    EXPECT_EQ(g.Axis(axis::Y).LabelsHei, 0.12 * 50);
}

TEST(GraphDefaults, LabelHeightsFollowThePixelDensity) {
    Graph g({"begin graph", "end graph"});
    g.host.lines = {"! t",         "size 15 12", "windoworigin 0 0", "pixelspercm 20",
                    "begin graph", "end graph"};
    g.Draw();
    EXPECT_DOUBLE_EQ(g.Axis(axis::X).LabelsHei, 0.12 * 20);
}

TEST(AxisLines, ParametersLandInTheirFields) {
    Graph g({"begin graph", "xaxis min 0 max 10 dticks 2", "xaxis ticks length 0.2 color red",
             "yaxis color blue", "yaxis title \"Volts\" hei 0.4 dist 0.3",
             "x2axis names \"a\" \"b\" \"c\"", "x2axis places 3 4", "y2axis labels fix 6 2",
             "xaxis log", "xaxis grid on", "xaxis startatangle 30", "y2axis midlabels float 4",
             "yaxis subticks symmetric", "xaxis grid linestyle 3"});
    EXPECT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    const TAxisSettings& x = g.Axis(axis::X);
    EXPECT_EQ(x.Max, 10);
    EXPECT_EQ(x.DTicks, 2);
    EXPECT_EQ(x.TicksLength, 0.2);
    EXPECT_EQ(x.TicksColor, Red);
    EXPECT_EQ(x.SubTicksColor, 0);
    EXPECT_EQ(x.Scale, 2);
    EXPECT_TRUE(x.GridOn);
    EXPECT_EQ(x.StartAngle, 0); // a polar parameter outside a polar block
    EXPECT_EQ(x.GridStyle, PenStyle::Dot);
    const TAxisSettings& y = g.Axis(axis::Y);
    EXPECT_EQ(y.SideColor, Blue);
    EXPECT_EQ(y.LabelsColor, Blue);
    EXPECT_EQ(y.NamesColor, 0xA000A0); // a bare colour leaves the names
    EXPECT_EQ(y.Title, "Volts");
    EXPECT_EQ(y.TitleHei, std::nearbyint(0.56 * 0.4 * 50));
    EXPECT_EQ(y.TitleDist, 0.3);
    EXPECT_TRUE(y.SubTicksSymmetric);
    EXPECT_FALSE(y.TicksSymmetric);
    const TAxisSettings& x2 = g.Axis(axis::X2);
    EXPECT_EQ(x2.NameCount, 3);
    EXPECT_EQ(x2.Names[2], "c");
    EXPECT_FALSE(x2.LabelShown[3]);
    EXPECT_FALSE(x2.LabelShown[4]);
    EXPECT_TRUE(x2.LabelShown[5]);
    const TAxisSettings& y2 = g.Axis(axis::Y2);
    EXPECT_EQ(y2.LabelsDigits, 6);
    EXPECT_EQ(y2.LabelsPlaces, 2);
    EXPECT_EQ(y2.MidLabelsDigits, 4);
    EXPECT_EQ(y2.MidLabelsPlaces, -1);
}

TEST(AxisLines, TheFiftyFirstNameOverflows) {
    std::string line = "yaxis names";
    for (int i = 0; i < 52; ++i)
        line += " \"n" + std::to_string(i) + "\"";
    Graph g({"begin graph", line});
    EXPECT_EQ(g.Boxes(), std::vector<std::string>{"K5: Name Stack overflow."});
    EXPECT_EQ(g.Axis(axis::Y).NameCount, 51);
    EXPECT_EQ(g.Axis(axis::Y).Names[50], "n50");
}

TEST(DataSetLines, SettingsLandInTheRecord) {
    Graph g({"begin graph", "d01 line linestyle 2 linewidth 0.05 linecolor red",
             "d02 marker square size 0.2", "d03 marker linecolor blue",
             "d04 line marker linecolor blue", "d05 marker border off",
             "d06 err errwidth 0.2 errup 0.1 errdown 0.3", "d07 use y2axis", "d08 smooth -4",
             "d09 xiscol 3 a1axis r2axis", "d10 autoscale key nomiss xmin 3 line"});
    EXPECT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    EXPECT_TRUE(g.Set(1).LineOn);
    EXPECT_EQ(g.Set(1).LineStyle, 2);
    EXPECT_EQ(g.Set(1).LineWidth, 0.05);
    EXPECT_EQ(g.Set(1).LineColor, Red);
    EXPECT_EQ(g.Set(2).MarkerName, "square");
    EXPECT_EQ(g.Set(2).MarkerIndex, 2);
    EXPECT_EQ(g.Set(2).MarkerSize, 6);
    EXPECT_EQ(g.Set(3).MarkerLineColor, Blue);
    EXPECT_EQ(g.Set(4).LineColor, Blue);
    EXPECT_EQ(g.Set(4).MarkerLineColor, 0);
    EXPECT_EQ(g.Set(5).MarkerBorder, 0);
    EXPECT_EQ(g.Set(6).ErrWidth, 0.2);
    EXPECT_EQ(g.Set(6).ErrUp, 0.1);
    EXPECT_EQ(g.Set(6).ErrDown, -0.3);
    EXPECT_EQ(g.Set(7).YAxisSel, 2);
    EXPECT_TRUE(g.Set(8).SmoothOn);
    EXPECT_EQ(g.Set(8).Smoothing, 0); // a negative count counts as 0
    EXPECT_EQ(g.Set(9).XColumn, 3);
    EXPECT_EQ(g.Set(9).XAxisSel, 3);
    EXPECT_EQ(g.Set(9).YAxisSel, 4);
    EXPECT_TRUE(g.Set(10).LineOn);
    EXPECT_EQ(g.Set(7).YColumn, 7); // its own column against column 0
}

// A file of three points plotted with a line and markers on the default axes
// (x 0..5 over 2.25..12.75 cm, y 0..8 over 1.5..8.5 cm).
TEST(Plotting, LinesAndMarkersLandWhereTheMappingPutsThem) {
    Graph g({"begin graph", "data \"points.DAT\"", "d01 line linecolor red",
             "d02 marker fsquare fillcolor blue size 0.2", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    auto px = [&g](double x) { return g.PageX(x); };
    auto py = [&g](double y) { return g.PageY(y); };
    // d01: (1, 2) - (2, 6) - (6, 4): the last segment is cut at x = 5.
    EXPECT_TRUE(g.Near(px(1.5), py(4), Red));
    EXPECT_TRUE(g.Near(px(5), py(4.5), Red));
    EXPECT_TRUE(g.Near(px(4.9), py(4.55), Red));
    EXPECT_FALSE(g.Near(px(5.2), py(4.4), Red, 3)); // nothing beyond the box
    // d02: squares of half-size 6 pixels at (1, 1), (2, 3); none at (6, 5).
    EXPECT_EQ(g.At(px(1), py(1)), Blue);
    EXPECT_EQ(g.At(px(2), py(3)), Blue);
    EXPECT_NE(g.At(px(6), py(5)), Blue);
    const TPoint centre = UserToPixel(g.s, {px(2), py(3)});
    EXPECT_EQ(g.s.gfx.picture.Pixel(centre.x - 6, centre.y), Black); // the square's border
    EXPECT_EQ(g.s.gfx.picture.Pixel(centre.x - 8, centre.y), White);
}

TEST(Plotting, HScaleAboveOnePutsDataOnTheAxes) {
    Graph g({"begin graph", "hscale 1.2", "data \"points.DAT\"",
             "d02 marker fcircle fillcolor blue", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    const TAxisSettings& x = g.Axis(axis::X);
    EXPECT_DOUBLE_EQ(x.StartX, -1.5); // the margin is negative
    const double perUnit = (x.EndX - x.StartX) / 5;
    EXPECT_EQ(g.At(x.StartX + perUnit, g.PageY(1)), Blue);
}

TEST(Plotting, AColumnNoFileFilledIsNotPlotted) {
    Graph g({"begin graph", "data \"points.DAT\"", "d05 line linecolor red", "end graph"});
    int red = 0;
    const Canvas& c = g.s.gfx.picture;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            red += c.Pixel(x, y) == Red;
    EXPECT_EQ(red, 0);
}

TEST(Plotting, GapsBreakTheLineAndMissingValuesAreBridged) {
    Graph g({"begin graph", "data \"gaps.DAT\"", "d01 line linecolor red",
             "d02 line linecolor blue", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    auto px = [&g](double x) { return g.PageX(x); };
    auto py = [&g](double y) { return g.PageY(y); };
    // d01 is 1 at x 0..1, missing at 2, 1 at 3, 4: one line from 0 to 4 at y = 1.
    EXPECT_TRUE(g.Near(px(2), py(1), Red));
    // d02 is 3 at 0 and 1, "_" at 2 and 3, 3 at 4: no line between 1 and 4.
    EXPECT_TRUE(g.Near(px(0.5), py(3), Blue));
    EXPECT_FALSE(g.Near(px(2.5), py(3), Blue, 3));
}

TEST(Plotting, ASeriesBeginsAtItsFirstValueNotAtTheOrigin) {
    // Straight and logarithmic: no line from (0, 0) or from the bottom to the first value.
    for (const char* axis : {"yaxis min 0 max 8", "yaxis log min 1 max 100"}) {
        Graph g({"begin graph", axis, "data \"missing_first.DAT\"", "d01 line linecolor red",
                 "d02 line linecolor blue", "end graph"});
        ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
        const TAxisSettings& y = g.Axis(axis::Y);
        auto pageY = [&](double v) {
            return y.Scale == 2 ? y.StartY + std::log10(v) / 2 * y.AxisLength : g.PageY(v);
        };
        // The segment from (2, 4) to (3, 5) is there.
        EXPECT_TRUE(g.Near(g.PageX(2.5), (pageY(4) + pageY(5)) / 2, Red, 2)) << axis;
        // Nothing left of the first value at x = 2, however far below it.
        for (double x : {0.5, 1.0, 1.5, 1.9})
            for (double py = y.StartY + 0.02; py < pageY(4) - 0.05; py += 0.04)
                EXPECT_NE(g.At(g.PageX(x), py), Red) << axis << " at x " << x;
    }
}

TEST(Plotting, AMissingXValueBreaksTheLineAndTheSeriesGoesOn) {
    Graph g({"begin graph", "data \"missing_x.DAT\"", "d01 line linecolor red", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    EXPECT_TRUE(g.Near(g.PageX(0.5), g.PageY(1.5), Red));  // before the break
    EXPECT_FALSE(g.Near(g.PageX(2), g.PageY(3), Red, 3));  // no line across it
    EXPECT_TRUE(g.Near(g.PageX(3.5), g.PageY(4.5), Red));  // after it
}

TEST(Plotting, ADashPatternRunsOnAlongTheSeries) {
    // 200 segments of about two pixels each: a pattern that began again at every
    // point would never reach its first gap.
    Graph g({"begin graph", "data \"dense.DAT\"", "d01 line linestyle 2 linecolor red",
             "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    const TPoint from = UserToPixel(g.s, {g.PageX(0.2), g.PageY(4)});
    const TPoint to = UserToPixel(g.s, {g.PageX(4.8), g.PageY(4)});
    int red = 0, gaps = 0;
    for (int x = from.x; x <= to.x; ++x) {
        const bool on = g.s.gfx.picture.Pixel(x, from.y) == Red;
        red += on;
        gaps += !on;
    }
    EXPECT_GT(red, (to.x - from.x) / 3);
    EXPECT_GT(gaps, (to.x - from.x) / 10);
}

TEST(Plotting, LogarithmicAxisRefusesZero) {
    Graph g({"begin graph", "yaxis log min 1 max 100", "data \"points.DAT\"", "d03 marker",
             "end graph"});
    // One box for every point, and the run stops after the graph.
    EXPECT_EQ(g.Boxes(), std::vector<std::string>(
                             3, "G32: Attempt to plot zero or negative y value on a log axis."));
    EXPECT_TRUE(g.s.run.Failed());
}

TEST(Axes, ASeriesStartingBelowTheRangeIsDrawnFromItsFirstValueInRange) {
    Graph g({"begin graph", "xaxis min 20 max 100 dticks 10", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    // Ticks at 20, 30, ... 100 every 10.5/8 cm from 2.25 cm.
    // Main ticks are 0.25 cm long, sub and mid ticks shorter.
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(g.At(g.PageX(20 + 10 * k), 1.3), Black) << k;
    EXPECT_EQ(g.At(g.PageX(25), 1.3), White);
}

TEST(Axes, LogarithmicAxisTicksEveryDecade) {
    Graph g({"begin graph", "xaxis log min 1 max 1000", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    const double x0 = g.Axis(axis::X).StartX;
    for (int d = 0; d <= 3; ++d)
        EXPECT_EQ(g.At(x0 + d * 3.5, 1.3), Black) << d;
    EXPECT_EQ(g.At(x0 + std::log10(5.0) * 3.5, 1.4), Black); // the mid tick at 5
    EXPECT_EQ(g.At(x0 + std::log10(5.0) * 3.5, 1.3), White); // shorter than a decade's
    EXPECT_EQ(g.Axis(axis::X).NSubTicks, 9);
}

TEST(Axes, AGridRunsAcrossThePlotBox) {
    Graph g({"begin graph", "xaxis grid on", "xaxis grid linestyle 1 color red", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    EXPECT_EQ(g.At(g.PageX(1), 5), Red);
    EXPECT_EQ(g.At(7, 8.5), Red); // the frame's top edge
}

TEST(DataFileLines, LineEndsAndTabsOfAnySystemReadTheSame) {
    EXPECT_EQ(DataFileLines("1\t2\r\n3 4\n5 6"), (std::vector<std::string>{"1 2", "3 4", "5 6"}));
    EXPECT_EQ(DataFileLines(""), std::vector<std::string>{});
    EXPECT_EQ(DataFileLines("\n\n"), (std::vector<std::string>{"", ""}));
    // A UTF-8 file comes in as 8-bit text, as a Windows-1252 file of the same text.
    EXPECT_EQ(DataFileLines("! 20 \xC2\xB0"
                            "C\n1 2"),
              (std::vector<std::string>{"! 20 \xB0"
                                        "C",
                                        "1 2"}));
    EXPECT_EQ(DataFileLines("! 20 \xB0"
                            "C\n1 2"),
              DataFileLines("! 20 \xC2\xB0"
                            "C\n1 2"));
}

TEST(DataFilePath, RelativeNamesLieBesideTheListing) {
    TestRun run;
    EXPECT_EQ(InputFilePlace(run.host, "a.DAT"), "a.DAT");
    run.host.listingFolder = "/some/folder";
    EXPECT_EQ(InputFilePlace(run.host, "a.DAT"), "/some/folder/a.DAT");
    EXPECT_EQ(InputFilePlace(run.host, "/abs/a.DAT"), "/abs/a.DAT");
}

TEST(DataFileRows, ReadFromLinesOfText) {
    Graph g({"begin graph"});
    ASSERT_TRUE(ReadDataLines(g.s, {"1 2 3", "4 5 6"}, "mem"));
    ASSERT_TRUE(ReadDataLines(g.s, {"7", "8"}, "mem2"));
    EXPECT_EQ(g.s.graph.settings.NextColumn, 4);
    EXPECT_EQ(g.s.graph.settings.RowCount, 2);
    EXPECT_EQ(g.s.graph.dataValues.At(3, 1).Value, 8);
    EXPECT_EQ(g.s.graph.dataValues.At(2, 0).Mark, ' ');
    EXPECT_EQ(g.s.graph.dataValues.At(4, 0).Mark, 'x');
    // An entry the evaluator reads as an expression.
    ASSERT_TRUE(ReadDataLines(g.s, {"(2*3)", "1"}, "mem3")) << g.Boxes().back();
    EXPECT_EQ(g.s.graph.dataValues.At(4, 0).Value, 6);
}

} // namespace
} // namespace tavrix::test
