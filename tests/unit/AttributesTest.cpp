// Drawing attributes and blocks, probed on the rendered picture: set, fill styles
// and patterns, flood fills, text cells, markers, transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Fills.h"
#include "engine/Mapping.h"
#include "engine/Markers.h"
#include "engine/Text.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0, Red = 255, Blue = 16711680, Yellow = 65535;

struct Drawn : TestRun {
    explicit Drawn(std::initializer_list<std::string> body) : TestRun(WithHeader(body)) { Draw(); }
    // The colour at the pixel of a point of the base user space (outside all blocks).
    int32_t At(double x, double y) {
        const TPoint p = WorldToPixel(s, ApplyTransform(s.gfx.transformStack[0], {x, y}));
        return s.gfx.picture.Pixel(p.x, p.y);
    }
    // The bounding box of the pixels that are not white, in pixels.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };
    Box Ink() const {
        Box b;
        const Canvas& c = s.gfx.picture;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.Pixel(x, y) != White) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
};

TEST(Set, PenBrushAndFontSettings) {
    Drawn d({"set linewidth 0.02 linecolor red hei 0.5 arrowstyle fgreek arrowsize 2",
             "set color blue fontcolor yellow"});
    const GraphicsState& g = d.s.gfx;
    EXPECT_EQ(g.picture.pen.width, 1);
    EXPECT_EQ(g.lineColour, Red); // "color" leaves the line colour as it was...
    EXPECT_EQ(g.picture.pen.colour, Blue); // ...although the pen turns blue
    EXPECT_EQ(g.textFont.size, 14);
    EXPECT_EQ(g.textFont.colour, Yellow);
    EXPECT_EQ(g.arrowStyle, 7);
    EXPECT_EQ(g.arrowSize, 2 * 0.02 * 50);
    EXPECT_EQ(g.fillBackColour, Blue);
    EXPECT_TRUE(d.Boxes().empty());
}

TEST(Set, SettingsBeforeAFailingKeywordStay) {
    Drawn d({"set linecolor red fontcolor x1x linewidth 0.1"});
    EXPECT_EQ(d.s.gfx.picture.pen.colour, Red);
    EXPECT_EQ(d.s.gfx.picture.pen.width, 1); // dropped with the rest of the line
    EXPECT_EQ(d.Boxes(), std::vector<std::string>{"S11: Illegal font colour parameter "});
}

