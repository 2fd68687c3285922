// A graph's palette, data sets split into series by a column, and the key that
// wraps into columns or stands beside the plot box.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphs/Key.h"
#include "graphs/KeyLayout.h"
#include "graphs/Palette.h"
#include "support/GraphProbe.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255, Blue = 0xFF0000;

// A graph block run headless beside the graph fixtures.
struct Plot : TestRun {
    explicit Plot(const std::vector<std::string>& body,
                  const std::string& folder = TAVRIX_SOURCE_DIR "/tests/listings/graphs",
                  bool header = true)
        : TestRun(header ? WithHeader(body) : body) {
        host.listingFolder = folder;
        Draw();
    }
    int32_t At(double x, double y) { return PixelAt(s, x, y); }
    TPointD Page(double x, double y) const { return DataToPage(s, x, y); }
    int32_t AtData(double x, double y) {
        const TPointD p = Page(x, y);
        return At(p.x, p.y);
    }
    const TDataSetSettings& Set(int n) const { return s.graph.dataSets[static_cast<size_t>(n)]; }
    std::string FirstBox() const { return Boxes().empty() ? "" : Boxes()[0]; }
    // The middle of key row i's sample (a key of one column, text 9 pixels at 50 per cm).
    TPointD KeySample(int i) const {
        const TGraphSettings& g = s.graph.settings;
        return {g.KeyX + 0.09 + 0.5, g.KeyY + g.KeyHeight - 0.09 - 0.18 - 0.36 * i};
    }
};

// ---- The palette ----

struct PaletteCase {
    std::vector<std::string> words;       // the block's lines before its sets
    std::vector<int32_t> lines;           // d01 .. d03's line colours
};

TEST(Palette, SetsWithoutAColourTakeTheNextOne) {
    const int32_t p0 = DefaultPalette[0], p1 = DefaultPalette[1], p2 = DefaultPalette[2];
    const std::vector<PaletteCase> cases = {
        {{}, {Black, Red, Black}},                   // no palette: today's colours
        {{"palette"}, {p0, Red, p1}},                // the red set takes none
        {{"palette red blue"}, {Red, Red, Blue}},    // names in turn
        {{"palette blue 255"}, {Blue, Red, Red}},    // numbers too
        {{"palette blue", "palette"}, {p0, Red, p1}}, // the last one holds
        {{"style modern"}, {p0, Red, p1}},           // the modern look's default
        {{"style modern", "palette blue red"}, {Blue, Red, Red}},
        {{"palette blue", "style classic"}, {Blue, Red, Blue}}, // one colour round again
    };
    for (const PaletteCase& c : cases) {
        std::vector<std::string> body = {"begin graph", "data \"points.DAT\""};
        body.insert(body.end(), c.words.begin(), c.words.end());
        for (const char* set : {"d01 line", "d02 line linecolor red", "d03 line"})
            body.push_back(set);
        body.push_back("end graph");
        Plot g(body);
        const std::string what = c.words.empty() ? "(none)" : c.words.back();
        ASSERT_TRUE(g.Boxes().empty()) << what << ": " << g.FirstBox();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(g.Set(n).LineColor, c.lines[static_cast<size_t>(n - 1)]) << what << " d0" << n;
    }
}

