// The canvas's rasterisers on small pictures: pixels inside, outside and on edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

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

// The pixels a thin line from a to b must paint, as the rounding rule gives them:
// step i along the longer axis lies at the start + i on it and at the nearest
// pixel of the exact line on the other axis, halves rounded up. `dashes` leave out
// the steps whose place in the pattern (counted from `phase`) is in an off run.
std::set<std::pair<int, int>> ExpectedLine(TPoint a, TPoint b, bool lastPixel, const DashRuns& dashes,
                                           long long phase, int w, int h) {
    std::set<std::pair<int, int>> pixels;
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long delta = xMajor ? dy : dx, sign = (xMajor ? dx : dy) >= 0 ? 1 : -1;
    // Only the steps whose major coordinate is on the picture can paint.
    const long long start = xMajor ? a.x : a.y, size = xMajor ? w : h;
    long long lo = 0, hi = lastPixel ? steps : steps - 1;
    if (sign > 0) {
        lo = std::max(lo, -start);
        hi = std::min(hi, size - 1 - start);
    } else {
        lo = std::max(lo, start - (size - 1));
        hi = std::min(hi, start);
    }
    for (long long i = lo; i <= hi; ++i) {
        if (dashes.count != 0) {
            long long into = (phase + i) % dashes.period;
            int run = 0;
            while (into >= dashes.runs[run]) into -= dashes.runs[run++];
            if (run % 2 != 0) continue;
        }
        const long long minor =
            steps == 0 ? 0
                       : static_cast<long long>(std::floor((2.0L * i * delta + steps) / (2.0L * steps)));
        const long long x = xMajor ? a.x + sign * i : a.x + minor;
        const long long y = xMajor ? a.y + minor : a.y + sign * i;
        if (x >= 0 && y >= 0 && x < w && y < h) pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return pixels;
}

TEST(Canvas, ThinLinesPaintTheRoundedPixelsOfTheirStepsAndOwnThem) {
    // Random lines in every direction, many reaching beyond the 37 x 29 picture,
    // a few far beyond it, with every dash style, copied and exclusive-or'ed
    // over a picture of many colours whose pixels are owned by line 3.
    std::mt19937 random(25);
    auto coordinate = [&](int size) {
        const int kind = static_cast<int>(random() % 8);
        if (kind == 0) return static_cast<int>(random() % 2000000001) - 1000000000;
        return static_cast<int>(random() % static_cast<unsigned>(3 * size)) - size;
    };
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                               PenStyle::DashDotDot};
    const int w = 37, h = 29;
    for (int round = 0; round < 400; ++round) {
        Canvas c = Small(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.SetPixel(x, y, (x * 7919 + y * 104729 + round) & 0xFFFFFF);
        c.owner = 3;
        for (int y = 0; y < h; ++y) c.SetPixel(0, y, c.Pixel(0, y)); // column 0 owned by 3
        const QImage before = c.Image().copy();
        c.pen.style = styles[round % 5];
        c.pen.mode = round % 3 == 0 ? PenMode::Xor : PenMode::Copy;
        c.pen.colour = 0x123456 + round;
        c.owner = 9;
        const TPoint a{coordinate(w), coordinate(h)}, b{coordinate(w), coordinate(h)};
        c.MoveTo(a);
        c.LineTo(b);
        const auto expected = ExpectedLine(a, b, false, PenDashRuns(c.pen.style), 0, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb under = before.pixel(x, y);
                const bool painted = expected.count({x, y}) != 0;
                const int32_t want = !painted ? FromRgb(under)
                                     : c.pen.mode == PenMode::Xor ? FromRgb(under ^ ToRgb(c.pen.colour))
                                                                  : c.pen.colour;
                ASSERT_EQ(c.Pixel(x, y), want) << round << ": (" << a.x << "," << a.y << ") to (" << b.x
                                               << "," << b.y << ") at " << x << "," << y;
                ASSERT_EQ(c.OwnerAt(x, y), painted ? 9 : (x == 0 ? 3 : -1)) << round << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, AOnePixelWideRectangleIsAllPenWhateverItsDashesAndWidth) {
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
        Canvas c = Small(40, 40);
        c.pen.style = style;
        c.pen.width = 3;
        c.owner = 4;
        c.Rectangle(-5, 7, 30, 8);  // a row, clipped on the left
        c.Rectangle(12, 35, 13, 90); // a column, clipped below
        c.Rectangle(20, 20, 21, 21); // one pixel
        for (int x = 0; x < 30; ++x) EXPECT_EQ(c.OwnerAt(x, 7), 4) << x;
        for (int y = 35; y < 40; ++y) EXPECT_EQ(c.Pixel(12, y), Black) << y;
        EXPECT_EQ(c.Pixel(20, 20), Black);
        EXPECT_EQ(Painted(c), 30 + 5 + 1);
    }
}

TEST(Canvas, DrawingLeavesEarlierCopiesOfThePictureAsTheyWere) {
    // The picture is shared with whoever copied it (the window, the recording);
    // every kind of drawing paints only the canvas's own pixels.
    Canvas c = Small(30, 30);
    const QImage copy = c.Image();
    const TPoint triangle[3] = {{2, 2}, {25, 4}, {10, 27}};
    c.brush.style = BrushStyle::Cross;
    c.brush.colour = Red;
    c.Polygon(triangle, 3);
    const QImage second = c.Image();
    c.MoveTo({0, 29});
    c.LineTo({29, 0});
    const QImage third = c.Image();
    c.pen.width = 4;
    c.LineTo({5, 5});
    const QImage fourth = c.Image();
    c.brush.style = BrushStyle::Solid;
    c.FloodFill(28, 28, 0xFFFFFF, Canvas::FloodMode::OverSurface);
    const QImage fifth = c.Image();
    c.SetPixel(1, 1, 0x00FF00);
    c.Rectangle(3, 20, 4, 28);
    QImage white(30, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_TRUE(copy == white);
    EXPECT_FALSE(second == copy);
    EXPECT_FALSE(third == second);
    EXPECT_FALSE(fourth == third);
    EXPECT_FALSE(fifth == fourth);
    EXPECT_FALSE(c.Image() == fifth);
    EXPECT_EQ(second.pixel(0, 29), qRgb(255, 255, 255)); // the later line is not in it
    EXPECT_NE(fifth.pixel(1, 1), qRgb(0, 255, 0));
}

TEST(Canvas, APictureSetFromOutsideGetsAnOwnerMapOfItsSize) {
    // As the vector export paints a pattern tile: a canvas of one pixel given a
    // larger image to fill.
    Canvas tile;
    tile.Reset(1, 1);
    tile.Image() = QImage(40, 24, QImage::Format_ARGB32);
    tile.Image().fill(Qt::transparent);
    EXPECT_EQ(tile.OwnerAt(39, 23), -1);
    tile.brush.style = BrushStyle::Pattern;
    tile.brush.pattern = QImage(8, 8, QImage::Format_RGB32);
    tile.brush.pattern.fill(Qt::blue);
    tile.owner = 6;
    const TPointD all[4] = {{0, 0}, {40, 0}, {40, 24}, {0, 24}};
    tile.FillPolygon(all, 4);
    EXPECT_EQ(tile.Owners().Size(), 40u * 24u);
    EXPECT_EQ(tile.OwnerAt(39, 23), 6);
    EXPECT_EQ(tile.Pixel(39, 23), 0xFF0000);
}

TEST(Canvas, ADotSetPaintsAsItsDotsOneByOneAndSkipsWhatFallsOutside) {
    // A marker's dots copied to a place near each corner and beyond each edge.
    const std::vector<Canvas::Dot> dots = {{0, 0, Red}, {-2, 1, 0x00FF00}, {3, -3, Black}, {1, 2, 0x123456}};
    const TPoint places[] = {{0, 0}, {19, 19}, {1, 18}, {18, 1}, {-3, 5}, {22, 5}, {5, -3}, {5, 22}, {100, -100}};
    for (const TPoint at : places) {
        Canvas one = Small(), all = Small();
        one.owner = all.owner = 7;
        all.record = one.record = false;
        for (const Canvas::Dot& d : dots) one.SetPixel(at.x + d.x, at.y + d.y, d.colour);
        all.SetPixels(dots, at.x, at.y);
        EXPECT_TRUE(all.Image() == one.Image()) << at.x << "," << at.y;
        EXPECT_EQ(all.Owners(), one.Owners()) << at.x << "," << at.y;
    }
    Canvas c = Small();
    c.SetPixels(dots, 10, 10);
    EXPECT_EQ(c.Pixel(13, 7), Black);
    EXPECT_EQ(c.Pixel(11, 12), 0x123456);
    EXPECT_EQ(Painted(c), 4);
    EXPECT_TRUE(c.recording().Entries().empty()); // the caller records the shapes
}

TEST(Canvas, HatchesOwnTheirLinesOnlyAndPatternsTheirWholeArea) {
    Canvas c = Small(16, 16);
    c.pen.style = PenStyle::Clear;
    c.owner = 2;
    c.brush.style = BrushStyle::DiagCross;
    c.brush.colour = Red;
    const TPoint all[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    c.Polygon(all, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool line = (x & 7) == (y & 7) || (x & 7) + (y & 7) == 7;
            EXPECT_EQ(c.Pixel(x, y), line ? Red : White) << x << "," << y;
            EXPECT_EQ(c.OwnerAt(x, y), line ? 2 : -1) << x << "," << y;
        }
    c.owner = 5;
    c.brush.style = BrushStyle::Pattern;
    c.brush.pattern = QImage(8, 8, QImage::Format_RGB32);
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) c.brush.pattern.setPixel(u, v, qRgb(u * 30, v * 30, 7));
    const TPoint part[4] = {{3, 5}, {14, 5}, {14, 13}, {3, 13}};
    c.Polygon(part, 4);
    for (int y = 5; y < 13; ++y)
        for (int x = 3; x < 14; ++x) {
            EXPECT_EQ(c.Pixel(x, y), (x & 7) * 30 + 256 * (y & 7) * 30 + 65536 * 7) << x << "," << y;
            EXPECT_EQ(c.OwnerAt(x, y), 5);
        }
    EXPECT_EQ(c.OwnerAt(2, 5), 2);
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
