// Number formatting (num$, diagnostics) and number literals.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/NumberText.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Checks both directions between numbers and text: FormatNumber writes a double with a width and a
// number of decimals, and ReadNumber parses a literal from a position in a string. The tables call
// these functions directly, while the other tests go through Eval or a whole listing, where
// overflow raises a box and fix and float choose the layout that num$ uses. A decimals value of -1
// stands for the exponent form throughout.
struct FormatCase {
    double x;
    int width, decimals;
    const char* text;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, AsExpected) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.x, c.width, c.decimals), c.text)
        << c.x << " width " << c.width << " decimals " << c.decimals;
}

// Width is a minimum: 12345.6 at width 6 still takes nine characters. Halves round away from zero,
// so 2.5 gives 3, unlike the listing function round. In exponent form the first place is a blank
// or minus and width sets the digits: 12 leaves four, 10 leaves two. Rounding can raise the
// exponent, as 9.99 becomes 1.0E+0001. A value as large as 1e40 takes the exponent form even when
// decimals are given.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Formats,
    ::testing::Values(
        FormatCase{3.14159, 6, 3, " 3.142"}, FormatCase{-2, 6, 3, "-2.000"},
        FormatCase{12345.6, 6, 3, "12345.600"}, FormatCase{0.125, 4, 2, "0.13"},
        FormatCase{2.5, 1, 0, "3"}, FormatCase{2.6, 3, 0, "  3"}, FormatCase{2, 6, 3, " 2.000"},
        FormatCase{9.96, 1, 1, "10.0"}, FormatCase{0, 5, 2, " 0.00"}, FormatCase{0.0004, 1, 3, "0.000"},
        FormatCase{0.0005, 1, 3, "0.001"}, FormatCase{1234.56, 12, -1, " 1.235E+0003"},
        FormatCase{1234.56, 10, -1, " 1.2E+0003"}, FormatCase{0.5, 12, -1, " 5.000E-0001"},
        FormatCase{-0.5, 12, -1, "-5.000E-0001"}, FormatCase{9.99, 10, -1, " 1.0E+0001"},
        FormatCase{0, 10, -1, " 0.0E+0000"}, FormatCase{1e40, 6, 3, " 1.0E+0040"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), 6, 3, "   Nan"},
        FormatCase{std::numeric_limits<double>::infinity(), 6, 3, "  +Inf"},
        FormatCase{-std::numeric_limits<double>::infinity(), 3, 3, "-Inf"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Width and decimals are capped separately, so the second text may exceed 255: 1 + 1 + 255 = 257.
TEST(FormatNumber, WidthIsCappedAt255) {
    EXPECT_EQ(FormatNumber(1, 100000, 0).size(), 255u);
    EXPECT_EQ(FormatNumber(1, 5, 100000).size(), 257u); // "1." and 255 decimals
}

TEST(ReadNumber, ConvertsDecimalsAndHexadecimals) {
    TestRun run;
    struct Case {
        const char* text;
        double value;
        int step;
        // Step 0 means success, and end is then the index of the closing bracket. The other steps
        // tell errors apart: 10 for no hexadecimal digit after $, 11 for no digit after the point,
        // 44 for a second point. Hexadecimals are read as signed 32-bit values, so $80000000 is
        // negative, and leading zeros do not count towards the length.
        size_t end;
    } cases[] = {{"12)", 12, 0, 2},        {"1.5e3)", 1500, 0, 5}, {"$7fffffff)", 2147483647, 0, 9},
                 {"$80000000)", -2147483648.0, 0, 9}, {"$g)", 0, 10, 0}, {"1.)", 0, 11, 1},
                 {"1.2.3)", 0, 44, 5}, {"0000000000000000000001)", 1, 0, 22},
                 {"$000000001)", 1, 0, 10}};
    for (const auto& c : cases) {
        size_t pos = 0;
        int step = -1;
        const double v = ReadNumber(run.s, c.text, pos, step);
        EXPECT_EQ(step, c.step) << c.text;
        // Value and position are compared only after success; for a failed literal the step alone
        // matters.
        if (step == 0) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(pos, c.end) << c.text;
        }
    }
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(ReadNumber, OverflowsAsk) {
    TestRun run;
    // The two OKs accept the substitutes 5.5e275 and 1.0. The third box finds no scripted answer
    // left and is aborted, so the same literal now gives 0 and the run fails.
    run.host.scriptedAnswers = {BoxAnswer::OK, BoxAnswer::OK};
    EXPECT_EQ(run.Eval("1e400"), 5.5e275);
    EXPECT_EQ(run.Eval("$100000000"), 1.0);
    EXPECT_EQ(run.Eval("1e400"), 0); // Abort
    EXPECT_TRUE(run.s.run.Failed());
    EXPECT_EQ(run.Boxes(),
              (std::vector<std::string>{
                  "M8: Overflow in evaluating number - set to 5.5E275",
                  "M10: Error in evaluating hexadecimal string $100000000 set to 1.0 ?",
                  "M8: Overflow in evaluating number - set to 5.5E275"}));
    EXPECT_EQ(run.Eval("1e-400"), 0);
}

TEST(ReadNumber, HugeExponentsStillTellOverflowFromUnderflow) {
    TestRun run;
    run.host.policy = HeadlessHost::Policy::OK;
    // The exponent has twenty digits, too many for a 64-bit integer, yet its sign must still
    // decide the outcome: overflow gives one box and the substitute, underflow gives 0 without a
    // box.
    EXPECT_EQ(run.Eval("99999999e99999999999999999999"), 5.5e275);
    EXPECT_EQ(run.Eval("0.00001e-99999999999999999999"), 0);
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"M8: Overflow in evaluating number - set to 5.5E275"});
}

TEST(NumString, FollowsFixAndFloat) {
    // Each num$ uses the layout in force at its line: first width 6 with 3 decimals, then fix,
    // then float. The faulty call with a string argument comes last, so the other three are
    // already stored when its box appears.
    TestRun run(WithHeader({"a$ = num$(2)", "fix 3 0", "b$ = num$(2.6)", "float 12",
                            "c$ = num$(0.5)", "d$ = num$(a$)"}));
    run.Draw();
    EXPECT_EQ(run.Str('a'), " 2.000");
    EXPECT_EQ(run.Str('b'), "  3");
    EXPECT_EQ(run.Str('c'), " 5.000E-0001");
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"M31: Error in argument of Num$ function"});
}

TEST(FixFloat, UnlikelySettingsWarn) {
    TestRun run(WithHeader({"fix 40 2", "a = 1", "float 3"}));
    // Abort at this box refuses the setting but does not stop the run, so float 3 is still reached
    // and its OK lets width 3 stand.
    run.host.scriptedAnswers = {BoxAnswer::Abort, BoxAnswer::OK};
    run.Draw();
    EXPECT_EQ(run.Boxes(),
              (std::vector<std::string>{"D6: Unlikely settings for Fixed Point format!",
                                        "D8: Unlikely settings for Floating Point Format!"}));
    EXPECT_FALSE(run.s.run.Failed());
    EXPECT_EQ(run.s.expr.numberWidth, 3);
    EXPECT_EQ(run.s.expr.numberDecimals, -1);
    // A separate run is needed because float 3 above overwrote the settings. Here the refused fix
    // is the last line, so the width 6 and 3 decimals it leaves can be seen.
    TestRun reset(WithHeader({"fix 40 2"}));
    reset.Draw();
    EXPECT_EQ(reset.s.expr.numberWidth, 6);
    EXPECT_EQ(reset.s.expr.numberDecimals, 3);
}

} // namespace
} // namespace tavrix::test
