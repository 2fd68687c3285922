// The string functions, val and setcol, and the text measures twidth and theight.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// A session whose string variables hold the texts the cases work on.
struct StringRun : TestRun {
    // The order fixes which variable holds which text: b$ is "cd", d$ "XY", e$ empty and g$
    // "abcd". The expected values in the tables below rest on it, so a changed or moved text
    // changes their answers.
    StringRun() {
        const char* texts[] = {"abcdef", "cd", "abcdcd", "XY", "", "abc", "abcd", "x"};
        for (size_t i = 0; i < std::size(texts); ++i)
            s.vars.strings[i] = texts[i]; // a$ .. h$
    }
};

// Evaluates `expr` in a fresh session and checks its result, with no error and
// no box.
template <typename Want> void ExpectResult(const char* expr, const Want& want) {
    SCOPED_TRACE(expr);
    StringRun run;
    // Starts at a value that is not success, so the check for 0 also fails when the evaluation
    // never sets it.
    int error = -1;
    // Only a `want` of exactly double takes the numeric path; an int would be sent to the string
    // one.
    if constexpr (std::is_same_v<Want, double>)
        EXPECT_EQ(run.Eval(expr, &error), want);
    else
        EXPECT_EQ(run.EvalString(expr, &error), want);
    EXPECT_EQ(error, 0);
    // Checked apart from the value, because an evaluation can show a box and still return a
    // number, as val of "1e400" does below.
    EXPECT_TRUE(run.Boxes().empty());
}

struct TextCase {
    const char* expr;
    // A std::string rather than a char pointer, since chr$(0) must give one zero character, which
    // a C string would end at.
    std::string want;
};

// Positions count from 1, and right$ takes a start, not a length: right$("abcdef",3) is "cdef".
// Halves go to the even neighbour (2.5 to 2, 3.5 to 4, 65.5 to 66), and chr$ wraps by 256, so 321
// and -191 both mean 65. A start of 0 is the first character for seg$ but leaves the text of cut$
// whole.
TEST(StringFunctions, StringResults) {
    const TextCase cases[] = {
        {"left$(a$,3)", "abc"},
        {"left$(f$,5)", "abc"},
        {"left$(f$,0)", ""},
        {"left$(f$,-2)", ""},
        {"left$(a$,2.5)", "ab"},
        {"left$(a$,3.5)", "abcd"},
        {"right$(a$,3)", "cdef"},
        {"right$(a$,0)", "abcdef"},
        {"right$(a$,6)", "f"},
        {"right$(a$,7)", ""},
        {"right$(a$,1e300)", ""},
        {"right$(a$,-1e300)", "abcdef"},
        {"seg$(a$,2,3)", "bcd"},
        {"seg$(a$,5,10)", "ef"},
        {"seg$(a$,7,1)", ""},
        {"seg$(a$,0,2)", "ab"},
        {"seg$(a$,2,-1)", ""},
        {"seg$(e$,1,1)", ""},
        {"cut$(a$,2,3)", "aef"},
        {"cut$(a$,0,2)", "abcdef"},
        {"cut$(a$,7,1)", "abcdef"},
        {"cut$(a$,5,10)", "abcd"},
        {"cut$(a$,6,1)", "abcde"},
        {"cut$(a$,2,0)", "abcdef"},
        {"insert$(d$,g$,3)", "abXYcd"},
        {"insert$(d$,g$,0)", "XYabcd"},
        {"insert$(d$,g$,5)", "abcdXY"},
        {"insert$(d$,g$,99)", "abcdXY"},
        {"insert$(d$,e$,1)", "XY"},
        {"chr$(65)", "A"},
        {"chr$(321)", "A"},
        {"chr$(-191)", "A"},
        {"chr$(65.5)", "B"},
        {"chr$(0)", std::string(1, '\0')},
        {"chr$(255)", "\xff"},
        {"a$+num$(3)", "abcdef 3.000"},
        {"left$(right$(a$,2),3)", "bcd"},
    };
    for (const TextCase& c : cases)
        ExpectResult(c.expr, c.want);
}

struct NumberCase {
    const char* expr;
    double want;
};

// pos looks for its first text in its second and gives the first place: "cd" in "abcdcd" is 3, not
// 5. setcol blends each colour part by the fraction and drops decimals: halfway from 255 to
// 16711680, red and blue are both 127.5, cut to 127, giving 127 x 65536 + 127 = 8323199. Fractions
// above 1 extrapolate without clamping.
TEST(StringFunctions, NumberResults) {
    const NumberCase cases[] = {
        {"pos(b$,c$)", 3},
        {"pos(h$,f$)", 0},
        {"pos(e$,f$)", 0},
        {"pos(f$,f$)", 1},
        {"pos(c$,b$)", 0},
        {"len(a$)", 6},
        {"len(e$)", 0},
        {"len(5)", 0},
        {"len(chr$(0))", 1},
        {"len(a$+g$)", 10},
        {"setcol(255,16711680,0.5)", 8323199},
        {"setcol(255,16711680,0)", 255},
        {"setcol(255,16711680,1)", 16711680},
        {"setcol(0,16777215,0.25)", 63 * 65793},
        {"setcol(255.9,0,0)", 255},
        {"setcol(0,200,2)", 400}, // red 400 carries into green
        {"setcol(200,100,3)", -100},
        {"setcol(16777215.5,0,0)", 16777215},
    };
    for (const NumberCase& c : cases)
        ExpectResult(c.expr, c.want);
}

