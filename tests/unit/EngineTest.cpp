// Drawing statements rendered headless and probed at the pixels that matter.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Arrows.h"
#include "engine/Mapping.h"
#include "engine/Shapes.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0;

struct Drawn : TestRun {
    explicit Drawn(std::initializer_list<std::string> body) : TestRun(WithHeader(body)) { Draw(); }
    // The colour at the pixel of a world point of the base user space.
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    int32_t AtPixel(int x, int y) const { return s.gfx.picture.Pixel(x, y); }
    int Painted() const {
        int n = 0;
        const Canvas& c = s.gfx.picture;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) != White;
        return n;
    }
};

TEST(Mapping, PageFillsThePictureFromItsBottomLeftCorner) {
    Drawn d({"amove 0 0"});
    EXPECT_EQ(d.s.gfx.picture.Width(), 751); // 15 cm at 50 pixels per cm, both edges included
    EXPECT_EQ(d.s.gfx.picture.Height(), 601);
    EXPECT_EQ(WorldToPixel(d.s, {0, 0}), (TPoint{0, 600}));
    EXPECT_EQ(UserToPixel(d.s, {0, 0}), (TPoint{0, 600}));
    EXPECT_EQ(UserToPixel(d.s, {15, 12}), (TPoint{750, 0}));
}

TEST(Mapping, HalvesRoundToEven) {
    Drawn d({"amove 0 0"});
    const double px = 1.0 / d.s.gfx.scalePx;
    EXPECT_EQ(WorldToPixel(d.s, {0.5 * px, 0}).x, 0);
    EXPECT_EQ(WorldToPixel(d.s, {1.5 * px, 0}).x, 2);
    EXPECT_EQ(WorldToPixel(d.s, {2.5 * px, 0}).x, 2);
    EXPECT_EQ(WorldToPixel(d.s, {0, 0.5 * px}).y, 600); // 599.5 rounds to 600
    for (double x : {0.013, 3.71, 14.999}) {
        const TPointD back = PixelToWorld(d.s, WorldToPixel(d.s, {x, x / 2}));
        EXPECT_LE(std::fabs(back.x - x), 0.5 * px + 1e-12);
        EXPECT_LE(std::fabs(back.y - x / 2), 0.5 * px + 1e-12);
    }
}

TEST(Mapping, WindowOriginShiftsThePage) {
    Drawn d({"amove 0 0"});
    d.host.lines = {"! t", "size 10 8", "windoworigin -5 -4", "pixelspercm 20", "aline 1 0"};
    d.Draw();
    EXPECT_EQ(UserToPixel(d.s, {-5, -4}), (TPoint{0, 160}));
    EXPECT_EQ(d.At(0, 0), Black);
    EXPECT_EQ(d.AtPixel(100, 80), Black);
}

TEST(Lines, BottomRowIsTheWorldOrigin) {
    Drawn d({"aline 1 0"});
    EXPECT_EQ(d.AtPixel(0, 600), Black);
    EXPECT_EQ(d.AtPixel(49, 600), Black);
    EXPECT_EQ(d.AtPixel(50, 600), White); // the end pixel is not painted
    EXPECT_EQ(d.Painted(), 50);
}

TEST(Lines, ZeroLengthLinePaintsNothing) {
    Drawn d({"amove 2 2", "aline 2 2"});
    EXPECT_EQ(d.Painted(), 0);
}

TEST(Lines, RelativeAndPolarForms) {
    Drawn d({"amove 1 1", "rline 2 0", "rmove 0 1", "apline 2 90", "rpmove 1 0", "rpline 1 90"});
    EXPECT_EQ(d.At(2, 1), Black);   // rline from (1, 1) to (3, 1)
    EXPECT_EQ(d.At(1.5, 2), Black); // apline about the origin: from (3, 2) to (0, 2)
    EXPECT_EQ(d.At(1, 2.5), Black); // rpmove to (1, 2), rpline up to (1, 3)
    EXPECT_EQ(d.s.gfx.currentPoint.y, 3);
}

