// Pictures exchanged with bitmap files and the clipboard, and where a print lands.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "engine/ImageOps.h"
#include "engine/Mapping.h"
#include "engine/Printing.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Runs short listings that show, copy and paste pictures, then reads the canvas pixel by pixel to
// see where the colour landed. Each test builds its own TestRun, draws, and compares the painted
// box with the pixel that UserToPixel gives for the same user coordinates. Saving is checked by
// loading the bitmap back, and print placement by calling PlacePicture with plain numbers. Canvas
// colours hold red in the low byte and blue in the high one, the reverse of QImage's 0xRRGGBB, so
// the constants must not be compared with QImage pixels.
constexpr int32_t White = 0xFFFFFF, Red = 255, Blue = 0xFF0000;

// The painted pixels of the picture and their bounding box.
struct Painted {
    // The bounds are inclusive, so a width is right - left + 1. They start inverted so that the
    // first match replaces all four; with no match, count stays 0 and right stays -1.
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Painted PaintedArea(const Session& s, int32_t colour) {
    Painted p;
    const Canvas& c = s.gfx.picture;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixel(x, y) == colour) {
                ++p.count;
                p.left = std::min(p.left, x);
                p.right = std::max(p.right, x);
                p.top = std::min(p.top, y);
                p.bottom = std::max(p.bottom, y);
            }
    return p;
}

// A listing line that names a file (8-bit bytes).
std::string Quoted(const QString& path) { return "\"" + path.toStdString() + "\""; }

// The picture is 100 x 50, not square, so swapped sides would show. Pixel rows count downwards, so
// a picture standing on the point ends at row at.y - 1 and begins at column at.x.
TEST(ImageOps, DisplayatCoversFilePixelsTimesZoomAboveAndRightOfThePoint) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("red.bmp");
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(file, "BMP"));

    TestRun t(WithHeader({"displayat 2 3 " + Quoted(file)}));
    t.Draw();
    EXPECT_TRUE(t.Boxes().empty());
    const TPoint at = UserToPixel(t.s, {2, 3});
    Painted p = PaintedArea(t.s, Red);
    EXPECT_EQ(p.count, 100 * 50);
    EXPECT_EQ(p.left, at.x);
    EXPECT_EQ(p.bottom, at.y - 1); // the bottom row lies just above the point's row
    EXPECT_EQ(t.s.gfx.currentPoint.x, 2);
    EXPECT_EQ(t.s.gfx.currentPoint.y, 3);

    // At zoom 2 (a redraw keeps the zoom) the same file covers 200 x 100 pixels.
    t.s.gfx.zoom = 2;
    t.Redraw();
    p = PaintedArea(t.s, Red);
    EXPECT_EQ(p.count, 200 * 100);
    // With the count at 200 x 100, a box of exactly 200 by 100 also proves that the red area is
    // solid, without gaps or stray pixels.
    EXPECT_EQ(p.right - p.left + 1, 200);
    EXPECT_EQ(p.bottom - p.top + 1, 100);
}

