// The view without windows: zooming about a point, the page of a resized window,
// the read-out, the window settings values and the blank page before a run.

#include <gtest/gtest.h>

#include "engine/Mapping.h"
#include "support/TestSupport.h"
#include "tools/FigureLines.h"
#include "tools/View.h"

namespace tavrix::test {
namespace {

// Within half a pixel at the zoom in force: the point lies on that pixel.
void ExpectOnPixel(const Session& s, TPointD world, TPoint pixel) {
    // WorldToPixel gives whole pixels, so the comparison can be exact.
    const TPoint at = WorldToPixel(s, world);
    EXPECT_EQ(at.x, pixel.x);
    EXPECT_EQ(at.y, pixel.y);
}

// A run that has already been drawn, since the mapping between pixels and centimetres and the page
// size are set up by drawing. The given body follows a standard header, and a message box during
// the draw fails the test.
struct Drawn : TestRun {
    explicit Drawn(std::initializer_list<std::string> body = {"amove 1 1", "box 3 2"}) : TestRun(WithHeader(body)) {
        Draw();
        EXPECT_TRUE(Boxes().empty());
    }
};

TEST(ZoomClick, TheClickedPointBecomesTheCentreAndIsFoundAgainAfterTheRedraw) {
    struct Case {
        TPoint pixel;
        bool in;
        int clicks;
    };
    for (const Case c : {Case{{10, 20}, true, 1}, Case{{700, 580}, true, 3}, Case{{375, 300}, false, 2},
                         Case{{0, 0}, false, 1}}) {
        Drawn d;
        TPoint pixel = c.pixel;
        for (int i = 0; i < c.clicks; ++i) {
            // Read before the click, while the mapping still belongs to the picture the user sees.
            const TPointD clicked = PixelToWorld(d.s, pixel);
            // Returns the pixel where the clicked point will lie, which holds once the picture has
            // been redrawn with the new view.
            const TPoint at = ZoomClick(d.s, pixel, c.in);
            d.Redraw();
            ExpectOnPixel(d.s, clicked, at);
            // The page's centre, within the rounding of a pixel.
            EXPECT_NEAR(at.x, (d.s.gfx.bitmapWidth - 1) / 2.0, 1.0);
            EXPECT_NEAR(at.y, (d.s.gfx.bitmapHeight - 1) / 2.0, 1.0);
            // The next click is a little off the centre; a click at the centre would not show
            // whether the view moves.
            pixel = {at.x + 7, at.y - 5};
        }
    }
}

TEST(ZoomClick, StaysWithinItsLimits) {
    Drawn d;
    for (int i = 0; i < 6; ++i) ZoomClick(d.s, {10, 10}, true);
    // Six clicks end just below 8, so each multiplies the zoom by slightly less than the square
    // root of 2. The seventh would pass 8 and is held there.
    EXPECT_LT(d.s.gfx.zoom, 8);
    EXPECT_GT(d.s.gfx.zoom, 7.99);
    ZoomClick(d.s, {10, 10}, true);
    EXPECT_EQ(d.s.gfx.zoom, 8);
    ZoomClick(d.s, {10, 10}, true);
    EXPECT_EQ(d.s.gfx.zoom, 8);
    // More clicks than the way down needs, so the zoom must stop at MinZoom exactly.
    for (int i = 0; i < 20; ++i) ZoomClick(d.s, {10, 10}, false);
    EXPECT_EQ(d.s.gfx.zoom, MinZoom);
}

TEST(ZoomKeepingPixel, ThePointUnderTheMouseStaysOnItsPixel) {
    struct Case {
        TPoint pixel;
        // The zoom asked for, which may lie outside the limits: 20 becomes MaxZoom and 0.001
        // becomes MinZoom.
        double zoom;
        double expected; // the zoom kept within the limits
    };
    for (const Case c : {Case{{100, 500}, 2, 2}, Case{{740, 10}, 0.5, 0.5}, Case{{375, 300}, 20, MaxZoom},
                         Case{{3, 597}, 0.001, MinZoom}}) {
        Drawn d;
        ZoomClick(d.s, {200, 200}, true); // from a view already moved
        d.Redraw();
        // Taken after the redraw of the moved view and before the zoom, so it is the point the
        // mouse is on at that moment.
        const TPointD under = PixelToWorld(d.s, c.pixel);
        ZoomKeepingPixel(d.s, c.pixel, c.zoom);
        d.Redraw();
        EXPECT_EQ(d.s.gfx.zoom, c.expected);
        ExpectOnPixel(d.s, under, c.pixel);
    }
    Drawn d;
    // A deep copy, because the picture is drawn again below and the first state is needed for the
    // comparison.
    const QImage home = d.s.gfx.picture.Image().copy();
    ZoomKeepingPixel(d.s, {50, 60}, 3);
    d.Redraw();
    // Shows that the zoom did change the picture; otherwise the return to home below would prove
    // nothing.
    EXPECT_NE(d.s.gfx.picture.Image(), home);
    ZoomHome(d.s);
    d.Redraw();
    EXPECT_EQ(d.s.gfx.picture.Image(), home);
}

TEST(ScrollToKeep, BringsThePixelUnderTheMouseWithinTheScrollRange) {
    struct Case {
        int pixel, mouse, picture, viewport, expected;
    };
    // The result is pixel - mouse, held between 0 and picture - viewport: 1000 - 300 = 700; 100 -
    // 300 becomes 0; 1950 - 100 = 1850 is cut to 2001 - 800 = 1201. A picture smaller than the
    // viewport stays at 0.
    for (const Case c : {Case{1000, 300, 2001, 800, 700}, Case{100, 300, 2001, 800, 0},
                         Case{1950, 100, 2001, 800, 1201}, Case{200, 50, 400, 800, 0}}) {
        EXPECT_EQ(ScrollToKeep(c.pixel, c.mouse, c.picture, c.viewport), c.expected)
            << c.pixel << " " << c.mouse;
    }
}

TEST(ResizePageToArea, ThePageTakesTheAreaWithBothEdgesOnThePicture) {
    Drawn d;
    ASSERT_TRUE(ResizePageToArea(d.s, 401, 201));
    // The mapping has 50 pixels per cm here, and both edges need a pixel: (401 - 1) / 50 = 8 cm.
    EXPECT_DOUBLE_EQ(d.s.gfx.pageWidthCm, 8);
    EXPECT_DOUBLE_EQ(d.s.gfx.pageHeightCm, 4);
    d.Redraw();
    EXPECT_EQ(d.s.gfx.picture.Width(), 401);
    EXPECT_EQ(d.s.gfx.picture.Height(), 201);
    // The same size again, or too small an area, changes nothing.
    EXPECT_FALSE(ResizePageToArea(d.s, 401, 201));
    EXPECT_FALSE(ResizePageToArea(d.s, 1, 300));
    EXPECT_DOUBLE_EQ(d.s.gfx.pageWidthCm, 8);
    // Before anything is drawn there is no page to resize.
    TestRun fresh(WithHeader({}));
    EXPECT_FALSE(ResizePageToArea(fresh.s, 300, 300));
}

TEST(Readout, NamesAndValuesOfEveryMode) {
    Drawn d({"amove 2 1", "begin origin", "begin scale 2 3", "amove 0 0", "end scale", "amove 0 0"});
    // The run ended inside the origin block: its user space is moved by (2, 1).
    const TPoint pixel = WorldToPixel(d.s, {5, 4});
    struct Case {
        ReadoutMode mode;
        // A null pointer means that the mode has no name to show, which EXPECT_STREQ tells apart
        // from the blank " " of the origin mode.
        const char *title, *xName, *yName, *unit, *x, *y;
    };
    // The pixel at (5, 4) is (3, 3) from the moved origin, which in polar form is 4.243 at 45
    // degrees. The scale reads 1 because the scale block was closed before the run ended. Numbers
    // are nine characters wide with three decimals.
    for (const Case c : {
             Case{WindowPosition, "Window Position", "x", "y", " cm", "    5.000", "    4.000"},
             Case{AbsolutePosition, "Abs. Position", "x", "y", "cm", "    5.000", "    4.000"},
             Case{LocalXY, "Local x,y", nullptr, nullptr, "cm", "    3.000", "    3.000"},
             Case{LocalPolar, "Local Polar", "r", "a", "Deg", "    4.243", "   45.000"},
             Case{ScaleFactor, "Scale Factor", "x", "y", "cm", "    1.000", "    1.000"},
             Case{CurrentOrigin, "Current Origin", " ", " ", "cm", "    0.000", "    0.000"},
             Case{CurrentZoom, "Current Zoom", nullptr, nullptr, " ", "    1.000", "    0.000"},
         }) {
        const Readout r = ReadoutAt(d.s, c.mode, pixel);
        EXPECT_STREQ(r.title, c.title);
        EXPECT_STREQ(r.xName, c.xName) << c.title;
        EXPECT_STREQ(r.yName, c.yName) << c.title;
        EXPECT_STREQ(r.unit, c.unit) << c.title;
        EXPECT_EQ(r.x, c.x) << c.title;
        EXPECT_EQ(r.y, c.y) << c.title;
    }
}

TEST(Readout, PolarAnglesInTheRunsUnit) {
    Drawn d({"radians", "amove 0 0"});
    // Straight up from the origin is a quarter turn, pi / 2 = 1.571.
    const Readout r = ReadoutAt(d.s, LocalPolar, WorldToPixel(d.s, {0, 2}));
    EXPECT_STREQ(r.unit, "Rad");
    EXPECT_EQ(r.x, "    2.000");
    EXPECT_EQ(r.y, "    1.571");
}

TEST(NearestOwner, TakesTheClosestPaintedPixelWithinReach) {
    // Line 5 paints a vertical line; lines 7 and 9 two horizontal ones 4 pixels apart.
    Drawn d({"amove 2 0", "aline 2 10", "amove 4 3", "aline 10 3", "amove 4 3.08", "aline 10 3.08"});
    const TPoint vertical = WorldToPixel(d.s, {2, 5}), horizontal = WorldToPixel(d.s, {7, 3});
    const Canvas& picture = d.s.gfx.picture;
    ASSERT_EQ(picture.OwnerAt(vertical.x, vertical.y), 5);
    // 0.08 cm at 50 pixels per cm is 4 pixels, and pixel rows count downwards, so the higher line
    // has the smaller y.
    ASSERT_EQ(picture.OwnerAt(horizontal.x, horizontal.y - 4), 9);
    struct Case {
        TPoint pixel;
        int expected;
    };
    for (const Case c : {Case{vertical, 5}, Case{{vertical.x + 2, vertical.y}, 5}, Case{{vertical.x - 3, vertical.y}, 5},
                         Case{{vertical.x + 4, vertical.y}, -1}, Case{{horizontal.x, horizontal.y + 2}, 7},
                         Case{{horizontal.x + 2, horizontal.y - 1}, 7}, Case{{horizontal.x, horizontal.y - 3}, 9},
                         Case{{horizontal.x, horizontal.y + 4}, -1}, Case{{-2, -2}, -1}}) {
        EXPECT_EQ(NearestOwner(picture, c.pixel), c.expected) << c.pixel.x << "," << c.pixel.y;
    }
}

TEST(ViewFields, SpinWithinTheLimitsAndShowInTheirFormats) {
    struct Case {
        ViewField field;
        double from;
        bool up;
        int times;
        double expected;
    };
    // The origin and size fields move by 0.1, the zoom by a factor that doubles it in four steps.
    // A step past a limit ends on it: -299.95 would become -300.05 and is held at -300, and 0.15
    // would become 0.05 and is held at 0.1.
    for (const Case c : {Case{ViewZoom, 1, true, 4, 2}, Case{ViewZoom, 7, true, 1, 8}, Case{ViewZoom, 0.13, false, 1, 0.125},
                         Case{ViewOriginX, -299.95, false, 1, -300}, Case{ViewWidth, 0.15, false, 1, 0.1},
                         Case{ViewHeight, 39.95, true, 2, 40}, Case{ViewOriginY, 1, true, 3, 1.3}}) {
        double v = c.from;
        for (int i = 0; i < c.times; ++i) v = SpunValue(c.field, v, c.up);
        // Adding 0.1 repeatedly is not exact in binary, hence the small tolerance.
        EXPECT_NEAR(v, c.expected, 1e-9) << c.field << " from " << c.from;
    }
    EXPECT_EQ(ViewText(ViewOriginX, 0), "  0.00");
    EXPECT_EQ(ViewText(ViewZoom, 1), "   1.00000");
    EXPECT_EQ(ViewText(ViewWidth, 12.5), " 12.50");

    GraphicsState g;
    // In the order origin x, origin y, width, height, zoom.
    const ViewValues set = {1, -2, 3.5, 4.5, 2};
    SetView(g, set);
    EXPECT_EQ(ViewOf(g), set);
    EXPECT_EQ(g.zoom, 2);
    EXPECT_EQ(g.viewHeightCm, 4.5);
    SetViewValue(g, ViewOriginY, 7);
    EXPECT_EQ(g.viewOriginY, 7);
    EXPECT_EQ(ViewValue(g, ViewOriginY), 7);
}

TEST(ViewChange, ALargerViewAfterASmallerOneRemakesThePicture) {
    Drawn d;
    const QImage whole = d.s.gfx.picture.Image().copy();
    // Saved before the view changes, to be set again below.
    const ViewValues home = HomeView(d.s.gfx);
    SetView(d.s.gfx, {0, 0, 2, 2, 1});
    // SetView is given only the graphics state, so the flag in the run state has to be set
    // separately before the redraw.
    d.s.run.viewChanged = true;
    d.Redraw();
    // 2 cm at 50 pixels per cm plus the edge pixel gives 101.
    EXPECT_EQ(d.s.gfx.picture.Width(), 101);
    EXPECT_EQ(d.s.gfx.picture.Height(), 101);
    SetView(d.s.gfx, home);
    d.s.run.viewChanged = true;
    d.Redraw();
    // The picture has to grow again from 101 pixels to the whole page; one left at the smaller
    // size would cut the drawing.
    EXPECT_EQ(d.s.gfx.picture.Width(), d.s.gfx.bitmapWidth);
    EXPECT_EQ(d.s.gfx.picture.Height(), d.s.gfx.bitmapHeight);
    EXPECT_EQ(d.s.gfx.picture.Image(), whole);
}

TEST(ShowHeaderPage, TheBlankPageOfTheHeaderBeforeAnyRun) {
    TestRun t({"! title", "size 4 3", "windoworigin 1 1", "pixelspercm 20", "amove 2 2", "box 1 1"});
    ASSERT_TRUE(ShowHeaderPage(t.s));
    // 4 cm at 20 pixels per cm plus one is 81, and 3 cm gives 61.
    EXPECT_EQ(t.s.gfx.picture.Width(), 81);
    EXPECT_EQ(t.s.gfx.picture.Height(), 61);
    QImage white(81, 61, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Wholly white, so the box in the listing's body was not drawn: the header alone was read.
    EXPECT_EQ(t.s.gfx.picture.Image(), white);
    // The mapping is the run's: the tools write the coordinates a Draw would.
    TestRun drawn({"! title", "size 4 3", "windoworigin 1 1", "pixelspercm 20", "amove 2 2", "box 1 1"});
    drawn.Draw();
    // Exact equality is meant, since both mappings should come from the same header by the same
    // arithmetic.
    EXPECT_EQ(PixelToBase(t.s, {30, 40}).x, PixelToBase(drawn.s, {30, 40}).x);
    EXPECT_EQ(PixelToBase(t.s, {30, 40}).y, PixelToBase(drawn.s, {30, 40}).y);

    // A listing without a whole header shows nothing and says nothing.
    TestRun bad({"! title", "size 4 3", "amove 2 2"});
    EXPECT_FALSE(ShowHeaderPage(bad.s));
    EXPECT_TRUE(bad.Boxes().empty());
    EXPECT_EQ(bad.host.lines.size(), 3u);
    // A refused header leaves the graphics state without a page, as before the call.
    EXPECT_EQ(bad.s.gfx.bitmapWidth, 0);
}

} // namespace
} // namespace tavrix::test
