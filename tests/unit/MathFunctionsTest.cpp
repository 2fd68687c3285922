// The elementary functions with their limits and messages.

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Evaluates function calls written as listing text and checks the value, the message boxes and
// whether the run has failed. The table covers plain values in degree mode, which is in force
// without any setting; the separate tests cover radians, arguments that are too large, invalid
// arguments, random numbers and graph coordinates. Box answers come from scriptedAnswers in order,
// so the order of the Eval calls matters wherever a box asks.
struct FnCase {
    const char* text;
    double value;
};

class MathValue : public ::testing::TestWithParam<FnCase> {};

// The error starts at -1, so a 0 afterwards proves that Eval set it.
TEST_P(MathValue, InDegreeMode) {
    TestRun run;
    int error = -1;
    EXPECT_NEAR(run.Eval(GetParam().text, &error), GetParam().value, 1e-9) << GetParam().text;
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(run.Boxes().empty()) << GetParam().text;
}

// atn2 takes the horizontal part first, unlike std::atan2, and adds 180 degrees when that part is
// negative: (-1,-1) gives 45 + 180 = 225, not -135. round sends halves to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4. floor goes down while int cuts towards zero. atanh at 1 and -1
// gives a huge finite number instead of infinity, and exp without an argument is e.
INSTANTIATE_TEST_SUITE_P(
    Functions, MathValue,
    ::testing::Values(
        FnCase{"sin(30)", 0.5}, FnCase{"cos(60)", 0.5}, FnCase{"tan(45)", 1}, FnCase{"atn(1)", 45},
        FnCase{"asin(1)", 90}, FnCase{"asin(-0.5)", -30}, FnCase{"acos(-1)", 180}, FnCase{"acos(0)", 90},
        FnCase{"acos(-0.5)", 120}, FnCase{"acos(1)", 0}, FnCase{"atn2(-1,0)", 180},
        FnCase{"atn2(-1,-1)", 225}, FnCase{"atn2(0,0)", -90}, FnCase{"atn2(0,2)", 90},
        FnCase{"exp(-800)", 0}, FnCase{"log10(1000)", 3}, FnCase{"log(exp)", 1},
        FnCase{"floor(3)", 3}, FnCase{"floor(2.7)", 2}, FnCase{"floor(-2.2)", -3},
        FnCase{"floor(-0.5)", -1}, FnCase{"round(0.5)", 0}, FnCase{"round(2.5)", 2},
        FnCase{"round(3.5)", 4}, FnCase{"round(-2.5)", -2}, FnCase{"int(-0.9)", 0},
        FnCase{"int(2.7)", 2}, FnCase{"sgn(0)", 0}, FnCase{"sgn(-3)", -1}, FnCase{"asinh(0)", 0},
        FnCase{"acosh(1)", 0}, FnCase{"atanh(1)", 1e305}, FnCase{"atanh(-1)", -1e305},
        FnCase{"sinh(1)", 1.1752011936438014}, FnCase{"cosh(1)", 1.5430806348152437},
        FnCase{"tanh(0.5)", 0.46211715726000974}, FnCase{"asinh(-2)", -1.4436354751788103},
        FnCase{"acosh(2)", 1.3169578969248166}, FnCase{"atanh(0.5)", 0.5493061443340549},
        FnCase{"sqrt(2)", 1.4142135623730951}, FnCase{"sqr(-3)", 9}, FnCase{"abs(-2)", 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The angle mode follows line order: s and a are computed in radians, d after the switch back to
// degrees. The mode affects arguments and results alike.
TEST(MathFunctions, RadianMode) {
    TestRun run(WithHeader({"radians", "s = sin(pie/6)", "a = atn2(-1,0)", "degrees", "d = asin(1)"}));
    run.Draw();
    EXPECT_NEAR(run.Num("s"), 0.5, 1e-12);
    EXPECT_NEAR(run.Num("a"), 3.141592653589793, 1e-12);
    EXPECT_NEAR(run.Num("d"), 90, 1e-12);
}

// The limits apply after conversion to radians: 6e9 degrees is about 1.05e8 radians, above 5e7,
// and 1e19 degrees is about 1.7e17, above 5e16. The one scripted OK goes to the first box, so that
// sine is still computed; the second gives 1.0 and fails the run.
TEST(MathFunctions, TrigonometricRangeChecks) {
    TestRun run;
    run.host.scriptedAnswers = {BoxAnswer::OK};
    EXPECT_NEAR(run.Eval("sin(6e9)"), std::sin(6e9 / 57.29577951308232), 1e-6);
    EXPECT_FALSE(run.s.run.Failed());
    EXPECT_EQ(run.Eval("sin(1e19)"), 1.0);
    EXPECT_TRUE(run.s.run.Failed());
    EXPECT_EQ(run.Eval("cos(6e9)"), 1.0); // Abort gives 1.0
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "M47: Angle exceeds 5e7 radians - sine will be inaccurate",
                               "M46: Angle exceeds 5e16 radians, sine value invalid",
                               "M41: Angle exceeds 5e7 radians - cos will be inaccurate"}));
}