TEST(Lines, PolylinesRunFromTheCurrentPoint) {
    Drawn r({"amove 2 2", "rpolyline 1 0 0 1"});
    EXPECT_EQ(r.s.gfx.currentPoint.x, 3);
    EXPECT_EQ(r.s.gfx.currentPoint.y, 3);
    EXPECT_EQ(r.At(2.5, 2), Black);
    EXPECT_EQ(r.At(3, 2.5), Black);
    Drawn a({"amove 2 2", "apolyline 1 0 0 1"});
    EXPECT_EQ(a.At(2.5, 2.5), Black); // the segment from (3, 2) back to (2, 3)
    EXPECT_EQ(a.s.gfx.currentPoint.y, 3);
    Drawn e({"amove 1 1", "apolyline 0 0 1 1 end 5 5"});
    EXPECT_EQ(e.s.gfx.currentPoint.x, 2);
    Drawn odd({"apolyline 1 2 3"});
    EXPECT_EQ(odd.Boxes(), std::vector<std::string>{"D16: Error in apolyline array settings"});
    EXPECT_EQ(odd.Painted(), 0);
}

TEST(Lines, PolylineLeavesThePenAtItsLastVertex) {
    Drawn d({"amove 1 1", "rpolyline 1 0", "aline 2 2"});
    EXPECT_EQ(d.At(2, 1.5), Black);
}

TEST(Shapes, BoxMovesTheCurrentPointButNotTheCurrentPixel) {
    Drawn d({"amove 1 1", "box 2 -1"});
    EXPECT_EQ(d.At(1, 1), Black);
    EXPECT_EQ(d.At(3, 0), Black);
    EXPECT_EQ(d.At(2, 0.5), White);
    EXPECT_EQ(d.s.gfx.currentPoint.x, 3);
    EXPECT_EQ(d.s.gfx.currentPoint.y, 0);
    EXPECT_EQ(d.s.gfx.currentPixel, UserToPixel(d.s, {1, 1}));
    EXPECT_EQ(d.s.gfx.picture.penPosition, UserToPixel(d.s, {3, 0}));
}

TEST(Shapes, ArcsSweepCounterClockwise) {
    Drawn right({"amove 5 5", "arc 1 -90 90"});
    EXPECT_EQ(right.At(6, 5), Black);
    EXPECT_EQ(right.At(4, 5), White);
    Drawn left({"amove 5 5", "narc 1 -90 90"});
    EXPECT_EQ(left.At(4, 5), Black);
    EXPECT_EQ(left.At(6, 5), White);
    Drawn full({"amove 5 5", "arc 1 0 360"});
    EXPECT_EQ(full.Painted(), 0);
    Drawn almost({"amove 5 5", "arc 1 0 359.9"});
    EXPECT_EQ(almost.At(5, 6), Black);
    EXPECT_EQ(almost.At(4, 5), Black);
}

TEST(Shapes, ArcPointsNormaliseTheirAngles) {
    ArcBuffer p;
    ArcPoints(p, 0, 0, 1, 1, 450, 0); // 90 to 360
    EXPECT_NEAR(p[0].x, 0, 1e-12);
    EXPECT_NEAR(p[0].y, 1, 1e-12);
    EXPECT_NEAR(p[50].x, 1, 1e-12);
    EXPECT_NEAR(p[25].x, -std::sqrt(0.5), 1e-9);
    ArcPoints(p, 0, 0, 1, 1, 1e300, -1e300); // huge angles end, whatever they mean
    EXPECT_TRUE(std::isfinite(p[50].x));
}

TEST(Shapes, CircleIsAnOutlineAroundTheCurrentPoint) {
    Drawn d({"amove 5 5", "circle 2"});
    EXPECT_EQ(d.At(7, 5), Black);
    EXPECT_EQ(d.At(5, 5), White);
    EXPECT_EQ(d.s.gfx.currentPoint.x, 5);
}

