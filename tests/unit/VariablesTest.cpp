// The variable store: integer letters, two-character slots, strings, frames.

#include <gtest/gtest.h>

#include "expr/Variables.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Checks the variable store through SetVariable and GetVariable: rounding, name errors, slots,
// local frames and what lasts between runs. SetVariable writes the stored value back into its
// argument, so this helper returns what was really kept, such as 2 for i = 2.5. Bad names and
// overflows are read from the run's message boxes.
double Set(TestRun& run, const std::string& name, double v) {
    SetVariable(run.s, name, v, {});
    return v;
}

TEST(Variables, IntegerLettersRoundHalvesToEven) {
    TestRun run;
    EXPECT_EQ(Set(run, "i", 2.5), 2);
    EXPECT_EQ(Set(run, "n", 3.5), 4);
    // Halfway between -7 and -8, so the even -8 is taken.
    EXPECT_EQ(Set(run, "j", -7.5), -8);
    EXPECT_EQ(Set(run, "a", 2.5), 2.5);
    EXPECT_EQ(run.Num("i"), 2);
    // The limit itself is still allowed and shows no box; only 3e9 in the next test does.
    EXPECT_EQ(Set(run, "k", 2.1e9), 2100000000);
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(Variables, IntegerOverflowAsksM5) {
    TestRun run;
    run.host.scriptedAnswers = {BoxAnswer::OK, BoxAnswer::OK};
    EXPECT_EQ(Set(run, "k", 3e9), 2100000000);
    EXPECT_EQ(Set(run, "k", -3e9), -2100000000);
    // The two scripted answers are used up, so this third box aborts and leaves 0.
    EXPECT_EQ(Set(run, "k", 3e9), 0); // Abort
    EXPECT_TRUE(run.s.run.Failed());
    EXPECT_EQ(run.Boxes().size(), 3u);
    EXPECT_EQ(run.Boxes()[0], "M5: Integer Overflow. Set result to +/-2.1e9");
}

TEST(Variables, TwoCharacterNames) {
    TestRun run;
    Set(run, "ab", 7);
    EXPECT_EQ(run.Num("f0"), 7); // "ab" lands on the slot of f0
    Set(run, "z9", 3);
    // Ten slots per letter: z is 25, so 25 * 10 + 9 = 259. By the same sum "ab" gives 0 * 10 +
    // ('b' - '0') = 50, the slot of f0.
    EXPECT_EQ(run.s.vars.twoChar[259], 3);
    double v = 1;
    const std::string* text = nullptr;
    EXPECT_EQ(GetVariable(run.s, "zz", v, &text), VarBadName);
    EXPECT_EQ(GetVariable(run.s, "", v, &text), VarEmptyName);
    Set(run, "zz", 1);
    Set(run, "", 1);
    // Only the two sets show a box; the two reads above report through their return value.
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{"M7: Error in double character variable name.",
                                                     "M4: Error in setting variable."}));
}

TEST(Variables, StringsReturnTheirSlot) {
    TestRun run;
    double n = 0;
    SetVariable(run.s, "a$", n, "x");
    EXPECT_EQ(n, 0);
    SetVariable(run.s, "z$", n, "y");
    EXPECT_EQ(n, 25);
    SetVariable(run.s, "$$", n, "y");
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"M6: Error in string variable name."});
}

TEST(Variables, FramesHideLettersAndLocalStrings) {
    TestRun run;
    Set(run, "a", 5);
    Set(run, "a0", 6);
    double n = 0;
    SetVariable(run.s, "z$", n, "outer");
    SetVariable(run.s, "a$", n, "global");
    ASSERT_TRUE(OpenLocalFrame(run.s));
    EXPECT_EQ(run.Num("a"), 0);
    EXPECT_EQ(run.Str('z'), "");
    // a$ is still visible inside the frame, unlike z$ and the letter a; a0 is shared too.
    EXPECT_EQ(run.Str('a'), "global");
    EXPECT_EQ(run.Num("a0"), 6);
    Set(run, "a", 9);
    SetVariable(run.s, "z$", n, "inner");
    ASSERT_TRUE(CloseLocalFrame(run.s));
    EXPECT_EQ(run.Num("a"), 5);
    EXPECT_EQ(run.Str('z'), "outer");
    EXPECT_FALSE(CloseLocalFrame(run.s));
    // Eleven frames can be open at once and the twelfth is refused.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(OpenLocalFrame(run.s)) << i;
    EXPECT_FALSE(OpenLocalFrame(run.s));
}

TEST(Variables, ValuesSurviveIntoTheNextRun) {
    TestRun run(WithHeader({"x = 4"}));
    run.Draw();
    run.host.lines = WithHeader({"y = x+1"});
    run.Draw();
    EXPECT_EQ(run.Num("y"), 5);
}

} // namespace
} // namespace tavrix::test
