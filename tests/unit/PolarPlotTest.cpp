// Polar plots drawn headless, probed where the polar mapping puts axes and data;
// the data table written after the data sets.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Mapping.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Blue = 0xFF0000, Red = 255;
constexpr double Rad = 57.29577951308232;

struct Polar : TestRun {
    explicit Polar(std::vector<std::string> body) : TestRun(Listing(std::move(body))) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
    }
    static std::vector<std::string> Listing(std::vector<std::string> body) {
        std::vector<std::string> lines = {"! polar", "size 12 12", "windoworigin -6 -6",
                                          "pixelspercm 50"};
        lines.insert(lines.end(), body.begin(), body.end());
        return lines;
    }
    // The colour at angle a (degrees) and radius r (cm) about (cx, cy).
    int32_t AtPolar(double a, double r, double cx = 0, double cy = 0) {
        const TPoint p = UserToPixel(s, {cx + r * std::cos(a / Rad), cy + r * std::sin(a / Rad)});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    bool NearPolar(double a, double r, int32_t colour, double cx = 0, double cy = 0) {
        const TPoint p = UserToPixel(s, {cx + r * std::cos(a / Rad), cy + r * std::sin(a / Rad)});
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (s.gfx.picture.Pixel(p.x + dx, p.y + dy) == colour) return true;
        return false;
    }
};

TEST(PolarDefaults, AnglesRoundTheCentreAndRadiusAxesAtRightAngles) {
    Polar p({"amove 0 0", "begin polarplot", "end polarplot"});
    EXPECT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    EXPECT_TRUE(p.NearPolar(45, 3.5, Black));   // the angle axis: a circle of 0.7 x 5 cm
    EXPECT_TRUE(p.NearPolar(90, 3.6, Black));   // the tick at 90 degrees points outward
    EXPECT_FALSE(p.NearPolar(95, 3.65, Black)); // mid ticks are shorter
    EXPECT_TRUE(p.NearPolar(75, 1.4, Blue));    // a grid circle of the radius axis
    EXPECT_TRUE(p.NearPolar(90, 2.5, Black));   // the radius axis repeated at 90 degrees
    EXPECT_TRUE(p.NearPolar(0, 5, Black));      // the frame of the 10 x 10 area
    const TAxisSettings& a = p.s.graph.axes[axis::A1];
    EXPECT_NEAR(a.AxisLength, 2 * std::acos(-1.0), 1e-12);
    EXPECT_FALSE(a.LabelShown[36]); // no label at 360: nolast
}

TEST(PolarDefaults, TheSamePictureInEitherAngleMode) {
    Polar degrees({"amove 0 0", "begin polarplot", "data \"polar.DAT\"",
                   "d01 marker fcircle fillcolor blue", "raxis stepangleby 45", "end polarplot"});
    Polar radians({"radians", "amove 0 0", "begin polarplot", "data \"polar.DAT\"",
                   "d01 marker fcircle fillcolor blue", "raxis stepangleby 45", "end polarplot"});
    EXPECT_TRUE(degrees.Boxes().empty());
    EXPECT_TRUE(radians.Boxes().empty());
    EXPECT_TRUE(degrees.s.gfx.picture.Image() == radians.s.gfx.picture.Image());
}