// The number must start with a digit, or $ for hex, right after at most one sign; so ".5", "--5"
// and "- 5" give 0. An exponent without digits is ignored, and one too small gives 0 without a
// box.
TEST(StringFunctions, ValReadsTheLeadingNumber) {
    const NumberCase cases[] = {
        {" -2.5e3 cm", -2500},
        {"12abc", 12},
        {"+7", 7},
        {"1.", 1},
        {"1e", 1},
        {"$ff", 255},
        {"$FF", 255},
        {"-$10", -16},
        {"abc", 0},
        {"", 0},
        {"--5", 0},
        {".5", 0},
        {"- 5", 0},
        {"1e-400", 0},
    };
    for (const NumberCase& c : cases) {
        StringRun run;
        // Stored directly in the variable, so val alone reads the text.
        run.s.vars.strings[0] = c.expr;
        EXPECT_EQ(run.Eval("val(a$)"), c.want) << '"' << c.expr << '"';
        EXPECT_TRUE(run.Boxes().empty()) << c.expr;
    }
    TestRun run;
    EXPECT_EQ(run.Eval("val(-4.5)"), -4.5);
    run.s.vars.strings[0] = "1e400";
    // The answer has to be waiting before the evaluation, which shows the overflow box and then
    // carries on with the substitute value.
    run.host.scriptedAnswers = {BoxAnswer::OK};
    EXPECT_EQ(run.Eval("val(a$)"), 5.5e275);
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"M8: Overflow in evaluating number - set to 5.5E275"});
}

TEST(StringFunctions, WrongArgumentKindsStopTheRun) {
    const char* cases[][2] = {
        {"left$(5,a$)", "M28: Error in arguments for Left$ function"},
        {"left$(a$,b$)", "M28: Error in arguments for Left$ function"},
        {"right$(1,2)", "M29: Error in arguments for Right$ function"},
        {"seg$(a$,b$,1)", "M30: Error in arguments for Seg$ function"},
        {"cut$(1,1,1)", "M32: Error in arguments for Cut$ function"},
        {"insert$(a$,1,1)", "M83: Error in arguments for Insert$ function"},
        {"insert$(a$,b$,c$)", "M83: Error in arguments for Insert$ function"},
        {"pos(a$,1)", "M45: Arguments of pos must both be string variables"},
        {"pos(1,a$)", "M45: Arguments of pos must both be string variables"},
        {"twidth(1)", "M84: Error in argument of Twidth function"},
        {"theight(2)", "M85: Error in argument of Theight function"},
    };
    for (const auto& c : cases) {
        // A new session per case keeps one case's box and stop out of the next.
        StringRun run;
        ExpectStops(run, c[0], c[1], BoxButtons::Abort);
    }
}

TEST(StringFunctions, SetcolRefusesBadArguments) {
    // One bad argument each: a negative colour, 2^24 (one above the largest colour) and a negative
    // fraction.
    for (const char* expr : {"setcol(-1,0,0.5)", "setcol(0,16777216,0.5)", "setcol(0,0,-0.1)"}) {
        TestRun run;
        ExpectStops(run, expr, "M82: Error in setting setcolor parameters", BoxButtons::OK);
    }
}

// The face the system picks for the font name varies, so only relations are checked.
TEST(StringFunctions, TextMeasuresFollowTheFont) {
    StringRun run;
    run.s.vars.strings[0] = "MMMMMMMM";
    run.s.vars.strings[1] = "MMMM";
    const double wide = run.Eval("twidth(a$)"), narrow = run.Eval("twidth(b$)");
    const double high = run.Eval("theight(a$)");
    EXPECT_GT(narrow, 0);
    // Twice the letters need not measure exactly twice as wide, so the bound is loose.
    EXPECT_GT(wide, narrow * 1.5);
    EXPECT_GT(high, 0);
    EXPECT_EQ(run.Eval("twidth(e$)"), 0);

    run.s.gfx.pixelsPerCm /= 2; // the same pixels are twice as many centimetres
    EXPECT_DOUBLE_EQ(run.Eval("twidth(a$)"), 2 * wide);
    EXPECT_DOUBLE_EQ(run.Eval("theight(a$)"), 2 * high);
    run.s.gfx.pixelsPerCm *= 2;

    // Glyph sizes need not scale exactly with the font size, hence the tolerance here.
    run.s.gfx.textFont.size *= 2;
    EXPECT_NEAR(run.Eval("twidth(a$)") / wide, 2, 0.3);
    EXPECT_NEAR(run.Eval("theight(a$)") / high, 2, 0.3);
    run.s.gfx.textFont.size /= 2;

    // The factor stretches widths only, so the height must stay exactly the same.
    run.s.gfx.fontWidthFactor = 2;
    EXPECT_NEAR(run.Eval("twidth(a$)") / wide, 2, 0.3);
    EXPECT_DOUBLE_EQ(run.Eval("theight(a$)"), high);
    EXPECT_TRUE(run.Boxes().empty());
}

} // namespace
} // namespace tavrix::test