TEST(ColourNames, TheWebsNamesFollowTheLanguagesOwn) {
    // In a colour's place and in an expression; the language's own names keep their
    // values where the web spells them too, and its spelling "fuschia" stays.
    const std::pair<const char*, int32_t> names[] = {
        {"orange", 0x00A5FF},  {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
        {"fuschia", 0xFF00FF}, {"cyan", 0xFFFF00},    {"navy", 0x800000},
        {"tan", 0x8CB4D2},     {"mediumvioletred", 0x8515C7}, {"yellowgreen", 0x32CD9A},
        {"brown", 37088},      {"darkred", 206},      {"gold", 1555199}};
    for (const auto& [name, value] : names) {
        // Inside an expression a name has at most 11 letters: longer ones stand alone.
        const bool inExpression = std::string_view(name).size() <= 11;
        Drawn d({std::string("set linewidth 0.2 linecolor ") + name, "amove 1 1", "aline 5 1",
                 std::string("x = ") + name,
                 inExpression ? std::string("y = ") + name + "+1" : "y = x+1"});
        EXPECT_TRUE(d.Boxes().empty()) << name << ": " << d.Boxes()[0];
        EXPECT_EQ(d.At(3, 1), value) << name;
        EXPECT_EQ(d.Num("x"), value) << name;
        EXPECT_EQ(d.Num("y"), value + 1) << name;
    }
    // "clear" and colr0..clr9 still read 0 in an expression, a long name in
    // neither table still reads 0.
    Drawn d({"x = clear+0", "y = colr3+0", "z = speed", "a1 = speed+1"});
    EXPECT_TRUE(d.Boxes().empty()) << d.Boxes()[0];
    EXPECT_EQ(d.Num("x"), 0);
    EXPECT_EQ(d.Num("y"), 0);
    EXPECT_EQ(d.Num("z"), 0);
    EXPECT_EQ(d.Num("a1"), 1);
}

TEST(ColourNames, AWordInAColoursPlaceThatIsNoneSaysSo) {
    const char* lines[] = {
        "set linecolor purpel",
        "set fillcolor bluish linewidth 0.1",
        "fillto purpel",
        "begin graph\ntitle \"t\" color purpel\nend graph",
        "begin graph\nd01 line linecolor purpel\nend graph",
        "begin graph\nd01 marker fillcolor purpel\nend graph",
        "begin graph\nxaxis color purpel\nend graph",
        "begin graph\nxaxis ticks color purpel\nend graph",
        "begin polarplot\ncentrecircle 0.5 black purpel\nend polarplot",
    };
    for (const char* line : lines) {
        TestRun run(WithHeader(SplitLines(line)));
        run.Draw();
        const std::string word = std::string(line).find("bluish") != std::string::npos ? "bluish" : "purpel";
        EXPECT_EQ(run.Boxes(),
                  std::vector<std::string>{"S60: \"" + word + "\" is no colour name, constant or variable"})
            << line;
        EXPECT_TRUE(run.s.run.EndedEarly()) << line;
    }
    // Numbers, variables, constants and expressions stay colours.
    Drawn d({"c = 255", "set linecolor c fillcolor pie", "set color (c*256)", "fillto red"});
    EXPECT_TRUE(d.Boxes().empty()) << d.Boxes()[0];
}

TEST(Fills, SolidFillTakesTheBrushColour) {
    Drawn white({"set linecolor black fillstyle 1", "amove 5 5", "circle 1"});
    EXPECT_EQ(white.At(5, 5), White); // after a clear the brush colour is white
    EXPECT_EQ(white.At(6, 5), Black);
    Drawn red({"set fillstyle 1 fillcolor red", "amove 5 5", "circle 1"});
    EXPECT_EQ(red.At(5, 5), Red);
    Drawn alone({"set fillcolor red", "amove 5 5", "circle 1"}); // a colour alone fills
    EXPECT_EQ(alone.At(5, 5), Red);
    Drawn clear({"set fillcolor red fillstyle 0", "amove 5 5", "circle 1"});
    EXPECT_EQ(clear.At(5, 5), White);
}

TEST(Fills, HollowSquaresTile) {
    Drawn d({"set fillcolor black fill2color yellow fillbcolor blue fillstyle 17", "amove 0 0",
             "box 15 12"});
    const QImage& tile = d.s.gfx.patternBitmap;
    ASSERT_EQ(tile.width(), 8);
    auto at = [&](int x, int y) { return FromRgb(tile.pixel(x, y)); };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(at(i, 0), Blue);
        EXPECT_EQ(at(i, 7), Blue);
        EXPECT_EQ(at(0, i), Blue);
        EXPECT_EQ(at(7, i), Blue);
    }
    EXPECT_EQ(at(1, 1), Black);
    EXPECT_EQ(at(6, 3), Black);
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 5; ++x) EXPECT_EQ(at(x, y), Yellow) << x << "," << y;
    // The picture repeats the tile from its own origin.
    EXPECT_EQ(d.s.gfx.picture.Pixel(8 * 10 + 3, 8 * 20 + 3), Yellow);
    EXPECT_EQ(d.s.gfx.picture.Pixel(8 * 10 + 1, 8 * 20 + 1), Black);
}

TEST(Fills, PatternChangesOnlyWithTheFillStyle) {
    Drawn d({"set fillstyle 12 fill2color red", "set fill2color blue"});
    const PatternRows& rows = PatternTables(12);
    const int row = (rows.b[0] & 1) ? 0 : 2; // a row whose first pixel is in table B
    EXPECT_EQ(FromRgb(d.s.gfx.patternBitmap.pixel(0, row)), Red);
    EXPECT_EQ(d.s.gfx.fill2Colour, Blue);
}

