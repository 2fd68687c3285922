// The drawing tools driven by scripted mouse events, without windows: the lines
// each gesture appends, the preview it shows, and that running the listing again
// draws the same picture the gesture drew.

#include <gtest/gtest.h>

#include "engine/Mapping.h"
#include "support/TestSupport.h"
#include "tools/DrawingTools.h"
#include "tools/FigureLines.h"

namespace tavrix::test {
namespace {

struct Gesture {
    TPoint from, to;
    bool newStart = true;
};

// The picture of the listing run afresh.
QImage RerunPicture(const std::vector<std::string>& listing) {
    // Starts from a new session, so nothing the gesture left behind in the live one can help the
    // listing along.
    TestRun again(listing);
    again.Draw();
    EXPECT_TRUE(again.Boxes().empty());
    // The deep copy has its own pixels, as the run ends with this function.
    return again.s.gfx.picture.Image().copy();
}

// Runs the listing, then drags with the tool; returns the lines appended.
struct ToolRun {
    // Draws the listing at once, so the session's current point and pen are those a gesture would
    // meet after its last statement.
    explicit ToolRun(std::vector<std::string> body) : listing(WithHeader(body)), t(listing) {
        t.Draw();
        EXPECT_TRUE(t.Boxes().empty());
    }
    // Takes the coordinates a listing would use outside any block and gives the mouse position for
    // them, so expected lines can be read straight from the test's numbers.
    TPoint At(double x, double y) const { return BaseToPixel(t.s, {x, y}); }
    // One whole gesture: press, a move to the midpoint, a move to the end, release. newStart true
    // stands for the right button, which starts at the mouse; false stands for the left, which
    // starts at the current point.
    std::vector<std::string> Drag(TPoint from, TPoint to, bool newStart = true) {
        tools.Press(t.s, from, newStart);
        tools.Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        tools.Move(to);
        return Keep(tools.Release(t.s, to));
    }
    // Appends what the tool returned so that RerunPicture sees it. Tests that call Release or
    // Insert themselves must pass the result through here, or the rerun would lack the figure.
    std::vector<std::string> Keep(std::vector<std::string> lines) {
        listing.insert(listing.end(), lines.begin(), lines.end());
        return lines;
    }
    // Declared before t, because members are initialised in this order and t is built from the
    // finished listing.
    std::vector<std::string> listing;
    TestRun t;
    DrawingTools tools;
};

struct DragCase {
    const char* name;
    Tool tool;
    std::vector<std::string> expected;
};

// Pen and brush set by the listing: every figure is drawn with them.
const std::vector<std::string> Styled = {"set linewidth 0.06", "set linecolor red",
                                         "set fillstyle 1", "set fillcolor blue", "amove 0 0"};

class DragTools : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTools, WriteTheirLinesAndTheRerunDrawsTheSamePicture) {
    const DragCase& c = GetParam();
    ToolRun r(Styled);
    r.tools.Select(c.tool);
    r.tools.SetText("Hello");
    const TPoint from = r.At(2, 3), to = r.At(5, 7);
    const QImage before = r.t.s.gfx.picture.Image().copy();
    // Pressed and moved by hand instead of through Drag, since the preview has to be taken before
    // the release.
    r.tools.Press(r.t.s, from, true);
    r.tools.Move(to);
    const QImage preview = r.tools.Preview(r.t.s);
    // The preview is an overlay: the picture itself is untouched while dragging.
    EXPECT_EQ(r.t.s.gfx.picture.Image(), before);
    // The listing left the current point at 0 0, and a drag in progress must not shift it.
    EXPECT_EQ(r.t.s.gfx.currentPoint.x, 0);
    const std::vector<std::string> lines = r.Keep(r.tools.Release(r.t.s, to));
    EXPECT_EQ(lines, c.expected);
    EXPECT_FALSE(r.tools.Active());
    const QImage& after = r.t.s.gfx.picture.Image();
    EXPECT_NE(after, before);
    // What the preview showed is what the figure drew, pixel for pixel.
    ASSERT_EQ(preview.size(), after.size());
    // Mismatches are counted and checked once, so a wrong figure gives one failure rather than one
    // for every pixel.
    int differences = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb shown = preview.pixel(x, y);
            // Where the overlay is transparent the old picture must show through; elsewhere its
            // colour must be the one drawn, with alpha forced to opaque so the two values can be
            // compared.
            const QRgb expected = qAlpha(shown) != 0 ? (shown | 0xFF000000u) : before.pixel(x, y);
            differences += after.pixel(x, y) != expected;
        }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(RerunPicture(r.listing), after);
}

