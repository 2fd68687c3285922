// The canvas's rasterisers on small pictures: pixels inside, outside and on edges.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Canvas.h"

namespace tavrix {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255;

Canvas Small(int w = 20, int h = 20) {
    Canvas c;
    c.Reset(w, h);
    return c;
}

int Painted(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) != White;
    return n;
}

TEST(Canvas, LineToStopsBeforeItsEndPixel) {
    Canvas c = Small();
    c.MoveTo({2, 3});
    c.LineTo({8, 3});
    for (int x = 2; x < 8; ++x) EXPECT_EQ(c.Pixel(x, 3), Black) << x;
    EXPECT_EQ(c.Pixel(8, 3), White);
    EXPECT_EQ(c.Pixel(1, 3), White);
    EXPECT_EQ(c.penPosition, (TPoint{8, 3}));
    c.LineTo({8, 3}); // zero length: nothing
    EXPECT_EQ(c.Pixel(8, 3), White);
    EXPECT_EQ(Painted(c), 6);
}

TEST(Canvas, SteepAndDiagonalLinesTakeOnePixelPerStep) {
    Canvas c = Small();
    c.MoveTo({0, 0});
    c.LineTo({5, 5});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Pixel(i, i), Black);
    c.MoveTo({10, 0});
    c.LineTo({12, 10});
    EXPECT_EQ(Painted(c), 5 + 10);
}

TEST(Canvas, ClippingKeepsTheLinesPixels) {
    // The same lines drawn on a 20 x 20 picture and, shifted by 200, on a 420 x 420
    // one: the 20 x 20 window of the large picture must match the small picture.
    const TPoint ends[][2] = {{{-150, -37}, {170, 61}}, {{5, -300}, {12, 250}}, {{30, 30}, {-7, 2}}};
    for (const auto& e : ends) {
        Canvas small = Small(), large = Small(420, 420);
        small.MoveTo(e[0]);
        small.LineTo(e[1]);
        large.MoveTo({e[0].x + 200, e[0].y + 200});
        large.LineTo({e[1].x + 200, e[1].y + 200});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                EXPECT_EQ(small.Pixel(x, y), large.Pixel(x + 200, y + 200)) << x << "," << y;
    }
}

TEST(Canvas, LinesFarBeyondThePictureCostNothingExtra) {
    Canvas c = Small();
    c.MoveTo({-1000000005, -1000000005});
    c.LineTo({1000000025, 1000000025});
    EXPECT_EQ(c.Pixel(7, 7), Black);
    EXPECT_EQ(Painted(c), 20);
}

TEST(Canvas, PolygonFillsLeftAndTopEdgesOnly) {
    Canvas c = Small();
    c.pen.style = PenStyle::Clear;
    c.SetBrushColour(Red); // a clear brush given a colour becomes solid
    const TPoint square[4] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    c.Polygon(square, 4);
    EXPECT_EQ(c.Pixel(2, 2), Red);
    EXPECT_EQ(c.Pixel(11, 11), Red);
    EXPECT_EQ(c.Pixel(12, 5), White);
    EXPECT_EQ(c.Pixel(5, 12), White);
    EXPECT_EQ(Painted(c), 100);
}

TEST(Canvas, PolygonOutlineCoversEveryVertex) {
    Canvas c = Small();
    const TPoint triangle[3] = {{2, 2}, {15, 4}, {6, 14}};
    c.Polygon(triangle, 3);
    for (const TPoint& p : triangle) EXPECT_EQ(c.Pixel(p.x, p.y), Black);
    EXPECT_EQ(c.Pixel(8, 7), White); // clear brush: the inside stays
}

TEST(Canvas, AlternateRuleLeavesTheHoleOfAStar) {
    Canvas c = Small(40, 40);
    c.pen.style = PenStyle::Clear;
    c.SetBrushColour(Red);
    // A pentagram drawn in one stroke: its centre is crossed twice.
    const TPoint star[5] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    c.Polygon(star, 5);
    EXPECT_EQ(c.Pixel(20, 20), White);
    EXPECT_EQ(c.Pixel(20, 6), Red);
}