TEST(Shapes, StarPointsAreRoundedAndClamped) {
    TestRun run(WithHeader({"amove 5 5", "star 2.5 2 1 90"}));
    run.Draw();
    // 2.5 rounds to 2 and is raised to 3: the first point straight up, the next at 210 degrees.
    const TPoint top = UserToPixel(run.s, {5, 7});
    EXPECT_EQ(run.s.gfx.picture.Pixel(top.x, top.y), Black);
    const TPoint lower = UserToPixel(run.s, {5 + 2 * std::cos(7 * 3.141592653589793 / 6),
                                             5 + 2 * std::sin(7 * 3.141592653589793 / 6)});
    EXPECT_EQ(run.s.gfx.picture.Pixel(lower.x, lower.y), Black);
    TestRun bad(WithHeader({"star 5 1 2"}));
    bad.Draw();
    EXPECT_EQ(bad.Boxes(), std::vector<std::string>{"D31: Error in defining a star"});
    TestRun poly(WithHeader({"rnpolygon 6 1"}));
    poly.Draw();
    EXPECT_EQ(poly.Boxes(), std::vector<std::string>{"D32: Error in defining a regular polygon"});
}

TEST(Shapes, ArcToRoundsTheCorner) {
    Drawn d({"amove 1 1", "arcto 5 1 5 5 1"});
    EXPECT_EQ(d.At(2, 1), Black);  // the first leg
    EXPECT_EQ(d.At(5, 3), Black);  // the second leg
    EXPECT_EQ(d.At(5, 1), White);  // the corner itself is cut off by the arc
    EXPECT_EQ(d.At(4 + std::cos(3.141592653589793 / 4), 2 - std::sin(3.141592653589793 / 4)), Black);
    EXPECT_EQ(d.s.gfx.currentPoint.x, 5);
    EXPECT_EQ(d.s.gfx.currentPoint.y, 5);
    Drawn parallel({"amove 0 0", "arcto 1 0 2 0 0.5"});
    EXPECT_EQ(parallel.Boxes(),
              std::vector<std::string>{"D43: Error in evaluating ArcTo. Check for parallel lines. "});
    EXPECT_EQ(parallel.s.gfx.currentPoint.x, 0);
}

