// The examples run cleanly and draw what they describe, probed at the pixels
// that show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Mapping.h"
#include "graphs/KeyLayout.h"
#include "graphs/Palette.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0;

struct Example : TestRun {
    explicit Example(const std::string& name) : TestRun(Load(name)) {
        host.listingFolder =
            std::filesystem::path(TAVRIX_SOURCE_DIR "/examples/" + name).parent_path().string();
        Draw();
        EXPECT_TRUE(Boxes().empty()) << name << ": " << (Boxes().empty() ? "" : Boxes()[0]);
        EXPECT_EQ(s.run.end, RunEnd::EndOfListing) << name;
    }
    static std::vector<std::string> Load(const std::string& name) {
        std::ifstream in(TAVRIX_SOURCE_DIR "/examples/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return SplitLines(bytes.str());
    }
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
};

TEST(Examples, House) {
    Example e("house.TAV");
    EXPECT_EQ(e.At(2, 1), Black);          // a corner of the walls
    EXPECT_EQ(e.At(9, 6), Black);          // the far corner
    EXPECT_EQ(e.At(5.5, 9.5), Black);      // the ridge of the roof
    EXPECT_EQ(e.At(3, 2), White);          // inside the walls, away from door and windows
    EXPECT_EQ(e.At(12.5 + 1, 9.5), Black); // the sun's rim
}

TEST(Examples, Spiral) {
    Example e("spiral.TAV");
    EXPECT_EQ(e.At(0, 0), Black);     // the spiral starts at the centre
    EXPECT_EQ(e.At(0, 5.75), Black);  // a ray straight up
    EXPECT_EQ(e.At(0, -5.75), Black); // and straight down
    EXPECT_EQ(e.At(5, 5), White);
}

TEST(Examples, Polygons) {
    Example e("polygons.TAV");
    EXPECT_EQ(e.At(4, 6 + 1.2), Black);    // the top vertex of the triangle
    EXPECT_EQ(e.At(4, 6), White);          // the common centre stays empty
    EXPECT_EQ(e.At(11, 8.5 + 2.4), Black); // the tip of the largest star
}

TEST(Examples, Curves) {
    Example e("curves.TAV");
    EXPECT_EQ(e.At(3, 6), Black);    // the top of the upper arc
    EXPECT_EQ(e.At(3, 2.5), Black);  // the bottom of the lower narc
    EXPECT_EQ(e.At(3, 2), White);    // no lower half on the outer circle
    EXPECT_EQ(e.At(10, 4), Black);   // the right half of the second arc
    EXPECT_EQ(e.At(14, 2.5), Black); // the leg between the two rounded corners
}

TEST(Examples, Fills) {
    Example e("fills.TAV");
    EXPECT_EQ(e.At(2.1 + 0.85, 11.6 - 0.75), 255);      // style 1: solid red
    EXPECT_EQ(e.At(0.4 + 0.85, 11.6 - 0.75), 0xFFFFFF); // style 0: clear
    EXPECT_EQ(e.At(13.85, 1.35), 16710312);             // inside the circle: filled to its border
}

TEST(Examples, Markers) {
    Example e("markers.TAV");
    EXPECT_EQ(e.At(0.8 + 2 * 2.45, 11.2 - 1.4), 255);          // fcircle, filled red
    EXPECT_EQ(e.At(0.8 + 2 * 2.45, 11.2 - 5 * 1.4), 0xFFFFFF); // wcircle paints white
    const TPoint c = UserToPixel(e.s, {0.8, 11.2}); // the circle: a black rim on the hatch
    int black = 0;
    for (int y = c.y - 8; y <= c.y + 8; ++y)
        for (int x = c.x - 8; x <= c.x + 8; ++x)
            black += e.s.gfx.picture.Pixel(x, y) == 0;
    EXPECT_GT(black, 20);
}

TEST(Examples, Arrows) {
    Example e("arrows.TAV");
    EXPECT_EQ(e.At(0.6 + 5 + 3.5 - 0.4, 10.8), 255); // the filled head of "fnorman"
    EXPECT_EQ(e.At(2.35, 10.8), 0);                  // the line itself
}

TEST(Examples, TextAndSubroutines) {
    Example text("text.TAV");
    EXPECT_EQ(text.s.gfx.transformLevel, 0);
    int yellow = 0;
    for (int x = 25; x < 150; ++x)
        yellow += text.s.gfx.picture.Pixel(x, 563) == 65535;
    EXPECT_GT(yellow, 50); // the cells on the yellow brush
    Example subs("subroutines.TAV");
    EXPECT_EQ(subs.At(4 - 3.5, 6 - 3.5), 0); // the first square's corner
    EXPECT_EQ(subs.At(4, 6), 0xFFFFFF);      // the tunnel's centre stays open
    EXPECT_EQ(subs.s.control.currentSub, -1);
}

TEST(Examples, LanguageExamplesRunCleanly) {
    for (const char* name : {"loops.TAV", "nested_ifs.TAV", "strings.TAV", "maths.TAV"})
        Example e(name);
}

// The page point of data (x, y) on the graph's x and y axes as placed.
TPointD GraphPoint(const Session& s, double x, double y) {
    auto page = [](const TAxisSettings& a, double v) {
        if (a.Scale == 2) return std::log10(v / a.Min) / std::log10(a.Max / a.Min) * a.AxisLength;
        return (v - a.Min) / (a.Max - a.Min) * a.AxisLength;
    };
    const TAxisSettings& xa = s.graph.axes[axis::X];
    const TAxisSettings& ya = s.graph.axes[axis::Y];
    return {xa.StartX + page(xa, x), ya.StartY + page(ya, y)};
}

TEST(Examples, GraphOfTwoSeries) {
    Example e("graph_lines.TAV");
    const TAxisSettings& x = e.s.graph.axes[axis::X];
    EXPECT_DOUBLE_EQ(x.StartX, 0.5 + 15 * 0.15); // the plot box's margin
    const TAxisSettings& y = e.s.graph.axes[axis::Y];
    EXPECT_EQ(e.At(y.StartX, y.StartY + 3), Black); // the y axis line
    const TPointD tick = GraphPoint(e.s, 8, 0);
    EXPECT_EQ(e.At(tick.x, tick.y - 0.2), Black); // the tick at hour 8 hangs below the axis
    const int32_t red = e.s.colourValues[3], blue = e.s.colourValues[9];
    const TPointD marker = GraphPoint(e.s, 12, 12.24); // outside, noon
    EXPECT_EQ(e.At(marker.x, marker.y), blue);
    const TPointD bridged =
        GraphPoint(e.s, 15, 12.24 + 0.75 * (13.80 - 12.24)); // the missing reading at 14 is bridged
    EXPECT_EQ(e.At(bridged.x, bridged.y), blue);
    // The inside line rises above the plot box after noon and is cut at its top edge.
    const TPointD cut = GraphPoint(e.s, 12 + 2 * (22 - 21.77) / (22.41 - 21.77), 22);
    EXPECT_EQ(e.At(cut.x - 0.04, cut.y - 0.02), red);
    const TPointD above = GraphPoint(e.s, 13.5, 22.3);
    EXPECT_NE(e.At(above.x, above.y), red);
}

TEST(Examples, GraphOfACsvFileWithDatesAndGaps) {
    Example e("graph_csv.TAV");
    const DataTable& t = e.s.graph.dataValues;
    EXPECT_EQ(e.s.graph.settings.RowCount, 10); // the header row is no data
    EXPECT_EQ(t.ColumnName(1), "High (C)");
    const double first = e.s.graph.axes[axis::X].Min + 1; // 1 March 2024
    EXPECT_EQ(t.At(0, 0).Value, first);
    const int32_t red = e.s.colourValues[3], blue = e.s.colourValues[9];
    // The high of 3 March is empty: the red line bridges 11.0 on the 2nd and 12.5 on the 4th.
    const TPointD bridged = GraphPoint(e.s, first + 2, (11.0 + 12.5) / 2);
    EXPECT_EQ(e.At(bridged.x, bridged.y), red);
    // A marker for every reading, none where there is none.
    const TPointD low = GraphPoint(e.s, first + 4, 4.5);
    EXPECT_EQ(e.At(low.x, low.y), blue);
    const TPointD noLow = GraphPoint(e.s, first + 3, 0.3); // NaN is no reading near zero
    EXPECT_NE(e.At(noLow.x, noLow.y), blue);
    const TPointD noHigh = GraphPoint(e.s, first + 6, 0.3);
    EXPECT_NE(e.At(noHigh.x, noHigh.y), red);
}

TEST(Examples, ScatterOnALogarithmicAxis) {
    Example e("graph_log_scatter.TAV");
    const TAxisSettings& y = e.s.graph.axes[axis::Y];
    EXPECT_EQ(y.Scale, 2);
    EXPECT_EQ(e.At(y.StartX, y.StartY + 2), Black); // the y axis line
    const TPointD marker = GraphPoint(e.s, 20, 934.2);
    EXPECT_EQ(e.At(marker.x, marker.y), e.s.colourValues[5]); // dark green
    const TPointD decade = GraphPoint(e.s, 0, 1000);          // the tick at the decade 1000
    EXPECT_EQ(e.At(decade.x - 0.2, decade.y), Black);
}

TEST(Examples, AxisBlockOnItsOwn) {
    Example e("axis_alone.TAV");
    const TAxisSettings& x = e.s.graph.axes[axis::X];
    EXPECT_EQ(x.Max, 5); // drawn with the defaults the block's begin restored
    EXPECT_EQ(e.At((x.StartX + x.EndX) / 2, x.StartY), Black);
    const double perUnit = x.AxisLength / 5;
    EXPECT_EQ(e.At(x.StartX + perUnit, x.StartY - 0.2), Black); // the tick at 1
    EXPECT_EQ(e.At(x.StartX + perUnit, x.StartY + 0.2), White);
}

TEST(Examples, PolarPatternOfMeasuredAndComputedGain) {
    Example e("polar_pattern.TAV");
    auto at = [&](double degrees, double radius) {
        const double t = degrees / 57.29577951308232;
        return e.At(radius * std::cos(t), radius * std::sin(t));
    };
    const double outer = 6.5 * 0.8;                  // half the area, scaled
    EXPECT_EQ(at(45, outer), Black);                 // the angle axis
    EXPECT_EQ(at(90, outer + 0.08), Black);          // the tick at 90 degrees
    EXPECT_EQ(at(75, outer * 6 / 30), 0xFF0000);     // a grid circle of the radius axis
    EXPECT_EQ(at(30, outer * 26.58 / 30), 0x0000FF); // a measured point (red)
    EXPECT_EQ(at(0, 0.1), e.s.colourValues[14]);     // the centre circle (yellow)
}

TEST(Examples, GraphWithItsDataTable) {
    Example e("graph_table.TAV");
    int inked = 0;
    for (double x = 15.5; x < 21; x += 0.02)
        for (double y = 8; y < 10.5; y += 0.02)
            inked += e.At(x, y) != White;
    EXPECT_GT(inked, 300); // seven rows of three numbers
    const TPointD marker = GraphPoint(e.s, 12, 21.77);
    EXPECT_EQ(e.At(marker.x, marker.y), 0x0000FF);
}

// ---- The plots of public data sets (examples/plots) ----

// Pixels within `reach` cm of the page point that `is` accepts.
template <typename Test>
int Count(Example& e, TPointD p, double reach, Test is) {
    const TPoint a = UserToPixel(e.s, {p.x - reach, p.y + reach});
    const TPoint b = UserToPixel(e.s, {p.x + reach, p.y - reach});
    int n = 0;
    for (int y = a.y; y <= b.y; ++y)
        for (int x = a.x; x <= b.x; ++x)
            n += is(e.s.gfx.picture.Pixel(x, y));
    return n;
}

// Pixels of the colour within `reach` cm of the page point.
int Near(Example& e, TPointD p, int32_t colour, double reach = 0.05) {
    return Count(e, p, reach, [&](int32_t pixel) { return pixel == colour; });
}

TEST(Examples, PlotsHistogramOfTheNileWithBarsUpToTheirCounts) {
    Example e("plots/nile_histogram.TAV");
    const DataTable& t = e.s.graph.dataValues;
    for (double from : {700.0, 800.0, 1100.0}) {
        int count = 0;
        for (int r = 0; r < t.FilledRows(1); ++r)
            count += t.At(1, r).Value >= from && t.At(1, r).Value < from + 100;
        ASSERT_GT(count, 0) << from;
        const int32_t fill = e.At(GraphPoint(e.s, from + 50, 0.5).x, GraphPoint(e.s, from + 50, 0.5).y);
        EXPECT_NE(fill, White);
        const TPointD below = GraphPoint(e.s, from + 50, count - 0.3);
        const TPointD above = GraphPoint(e.s, from + 50, count + 0.3);
        EXPECT_EQ(e.At(below.x, below.y), fill) << from;
        EXPECT_EQ(e.At(above.x, above.y), White) << from;
    }
}

TEST(Examples, PlotsStackedBarsOfLongley) {
    Example e("plots/longley_bars.TAV");
    // 1950: 3351 unemployed, 1650 in the armed forces.
    auto at = [&](double y) {
        const TPointD p = GraphPoint(e.s, 1950.2, y);
        return e.At(p.x, p.y);
    };
    EXPECT_EQ(at(3351 - 80), 255);           // red below
    EXPECT_EQ(at(3351 + 80), 0xFF0000);      // blue on it
    EXPECT_EQ(at(3351 + 1650 - 80), 0xFF0000);
    EXPECT_EQ(at(3351 + 1650 + 80), White);  // nothing above the stack
}

TEST(Examples, PlotsEngelWithItsFittedLineAndTheRicherHouseholdsApart) {
    Example e("plots/engel_fit.TAV");
    // The log-log graph: the fitted line at a sampled x, and the filled markers
    // of the rows above 2000 only.
    EXPECT_GT(Near(e, GraphPoint(e.s, 3.0, 0.2368 + 0.8559 * 3.0), 0xFF0000), 0);
    const DataTable& t = e.s.graph.dataValues;
    int rich = 0;
    for (int r = 0; r < t.FilledRows(0); ++r) {
        const TPointD p = GraphPoint(e.s, std::log10(t.At(0, r).Value), std::log10(t.At(1, r).Value));
        const bool red = e.At(p.x, p.y) == 255;
        if (t.At(0, r).Value > 2000) {
            EXPECT_TRUE(red) << r;
            ++rich;
        } else if (t.At(0, r).Value < 1500) {
            EXPECT_FALSE(red) << r;
        }
    }
    EXPECT_GT(rich, 5);
}

TEST(Examples, PlotsTheElNinoCycleARowPerYear) {
    Example e("plots/elnino_months.TAV");
    const DataTable& t = e.s.graph.dataValues;
    ASSERT_EQ(t.At(0, 32).Value, 1982);
    for (int month : {2, 8, 11}) {
        EXPECT_GT(Near(e, GraphPoint(e.s, month, t.At(month, 32).Value), 255), 0) << month;
        EXPECT_GT(Near(e, GraphPoint(e.s, month, t.At(month, 47).Value), 0xFF0000), 0) << month;
    }
}

TEST(Examples, PlotsCo2WithTheWeeksWithoutAReadingAsGaps) {
    Example e("plots/co2_gaps.TAV");
    const double present = e.Eval("abdate(3,5,1958)"), missing = e.Eval("abdate(10,5,1958)");
    EXPECT_GT(Near(e, GraphPoint(e.s, present, 316.9), 0xFF0000), 0);
    // No line crosses the week without a reading, at any height.
    const TPointD low = GraphPoint(e.s, missing, 313), high = GraphPoint(e.s, missing, 320);
    int blue = 0;
    for (double y = low.y; y <= high.y; y += 0.01)
        blue += e.At(low.x, y) == 0xFF0000;
    EXPECT_EQ(blue, 0);
}

// A smooth (antialiased) line's pixels are its colour laid on the white page at some
// strength: every channel the same part of the way from white to the colour.
bool Tint(int32_t pixel, int32_t colour) {
    double least = 2, most = -1;
    for (int shift : {0, 8, 16}) {
        const int c = (colour >> shift) & 255, p = (pixel >> shift) & 255;
        if (255 - c < 40) { // a channel near white tells little, but is never much darker
            if (p < c - 40) return false;
            continue;
        }
        const double part = (255.0 - p) / (255.0 - c);
        least = std::min(least, part);
        most = std::max(most, part);
    }
    return least > 0.3 && most < 1.2 && most - least < 0.1;
}

int NearTint(Example& e, TPointD p, int32_t colour, double reach = 0.05) {
    return Count(e, p, reach, [&](int32_t pixel) { return Tint(pixel, colour); });
}

// The key's rows are these names, in order.
void ExpectKeyNames(const Session& s, const std::vector<std::string>& names) {
    const std::vector<KeyRow> rows = KeyRows(s);
    ASSERT_EQ(rows.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(rows[i].name, names[i]) << i;
}

TEST(Examples, PlotsTenSharesEachInItsColourFromItsFirstListing) {
    Example e("plots/shares.TAV");
    const DataTable& t = e.s.graph.dataValues;
    // A key row per share, named by the file's header.
    ExpectKeyNames(e.s, {"IBM", "AAPL", "MSFT", "XRX", "AMZN", "DELL", "GOOGL", "ADBE", "^GSPC", "^IXIC"});
    EXPECT_GT(e.s.graph.settings.KeyX, e.s.graph.axes[axis::X].EndX); // beside the plot box
    auto firstRow = [&](int column) {
        int r = 0;
        while (t.At(column, r).Mark != ' ')
            ++r;
        return r;
    };
    // Each share's line passes through one of its closing prices (the tenth after its
    // first), and a share listed late draws nothing before its first price.
    for (int column : {2, 5, 7, 10}) {
        const int32_t colour = DefaultPalette[static_cast<size_t>(column - 1)];
        const int r = firstRow(column) + 10;
        const TPointD p = GraphPoint(e.s, t.At(0, r).Value, t.At(column, r).Value);
        EXPECT_GT(NearTint(e, p, colour), 0) << column;
    }
    for (int column : {5, 7}) {
        const int first = firstRow(column);
        ASSERT_GT(first, 24) << column;
        const int32_t colour = DefaultPalette[static_cast<size_t>(column - 1)];
        const TAxisSettings& y = e.s.graph.axes[axis::Y];
        const TPointD bottom = GraphPoint(e.s, t.At(0, first - 12).Value, y.Min);
        int ink = 0;
        for (double h = 0; h < y.AxisLength; h += 0.01)
            ink += Tint(e.At(bottom.x, bottom.y + h), colour);
        EXPECT_EQ(ink, 0) << column;
    }
}

TEST(Examples, PlotsGroupMeansAsBarsUpToTheMeanWithTheirDeviations) {
    Example e("plots/group_means.TAV");
    const DataTable& t = e.s.graph.dataValues;
    ExpectKeyNames(e.s, {"setosa", "versicolor", "virginica"});
    // Three bars at each measurement, side by side, 0.8 of the spacing together.
    for (int r = 0; r < 4; ++r)
        for (int species = 0; species < 3; ++species) {
            const int column = 2 + 2 * species;
            const double mean = t.At(column, r).Value, sd = t.At(column + 1, r).Value;
            const double middle = t.At(0, r).Value + (species - 1) * 0.8 / 3;
            const int32_t colour = DefaultPalette[static_cast<size_t>(species)];
            const TPointD below = GraphPoint(e.s, middle + 0.08, mean * 0.9);
            const TPointD above = GraphPoint(e.s, middle + 0.08, mean + sd + 0.3);
            EXPECT_EQ(e.At(below.x, below.y), colour) << r << " " << species;
            EXPECT_EQ(e.At(above.x, above.y), White) << r << " " << species;
            // The error bar stands up from the top at the bar's middle.
            EXPECT_GT(Near(e, GraphPoint(e.s, middle, mean + sd / 2), colour, 0.03), 0)
                << r << " " << species;
        }
}

TEST(Examples, PlotsAPanelPageOfFourGraphsEachInItsPlace) {
    Example page("plots/longley_panel.TAV");
    // Each graph block alone, with the header and the move before it, gives the
    // axes it is drawn on; the page shows its series there, in its colour.
    const std::vector<std::string> lines = Example::Load("plots/longley_panel.TAV");
    std::vector<size_t> moves;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("amove", 0) == 0) moves.push_back(i);
    ASSERT_EQ(moves.size(), 4u);
    auto named = [&](std::string_view name) {
        const auto at = std::find(ColourNames.begin(), ColourNames.end(), name);
        return page.s.colourValues[static_cast<size_t>(at - ColourNames.begin())];
    };
    const std::vector<int32_t> colours = {named("blue"), named("red"), named("green"), named("magenta")};
    for (size_t k = 0; k < 4; ++k) {
        std::vector<std::string> one(lines.begin(), lines.begin() + static_cast<long>(moves[0]));
        const size_t end = k + 1 < moves.size() ? moves[k + 1] : lines.size();
        one.insert(one.end(), lines.begin() + static_cast<long>(moves[k]), lines.begin() + static_cast<long>(end));
        TestRun block(one);
        block.host.listingFolder = TAVRIX_SOURCE_DIR "/examples/plots";
        block.Draw();
        ASSERT_TRUE(block.Boxes().empty()) << k;
        const DataTable& t = block.s.graph.dataValues;
        const int column = std::array<int, 4>{2, 4, 5, 6}[k]; // d02, d04, d05, d06
        for (int r : {2, 8, 13}) {
            const TPointD p = GraphPoint(block.s, t.At(7, r).Value, t.At(column, r).Value);
            EXPECT_GT(Near(page, p, colours[k]), 0) << k << " " << r;
        }
        // The graph's frame is its quarter of the page: 10 x 7 cm from the move.
        EXPECT_EQ(page.At(block.s.graph.axes[axis::X].StartX, block.s.graph.axes[axis::Y].StartY + 1), Black) << k;
    }
}

} // namespace
} // namespace tavrix::test