TEST(Canvas, HatchesAndPatternsAlignWithThePicture) {
    Canvas c = Small(16, 16);
    c.pen.style = PenStyle::Clear;
    c.brush.style = BrushStyle::Horizontal;
    c.brush.colour = Red;
    const TPoint all[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    c.Polygon(all, 4);
    EXPECT_EQ(c.Pixel(3, 0), Red);
    EXPECT_EQ(c.Pixel(3, 8), Red);
    EXPECT_EQ(c.Pixel(3, 4), White); // the gaps stay transparent
    c.brush.style = BrushStyle::Pattern;
    c.brush.pattern = QImage(8, 8, QImage::Format_RGB32);
    c.brush.pattern.fill(Qt::blue);
    c.brush.pattern.setPixel(1, 2, qRgb(0, 255, 0));
    c.Polygon(all, 4);
    EXPECT_EQ(c.Pixel(9, 10), 0x00FF00);
    EXPECT_EQ(c.Pixel(9, 11), 0xFF0000);
}

TEST(Canvas, DashedPenLeavesGaps) {
    Canvas c = Small(40, 5);
    c.pen.style = PenStyle::Dot;
    c.MoveTo({0, 2});
    c.LineTo({40, 2});
    EXPECT_EQ(c.Pixel(0, 2), Black);
    EXPECT_EQ(c.Pixel(3, 2), White);
    EXPECT_EQ(c.Pixel(6, 2), Black);
}

TEST(Canvas, DashPatternRunsOnAlongAPolylineAndAPolygon) {
    // A straight polyline of 4-pixel pieces paints the pixels of one line-to of
    // the same span, for every dashed style.
    for (PenStyle style : {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot}) {
        Canvas pieces = Small(120, 20), whole = Small(120, 20);
        pieces.pen.style = whole.pen.style = style;
        TPoint points[26];
        for (int i = 0; i < 26; ++i) points[i] = {4 * i, 5};
        pieces.Polyline(points, 26);
        whole.MoveTo({0, 5});
        whole.LineTo({100, 5});
        EXPECT_TRUE(pieces.Image() == whole.Image()) << static_cast<int>(style);
        EXPECT_LT(Painted(whole), 90);
    }
    // A dashed polygon of short sides (a 40-gon of radius 30) has gaps; its
    // pattern runs on over every vertex, the closing side included.
    Canvas ring = Small(80, 80);
    ring.pen.style = PenStyle::Dash;
    TPoint corners[40];
    for (int i = 0; i < 40; ++i)
        corners[i] = {static_cast<int>(std::lround(40 + 30 * std::cos(i * 3.141592653589793 / 20))),
                      static_cast<int>(std::lround(40 + 30 * std::sin(i * 3.141592653589793 / 20)))};
    ring.Polygon(corners, 40);
    Canvas solid = Small(80, 80);
    solid.Polygon(corners, 40);
    EXPECT_LT(Painted(ring), Painted(solid) * 5 / 6);
    EXPECT_GT(Painted(ring), Painted(solid) * 3 / 5);
}

TEST(Canvas, WidePenIsThick) {
    Canvas c = Small();
    c.pen.width = 5;
    c.MoveTo({4, 10});
    c.LineTo({15, 10});
    for (int y = 8; y <= 12; ++y) EXPECT_EQ(c.Pixel(10, y), Black) << y;
    EXPECT_EQ(c.Pixel(10, 14), White);
    EXPECT_EQ(c.Pixel(15, 10), Black); // round ends cover the end point
}

TEST(Canvas, ExclusiveOrPenTwiceRestores) {
    Canvas c = Small();
    c.pen.mode = PenMode::Xor;
    c.pen.colour = 0xFFFFFF;
    c.MoveTo({1, 1});
    c.LineTo({10, 1});
    EXPECT_EQ(c.Pixel(5, 1), Black);
    c.MoveTo({1, 1});
    c.LineTo({10, 1});
    EXPECT_EQ(Painted(c), 0);
}

TEST(Canvas, RectangleAndEllipseStayInTheirBox) {
    Canvas c = Small();
    c.Rectangle(2, 3, 8, 9);
    EXPECT_EQ(c.Pixel(2, 3), Black);
    EXPECT_EQ(c.Pixel(7, 8), Black);
    EXPECT_EQ(c.Pixel(8, 8), White);
    Canvas e = Small();
    e.Ellipse(2, 2, 14, 14);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            if (e.Pixel(x, y) != White) {
                EXPECT_TRUE(x >= 2 && x < 14 && y >= 2 && y < 14) << x << "," << y;
            }
        }
    EXPECT_EQ(e.Pixel(8, 8), White);
    EXPECT_GT(Painted(e), 20);
}

} // namespace
} // namespace tavrix