TEST(PolarData, MarkersLandAtTheirAngleAndRadius) {
    Polar p({"amove 0 0", "begin polarplot", "data \"polar.DAT\"",
             "d01 marker fsquare fillcolor blue", "d02 line linecolor red", "end polarplot"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    // Radius 0..5 over 0..3.5 cm: the point (30, 2) lies 1.4 cm out at 30 degrees.
    EXPECT_EQ(p.AtPolar(30, 1.4), Blue);
    EXPECT_EQ(p.AtPolar(120, 2.8), Blue);
    EXPECT_EQ(p.AtPolar(210, 2.1), Blue);
    // d02's line runs from (30, 1) to (120, 3): its middle lies on the chord.
    const double x = (0.7 * std::cos(30 / Rad) + 2.1 * std::cos(120 / Rad)) / 2;
    const double y = (0.7 * std::sin(30 / Rad) + 2.1 * std::sin(120 / Rad)) / 2;
    const TPoint mid = UserToPixel(p.s, {x, y});
    bool red = false;
    for (int d = -1; d <= 1 && !red; ++d)
        for (int e = -1; e <= 1 && !red; ++e)
            red = p.s.gfx.picture.Pixel(mid.x + d, mid.y + e) == Red;
    EXPECT_TRUE(red);
}

TEST(PolarData, ABlockBegunAwayFromTheOriginShowsItsDataOnItsAxes) {
    Polar p({"amove 1 -1", "begin polarplot", "data \"polar.DAT\"",
             "d01 marker fsquare fillcolor blue", "end polarplot"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    EXPECT_EQ(p.AtPolar(30, 1.4, 1, -1), Blue);
    EXPECT_TRUE(p.NearPolar(45, 3.5, Black, 1, -1));
}

TEST(PolarData, InnerRadiusMovesAxesAndDataAlike) {
    Polar p({"amove 0 0", "begin polarplot", "raxis innerradius 1", "data \"polar.DAT\"",
             "d01 marker fsquare fillcolor blue", "end polarplot"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    // The radius axis runs from 0.7 to 3.5 cm: the value 2 lies at 0.7 + 2.8 x 2/5.
    EXPECT_EQ(p.AtPolar(30, 0.7 + 2.8 * 2 / 5), Blue);
}

TEST(PolarAxes, TheSecondAngleAxisStartsFromItsOwnDefaults) {
    // The graph before leaves its x axis ends (2.25 .. 12.75) in the records.
    Polar p({"amove -5 -5", "begin graph", "end graph", "amove 0 0", "begin polarplot",
             "a2axis on", "end polarplot"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    const TAxisSettings& a2 = p.s.graph.axes[axis::A2];
    EXPECT_EQ(a2.StartAngleCopy, 0);
    EXPECT_NEAR(a2.AxisLength, 2 * std::acos(-1.0), 1e-12);
    EXPECT_TRUE(p.NearPolar(200, 3.5, Black)); // its arc runs all the way round
}

TEST(PolarAxes, AStepOfZeroDrawsTheRadiusAxisOnce) {
    Polar p({"amove 0 0", "begin polarplot", "raxis stepangleby 0 startatangle 45",
             "aaxis startatangle 1e300 endatangle 2e300", "end polarplot"});
    EXPECT_TRUE(p.NearPolar(45, 2, Black));
    EXPECT_FALSE(p.NearPolar(135, 2, Black));
}

TEST(PolarAxes, TheCentreCircleIsFilledAfterTheData) {
    Polar p({"amove 0 0", "begin polarplot", "centrecircle 0.5 red blue", "end polarplot"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    EXPECT_EQ(p.AtPolar(0, 0.2), Blue);
    EXPECT_TRUE(p.NearPolar(60, 0.5, Red));
    EXPECT_EQ(p.AtPolar(60, 0.9), White);
}

TEST(DataTable, ShowDataAtWritesTheTable) {
    Polar p({"amove 0 0", "begin graph", "size 5 5", "data \"polar.DAT\"",
             "showdataat -6 5 fromrow 0 torow 3 tocol 2", "end graph"});
    ASSERT_TRUE(p.Boxes().empty()) << p.Boxes()[0];
    EXPECT_TRUE(p.s.graph.settings.ShowData);
    auto inked = [&](double x0, double x1, double y0, double y1) {
        int n = 0;
        for (double x = x0; x < x1; x += 0.02)
            for (double y = y0; y < y1; y += 0.02) {
                const TPoint q = UserToPixel(p.s, {x, y});
                n += p.s.gfx.picture.Pixel(q.x, q.y) != White;
            }
        return n;
    };
    EXPECT_GT(inked(-6, -3, 3.4, 5), 100);   // four rows of three columns
    EXPECT_EQ(inked(-2.5, -0.5, 3.4, 5), 0); // no fourth column
    EXPECT_EQ(inked(-6, -3, 1.5, 3.2), 0);   // no fifth row
}

} // namespace
} // namespace tavrix::test