TEST(ImageOps, DisplayatOfAMissingFileStopsTheRun) {
    TestRun t(WithHeader({"aline 1 1", "displayat 0 0 \"/no/such/picture.bmp\"", "aline 2 2"}));
    t.Draw();
    ASSERT_EQ(t.host.boxes.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this is a prefix test and leaves the
    // rest of the box text free.
    EXPECT_EQ(t.host.boxes[0].text.rfind("Cannot read the picture file \"/no/such/picture.bmp\"", 0), 0u);
    EXPECT_EQ(t.host.boxes[0].buttons, BoxButtons::Abort);
    EXPECT_EQ(t.host.lines[7], "! Run aborted - Error in line syntax");
    EXPECT_GT(PaintedArea(t.s, 0).count, 0); // the first line stays drawn
}

TEST(ImageOps, CopyThenPasteStretchesTheRegion) {
    // A 1 x 1 cm red square copied, pasted 2 cm wide and 1 cm high.
    TestRun t(WithHeader({"set fillstyle 1 fillcolor red linecolor red", "amove 1 1", "box 1 1",
                          "set fillcolor blue linecolor blue", "amove 3 3", "box 0.5 0.5",
                          "copyfrom 1 1 2 2"}));
    t.Draw();
    EXPECT_TRUE(t.Boxes().empty());
    EXPECT_EQ(t.s.gfx.currentPoint.x, 1); // copyfrom leaves the current point at its first corner
    EXPECT_EQ(t.s.gfx.currentPoint.y, 1);
    t.host.lines.push_back("pasteat 5 1 7 2");
    t.Draw();
    // The copied region is 1 cm square and gives 50 x 50 pixels, so the display has 50 pixels per
    // cm. The paste must therefore stretch it to 100 x 50.
    EXPECT_EQ(t.host.clipboard.size(), QSize(50, 50));
    const TPoint a = UserToPixel(t.s, {5, 1}), b = UserToPixel(t.s, {7, 2});
    // Row numbers fall as user y grows, so the upper corner b has the smaller y. Column b.x and
    // row a.y lie outside the pasted area, which is why both loops stop before them.
    for (int y = b.y; y < a.y; ++y)
        for (int x = a.x; x < b.x; ++x) ASSERT_EQ(t.s.gfx.picture.Pixel(x, y), Red) << x << "," << y;
    EXPECT_EQ(t.s.gfx.picture.Pixel(b.x, b.y), White);
    const Painted blue = PaintedArea(t.s, Blue); // the other box is untouched
    EXPECT_GT(blue.count, 0);
    // The blue box spans 3 to 3.5 cm, left of the paste that starts at 5 cm.
    EXPECT_LT(blue.right, a.x);
}

TEST(ImageOps, PasteWithoutAPictureAsksD44) {
    struct Case {
        BoxAnswer answer;
        bool stops;
    };
    // OK skips the paste and goes on, so x becomes 1; Abort fails the run before the assignment,
    // so x still reads 0.
    for (const Case c : {Case{BoxAnswer::OK, false}, Case{BoxAnswer::Abort, true}}) {
        TestRun t(WithHeader({"pasteat 1 1 2 2", "x = 1"}));
        t.host.scriptedAnswers = {c.answer};
        t.Draw();
        ASSERT_EQ(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.boxes[0].text, "D44: No picture on the Clipboard.");
        EXPECT_EQ(t.host.boxes[0].kind, BoxKind::Information);
        EXPECT_EQ(t.host.boxes[0].buttons, BoxButtons::OKAbort);
        EXPECT_EQ(t.s.run.Failed(), c.stops);
        EXPECT_EQ(t.Num("x"), c.stops ? 0 : 1);
    }
}

TEST(ImageOps, SavingAfterAClearWritesAWhiteBitmapOfTheDisplaySize) {
    TestRun t(WithHeader({"! nothing"}));
    t.Draw();
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("blank.bmp");
    QString error;
    ASSERT_TRUE(SavePicture(t.s, file, error)) << error.toStdString();
    QImage back(file, "BMP");
    ASSERT_EQ(back.size(), QSize(751, 601));
    // Every seventh pixel in both directions is sampled. QImage::pixel returns alpha in the top
    // byte, which the mask removes before comparing with white.
    for (int y = 0; y < back.height(); y += 7)
        for (int x = 0; x < back.width(); x += 7) ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(SavePicture(t.s, QDir(dir.path()).filePath("no/such/folder/x.bmp"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrintPlacement, Examples) {
    struct Case {
        const char* name;
        PrintLayout layout;
        int pageWidth, pageHeight;
        PrintPlacement expected;
    };
    // The layout holds the top margin, left margin, scale and full-page flag. At scale 1, x is 1.2
    // * 118.11 = 142, y is 2.5 * 118.11 = 295 and the width is 600 / 50 * 118.11 = 1417. A full
    // page ignores both margins, keeps a border of 2 * 118.11 = 236.22 and centres the picture.
    // Rounding comes last: 1200 - 472.44 = 727.56 high gives 727.56 * 1.5 = 1091 wide, whereas the
    // rounded 728 would give 1092.
    const Case cases[] = {
        {"at scale 1 and the default margins", {2.5, 1.2, 1.0, false}, 2400, 3300, {true, 142, 295, 1417, 945}},
        {"full page, limited by the width", {2.5, 1.2, 1.0, true}, 2400, 3300, {true, 236, 1007, 1928, 1285}},
        {"full page, limited by the height", {2.5, 1.2, 1.0, true}, 3300, 1200, {true, 1104, 236, 1091, 728}},
        {"scale 5 runs over the paper", {2.5, 1.2, 5.0, false}, 2400, 3300, {false, 142, 295, 7087, 4724}},
        {"a border wider than the page", {2.5, 1.2, 1.0, true}, 300, 200, {false, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintPlacement p = PlacePicture(600, 400, c.pageWidth, c.pageHeight, c.layout, 118.11, 50);
        EXPECT_EQ(p.fits, c.expected.fits);
        // A border that leaves no room has no geometry to compare. The scale 5 case also does not
        // fit, but its expected width is not 0, so its position and size are still checked.
        if (!c.expected.fits && c.expected.width == 0) continue;
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

} // namespace
} // namespace tavrix::test