// From 2 3 to 5 7 is 3 across and 4 up, which tells the figures apart: the box takes both, the
// square the larger, 4, and the circle the distance, 5. Marker and Text use only the release
// point.
INSTANTIATE_TEST_SUITE_P(
    Tools, DragTools,
    ::testing::Values(
        DragCase{"Line", Tool::Line, {" Amove    2.000  3.000", " ALine    5.000  7.000"}},
        DragCase{"Box", Tool::Box, {" Amove    2.000  3.000", " box      3.000  4.000"}},
        DragCase{"Square", Tool::Square, {" Amove    2.000  3.000", " square   4.000"}},
        DragCase{"Circle", Tool::Circle, {" Amove    2.000  3.000", " Circle   5.000"}},
        DragCase{"Ellipse", Tool::Ellipse, {" Amove    2.000  3.000", " Ellipse  3.000  4.000"}},
        DragCase{"Marker", Tool::Marker, {" Amove    5.000  7.000", " Marker  square  0.080"}},
        DragCase{"Text", Tool::Text, {" Amove    5.000  7.000", " Text    Hello"}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The current point carries over between drags: the first line ends at 3 1, so the second runs
// from there to 3 4 although the press was at 8 8.
TEST(DrawingTools, TheLeftButtonContinuesFromTheEndOfTheLastFigure) {
    ToolRun r({"amove 0 0"});
    r.tools.Select(Tool::Line);
    EXPECT_EQ(r.Drag(r.At(1, 1), r.At(3, 1), true),
              (std::vector<std::string>{" Amove    1.000  1.000", " ALine    3.000  1.000"}));
    // Pressed anywhere, the left button starts at the current point: no move.
    EXPECT_EQ(r.Drag(r.At(8, 8), r.At(3, 4), false),
              (std::vector<std::string>{" ALine    3.000  4.000"}));
    // The right button starts afresh at the mouse.
    EXPECT_EQ(r.Drag(r.At(6, 6), r.At(7, 6), true),
              (std::vector<std::string>{" Amove    6.000  6.000", " ALine    7.000  6.000"}));
    EXPECT_EQ(RerunPicture(r.listing), r.t.s.gfx.picture.Image());
}

TEST(DrawingTools, CirclesDrawnWithTheLeftButtonShareTheirCentre) {
    ToolRun r({"amove 4 4"});
    r.tools.Select(Tool::Circle);
    // The press at 9 9 does not count; the radius is measured from the current point 4 4 to the
    // release, giving 2 and then 3. The second result shows that drawing a circle leaves the
    // current point at its centre.
    EXPECT_EQ(r.Drag(r.At(9, 9), r.At(6, 4), false), (std::vector<std::string>{" Circle   2.000"}));
    EXPECT_EQ(r.Drag(r.At(9, 9), r.At(4, 7), false), (std::vector<std::string>{" Circle   3.000"}));
    EXPECT_EQ(RerunPicture(r.listing), r.t.s.gfx.picture.Image());
}

TEST(DrawingTools, CoordinatesAreThoseOutsideEveryBlock) {
    // The last statement ran inside a moved and turned block; the lines land after
    // its end, so they are written in the space outside it.
    ToolRun r({"begin", "origin 3 2", "rotate 30", "circle 1", "end"});
    r.tools.Select(Tool::Line);
    EXPECT_EQ(r.Drag(r.At(1, 1), r.At(2, 1)),
              (std::vector<std::string>{" Amove    1.000  1.000", " ALine    2.000  1.000"}));
    // The new lines follow "end", so the rerun would put the line elsewhere if they had been
    // written in the block's moved and turned space.
    EXPECT_EQ(RerunPicture(r.listing), r.t.s.gfx.picture.Image());
}

TEST(DrawingTools, AClickWithoutDraggingWritesNoFigure) {
    ToolRun r({"amove 0 0"});
    const QImage before = r.t.s.gfx.picture.Image().copy();
    // Marker and Text are left out, because they place their figure at the release point and need
    // no drag.
    for (Tool tool :
         {Tool::Line, Tool::Box, Tool::Circle, Tool::Square, Tool::Ellipse, Tool::Copy}) {
        r.tools.Select(tool);
        EXPECT_TRUE(r.Drag(r.At(2, 2), r.At(2, 2)).empty());
    }
    EXPECT_EQ(r.t.s.gfx.picture.Image(), before);
}

TEST(DrawingTools, CancelDropsTheGestureAndLeavesThePicture) {
    ToolRun r({"amove 0 0"});
    r.tools.Select(Tool::Box);
    const QImage before = r.t.s.gfx.picture.Image().copy();
    r.tools.Press(r.t.s, r.At(1, 1), true);
    r.tools.Move(r.At(4, 4));
    EXPECT_TRUE(r.tools.Active());
    // Checked before the cancel, so that the null preview afterwards is known to come from Cancel.
    EXPECT_FALSE(r.tools.Preview(r.t.s).isNull());
    r.tools.Cancel();
    EXPECT_FALSE(r.tools.Active());
    EXPECT_TRUE(r.tools.Preview(r.t.s).isNull());
    // A release that arrives after the cancel must not bring the gesture back.
    EXPECT_TRUE(r.tools.Release(r.t.s, r.At(4, 4)).empty());
    EXPECT_EQ(r.t.s.gfx.picture.Image(), before);
}

// The arc: a drag from its start to its centre, a drag of the end handle, Insert.
std::vector<std::string> DragArc(ToolRun& r, Tool tool) {
    r.tools.Select(tool);
    const TPoint a = r.At(6, 4), c = r.At(4, 4);
    EXPECT_TRUE(r.Drag(a, c).empty());
    // The first release writes nothing yet: the tool waits for its handles to be adjusted until
    // Insert is called.
    EXPECT_EQ(r.tools.Step(), ToolStep::Waiting);
    // The end handle starts a third of the way from the arc's start to its centre, here at about
    // 5.33 4. The press must hit it. Dragging it to 4 7 sets the direction only, straight up at 90
    // degrees; the radius stays 2.
    const TPoint handle = {a.x + (c.x - a.x) / 3, a.y};
    EXPECT_TRUE(r.Drag(handle, r.At(4, 7)).empty());
    EXPECT_EQ(r.tools.Step(), ToolStep::Waiting);
    return r.Keep(r.tools.Insert(r.t.s));
}

TEST(DrawingTools, ArcsWriteTheTrueDirectionsSoTheRerunIsNoMirror) {
    ToolRun r({"amove 0 0"});
    // The closing Amove puts the current point at the arc's end, radius 2 straight above the
    // centre: 4 6.
    EXPECT_EQ(DragArc(r, Tool::Arc),
              (std::vector<std::string>{" Amove    4.000  4.000", " Arc      2.000  0.000 90.000",
                                        " Amove    4.000  6.000"}));
    EXPECT_FALSE(r.tools.Active());
    const Canvas& c = r.t.s.gfx.picture;
    // The quarter above and right of the centre is drawn, its mirror below is not.
    const TPoint up = r.At(4 + 2 * 0.7071, 4 + 2 * 0.7071),
                 down = r.At(4 + 2 * 0.7071, 4 - 2 * 0.7071);
    // Looks at the three by three pixels around the point, since the computed position may round
    // to a neighbour of the line. Black is 0.
    auto inked = [&](TPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (c.Pixel(p.x + dx, p.y + dy) == 0) return true;
        return false;
    };
    EXPECT_TRUE(inked(up));
    EXPECT_FALSE(inked(down));
    EXPECT_EQ(RerunPicture(r.listing), c.Image());
}

TEST(DrawingTools, NarcsRunTheOtherWayRoundAndRadiansAreWrittenInRadians) {
    ToolRun r({"radians"});
    // The same gesture as for the arc, with 90 degrees written as 1.571. Running the other way,
    // the curve covers the three quarters that Arc leaves out.
    EXPECT_EQ(DragArc(r, Tool::Narc),
              (std::vector<std::string>{" Amove    4.000  4.000", " Narc     2.000  0.000  1.571",
                                        " Amove    4.000  6.000"}));
    const Canvas& c = r.t.s.gfx.picture;
    EXPECT_EQ(c.Pixel(r.At(4, 2).x, r.At(4, 2).y), 0); // the long way round passes below
    EXPECT_EQ(RerunPicture(r.listing), c.Image());
}

TEST(DrawingTools, BezierHandlesMoveAndInsertFinishes) {
    ToolRun r({"amove 0 0"});
    r.tools.Select(Tool::Bezier);
    const TPoint a = r.At(1, 1), b = r.At(7, 1);
    EXPECT_TRUE(r.Drag(a, b).empty());
    // The first control point sits a third of the way: drag it up.
    const TPoint c = {a.x + (b.x - a.x) / 3, a.y};
    EXPECT_TRUE(r.Drag(c, r.At(2, 5)).empty());
    // A press away from every handle moves nothing.
    EXPECT_TRUE(r.Drag(r.At(4, 9), r.At(5, 9)).empty());
    const std::vector<std::string> lines = r.Keep(r.tools.Insert(r.t.s));
    // The first control point started at 3 1 and was dragged to 2 5. The second was left alone at
    // two thirds of the way, 5 1, and the curve ends at 7 1.
    EXPECT_EQ(lines,
              (std::vector<std::string>{" Amove    1.000  1.000",
                                        " Bezier   2.000  5.000  5.000  1.000  7.000  1.000"}));
    EXPECT_EQ(RerunPicture(r.listing), r.t.s.gfx.picture.Image());
}

TEST(DrawingTools, InsertDuringADragFinishesAtTheRelease) {
    ToolRun r({"amove 0 0"});
    r.tools.Select(Tool::Bezier);
    r.tools.Press(r.t.s, r.At(1, 1), true);
    r.tools.Move(r.At(4, 4));
    // Insert returns nothing while the button is down but is remembered: the release then gives
    // the lines at once instead of waiting for the handles.
    EXPECT_TRUE(r.tools.Insert(r.t.s).empty());
    EXPECT_EQ(r.Keep(r.tools.Release(r.t.s, r.At(4, 4))).size(), 2u);
    EXPECT_EQ(RerunPicture(r.listing), r.t.s.gfx.picture.Image());
}

TEST(DrawingTools, CopyWritesSortedCornersFillsTheClipboardAndReturnsToZoom) {
    ToolRun r({"amove 1 1", "set fillstyle 1", "box 4 3"});
    r.tools.Select(Tool::Copy);
    // Dragged from upper right to lower left, yet the smaller coordinates are written first. The
    // corners come from the mouse even with the left button, not from the current point.
    EXPECT_EQ(r.Drag(r.At(4, 3), r.At(2, 1), false),
              (std::vector<std::string>{" Copyfrom    2.000  1.000  4.000  3.000"}));
    EXPECT_EQ(r.tools.Selected(), Tool::Zoom);
    // The area is 2 by 2 units, so the size expected here means 50 pixels to the unit.
    EXPECT_EQ(r.t.host.clipboard.size(), QSize(100, 100));
}

TEST(DrawingTools, PasteWritesTheCornersAsDraggedAndAnEmptyClipboardWritesNothing) {
    ToolRun r({"amove 0 0"});
    r.tools.Select(Tool::Paste);
    r.t.host.scriptedAnswers = {BoxAnswer::Abort};
    EXPECT_TRUE(r.Drag(r.At(1, 1), r.At(3, 2)).empty());
    EXPECT_EQ(r.t.Boxes(), (std::vector<std::string>{"D44: No picture on the Clipboard."}));
    // The message is answered with Abort, but the refusal belongs to the tool and must not leave
    // the run failed.
    EXPECT_FALSE(r.t.s.run.Failed());
    r.t.host.clipboard = QImage(10, 10, QImage::Format_RGB32);
    r.t.host.clipboard.fill(Qt::red);
    r.tools.Select(Tool::Paste);
    // Unlike Copy, the corners keep the order of the drag: y goes from 2 down to 1.
    EXPECT_EQ(r.Drag(r.At(1, 2), r.At(3, 1)),
              (std::vector<std::string>{" PasteAt    1.000  2.000  3.000  1.000"}));
    // Sampled at the middle of the pasted area. Pixel returns red in the low byte, so pure red is
    // 255.
    EXPECT_EQ(r.t.s.gfx.picture.Pixel(r.At(2, 1.5).x, r.At(2, 1.5).y), 255);
}

// The preview paints on a picture of its own: it takes the picture's smoothing
// with the pen and brush, so a smooth listing previews smooth edges and a plain
// one hard ones, as the figure is drawn.
TEST(DrawingTools, PreviewTakesThePicturesSmoothing) {
    for (const char* smoothing : {"set antialias on", "set antialias off"}) {
        SCOPED_TRACE(smoothing);
        const bool smooth = std::string(smoothing).ends_with("on");
        for (Tool tool : {Tool::Line, Tool::Circle}) {
            ToolRun r({smoothing, "set linewidth 0.04", "amove 0 0"});
            r.tools.Select(tool);
            r.tools.Press(r.t.s, r.At(2, 3), true);
            r.tools.Move(r.At(5, 7));
            const QImage preview = r.tools.Preview(r.t.s);
            int opaque = 0, blended = 0;
            for (int y = 0; y < preview.height(); ++y)
                for (int x = 0; x < preview.width(); ++x) {
                    const int alpha = qAlpha(preview.pixel(x, y));
                    opaque += alpha == 255;
                    blended += alpha != 0 && alpha != 255;
                }
            EXPECT_GT(opaque, 0);
            EXPECT_EQ(blended > 0, smooth);
        }
    }
}

TEST(DrawingTools, TextPreviewFollowsTheZoomAsTheStatementDoes) {
    ToolRun r({"amove 0 0"});
    r.t.s.gfx.zoom = 2;
    r.t.Redraw();
    r.tools.Select(Tool::Text);
    r.tools.SetText("Wide");
    // Taken after the zoom and the redraw, because the conversion to pixels depends on the
    // session's state.
    const TPoint at = r.At(2, 5);
    r.tools.Press(r.t.s, at, true);
    const QImage preview = r.tools.Preview(r.t.s);
    r.Keep(r.tools.Release(r.t.s, at));
    int shown = 0, drawn = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            // Counts the dark pixels of the overlay that are not transparent, against the black
            // ones of the picture. Text previewed at another size than it is drawn would give a
            // different count.
            shown += qAlpha(preview.pixel(x, y)) != 0 && qGray(preview.pixel(x, y)) < 128;
            drawn += r.t.s.gfx.picture.Pixel(x, y) == 0;
        }
    // Without this, two blank images would pass as equal.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(shown, drawn);
}

} // namespace
} // namespace tavrix::test
