// Every pixel remembers the listing line of the statement that painted it last.

#include <gtest/gtest.h>

#include <iterator>

#include "core/Canvas.h"
#include "engine/Mapping.h"
#include "support/TestSupport.h"

namespace tavrix {
namespace {

TEST(PictureOwners, ThePainterOfAPixelIsTheLastOne) {
    Canvas c;
    c.Reset(20, 20);
    EXPECT_EQ(c.OwnerAt(5, 5), -1); // nothing painted yet
    c.owner = 7;
    c.MoveTo({0, 5});
    c.LineTo({19, 5});
    c.owner = 9;
    c.brush.style = BrushStyle::Solid;
    c.Rectangle(10, 2, 15, 9); // covers the line's pixels 10..14
    c.owner = 11;
    c.brush.style = BrushStyle::Horizontal; // paints rows y % 8 == 0 only
    c.pen.style = PenStyle::Clear;
    c.Rectangle(0, 15, 20, 20);
    struct Case {
        int x, y, owner;
    } const cases[] = {
        {2, 5, 7},   {9, 5, 7},   {10, 5, 9},   {14, 5, 9}, {15, 5, 7}, // line, box over it
        {12, 2, 9},  {12, 8, 9},  {12, 9, -1},                          // box edges
        {5, 16, 11}, {5, 17, -1},                                       // a hatch's line and gap
        {-1, 5, -1}, {20, 5, -1}, {5, 20, -1},                          // outside
    };
    for (const Case& k : cases) EXPECT_EQ(c.OwnerAt(k.x, k.y), k.owner) << k.x << "," << k.y;
    c.Reset(20, 20);
    EXPECT_EQ(c.OwnerAt(2, 5), -1);
}

TEST(PictureOwners, WideLinesDiscsFloodsAndClaimedCellsTakeTheOwner) {
    Canvas c;
    c.Reset(30, 30);
    c.owner = 3;
    c.pen.width = 5;
    c.MoveTo({5, 5});
    c.LineTo({25, 5});
    EXPECT_EQ(c.OwnerAt(15, 7), 3);
    EXPECT_EQ(c.OwnerAt(5, 3), 3); // the round end
    c.owner = 4;
    c.brush.style = BrushStyle::Solid;
    c.brush.colour = 255;
    c.FloodFill(15, 20, 0, Canvas::FloodMode::ToBorder);
    EXPECT_EQ(c.OwnerAt(15, 20), 4);
    EXPECT_EQ(c.OwnerAt(15, 5), 3); // the border keeps its painter
    c.owner = 5;
    const TPointD cell[4] = {{2, 12}, {8, 12}, {8, 16}, {2, 16}};
    c.ClaimPolygon(cell, 4);
    EXPECT_EQ(c.OwnerAt(2, 12), 5);
    EXPECT_EQ(c.OwnerAt(7, 15), 5);
    EXPECT_EQ(c.OwnerAt(8, 15), 4);
}

TEST(PictureOwners, OwnersFollowTheLinesWhenTheListingChanges) {
    struct Case {
        int first, delta;
        int expect[6]; // for owners -1, 0, 1, 2, 3, 4
    } const cases[] = {
        {2, 1, {-1, 0, 1, 3, 4, 5}},   // one line inserted before line 2
        {0, 2, {-1, 2, 3, 4, 5, 6}},   // two at the top
        {5, 3, {-1, 0, 1, 2, 3, 4}},   // after every owner
        {2, -2, {-1, 0, 1, 1, 1, 2}},  // lines 2 and 3 joined to line 1
        {1, -1, {-1, 0, 0, 1, 2, 3}},  // line 1 joined to line 0
    };
    for (const Case& k : cases) {
        Canvas c;
        c.Reset(6, 1);
        for (int x = 1; x < 6; ++x) {
            c.owner = x - 1;
            c.SetPixel(x, 0, 0);
        }
        c.ShiftOwners(k.first, k.delta);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.OwnerAt(x, 0), k.expect[x]) << k.first << " " << k.delta << " pixel " << x;
    }
}

TEST(PictureOwners, AResetCanvasStartsWhiteAndUnownedWhateverTheSizesBefore) {
    // Page-sized pictures and small ones take their memory in different ways; a
    // canvas goes from one to the other and back, is reset at the same size, and
    // a copy taken before each reset keeps what was painted on it.
    const struct Size {
        int width, height;
    } sizes[] = {{751, 601}, {20, 20}, {751, 601}, {751, 601}, {1101, 901}, {3, 700}};
    QImage white;
    Canvas c;
    c.Reset(5, 5);
    for (size_t k = 0; k < std::size(sizes); ++k) {
        c.owner = static_cast<int32_t>(k);
        c.brush.style = BrushStyle::Solid;
        c.brush.colour = 255;
        const double cw = c.Width(), ch = c.Height();
        const TPointD all[4] = {{0, 0}, {cw, 0}, {cw, ch}, {0, ch}};
        c.FillPolygon(all, 4);
        const Canvas before = c;
        const int w = sizes[k].width, h = sizes[k].height;
        c.Reset(w, h);
        ASSERT_EQ(c.Width(), w);
        ASSERT_EQ(c.Height(), h);
        white = QImage(w, h, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_TRUE(c.Image() == white) << k;
        int owned = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) owned += c.OwnerAt(x, y) != -1;
        EXPECT_EQ(owned, 0) << k;
        const int bx = before.Width() - 1, by = before.Height() - 1;
        for (const TPoint p : {TPoint{0, 0}, TPoint{bx, by}, TPoint{bx / 2, by / 2}}) {
            EXPECT_EQ(before.Pixel(p.x, p.y), 255) << k;
            EXPECT_EQ(before.OwnerAt(p.x, p.y), static_cast<int32_t>(k)) << k;
        }
    }
}

TEST(PictureOwners, ARunGivesEachPixelItsStatementsFirstLine) {
    // Lines 0..3 are the header.
    test::TestRun run(test::WithHeader({
        "amove 1 1",          // 4
        "box 4 4",            // 5
        "set fillstyle 1",   // 6
        "amove 3 3",          // 7
        "circle 1",           // 8
        "! a comment",        // 9
        "amove 8 1",          // 10
        "aline 12",           // 11
        "& 1",                // 12
        "set hei 1",          // 13
        "amove 6 10",         // 14
        "text Hello",         // 15
    }));
    run.Draw();
    ASSERT_TRUE(run.Boxes().empty()) << run.Boxes()[0];
    const Canvas& picture = run.s.gfx.picture;
    auto ownerAt = [&](double x, double y) {
        const TPoint p = WorldToPixel(run.s, {x, y});
        return picture.OwnerAt(p.x, p.y);
    };
    EXPECT_EQ(ownerAt(1, 2.5), 5);  // the box's left side
    EXPECT_EQ(ownerAt(3, 3), 8);    // the circle filled over the box
    EXPECT_EQ(ownerAt(4.5, 1.5), -1); // inside the box, drawn with a clear brush
    EXPECT_EQ(ownerAt(10, 1), 11);  // a continued statement: its first line
    EXPECT_EQ(ownerAt(6.3, 9.5), 15); // inside the text's cell
    EXPECT_EQ(ownerAt(14, 11), -1);
}

} // namespace
} // namespace tavrix