TEST(Fills, HatchesLeaveGapsTransparent) {
    Drawn d({"set fillcolor red", "amove 0 0", "box 15 12", "set fillcolor blue fillstyle 6",
             "box -15 -12"});
    int blue = 0, red = 0;
    for (int y = 100; y < 108; ++y) {
        const int32_t p = d.s.gfx.picture.Pixel(300, y);
        blue += p == Blue;
        red += p == Red;
    }
    EXPECT_EQ(blue, 1); // one horizontal line per 8 rows
    EXPECT_EQ(red, 7);
}

TEST(FloodFill, ToABorderFillsExactlyTheInside) {
    Drawn d({"set linecolor blue", "amove 5 5", "circle 2", "set fillstyle 1 fillcolor red",
             "fillto blue"});
    EXPECT_EQ(d.At(5, 5), Red);
    EXPECT_EQ(d.At(6.9, 5), Red);
    EXPECT_EQ(d.At(7, 5), Blue);   // the border stays
    EXPECT_EQ(d.At(7.2, 5), White); // outside stays
    Drawn on({"set linecolor blue", "amove 5 5", "circle 2", "rmove 2 0",
              "set fillstyle 1 fillcolor red", "fillto blue"});
    EXPECT_EQ(on.At(5, 5), White); // started on the outline: nothing changes
}

TEST(FloodFill, OverASurfaceWithAPatternThatHoldsTheSurfaceColour) {
    Drawn d({"amove 2 2", "box 3 3", "amove 3 3",
             "set fillcolor red fill2color white fillbcolor white fillstyle 8", "fillover white"});
    int red = 0;
    const TPoint a = UserToPixel(d.s, {2, 5}), b = UserToPixel(d.s, {5, 2});
    for (int y = a.y + 1; y < b.y; ++y)
        for (int x = a.x + 1; x < b.x; ++x) red += d.s.gfx.picture.Pixel(x, y) == Red;
    EXPECT_GT(red, 1000);
    // Columns 0 and 4 of every tile are in the fill colour; the box's border keeps
    // the fill inside.
    EXPECT_EQ(d.s.gfx.picture.Pixel(104, 450), Red);
    EXPECT_EQ(d.s.gfx.picture.Pixel(106, 450), White);
    EXPECT_EQ(d.s.gfx.picture.Pixel(48, 550), White);
}

TEST(FloodFill, StartedInAOnePixelGapFillsOnlyTheGap) {
    // Two boxes one pixel apart: the gap between them is a one-pixel corridor.
    Drawn d({"amove 2 2", "box 2 2", "amove 4.04 2", "box 2 2", "set fillstyle 1 fillcolor red"});
    const TPoint left = UserToPixel(d.s, {4, 3});
    d.s.gfx.currentPixel = {left.x + 1, left.y};
    FloodFillAt(d.s, 0, 1); // up to the black borders
    EXPECT_EQ(d.s.gfx.picture.Pixel(left.x + 1, left.y), Red);
    EXPECT_EQ(d.s.gfx.picture.Pixel(left.x + 1, left.y - 40), Red);
    EXPECT_EQ(d.s.gfx.picture.Pixel(left.x - 5, left.y), White); // inside the left box
}

TEST(FloodFill, OutsideThePictureOrWithAClearBrushPaintsNothing) {
    Drawn outside({"amove -5 -5", "set fillstyle 1 fillcolor red", "fillover white"});
    EXPECT_EQ(outside.Ink().right, -1);
    Drawn clear({"amove 5 5", "fillover white"});
    EXPECT_EQ(clear.Ink().right, -1);
}

