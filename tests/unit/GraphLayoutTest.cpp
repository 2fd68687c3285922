// The layout of graphs: titles clear of their labels, texts written once where
// a full circle meets itself, spacings that follow the ticks, calendar ticks,
// clockwise angle axes and the modern look. Texts are found as the pixels by
// which a picture differs from the same picture without them.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Mapping.h"
#include "expr/DateFunctions.h"
#include "graphs/AxisAuto.h"
#include "graphs/Palette.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255;
constexpr double Rad = 57.29577951308232;

struct Drawn : TestRun {
    explicit Drawn(std::vector<std::string> lines, const char* folder = "/tests/listings/graphs")
        : TestRun(std::move(lines)) {
        host.listingFolder = std::string(TAVRIX_SOURCE_DIR) + folder;
        Draw();
    }
    const TAxisSettings& Axis(int i) const { return s.graph.axes[static_cast<size_t>(i)]; }
    // The pixel (dx, dy) pixels from the point (x, y) cm.
    int32_t Beside(double x, double y, int dx = 0, int dy = 0) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x + dx, p.y + dy);
    }
    int32_t At(double x, double y) { return Beside(x, y); }
    // Whether a pixel of the colour lies within r pixels of the point.
    bool Near(double x, double y, int32_t colour, int r = 1) {
        bool found = false;
        for (int d = 0; d < (2 * r + 1) * (2 * r + 1) && !found; ++d)
            found = Beside(x, y, d % (2 * r + 1) - r, d / (2 * r + 1) - r) == colour;
        return found;
    }
    std::string FirstBox() const { return Boxes().empty() ? "" : Boxes()[0]; }
};

// A graph listing on the editor's header page (15 x 12 cm, 50 pixels per cm).
Drawn* Graph(std::initializer_list<std::string> body) {
    return new Drawn(WithHeader(body));
}

// The pixel rectangle in which two pictures of one size differ.
struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
    double CentreX() const { return (x0 + x1) / 2.0; }
};
PixelBox Differing(const Drawn& a, const Drawn& b) {
    PixelBox box;
    const Canvas& p = a.s.gfx.picture;
    const Canvas& q = b.s.gfx.picture;
    EXPECT_EQ(p.Width(), q.Width());
    for (int y = 0; y < std::min(p.Height(), q.Height()); ++y)
        for (int x = 0; x < std::min(p.Width(), q.Width()); ++x)
            if (p.Pixel(x, y) != q.Pixel(x, y)) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}
// How many pixels that differ between a and b lie inside the box.
int DifferingInside(const Drawn& a, const Drawn& b, const PixelBox& box) {
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x)
            n += a.s.gfx.picture.Pixel(x, y) != b.s.gfx.picture.Pixel(x, y);
    return n;
}

// The listing with the line `without` left out (and `with` put in its place).
std::vector<std::string> Variant(std::vector<std::string> lines, const std::string& without,
                                 const std::string& with = "") {
    for (std::string& l : lines)
        if (l.find(without) != std::string::npos) l = with.empty() ? "! left out" : with;
    return lines;
}

// ---- An axis title stands clear of its widest label ----

struct ClearCase {
    const char* name;
    std::vector<std::string> body;
    std::string title;  // the line that writes the axis title
    std::string labels; // the line that leaves the labels out, in its place
};

class TitleClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(TitleClear, NoPixelOfTheTitleLiesInTheBoxOfItsLabels) {
    const ClearCase& c = GetParam();
    const std::vector<std::string> full = WithHeader(std::vector<std::string>(c.body));
    Drawn all(full);
    ASSERT_EQ(all.FirstBox(), "");
    Drawn noTitle(Variant(full, c.title));
    // The labels: what a run without them lacks (the title placed as with them).
    std::vector<std::string> bare = full;
    bare.insert(bare.end() - 1, c.labels);
    Drawn withoutBoth(Variant(bare, c.title));
    const PixelBox labels = Differing(noTitle, withoutBoth);
    ASSERT_FALSE(labels.Empty());
    EXPECT_FALSE(Differing(all, noTitle).Empty());
    EXPECT_EQ(DifferingInside(all, noTitle, labels), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, TitleClear,
    ::testing::Values(
        // Labels up to 100000 on a fitted log axis are wider than the title's place.
        ClearCase{"log_labels",
                  {"begin graph", "size 15 11", "data \"prices.DAT\"", "xaxis auto",
                   "yaxis log auto", "yaxis title \"price (USD)\"", "d01 line", "end graph"},
                  "yaxis title \"price (USD)\"",
                  "yaxis labels color white"},
        // Labels turned down below the x axis reach past its title.
        ClearCase{"turned_labels",
                  {"begin graph", "xaxis labels angle -90", "xaxis labels fix 8 3",
                   "xaxis title \"time (s)\"", "end graph"},
                  "xaxis title \"time (s)\"",
                  "xaxis labels off"}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(TitleClear, ATitleAlreadyClearStaysWhereItsSettingsPutIt) {
    const std::vector<std::string> full =
        WithHeader({"begin graph", "yaxis title \"t\"", "end graph"});
    Drawn all(full);
    Drawn noTitle(Variant(full, "yaxis title"));
    const PixelBox title = Differing(all, noTitle);
    ASSERT_FALSE(title.Empty());
    // The y axis at 2.25 cm, the title 1.5 cm left of it: its cell starts there.
    const TPoint at = UserToPixel(all.s, {2.25 - 1.5, 5});
    EXPECT_GE(title.x0, at.x - 1);
    EXPECT_LE(title.x0, at.x + 6);
}

// ---- A name or label is not written again where one stands ----

TEST(PolarTexts, AFullCircleDoesNotWriteItsLastNameOverItsFirst) {
    const std::vector<std::string> twelve = {
        "! polar", "size 12 12", "windoworigin -6 -6", "pixelspercm 50", "amove 0 0",
        "begin polarplot", "aaxis nticks 12",
        "aaxis names \"Jan\" \"Feb\" \"Mar\" \"Apr\" \"May\" \"Jun\" \"Jul\" \"Aug\" \"Sep\" "
        "\"Oct\" \"Nov\" \"Dec\"",
        "aaxis names on", "aaxis labels off", "end polarplot"};
    std::vector<std::string> thirteen = twelve;
    thirteen[7] += " \"Fai\""; // the 13th tick, at 360 degrees, is the first's place
    Drawn a(twelve), b(thirteen);
    ASSERT_EQ(a.FirstBox(), "");
    EXPECT_TRUE(Differing(a, b).Empty());
    // A 13th name on an axis that stops short of the circle is written.
    std::vector<std::string> open = thirteen;
    open[6] = "aaxis nticks 12 endatangle 300";
    std::vector<std::string> openTwelve = twelve;
    openTwelve[6] = open[6];
    Drawn c(open), d(openTwelve);
    EXPECT_FALSE(Differing(c, d).Empty());
}

// ---- Spacings the listing did not set follow the ticks ----

struct FollowCase {
    const char* name;
    std::string axisLine;
    int part;
    double step; // after drawing
};

class FollowTicks : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowTicks, WhenTheDefaultIsRefusedOrRunsTogether) {
    const FollowCase& c = GetParam();
    std::unique_ptr<Drawn> g(Graph({"begin graph", "yaxis grid on", c.axisLine, "end graph"}));
    EXPECT_EQ(g->FirstBox(), "");
    EXPECT_FALSE(g->s.run.Failed());
    EXPECT_DOUBLE_EQ(g->Axis(axis::Y).Line[static_cast<size_t>(c.part)].Step, c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, FollowTicks,
    ::testing::Values(
        // 350 pixels for 70 units: sub ticks every 0.25 would be 1.25 pixels apart.
        FollowCase{"subticks_fifths", "yaxis min 310 max 380 dticks 10", apart::SubTicks, 2},
        FollowCase{"subticks_quarters", "yaxis min 0 max 1000 dticks 200", apart::SubTicks, 50},
        // 0.25 on an axis to a million would be refused.
        FollowCase{"refused_default", "yaxis min 0 max 1e6 dticks 1e5", apart::SubTicks, 2e4},
        FollowCase{"grid_on_the_ticks", "yaxis min 0 max 1e6 dticks 1e5", apart::Grid, 1e5},
        // Defaults that are neither refused nor too close keep their meaning.
        FollowCase{"default_kept", "yaxis min 0 max 8", apart::SubTicks, 0.25},
        FollowCase{"grid_default_kept", "yaxis min 310 max 380 dticks 10", apart::Grid, 1},
        // A spacing the listing set keeps its meaning, however close.
        FollowCase{"set_kept", "yaxis min 310 max 380 dticks 10 dsubticks 0.25", apart::SubTicks,
                   0.25}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST(FollowTicks, SubTicksNoLongerRunIntoABar) {
    std::unique_ptr<Drawn> g(Graph({"begin graph", "yaxis min 310 max 380 dticks 10", "end graph"}));
    // The y axis runs from 1.5 to 8.5 cm; sub ticks point left from x 2.25.
    auto y = [](double v) { return 1.5 + (v - 310) * 7 / 70; };
    EXPECT_TRUE(g->Near(2.25 - 0.06, y(312), Black, 0));
    EXPECT_EQ(g->At(2.25 - 0.06, y(311)), White);
    EXPECT_EQ(g->At(2.25 - 0.06, y(313)), White);
}

TEST(FollowTicks, ADateAxisOfFiftyYearsIsDrawn) {
    std::unique_ptr<Drawn> g(Graph(
        {"begin graph", "xaxis dates min abdate(1,1,1955) max abdate(1,1,2005) dticks 3652.5",
         "end graph"}));
    EXPECT_EQ(g->FirstBox(), "");
    EXPECT_DOUBLE_EQ(g->Axis(axis::X).Line[apart::SubTicks].Step, 3652.5 / 5);
}

// ---- A group's own spacing after its on or off ----

struct GroupSpacingCase {
    const char* name;
    std::string line;
    std::string box; // empty: none
    int part;
    double step;
};

class GroupSpacing : public ::testing::TestWithParam<GroupSpacingCase> {};

TEST_P(GroupSpacing, IsReadAfterOnOrOff) {
    const GroupSpacingCase& c = GetParam();
    std::unique_ptr<Drawn> g(Graph({"begin graph", c.line, "end graph"}));
    EXPECT_EQ(g->FirstBox(), c.box);
    if (c.box.empty()) {
        EXPECT_DOUBLE_EQ(g->Axis(axis::Y).Line[static_cast<size_t>(c.part)].Step, c.step);
    }
}

constexpr const char* A37 = "A37: Unidentified error in axis settings";

INSTANTIATE_TEST_SUITE_P(
    Lines, GroupSpacing,
    ::testing::Values(GroupSpacingCase{"grid", "yaxis grid on dgrid 2", "", apart::Grid, 2},
                      GroupSpacingCase{"ticks", "yaxis ticks on dticks 2", "", apart::Ticks, 2},
                      GroupSpacingCase{"subgrid", "yaxis subgrid off dsubgrid 0.5", "",
                                       apart::SubGrid, 0.5},
                      // Another group's spacing, or one with no on or off before it.
                      GroupSpacingCase{"other_group", "yaxis grid on dticks 2", A37, 0, 0},
                      GroupSpacingCase{"no_switch", "yaxis grid dgrid 2", A37, 0, 0}),
    [](const ::testing::TestParamInfo<GroupSpacingCase>& info) {
        return std::string(info.param.name);
    });

// ---- Several groups on one axis line ----

TEST(AxisGroups, EachGroupReadsItsOwnWordsInTurn) {
    std::unique_ptr<Drawn> g(Graph({"begin graph",
                                    "xaxis title \"month\" hei 0.5 min 1 max 12 labels off "
                                    "ticks color 255 linewidth 0.05",
                                    "end graph"}));
    ASSERT_EQ(g->FirstBox(), "");
    const TAxisSettings& x = g->Axis(axis::X);
    EXPECT_EQ(x.Title, "month");
    EXPECT_EQ(x.Min, 1);
    EXPECT_EQ(x.Max, 12);
    EXPECT_FALSE(x.Text[atext::Labels].On);
    EXPECT_EQ(x.Line[apart::Ticks].Color, 255);
    EXPECT_DOUBLE_EQ(x.Line[apart::Ticks].Width, 0.05);
    // The height went to the title only, the colour to the ticks only.
    EXPECT_NE(x.Text[atext::Title].Hei, x.Text[atext::Labels].Hei);
    EXPECT_NE(x.Line[apart::Side].Color, 255);
    // A group after plain words, and names followed by the places of labels.
    std::unique_ptr<Drawn> n(Graph({"begin graph", "yaxis max 5 names \"a\" \"b\" places 1",
                                    "end graph"}));
    ASSERT_EQ(n->FirstBox(), "");
    const TAxisSettings& y = n->Axis(axis::Y);
    EXPECT_EQ(y.Max, 5);
    EXPECT_EQ(y.NameCount, 2);
    EXPECT_EQ(y.Names[1], "b");
    EXPECT_NE(y.LabelShown[1], y.LabelShown[0]);
}

TEST(AxisGroups, AWordWrongForItsGroupIsStillRefused) {
    const std::pair<const char*, const char*> cases[] = {
        // A spacing after a group names that group's own series, and only after on or off.
        {"xaxis title \"t\" dticks 2", A37},
        {"xaxis labels off grid dticks 2", A37},
        {"xaxis title \"t\" labels off title linewidth 2",
         "A16: A line width is set only for the side, ticks or grids"},
        {"xaxis ticks on labels length 1", "A14: A length is set only for ticks or grids"},
        {"xaxis grid on title format", A37},
        {"xaxis title \"t\" years", A37},
    };
    for (const auto& [line, box] : cases) {
        std::unique_ptr<Drawn> g(Graph({"begin graph", line, "end graph"}));
        EXPECT_EQ(g->FirstBox(), box) << line;
    }
}

// ---- Calendar ticks ----

TEST(CalendarTicks, WeeksFallOnMondays) {
    const double sunday = 44927; // 1 January 2023
    const std::vector<double> ticks = DateTicks(sunday, sunday + 28, {dateunit::Weeks, 1});
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_EQ(ticks[0], sunday - 6); // the Monday of the week before
    for (double t : ticks)
        EXPECT_EQ(DayOfDateNumber(t).dayOfWeek(), 1) << t;
    const std::vector<double> fortnights = DateTicks(sunday, sunday + 60, {dateunit::Weeks, 2});
    EXPECT_EQ(fortnights[1] - fortnights[0], 14);
}

TEST(CalendarTicks, TheFirstWholeUnitAfterADate) {
    const double midYear = DateNumberOf(QDate(2022, 6, 15));
    EXPECT_EQ(WholeUnitAtOrAfter(midYear, dateunit::Years), DateNumberOf(QDate(2023, 1, 1)));
    EXPECT_EQ(WholeUnitAtOrAfter(midYear, dateunit::Months), DateNumberOf(QDate(2022, 7, 1)));
    EXPECT_EQ(WholeUnitAtOrAfter(midYear, dateunit::Weeks), DateNumberOf(QDate(2022, 6, 20)));
    EXPECT_EQ(WholeUnitAtOrAfter(midYear + 0.5, dateunit::Days), midYear + 1);
    const double newYear = DateNumberOf(QDate(2023, 1, 1));
    EXPECT_EQ(WholeUnitAtOrAfter(newYear, dateunit::Years), newYear); // a whole unit already
}

TEST(CalendarTicks, AWeekStepPutsTheTicksOnMondays) {
    // 28 days over 10.5 cm; the ticks hang 0.25 cm below the axis at 1.5 cm.
    std::unique_ptr<Drawn> g(Graph({"begin graph", "xaxis dates min 44927 max 44955 dticks 1 week",
                                  "end graph"}));
    ASSERT_EQ(g->FirstBox(), "");
    auto x = [](double day) { return 2.25 + day * 10.5 / 28; };
    EXPECT_TRUE(g->Near(x(1), 1.4, Black, 1)); // Monday 2 January
    EXPECT_TRUE(g->Near(x(8), 1.4, Black, 1));
    EXPECT_EQ(g->At(x(6), 1.4), White);         // Saturday 7th: where 7 days land
}

TEST(CalendarTicks, AStepThatIsNoWholeNumberIsRefused) {
    std::unique_ptr<Drawn> g(Graph({"begin graph", "xaxis dates dticks 1.5 years", "end graph"}));
    EXPECT_EQ(g->FirstBox(), "A42: A calendar step of ticks is a whole number of days, weeks, "
                             "months or years from 1 to 10000");
    std::unique_ptr<Drawn> alone(Graph({"begin graph", "xaxis years", "end graph"}));
    EXPECT_EQ(alone->FirstBox(), A37);
}

TEST(CalendarTicks, DatesAutoEndsAtTheFirstWholeUnitAfterTheData) {
    std::unique_ptr<Drawn> g(Graph({"begin graph", "data \"years.DAT\"", "xaxis dates auto",
                                  "d01 line", "end graph"}));
    ASSERT_EQ(g->FirstBox(), "");
    const TAxisSettings& x = g->Axis(axis::X);
    EXPECT_EQ(x.DateUnit, dateunit::Years);
    EXPECT_EQ(x.Max, DateNumberOf(QDate(2023, 1, 1))); // the data end in June 2022
    EXPECT_EQ(DayOfDateNumber(x.Min).dayOfYear(), 1);
    EXPECT_EQ(DayOfDateNumber(x.Min).year() % x.DateStep, 0);
}

// ---- Clockwise angle axes ----

struct PolarRun : Drawn {
    explicit PolarRun(std::initializer_list<std::string> body)
        : Drawn(Lines(body)) {}
    static std::vector<std::string> Lines(std::initializer_list<std::string> body) {
        std::vector<std::string> lines = {"! polar", "size 12 12", "windoworigin -6 -6",
                                          "pixelspercm 50", "amove 0 0"};
        lines.insert(lines.end(), body.begin(), body.end());
        return lines;
    }
    bool NearPolar(double a, double r, int32_t colour) {
        return Near(r * std::cos(a / Rad), r * std::sin(a / Rad), colour);
    }
};

TEST(ClockwiseAxes, DataTurnClockwiseFromTheTop) {
    PolarRun p({"begin polarplot", "data \"polar.DAT\"", "aaxis clockwise startatangle 90",
                "d01 marker fsquare fillcolor red", "end polarplot"});
    ASSERT_EQ(p.FirstBox(), "");
    // (30, 2): 30 degrees clockwise from the top, 1.4 cm out.
    EXPECT_TRUE(p.NearPolar(60, 1.4, Red));
    EXPECT_TRUE(p.NearPolar(90 - 120, 2.8, Red));
    EXPECT_FALSE(p.NearPolar(30, 1.4, Red));
    EXPECT_FALSE(p.NearPolar(120, 2.8, Red));
    // The axis runs once round.
    EXPECT_TRUE(p.NearPolar(200, 3.5, Black));
}

TEST(ClockwiseAxes, AnEndBelowTheStartIsAQuarterAndAsksNothing) {
    PolarRun p({"begin polarplot", "aaxis clockwise startatangle 90 endatangle 0",
                "aaxis grid off", "end polarplot"});
    EXPECT_TRUE(p.Boxes().empty());
    EXPECT_TRUE(p.NearPolar(45, 3.5, Black));
    EXPECT_FALSE(p.NearPolar(135, 3.5, Black));
    // Without the word the same angles still ask G30.
    PolarRun q({"begin polarplot", "aaxis startatangle 90 endatangle 0", "end polarplot"});
    ASSERT_FALSE(q.Boxes().empty());
    EXPECT_EQ(q.Boxes()[0].substr(0, 4), "G30:");
}

// ---- The modern look ----

TEST(DefaultPalette, TenColoursWhoseGreysStayApart) {
    std::set<int32_t> distinct(DefaultPalette.begin(), DefaultPalette.end());
    EXPECT_EQ(distinct.size(), DefaultPalette.size());
    auto grey = [](int32_t c) {
        return 0.299 * (c & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * ((c >> 16) & 255);
    };
    for (size_t i = 0; i < DefaultPalette.size(); ++i) {
        EXPECT_LT(grey(DefaultPalette[i]), 220) << i; // not lost on white paper
        for (size_t j = i + 1; j < DefaultPalette.size(); ++j)
            EXPECT_GE(std::fabs(grey(DefaultPalette[i]) - grey(DefaultPalette[j])), 12) << i << " " << j;
    }
}

std::vector<std::string> ExampleLines(const std::string& name) {
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(std::string(TAVRIX_SOURCE_DIR) + "/examples/" + name);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

class Looks : public ::testing::TestWithParam<const char*> {};

TEST_P(Looks, TheExampleRunsCleanly) {
    Drawn g(ExampleLines(GetParam()), "/examples");
    EXPECT_TRUE(g.Boxes().empty()) << g.FirstBox();
    EXPECT_FALSE(g.s.run.Failed());
}

INSTANTIATE_TEST_SUITE_P(Examples, Looks,
                         ::testing::Values("graph_classic.TAV", "graph_modern.TAV"));

TEST(ModernLook, TheReadmeShowsTheLinesOfTheExample) {
    const std::string readme = ReadFileBytes(std::string(TAVRIX_SOURCE_DIR) + "/README.md");
    const size_t start = readme.find("```\nbegin graph\n  size 15 11\n  style modern");
    ASSERT_NE(start, std::string::npos);
    const size_t end = readme.find("```", start + 3);
    const std::string block = readme.substr(start + 4, end - start - 4);
    std::string example;
    for (const std::string& line : ExampleLines("graph_modern.TAV"))
        example += line + "\n";
    EXPECT_NE(example.find(block), std::string::npos) << block;
}

TEST(ModernLook, TheTitleIsCentredOverThePlotBox) {
    const std::vector<std::string> lines = ExampleLines("graph_modern.TAV");
    Drawn all(lines, "/examples");
    Drawn noTitle(Variant(lines, "title \"Four"), "/examples");
    const PixelBox title = Differing(all, noTitle);
    ASSERT_FALSE(title.Empty());
    const TAxisSettings& x = all.Axis(axis::X);
    const TPoint a = UserToPixel(all.s, {x.StartX, 5}), b = UserToPixel(all.s, {x.EndX, 5});
    EXPECT_NEAR(title.CentreX(), (a.x + b.x) / 2.0, 2);
    // The classic twin starts its title 1.5 cm left of the graph area's middle.
    const std::vector<std::string> classic = ExampleLines("graph_classic.TAV");
    Drawn old(classic, "/examples");
    Drawn oldNoTitle(Variant(classic, "title \"Four"), "/examples");
    EXPECT_NEAR(Differing(old, oldNoTitle).x0, UserToPixel(old.s, {0.5 + 7.5 - 1.5, 5}).x, 2);
}

TEST(ModernLook, AWideTitleStaysInsideTheGraphArea) {
    std::unique_ptr<Drawn> g(Graph({"begin graph", "style modern",
                                  "title \"A title of forty-eight characters, too wide here\" hei 0.45",
                                  "size 10 8", "end graph"}));
    std::unique_ptr<Drawn> bare(Graph({"begin graph", "style modern", "size 10 8", "end graph"}));
    const PixelBox title = Differing(*g, *bare);
    ASSERT_FALSE(title.Empty());
    EXPECT_GT(title.x0, UserToPixel(g->s, {0, 0}).x);
    EXPECT_LT(title.x1, UserToPixel(g->s, {10, 0}).x);
}

TEST(ModernLook, AxisTitlesStandClearOfTheirLabels) {
    const std::vector<std::string> lines = ExampleLines("graph_modern.TAV");
    for (const char* axisWord : {"xaxis", "yaxis"}) {
        const std::string title = std::string(axisWord) + " title";
        std::vector<std::string> noLabels = lines;
        noLabels.insert(noLabels.end() - 1, std::string(axisWord) + " labels color white");
        Drawn all(lines, "/examples"), noTitle(Variant(lines, title), "/examples");
        Drawn bare(noLabels, "/examples"), bareNoTitle(Variant(noLabels, title), "/examples");
        const PixelBox labels = Differing(noTitle, bareNoTitle);
        ASSERT_FALSE(labels.Empty()) << axisWord;
        EXPECT_FALSE(Differing(all, noTitle).Empty()) << axisWord;
        EXPECT_EQ(DifferingInside(all, noTitle, labels), 0) << axisWord;
    }
}

TEST(ModernLook, SetsWithoutAColourTakeThePaletteInOrder) {
    std::unique_ptr<Drawn> g(Graph({"begin graph", "style modern", "data \"points.DAT\"",
                                  "d01 line", "d02 line linecolor red", "d03 marker circle",
                                  "end graph"}));
    ASSERT_EQ(g->FirstBox(), "");
    const auto& sets = g->s.graph.dataSets;
    EXPECT_EQ(sets[1].LineColor, DefaultPalette[0]);
    EXPECT_EQ(sets[2].LineColor, 255); // its own colour
    EXPECT_EQ(sets[3].MarkerLineColor, DefaultPalette[1]);
    // The grids are light grey and every text is in the sans face.
    EXPECT_EQ(g->Axis(axis::Y).Line[apart::Grid].Color, 0xD9D9D9);
    EXPECT_EQ(g->Axis(axis::Y).Text[atext::Title].Font, "Arial");
    EXPECT_EQ(g->s.graph.settings.GraphTitleFont, "Arial");
}

TEST(ModernLook, ClassicIsTheDefaultAndTheNextGraphStartsClassic) {
    const std::vector<std::string> classic = ExampleLines("graph_classic.TAV");
    Drawn given(classic, "/examples"), left(Variant(classic, "style classic"), "/examples");
    EXPECT_TRUE(Differing(given, left).Empty());
    std::unique_ptr<Drawn> g(Graph({"begin graph", "style modern", "end graph", "begin graph",
                                  "end graph"}));
    EXPECT_EQ(g->s.graph.settings.Style, graphstyle::Classic);
    EXPECT_EQ(g->Axis(axis::Y).Text[atext::Title].Font, "Times New Roman");
    std::unique_ptr<Drawn> bad(Graph({"begin graph", "style red", "end graph"}));
    EXPECT_EQ(bad->FirstBox(), "G73: A graph style is classic or modern");
}

TEST(ModernLook, NamesAreCentredUnderTheirTicksInTheLabelColour) {
    // "names 2" shows the name of the tick at 2 ("Tues"), 2.25 + 2 x 2.1 cm along.
    std::unique_ptr<Drawn> named(Graph({"begin graph", "style modern", "xaxis names 2", "end graph"}));
    std::unique_ptr<Drawn> bare(Graph({"begin graph", "style modern", "end graph"}));
    const PixelBox name = Differing(*named, *bare);
    ASSERT_FALSE(name.Empty());
    EXPECT_NEAR(name.CentreX(), UserToPixel(named->s, {6.45, 0}).x, 2);
    bool black = false;
    for (int x = name.x0; x <= name.x1 && !black; ++x)
        for (int y = name.y0; y <= name.y1 && !black; ++y)
            black = named->s.gfx.picture.Pixel(x, y) == Black;
    EXPECT_TRUE(black);
    // The classic look writes it 0.3 cm to the right of the tick, in purple.
    std::unique_ptr<Drawn> classic(Graph({"begin graph", "xaxis names 2", "end graph"}));
    std::unique_ptr<Drawn> classicBare(Graph({"begin graph", "end graph"}));
    EXPECT_GT(Differing(*classic, *classicBare).x0, UserToPixel(classic->s, {6.45 + 0.2, 0}).x);
}

TEST(ModernLook, APolarPlotDrawsItsRadiusAxisOnce) {
    PolarRun classic({"begin polarplot", "end polarplot"});
    PolarRun modern({"begin polarplot", "style modern", "end polarplot"});
    // The classic radius axis is drawn at 0, 90, 180 and 270 degrees.
    EXPECT_TRUE(classic.NearPolar(90, 1.5, Black));
    EXPECT_FALSE(modern.NearPolar(90, 1.5, Black));
    EXPECT_EQ(modern.Axis(axis::R1).Line[apart::Grid].Color, 0xD9D9D9);
}

} // namespace
} // namespace tavrix::test