TEST(Palette, ColoursTheLineMarkerFillAndKeyRow) {
    Plot g({"begin graph", "data \"points.DAT\"", "palette blue", "key topleft",
            "d01 line marker fsquare size 0.2 name \"one\"", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.AtData(2, 6), Blue); // a marker (points.DAT: (1, 2), (2, 6), (6, 4))
    EXPECT_EQ(g.At(g.KeySample(0).x, g.KeySample(0).y), Blue);
    EXPECT_EQ(g.Set(1).MarkerFillColor, Blue);
    EXPECT_EQ(g.Set(1).MarkerLineColor, Blue);
}

TEST(Palette, ColoursThePolarPlotsSetsToo) {
    Plot g({"begin polarplot", "data \"points.DAT\"", "palette blue red", "d01 line",
            "d02 marker fcircle", "end polarplot"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_EQ(g.Set(1).LineColor, Blue);
    EXPECT_EQ(g.Set(2).MarkerFillColor, Red);
}

// ---- Sets split by a column ----

TEST(Groups, OneSeriesPerValueInTheOrderTheyFirstAppear) {
    // groups.csv: (1,1) 10 small, (2,2) 20 large, (3,3) 10 small, (4,4) * large, (5,5) 30 middle.
    const int32_t p0 = DefaultPalette[0], p1 = DefaultPalette[1], p2 = DefaultPalette[2];
    Plot g({"begin graph", "data \"groups.csv\"", "xaxis max 6",
            "d01 line marker fsquare size 0.2 by 2", "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    const std::vector<TSeries>& series = g.s.graph.groups;
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].name, "10");
    EXPECT_EQ(series[1].name, "20");
    EXPECT_EQ(series[2].name, "30");
    EXPECT_EQ(series[0].rows, (std::vector<int>{0, 2}));
    // Each point in its series' colour; the row without a value in column 2 is not drawn.
    EXPECT_EQ(g.AtData(1, 1), p0);
    EXPECT_EQ(g.AtData(3, 3), p0);
    EXPECT_EQ(g.AtData(2, 2), p1);
    EXPECT_EQ(g.AtData(5, 5), p2);
    EXPECT_EQ(g.AtData(4, 4), White);
    // A series' line joins its own points across the rows of the others, and no more.
    EXPECT_EQ(g.AtData(1.5, 1.5), p0);
    EXPECT_EQ(g.AtData(2.5, 2.5), p0);
    EXPECT_EQ(g.AtData(3.5, 3.5), White);
    EXPECT_EQ(g.AtData(4.5, 4.5), White);
    // The set keeps its own colours for the next graph's key or a redraw.
    EXPECT_EQ(g.Set(1).MarkerFillColor, White);
    EXPECT_EQ(g.s.graph.dataValues.At(1, 1).Mark, ' ');
}

TEST(Groups, WordsNamesAndThePaletteOfTheBlock) {
    Plot g({"begin graph", "data \"groups.csv\"", "xaxis max 6", "palette red blue",
            "d00 line", "d01 line marker fsquare size 0.2 by 3 names \"S\" \"L\"", "key topleft",
            "end graph"});
    ASSERT_TRUE(g.Boxes().empty()) << g.FirstBox();
    // d00 takes red; the series small, large, middle take blue, red, blue.
    EXPECT_EQ(g.Set(0).LineColor, Red);
    const std::vector<KeyRow> rows = KeyRows(g.s);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "x"); // d00 named by the header
    EXPECT_EQ(rows[1].name, "S");
    EXPECT_EQ(rows[2].name, "L");
    EXPECT_EQ(rows[3].name, "middle"); // past the names given: its word
    EXPECT_EQ(g.AtData(4, 4), Red);    // large, with a word in column 3
    EXPECT_EQ(g.AtData(5, 5), Blue);
    // A key row per series, each sample in its series' colour.
    EXPECT_EQ(g.At(g.KeySample(1).x, g.KeySample(1).y), Blue);
    EXPECT_EQ(g.At(g.KeySample(2).x, g.KeySample(2).y), Red);
    EXPECT_EQ(g.At(g.KeySample(3).x, g.KeySample(3).y), Blue);
}

// A folder of its own holding a data file of `rows` rows whose column 2 holds
// `rows` different values; it goes with the object.
struct ManyValues {
    explicit ManyValues(int rows)
        : folder(std::filesystem::temp_directory_path() /
                 ("tavrix-groups-" + std::to_string(getpid()) + "-" + std::to_string(rows))) {
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / "many.DAT");
        for (int r = 0; r < rows; ++r)
            out << r << " " << (r % 7) << " " << r * 0.5 << "\n";
    }
    ~ManyValues() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ManyValues(const ManyValues&) = delete;
    ManyValues& operator=(const ManyValues&) = delete;
    std::filesystem::path folder;
};

TEST(Groups, AtMostAHundredSeriesAndNothingDrawnPastThem) {
    Plot fits({"begin graph", "data \"many.DAT\"", "d01 marker by 2", "end graph"},
              ManyValues(100).folder.string());
    EXPECT_TRUE(fits.Boxes().empty()) << fits.FirstBox();
    EXPECT_EQ(fits.s.graph.groups.size(), 100u);
    for (int rows : {101, 10000}) {
        Plot g({"begin graph", "data \"many.DAT\"", "d01 marker by 2", "end graph"},
               ManyValues(rows).folder.string());
        EXPECT_EQ(g.Boxes(), std::vector<std::string>{"G75: by 2 splits d01 into more than 100 "
                                                      "series; a set splits into at most 100"});
        EXPECT_TRUE(g.s.run.Failed());
        EXPECT_EQ(g.At(0.02, 5), White); // not even the graph's frame
    }
}

// ---- The key's shape ----

TEST(FitKey, WrapsIntoColumnsAndShowsWhatTheRoomHolds) {
    struct Case {
        int rows;
        double width, height;
        int asked;
        int columns, perColumn, shown;
    };
    // Rows 1 cm high in columns 3 cm wide, margins 0.5: a room 10 x 5.2 holds 4
    // rows down and 3 columns across.
    const std::vector<Case> cases = {
        {3, 10, 5.2, 0, 1, 3, 3},   // one column
        {4, 10, 5.2, 0, 1, 4, 4},   // just fits
        {5, 10, 5.2, 0, 2, 3, 5},   // wraps, as even as it comes
        {12, 10, 5.2, 0, 3, 4, 12}, // the most it holds
        {13, 10, 5.2, 0, 3, 4, 12}, // one too many
        {6, 10, 5.2, 2, 2, 3, 6},   // columns asked
        {6, 10, 5.2, 5, 3, 2, 6},   // more than fit across: as many as fit
        {9, 10, 2.4, 1, 1, 1, 1},   // one column asked, room for one row
        {3, 2, 5.2, 0, 0, 0, 0},    // not one column's width
        {0, 10, 5.2, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const TKeyLayout k = FitKey(c.rows, 1, 3, 0.5, c.width, c.height, c.asked);
        const std::string what = std::to_string(c.rows) + " rows, " + std::to_string(c.asked);
        EXPECT_EQ(k.columns, c.columns) << what;
        EXPECT_EQ(k.perColumn, c.perColumn) << what;
        EXPECT_EQ(k.shown, c.shown) << what;
        if (k.shown > 0) {
            EXPECT_DOUBLE_EQ(k.width, 0.5 + 3 * c.columns) << what;
            EXPECT_DOUBLE_EQ(k.height, 1 + c.perColumn) << what;
        }
    }
}

// Sets 1 .. n, each a line with a name.
std::vector<std::string> NamedSets(int n, std::vector<std::string> body) {
    for (int i = 1; i <= n; ++i)
        body.push_back("d" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                       " line name \"set " + std::to_string(i) + "\"");
    body.push_back("end graph");
    return body;
}

TEST(Key, TooManyRowsWrapThenWarnWithWhatIsLeftOut) {
    // The plot box is 7 cm high: 18 rows of 0.36 cm a column inside it.
    Plot wraps(NamedSets(30, {"begin graph", "data \"points.DAT\"", "key topleft"}));
    EXPECT_TRUE(wraps.Boxes().empty()) << wraps.FirstBox();
    EXPECT_EQ(wraps.s.graph.keyLayout.columns, 2);
    EXPECT_EQ(wraps.s.graph.keyLayout.perColumn, 15);
    // 99 named sets do not fit even in as many columns as the box holds.
    Plot cut(NamedSets(99, {"begin graph", "data \"points.DAT\"", "key topleft"}));
    const TKeyLayout& k = cut.s.graph.keyLayout;
    ASSERT_LT(k.shown, 99);
    ExpectBoxes(cut,
                {"G77: The key has room for " + std::to_string(k.shown) +
                 " of its 99 rows; the others are left out (key outside, key below, key columns "
                 "or a larger graph make room)"},
                BoxKind::Warning, BoxButtons::OK);
    EXPECT_FALSE(cut.s.run.Failed()); // the graph is drawn and the run goes on
    EXPECT_LE(cut.s.graph.settings.KeyWidth, 10.5 - 0.4);
    EXPECT_LE(cut.s.graph.settings.KeyHeight, 7 - 0.4);
}

TEST(Key, OutsideAndBelowTakeTheirRoomFromThePlotBox) {
    Plot inside({"begin graph", "data \"points.DAT\"", "key", "d01 line name \"one\"",
                 "end graph"});
    const TAxisSettings& xi = inside.s.graph.axes[axis::X];
    EXPECT_DOUBLE_EQ(xi.AxisLength, 10.5);

    Plot out({"begin graph", "data \"points.DAT\"", "key outside", "d01 line linecolor red name \"one\"",
              "end graph"});
    ASSERT_TRUE(out.Boxes().empty()) << out.FirstBox();
    const TAxisSettings& x = out.s.graph.axes[axis::X];
    const TGraphSettings& g = out.s.graph.settings;
    EXPECT_DOUBLE_EQ(x.StartX, 2.25);
    EXPECT_NEAR(x.AxisLength + KeyOutsideGap + g.KeyWidth, 10.5, 1e-9);
    EXPECT_NEAR(g.KeyX, x.EndX + KeyOutsideGap, 1e-9);
    EXPECT_NEAR(g.KeyY + g.KeyHeight, 8.5, 1e-9); // level with the box's top
    EXPECT_EQ(out.At(out.KeySample(0).x, out.KeySample(0).y), Red);
    EXPECT_EQ(out.AtData(2, 6), Red); // the line's corner, on the shorter axis

    Plot below({"begin graph", "data \"points.DAT\"", "key below columns 2",
                "d01 line linecolor red name \"one\"", "d02 line name \"two\"",
                "d03 line name \"three\"", "end graph"});
    ASSERT_TRUE(below.Boxes().empty()) << below.FirstBox();
    const TAxisSettings& y = below.s.graph.axes[axis::Y];
    const TGraphSettings& b = below.s.graph.settings;
    EXPECT_EQ(below.s.graph.keyLayout.columns, 2);
    EXPECT_NEAR(y.StartY, 1.5 + b.KeyHeight, 1e-9);
    EXPECT_NEAR(y.StartY + y.AxisLength, 8.5, 1e-9);
    EXPECT_NEAR(b.KeyY + b.KeyHeight, y.StartY - KeyBelowGap, 1e-9);
    EXPECT_NEAR(b.KeyX + b.KeyWidth / 2, 2.25 + 10.5 / 2, 1e-9); // centred under the box
}

TEST(Key, PlacesAndColumnsAreReadTogether) {
    Plot both({"begin graph", "key outside columns 3", "end graph"});
    EXPECT_TRUE(both.Boxes().empty()) << both.FirstBox();
    EXPECT_EQ(both.s.graph.settings.KeyPlace, keyplace::Outside);
    EXPECT_EQ(both.s.graph.settings.KeyColumns, 3);
    Plot again({"begin graph", "key outside columns 3", "key topleft", "end graph"});
    EXPECT_EQ(again.s.graph.settings.KeyPlace, keyplace::Inside); // a key line says it all
    EXPECT_EQ(again.s.graph.settings.KeyColumns, 0);
}

// ---- The iris example ----

TEST(GraphExamples, IrisBySpeciesInOneLine) {
    Plot e(SplitLines(ReadFileBytes(TAVRIX_SOURCE_DIR "/examples/plots/iris.TAV")),
           TAVRIX_SOURCE_DIR "/examples/plots", false);
    ASSERT_TRUE(e.Boxes().empty()) << e.FirstBox();
    EXPECT_EQ(e.s.run.end, RunEnd::EndOfListing);
    // A flower of each species in its colour: rows 0, 50 and 100 of the file.
    EXPECT_EQ(e.AtData(5.1, 1.4), DefaultPalette[0]); // setosa
    EXPECT_EQ(e.AtData(7.0, 4.7), DefaultPalette[1]); // versicolor
    EXPECT_EQ(e.AtData(6.3, 6.0), DefaultPalette[2]); // virginica
    // A key row per species, beside the plot box.
    const std::vector<KeyRow> rows = KeyRows(e.s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "setosa");
    EXPECT_EQ(rows[2].name, "virginica");
    const TGraphSettings& g = e.s.graph.settings;
    EXPECT_GT(g.KeyX, e.s.graph.axes[axis::X].EndX);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e.At(e.KeySample(i).x, e.KeySample(i).y), DefaultPalette[static_cast<size_t>(i)])
            << i;
}

TEST(GraphExamples, TheReadmeShowsTheIrisExampleAsItRuns) {
    const std::string readme = ReadFileBytes(TAVRIX_SOURCE_DIR "/README.md");
    const size_t start = readme.find("```\nbegin graph\n  size 15 10\n  style modern");
    ASSERT_NE(start, std::string::npos);
    const size_t end = readme.find("```", start + 3);
    const std::string block = readme.substr(start + 4, end - start - 4);
    const std::string example = ReadFileBytes(TAVRIX_SOURCE_DIR "/examples/plots/iris.TAV");
    EXPECT_NE(example.find(block), std::string::npos) << block;
}

} // namespace
} // namespace tavrix::test