TEST(Text, CellHangsBelowTheCurrentPoint) {
    Drawn d({"amove 1 1", "text Hello"});
    const auto ink = d.Ink();
    const TPoint p = UserToPixel(d.s, {1, 1});
    EXPECT_GE(ink.left, p.x);
    EXPECT_GE(ink.top, p.y);
    EXPECT_LT(ink.bottom, p.y + 20); // the 20-pixel cell of the default size 10
    EXPECT_GT(ink.Height(), 8);
    Drawn big({"set hei 0.5", "amove 1 3", "text Hello"});
    EXPECT_EQ(big.s.gfx.textFont.size, 14);
    EXPECT_GT(big.Ink().Height(), ink.Height() * 1.2);
}

TEST(Text, WidthFactorAndRotation) {
    Drawn normal({"amove 1 6", "text Hello"});
    Drawn wide({"textwidth 2", "amove 1 6", "text Hello"});
    EXPECT_NEAR(wide.Ink().Width(), 2.0 * normal.Ink().Width(), 4);
    EXPECT_NEAR(wide.Ink().Height(), normal.Ink().Height(), 1);
    Drawn up({"amove 5 1", "begin rotate 90", "text Hello", "end rotate"});
    EXPECT_GT(up.Ink().Height(), up.Ink().Width()); // runs upward
    const TPoint p = UserToPixel(up.s, {5, 1});
    EXPECT_LE(up.Ink().bottom, p.y);
}

TEST(Text, HeightRoundingToZeroTakesADefault) {
    Drawn d({"set hei 0.001", "amove 1 1", "text tiny", "set hei -0.5", "amove 1 5", "text negative",
             "set hei 1e9", "amove 1 9", "text huge"});
    EXPECT_TRUE(d.Boxes().empty());
    EXPECT_GT(d.Ink().Height(), 5);
}

TEST(Text, SolidBrushFillsTheCells) {
    Drawn d({"set fillstyle 1 fillcolor yellow", "amove 1 1", "text Hi"});
    const TPoint p = UserToPixel(d.s, {1, 1});
    EXPECT_EQ(d.s.gfx.picture.Pixel(p.x + 1, p.y + 1), Yellow);
}

// Circles, ellipses, arcs and polylines are outlines of short pieces: a dashed
// style must still leave gaps in them.
TEST(Set, DashedOutlinesOfShortPiecesHaveGaps) {
    const char* const shapes[] = {"circle 2", "ellipse 3 1.5", "arc 2 0 300", "narc 2 0 300",
                                  "rpolyline 0.1 0.05 0.2 0.1 0.3 0.15 0.4 0.2 0.5 0.25 0.6 0.3 "
                                  "0.7 0.35 0.8 0.4 0.9 0.45 1 0.5 1.1 0.55 1.2 0.6 1.3 0.65 1.4 0.7"};
    for (const char* shape : shapes) {
        Drawn solid({"amove 5 5", shape});
        Drawn dashed({"set linestyle 2", "amove 5 5", shape});
        int solidInk = 0, dashedInk = 0;
        for (int y = 0; y < solid.s.gfx.picture.Height(); ++y)
            for (int x = 0; x < solid.s.gfx.picture.Width(); ++x) {
                solidInk += solid.s.gfx.picture.Pixel(x, y) == Black;
                dashedInk += dashed.s.gfx.picture.Pixel(x, y) == Black;
            }
        EXPECT_GT(solidInk, 50) << shape;
        EXPECT_LT(dashedInk, solidInk * 6 / 7) << shape;
    }
}

// "write" draws the text it composes: a literal and a number each followed by a
// blank, the number in the run's layout, string variables joined as they are.
TEST(Text, WriteDrawsItsComposedText) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"x = 2", "write \"x =\" x"}, "x =  2.000 "},
        {{"a$ = \"ab\"", "b$ = \"cd\"", "write a$ b$"}, "abcd"},
        {{"fix 8 1", "write 3.14159 \"pi\""}, "     3.1 pi "},
    };
    for (const auto& [statements, text] : cases) {
        std::vector<std::string> body = {"set fillstyle 1 fillcolor yellow", "amove 2 6"};
        body.insert(body.end(), statements.begin(), statements.end());
        TestRun written(WithHeader(body));
        written.Draw();
        EXPECT_TRUE(written.Boxes().empty()) << text;
        Drawn placed({"set fillstyle 1 fillcolor yellow", "amove 2 6"});
        PlaceText(placed.s, text, 0);
        EXPECT_TRUE(written.s.gfx.picture.Image() == placed.s.gfx.picture.Image()) << text;
        EXPECT_GT(placed.Ink().Width(), 10) << text;
    }
}