TEST(Shapes, BezierEndsAtItsLastPoint) {
    Drawn d({"amove 1 1", "bezier 2 3 4 3 5 1"});
    EXPECT_EQ(d.At(1, 1), Black);
    EXPECT_EQ(d.s.gfx.currentPoint.x, 5);
    EXPECT_EQ(d.s.gfx.currentPixel, UserToPixel(d.s, {5, 1}));
    Drawn r({"amove 1 1", "rbezier 1 2 3 2 4 0"}); // the same curve, relative to its start
    EXPECT_EQ(r.Painted(), d.Painted());
    const TPoint q[4] = {{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    const auto points = BezierPoints(q, 1.0);
    EXPECT_EQ(points[0], (TPoint{0, 0}));
    // t reaches one half by adding 0.05 ten times, a hair short: the point truncates.
    EXPECT_EQ(points[10], (TPoint{19, 14}));
    EXPECT_EQ(points[20], (TPoint{40, 0}));
}

// At 100 pixels per cm the default head is 1 cm long and every vertex is a pixel.
std::vector<std::string> At100(std::initializer_list<std::string> body) {
    std::vector<std::string> lines = {"! t", "size 15 12", "windoworigin 0 0", "pixelspercm 100"};
    lines.insert(lines.end(), body);
    return lines;
}

TEST(Arrows, SweptHeadAtTheEndOfAHorizontalLine) {
    TestRun d(At100({"amove 0 1", "aline 2 1 arrow end"}));
    d.Draw();
    const Canvas& c = d.s.gfx.picture;
    // The tip at (2, 1), the barbs at (1, 1.3) and (1, 0.7), the notch at (1.7, 1).
    EXPECT_EQ(c.Pixel(100, 1070), Black);
    EXPECT_EQ(c.Pixel(100, 1130), Black);
    EXPECT_EQ(c.Pixel(150, 1085), Black); // on the edge from the tip to a barb
    EXPECT_EQ(c.Pixel(150, 1095), White); // inside the open head
    EXPECT_TRUE(d.s.gfx.arrowAtEnd);
}

TEST(Arrows, BothEndsPointOutwardAndStayOn) {
    TestRun d(At100({"amove 1 1", "aline 1 4 arrow both", "aline 4 4"}));
    d.Draw();
    const Canvas& c = d.s.gfx.picture;
    EXPECT_EQ(c.Pixel(70, 1000), Black); // barbs of the head at (1, 1), 1 cm up the line
    EXPECT_EQ(c.Pixel(130, 1000), Black);
    EXPECT_EQ(c.Pixel(70, 900), Black);  // barbs of the head at (1, 4), 1 cm down
    EXPECT_EQ(c.Pixel(130, 900), Black);
    EXPECT_EQ(c.Pixel(300, 770), Black); // the next line gets its heads too: at (4, 4)
    EXPECT_EQ(c.Pixel(300, 830), Black);
}

TEST(Arrows, BadArrowClauseWarns) {
    Drawn d({"aline 2 3 arrow red"});
    EXPECT_EQ(d.Boxes(), std::vector<std::string>{"D12: Error in setting up arrows following aline"});
    EXPECT_EQ(d.Painted(), 0); // Abort: not drawn
    TestRun ok(WithHeader({"aline 2 3 arrow red"}));
    ok.host.scriptedAnswers = {BoxAnswer::OK};
    ok.Draw();
    EXPECT_FALSE(ok.s.run.Failed());
    EXPECT_FALSE(ok.s.gfx.arrowAtEnd);
    Drawn r({"rline 1 1 arrow 3"});
    EXPECT_EQ(r.Boxes(),
              std::vector<std::string>{"D22 Error in setting up arrows following rline"});
    EXPECT_FALSE(r.s.run.Failed());
}

TEST(Arrows, ShapesOfTheTwelveStyles) {
    EXPECT_EQ(ArrowShape(0).size(), 4u);
    EXPECT_EQ(ArrowShape(4).size(), 3u);
    EXPECT_EQ(ArrowShape(8).size(), 16u);
    EXPECT_EQ(ArrowShape(9)[2].x, 0.3);
    EXPECT_TRUE(ArrowShape(12).empty());
}

TEST(Statements, SilentWhenArgumentsAreMissing) {
    Drawn d({"amove 1", "circle red", "box 1", "aline"});
    EXPECT_TRUE(d.Boxes().empty());
    EXPECT_EQ(d.Painted(), 0);
    Drawn w({"textwidth red", "dotspercm"});
    EXPECT_EQ(w.Boxes(), std::vector<std::string>{"D26: Illegal TextWidth parameter red"});
}

TEST(Statements, HugeAndNegativeSizesAreHarmless) {
    Drawn d({"circle 1e12", "box -1e9 1e300", "aline 1e300 -1e300", "star 1e9 1e9 -1e9 1e300",
             "arcto 1e200 0 1e200 1e200 1e300", "amove 1e308 1e308", "square 0", "ellipse 0 0"});
    EXPECT_TRUE(d.Boxes().empty());
    // A page beyond the memory and a negative page are refused by the header.
    TestRun big({"! t", "size 1e6 1e6", "windoworigin 0 0", "pixelspercm 1e3", "circle 1"});
    big.Draw();
    EXPECT_EQ(big.s.run.end, RunEnd::Error);
    EXPECT_LE(big.s.gfx.picture.Width(), 4096);
    TestRun negative({"! t", "size -5 -5", "windoworigin 0 0", "pixelspercm -50", "circle 1"});
    negative.Draw();
    EXPECT_EQ(negative.s.run.end, RunEnd::Error);
    EXPECT_LE(negative.s.gfx.picture.Width(), 4096);
}

} // namespace
} // namespace tavrix::test
