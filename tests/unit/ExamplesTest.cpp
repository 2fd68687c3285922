// The examples run cleanly and draw what they describe, probed at the pixels
// that show it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Mapping.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr int32_t White = 0xFFFFFF, Black = 0;

struct Example : TestRun {
    explicit Example(const std::string& name) : TestRun(Load(name)) {
        Draw();
        EXPECT_TRUE(Boxes().empty()) << name << ": " << (Boxes().empty() ? "" : Boxes()[0]);
        EXPECT_FALSE(s.run.runError) << name;
    }
    static std::vector<std::string> Load(const std::string& name) {
        std::ifstream in(TAVRIX_SOURCE_DIR "/examples/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return SplitLines(bytes.str());
    }
    int32_t At(double x, double y) {
        const TPoint p = UserToPixel(s, {x, y});
        return s.gfx.picture.Pixel(p.x, p.y);
    }
};

TEST(Examples, House) {
    Example e("house.TAV");
    EXPECT_EQ(e.At(2, 1), Black);    // a corner of the walls
    EXPECT_EQ(e.At(9, 6), Black);    // the far corner
    EXPECT_EQ(e.At(5.5, 9.5), Black); // the ridge of the roof
    EXPECT_EQ(e.At(3, 2), White);    // inside the walls, away from door and windows
    EXPECT_EQ(e.At(12.5 + 1, 9.5), Black); // the sun's rim
}

TEST(Examples, Spiral) {
    Example e("spiral.TAV");
    EXPECT_EQ(e.At(0, 0), Black);     // the spiral starts at the centre
    EXPECT_EQ(e.At(0, 5.75), Black);  // a ray straight up
    EXPECT_EQ(e.At(0, -5.75), Black); // and straight down
    EXPECT_EQ(e.At(5, 5), White);
}

TEST(Examples, Polygons) {
    Example e("polygons.TAV");
    EXPECT_EQ(e.At(4, 6 + 1.2), Black); // the top vertex of the triangle
    EXPECT_EQ(e.At(4, 6), White);       // the common centre stays empty
    EXPECT_EQ(e.At(11, 8.5 + 2.4), Black); // the tip of the largest star
}

TEST(Examples, Curves) {
    Example e("curves.TAV");
    EXPECT_EQ(e.At(3, 6), Black);   // the top of the upper arc
    EXPECT_EQ(e.At(3, 2.5), Black); // the bottom of the lower narc
    EXPECT_EQ(e.At(3, 2), White);   // no lower half on the outer circle
    EXPECT_EQ(e.At(10, 4), Black);  // the right half of the second arc
    EXPECT_EQ(e.At(14, 2.5), Black); // the leg between the two rounded corners
}

TEST(Examples, LanguageExamplesRunCleanly) {
    for (const char* name : {"loops.TAV", "nested_ifs.TAV", "strings.TAV", "maths.TAV"}) Example e(name);
}

} // namespace
} // namespace tavrix::test