TEST(Text, SolidCellIsTwiceTheSizeHighAtEverySize) {
    Drawn d({"set fillstyle 1 fillcolor yellow", "amove 1 11"});
    Canvas& picture = d.s.gfx.picture;
    const TPoint p = UserToPixel(d.s, {1, 11});
    for (int size = 4; size <= 60; ++size) {
        d.s.gfx.textFont.size = size;
        picture.Image().fill(Qt::white);
        PlaceText(d.s, "  ", 0); // blanks: nothing but the cell
        int high = 0;
        for (int y = 0; y < picture.Height(); ++y) high += picture.Pixel(p.x + 1, y) == Yellow;
        EXPECT_EQ(high, 2 * size) << "size " << size;
        EXPECT_EQ(picture.Pixel(p.x + 1, p.y), Yellow) << "size " << size; // hanging from the point
    }
}

TEST(Text, AfterABoxStartsAtItsFirstCorner) {
    Drawn d({"amove 2 2", "box 3 3", "set fillstyle 1 fillcolor yellow", "text X"});
    const TPoint p = UserToPixel(d.s, {2, 2});
    EXPECT_EQ(d.s.gfx.picture.Pixel(p.x + 2, p.y + 2), Yellow);
}

TEST(Markers, CircleSizeFollowsTheStatement) {
    Drawn d({"amove 5 5", "marker circle 0.2"});
    const auto ink = d.Ink();
    const TPoint p = UserToPixel(d.s, {5, 5});
    EXPECT_EQ(ink.left, p.x - 6); // s = 0.5 x 50 x 0.2 + 1 = 6 pixels
    EXPECT_EQ(ink.top, p.y - 6);
    EXPECT_LT(ink.right, p.x + 6);
    EXPECT_EQ(d.s.gfx.currentPoint.x, 5);
}

TEST(Markers, FilledAndWhiteMarkers) {
    Drawn outline({"amove 5 5", "marker fcircle 0.2"});
    EXPECT_EQ(outline.At(5, 5), White);
    Drawn filled({"set fillstyle 1 fillcolor red", "amove 5 5", "marker fcircle 0.2"});
    EXPECT_EQ(filled.At(5, 5), Red);
    Drawn white({"set fillcolor red", "amove 0 0", "box 15 12", "set fillstyle 0", "amove 5 5",
                 "marker wcircle 0.2"});
    EXPECT_EQ(white.At(5, 5), White);
    EXPECT_EQ(white.At(7, 7), Red);
    EXPECT_EQ(white.s.gfx.picture.brush.style, BrushStyle::Clear); // the brush comes back
}

TEST(Markers, OutlinesKeepTheCurrentPointAndMisspeltNamesDrawNothing) {
    Drawn club({"amove 5 5", "marker club 0.5"});
    EXPECT_EQ(club.s.gfx.currentPoint.x, 5);
    EXPECT_EQ(club.s.gfx.currentPoint.y, 5);
    EXPECT_GT(club.Ink().Height(), 10);
    Drawn typo({"amove 5 5", "marker circel 0.5", "x = 1"});
    EXPECT_EQ(typo.Ink().right, -1);
    EXPECT_EQ(typo.Num("x"), 1);
    for (int i = 0; i < MarkerCount; ++i) {
        TestRun run(WithHeader({"amove 5 5"}));
        run.Draw();
        DrawMarker(run.s, i, 250, 350, 8);
        EXPECT_TRUE(run.Boxes().empty()) << i;
    }
    EXPECT_EQ(MarkerOutline(16).size(), 59u);
    EXPECT_EQ(MarkerOutline(21).size(), 61u);
}

