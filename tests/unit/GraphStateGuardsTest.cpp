// A graph block borrows the session's pen, brush and text font while it draws its
// axes, key and data; whichever way it ends, the statements after it find them as
// the listing left them.

#include <gtest/gtest.h>

#include "engine/Mapping.h"
#include "graphs/GraphDrawing.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Red = 255;

struct GraphRun : TestRun {
    explicit GraphRun(std::vector<std::string> body) : TestRun(WithHeader(body)) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
    }
};

// The listing's font: none of it is what an axis or a key writes with.
const std::vector<std::string> ListingFont = {"set font \"Courier New\" hei 0.5 fontcolor red"};

std::vector<std::string> Body(std::vector<std::string> graph) {
    std::vector<std::string> lines = ListingFont;
    lines.insert(lines.end(), graph.begin(), graph.end());
    return lines;
}

TEST(GraphFontGuard, EveryWayOutOfAGraphGivesTheTextFontBack) {
    struct Case {
        const char* what;
        std::vector<std::string> graph;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"graph drawn whole",
         {"begin graph", "data \"points.DAT\"", "key topleft", "d01 line name \"a\"",
          "xaxis title \"x\"", "end graph"},
         false},
        // The x axis has written its labels when the y axis stops the run.
        {"graph stopped at its second axis", {"begin graph", "yaxis min 3 max 3", "end graph"}, true},
        {"polar graph drawn whole",
         {"amove 7 6", "begin polarplot", "size 8 8", "data \"polar.DAT\"", "d01 marker",
          "centrecircle 0.5 red red", "end polarplot"},
         false},
        // The angle axis has written its labels when the radius axis stops the run.
        {"polar graph stopped at a radius axis",
         {"amove 7 6", "begin polarplot", "raxis min 2 max 2", "end polarplot"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphRun before(ListingFont);
        GraphRun g(Body(c.graph));
        EXPECT_EQ(g.s.run.Failed(), c.fails) << (g.Boxes().empty() ? "" : g.Boxes()[0]);
        EXPECT_EQ(g.s.gfx.textFont.name, before.s.gfx.textFont.name);
        EXPECT_EQ(g.s.gfx.textFont.size, before.s.gfx.textFont.size);
        EXPECT_EQ(g.s.gfx.textFont.colour, Red);
    }
}

TEST(GraphFontGuard, TheAxisTestDrawingGivesThePenBrushAndFontBack) {
    GraphRun g({"set font \"Courier New\" hei 0.5 fontcolor red", "set linecolor blue",
                "set fillstyle 1 fillcolor green"});
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    const TextFontSpec font = g.s.gfx.textFont;
    const Pen pen = g.s.gfx.picture.pen;
    const Brush brush = g.s.gfx.picture.brush;
    const QImage before = g.s.gfx.picture.Image().copy();
    DrawAxisTest(g.s);
    EXPECT_NE(g.s.gfx.picture.Image(), before); // the axes are drawn
    EXPECT_EQ(g.s.gfx.textFont.name, font.name);
    EXPECT_EQ(g.s.gfx.textFont.size, font.size);
    EXPECT_EQ(g.s.gfx.textFont.colour, font.colour);
    EXPECT_EQ(g.s.gfx.picture.pen.colour, pen.colour);
    EXPECT_EQ(g.s.gfx.picture.brush.style, brush.style);
    EXPECT_EQ(g.s.gfx.picture.brush.colour, brush.colour);
}

TEST(GraphFontGuard, TheDataTableIsWrittenInTheListingsFont) {
    // The key and the axes write in black; the table after them in the listing's red.
    GraphRun g(Body({"begin graph", "size 6 6", "data \"polar.DAT\"", "key topright",
                     "d01 line name \"a\"", "showdataat 8 11 fromrow 0 torow 1 tocol 1",
                     "end graph"}));
    ASSERT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
    int red = 0, other = 0;
    for (double x = 8; x < 11; x += 0.02)
        for (double y = 10; y < 11.6; y += 0.02) {
            const TPoint p = UserToPixel(g.s, {x, y});
            const int32_t c = g.s.gfx.picture.Pixel(p.x, p.y);
            red += c == Red;
            other += c != Red && c != White;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
}

} // namespace
} // namespace tavrix::test