TEST(MathFunctions, ClampsGoOn) {
    TestRun run;
    // exp(704) is about 5.5375e305, so the result is divided by that and compared with 1, which
    // makes the tolerance relative. The next two checks scale theirs by cosh(700) and sinh(700)
    // for the same reason.
    EXPECT_NEAR(run.Eval("exp(710)") / 5.5375e305, 1, 1e-4);
    EXPECT_NEAR(run.Eval("cosh(800)"), std::cosh(700.0), std::cosh(700.0) * 1e-12);
    EXPECT_NEAR(run.Eval("sinh(-800)"), -std::sinh(700.0), std::sinh(700.0) * 1e-12);
    EXPECT_EQ(run.Eval("tanh(800)"), 1);
    EXPECT_FALSE(run.s.run.Failed());
    EXPECT_EQ(run.Boxes(),
              (std::vector<std::string>{"M42: Exponential overflow - set to exp(704)",
                                        "M57: Overflow in argument of cosh - set to 700",
                                        "M58: Overflow argument of sinh - set to 700",
                                        "M59: Overflow argument of tanh - set to 700"}));
}

// Each case gets a fresh run, so the failure and the single box belong to that expression alone.
// For atn2 the quotient 1e300 / 1e-300 would be 1e600, and sqr(1e200) would be 1e400, both beyond
// the range of a double.
TEST(MathFunctions, DomainErrorsStopTheRun) {
    const char* cases[][2] = {{"log(0)", "M43: Argument of log function is zero or negative"},
                              {"log(-1)", "M43: Argument of log function is zero or negative"},
                              {"log10(0)", "M44: Argument of log10 function is zero or negative"},
                              {"asin(2)", "M55: Argument of asin is invalid"},
                              {"acos(-2)", "M54: Argument of acos is invalid"},
                              {"acosh(0.5)", "M60: Invalid argument in acosh"},
                              {"atanh(2)", "M62: Invalid argument in atanh"},
                              {"atn2(1e-300,1e300)", "M56: Invalid arguments in atan2"},
                              {"sqrt(-1)", "M96: Unidentified error while performing a maths operation"},
                              {"sqr(1e200)", "M94: Unidentified Overflow error while performing a maths operation"}};
    for (const auto& c : cases) {
        TestRun run;
        run.Eval(c[0]);
        EXPECT_TRUE(run.s.run.Failed()) << c[0];
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c[1]}) << c[0];
    }
}

TEST(MathFunctions, RandomSequenceRepeatsFromProgramStart) {
    TestRun a, b;
    const double first = a.Eval("rnd(10)");
    EXPECT_EQ(first, b.Eval("rnd(10)"));
    // The expected value is one step of a generator modulo 2^32, scaled by 10: 1347758130 /
    // 4294967296 is about 0.314, which floors to 0.
    EXPECT_EQ(first, std::floor(10 * 134775813.0 / 4294967296.0 + 1 / 4294967296.0));
    for (int i = 0; i < 200; ++i) {
        // An argument of 0 asks for a fraction from 0 up to but not including 1; 6 asks for a
        // whole number from 0 to 5.
        const double r = a.Eval("rnd(0)");
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
        const double k = a.Eval("rnd(6)");
        EXPECT_TRUE(k >= 0 && k <= 5 && k == std::floor(k));
    }
    EXPECT_EQ(a.Eval("rnd(0.3)"), 0);
}

TEST(MathFunctions, GraphCoordinatesUseTheMapping) {
    TestRun run;
    EXPECT_EQ(run.Eval("xg(3,4)"), 3); // the identity mapping before any graph
    EXPECT_EQ(run.Eval("yg(3,4)"), 4);
    // Zero has no logarithm, so switching the x axis to log makes the same kind of call raise a
    // box.
    run.s.graph.dataMapping.LogX = true;
    run.Eval("xg(0,4)");
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{
                               "G31: Attempt to plot zero or negative x value on a log axis."});
}

} // namespace
} // namespace tavrix::test