TEST(Markers, PixelMarkersStayUprightWhileWorldMarkersTurn) {
    Drawn square({"amove 5 5", "begin rotate 45", "marker square 0.4", "end rotate"});
    const auto s = square.Ink();
    EXPECT_EQ(s.Width(), s.Height());
    EXPECT_EQ(square.s.gfx.picture.Pixel(s.left, s.top), Black); // a corner: axis-aligned
    Drawn pentagon({"amove 5 5", "marker pentagon 0.4"});
    Drawn turned({"amove 5 5", "begin rotate 36", "marker pentagon 0.4", "end rotate"});
    EXPECT_NE(pentagon.Ink().top, turned.Ink().top); // the top vertex has turned away
}

// Every marker, filled, on a grid: the same picture whatever the angle unit.
std::vector<std::string> AllMarkers(bool radians) {
    std::vector<std::string> body = {"set fillstyle 1 fillcolor red"};
    if (radians) body.insert(body.begin(), "radians");
    for (size_t i = 0; i < MarkerNames.size(); ++i) {
        body.push_back("amove " + std::to_string(1 + 2 * (i % 7)) + " " + std::to_string(1 + 1.7 * (i / 7)));
        body.push_back("marker " + std::string(MarkerNames[i]) + " 0.6");
    }
    return WithHeader(body);
}

TEST(Markers, RadianModeDrawsTheSameMarkersAsDegreeMode) {
    TestRun degrees(AllMarkers(false)), radians(AllMarkers(true));
    degrees.Draw();
    radians.Draw();
    EXPECT_TRUE(degrees.Boxes().empty());
    EXPECT_TRUE(radians.Boxes().empty());
    EXPECT_EQ(radians.s.expr.angleUnit, 1.0);
    const Canvas& picture = degrees.s.gfx.picture;
    int red = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) red += picture.Pixel(x, y) == Red;
    EXPECT_GT(red, 1000);
    EXPECT_TRUE(picture.Image() == radians.s.gfx.picture.Image());
}

// The statements that take angles give the same picture in either unit.
TEST(Angles, StatementsConvertFromTheRunsUnit) {
    const std::pair<const char*, const char*> cases[] = {
        {"star 5 1 0.4 90", "star 5 1 0.4 1.5707963267948966"},
        {"rnpolygon 5 1 90", "rnpolygon 5 1 1.5707963267948966"},
        {"arc 1 30 120", "arc 1 0.5235987755982988 2.0943951023931953"},
        {"narc 1 30 120", "narc 1 0.5235987755982988 2.0943951023931953"},
        {"apline 3 60", "apline 3 1.0471975511965976"},
        {"rpline 2 135", "rpline 2 2.356194490192345"},
    };
    for (const auto& [inDegrees, inRadians] : cases) {
        Drawn d({"amove 6 6", inDegrees});
        Drawn r({"radians", "amove 6 6", inRadians});
        EXPECT_GT(d.Ink().Width(), 10) << inDegrees;
        EXPECT_TRUE(d.s.gfx.picture.Image() == r.s.gfx.picture.Image()) << inDegrees;
    }
}

TEST(Blocks, OriginRotateAndScale) {
    Drawn origin({"amove 2 3", "begin origin", "aline 1 0", "end origin"});
    EXPECT_EQ(origin.At(2.5, 3), Black);
    EXPECT_NEAR(origin.s.gfx.currentPoint.x, 3, 0.02);
    EXPECT_NEAR(origin.s.gfx.currentPoint.y, 3, 0.02);
    Drawn up({"amove 0 0", "begin rotate 90", "aline 1 0", "end rotate"});
    EXPECT_EQ(up.At(0, 0.5), Black);
    EXPECT_EQ(up.At(0.5, 0), White);
    // Rotation acts on the already scaled axes.
    Drawn scaledFirst({"begin scale 2 1", "begin rotate 90", "aline 1 0"});
    EXPECT_EQ(scaledFirst.At(0, 1.5), Black);
    Drawn rotatedFirst({"begin rotate 90", "begin scale 2 1", "aline 1 0"});
    EXPECT_EQ(rotatedFirst.At(0, 0.5), Black);
    EXPECT_EQ(rotatedFirst.At(0, 1.5), White);
}

