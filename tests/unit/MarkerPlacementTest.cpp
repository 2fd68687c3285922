// DrawMarker draws every marker kind at the pixel it is given, wherever the
// current point stands, and leaves the current point where it was.

#include <gtest/gtest.h>

#include <string>

#include "core/KeywordTables.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Markers.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF;

// The painted pixels of a picture, as offsets from (cx, cy).
std::vector<std::pair<int, int>> PaintedAround(const Canvas& c, int cx, int cy) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixel(x, y) != White) out.emplace_back(x - cx, y - cy);
    return out;
}

class EveryMarker : public ::testing::TestWithParam<int> {};

// Drawn at pixel P with the current point far away, a marker paints exactly what it
// paints at P when the current point stands on P; "fstar" and "pentagon" used to
// draw at the current point instead.
TEST_P(EveryMarker, DrawsAtThePixelGiven) {
    const int index = GetParam();
    TestRun away(WithHeader({"set fillstyle 1 fillcolor red"}));
    away.Draw();
    TestRun there(WithHeader({"set fillstyle 1 fillcolor red"}));
    there.Draw();
    const TPoint p{500, 200};
    AMove(away.s, 1, 1);
    const TPointD before = away.s.gfx.currentPoint;
    DrawMarker(away.s, index, p.x, p.y, 8);
    const TPointD world = PixelToWorld(there.s, p);
    AMove(there.s, world.x, world.y);
    DrawMarker(there.s, index, p.x, p.y, 8);

    const auto painted = PaintedAround(away.s.gfx.picture, p.x, p.y);
    EXPECT_FALSE(painted.empty()) << MarkerNames[static_cast<size_t>(index)];
    EXPECT_EQ(painted, PaintedAround(there.s.gfx.picture, p.x, p.y))
        << MarkerNames[static_cast<size_t>(index)];
    for (const auto& [dx, dy] : painted) {
        EXPECT_LE(std::abs(dx), 40) << MarkerNames[static_cast<size_t>(index)];
        EXPECT_LE(std::abs(dy), 40) << MarkerNames[static_cast<size_t>(index)];
    }
    EXPECT_EQ(away.s.gfx.currentPoint.x, before.x);
    EXPECT_EQ(away.s.gfx.currentPoint.y, before.y);
}

// Drawn on a canvas of its own (as the graph's marker stamps are), a marker paints
// there what it paints on the picture, and the session's picture and its pen and
// brush stay as they were.
TEST_P(EveryMarker, PaintsTheCanvasItIsGivenAndNotThePicture) {
    const int index = GetParam();
    const char* name = MarkerNames[static_cast<size_t>(index)].data();
    TestRun onPicture(WithHeader({"set fillstyle 1 fillcolor red linecolor blue"}));
    onPicture.Draw();
    TestRun onCanvas(WithHeader({"set fillstyle 1 fillcolor red linecolor blue"}));
    onCanvas.Draw();
    const TPoint p{40, 40};
    DrawMarker(onPicture.s, index, p.x, p.y, 8);

    Canvas& picture = onCanvas.s.gfx.picture;
    const Pen pen = picture.pen;
    const Brush brush = picture.brush;
    Canvas scratch;
    scratch.Reset(81, 81);
    scratch.pen = pen;
    scratch.brush = brush;
    DrawMarker(onCanvas.s, scratch, index, p.x, p.y, 8);

    const auto painted = PaintedAround(scratch, p.x, p.y);
    EXPECT_FALSE(painted.empty()) << name;
    auto within = PaintedAround(onPicture.s.gfx.picture, p.x, p.y);
    std::erase_if(within, [](const auto& d) { return std::abs(d.first) > 40 || std::abs(d.second) > 40; });
    EXPECT_EQ(painted, within) << name;
    EXPECT_TRUE(PaintedAround(picture, 0, 0).empty()) << name;
    EXPECT_EQ(picture.pen.colour, pen.colour) << name;
    EXPECT_EQ(picture.pen.width, pen.width) << name;
    EXPECT_EQ(picture.brush.style, brush.style) << name;
    EXPECT_EQ(picture.brush.colour, brush.colour) << name;
}

INSTANTIATE_TEST_SUITE_P(Markers, EveryMarker, ::testing::Range(0, MarkerCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(MarkerNames[static_cast<size_t>(info.param)]);
                         });

} // namespace
} // namespace tavrix::test