TEST(Blocks, TranslateAndNesting) {
    Drawn d({"amove 1 1", "begin translate 2 0", "amove 0 0", "aline 1 0", "end translate"});
    EXPECT_EQ(d.At(3.5, 1), Black); // the new origin is the current point moved by (2, 0)
    EXPECT_NEAR(d.s.gfx.currentPoint.x, 4, 0.02);
    Drawn nested({"begin origin", "begin local", "end local", "end origin"});
    EXPECT_TRUE(nested.Boxes().empty());
    EXPECT_EQ(nested.s.control.beginLevel, 0);
    EXPECT_EQ(nested.s.gfx.transformLevel, 0);
}

TEST(Blocks, TwentySixNestedTransformsOverflow) {
    std::vector<std::string> body;
    for (int i = 0; i < 26; ++i) body.push_back("begin origin");
    TestRun run(WithHeader(body));
    run.Draw();
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"K3: Transform Stack overflow."});
}

TEST(Blocks, ThousandNestedBeginsStopCleanly) {
    std::vector<std::string> body;
    for (int i = 0; i < 1000; ++i) body.push_back("begin box");
    body.insert(body.begin(), "for i = 1 to 1000");
    body.push_back("begin local");
    TestRun run(WithHeader({"for i = 1 to 1000", "begin local", "next"}));
    run.Draw();
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"D11: Error in FOR loop termination"});
    std::vector<std::string> deep;
    for (int i = 0; i < 1000; ++i) deep.push_back("begin origin");
    TestRun many(WithHeader(deep));
    many.Draw();
    EXPECT_TRUE(many.s.run.Failed());
    EXPECT_LE(many.s.control.beginLevel, 50);
}

TEST(Subroutines, EndlessSelfCallStopsAtTheFrameLimit) {
    TestRun run(WithHeader({"sub \"again\"", "@again", "endsub", "@again"}));
    run.Draw();
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"D33: Too many local levels nested in call to subroutine again"});
}

// A call met again replays with the subroutine it found; the subroutine table
// starts afresh with every run, so the next run of a changed listing (the names
// swapped, the lines where they stand kept) calls what the names now say, in a
// Draw and in a ReDraw, as a plain run does.
TEST(Subroutines, AKeptCallFollowsTheNamesOfEachRun) {
    const std::vector<std::string> first = WithHeader(
        {"sub \"p\"", "p0 = p0+1", "endsub", "sub \"q\"", "q0 = q0+1", "endsub",
         "for k = 1 to 3", "@p", "@q", "@p", "next"});
    std::vector<std::string> swapped = first;
    std::swap(swapped[4], swapped[7]); // sub "q" first, sub "p" second
    for (const bool plain : {false, true}) {
        TestRun run(first);
        run.s.run.plain = plain;
        run.Draw();
        EXPECT_EQ(run.Num("p0"), 6) << plain;
        EXPECT_EQ(run.Num("q0"), 3) << plain;
        run.host.lines = swapped;
        run.Draw(); // "@p" now names the body that adds to q0
        EXPECT_EQ(run.Num("p0"), 9) << plain;
        EXPECT_EQ(run.Num("q0"), 9) << plain;
        run.host.lines = first;
        run.Redraw();
        EXPECT_EQ(run.Num("p0"), 15) << plain;
        EXPECT_EQ(run.Num("q0"), 12) << plain;
        EXPECT_TRUE(run.Boxes().empty()) << plain;
    }
}

} // namespace
} // namespace tavrix::test
