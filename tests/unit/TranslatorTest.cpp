// How lines become items: kinds, values and texts of the slots.

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Checks how one source line is split into the item list that the rest of the program reads. Each
// test calls Translate on a TestRun and then looks at the kind, value and text of the slots in
// run.s.run.line.items. Slot 0 is for a label and the other items start at slot 1, so the returned
// number is one above the last counted slot, or -1 when translation stopped. Flags and variables
// set on the run beforehand change how the same words are read, and Boxes() holds the messages
// shown.
struct KindsCase {
    const char* line;
    std::vector<int> kinds;      // slots 1..n
    std::vector<double> values;  // slots 1..n (empty: not checked)
    // Includes slot 0: "x+1" is one item and gives 2, while a line of blanks and semicolons gives
    // 1.
    int count;
};

class TranslateKinds : public ::testing::TestWithParam<KindsCase> {};

TEST_P(TranslateKinds, GivesTheItems) {
    const KindsCase& c = GetParam();
    TestRun run;
    EXPECT_EQ(run.Translate(c.line), c.count) << c.line;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
        // The vectors start at 0 and the items at slot 1, hence the shift by one.
        EXPECT_EQ(run.s.run.line.items.Kind(static_cast<int>(i) + 1), c.kinds[i])
            << c.line << " slot " << i + 1;
        if (!c.values.empty()) {
            EXPECT_DOUBLE_EQ(run.s.run.line.items.Value(static_cast<int>(i) + 1), c.values[i])
                << c.line << " slot " << i + 1;
        }
    }
    EXPECT_TRUE(run.Boxes().empty()) << c.line;
}

// The tests are named by index, since the lines contain blanks and signs that gtest doesn't accept
// in a name. Some rows differ by one character on purpose: "d1" is kind 3 but "d01" is kind 44
// with value 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, TranslateKinds,
    ::testing::Values(
        KindsCase{"aline 3 4 arrow end", {20, 5, 5, 21, 21}, {0, 3, 4, 0, 2}, 6},
        KindsCase{"marker circle 0.2", {20, 28, 5}, {30, 0, 0.2}, 4},
        KindsCase{"x+1", {6}, {1}, 2},
        KindsCase{"$1f -2.5e3", {5, 5}, {31, -2500}, 3},
        KindsCase{"red blue colr0", {24, 24, 24}, {255, 16711680, 0}, 4},
        KindsCase{"rc round", {20, 29}, {8, 2}, 3},
        KindsCase{"d1 d01 d12 c07", {3, 44, 44, 45}, {0, 1, 12, 7}, 5},
        KindsCase{"a$ z$", {9, 9}, {0, 25}, 3},
        KindsCase{"pie xx1 zx2", {4, 4, 4}, {3.141592653589793, 1, 6}, 4},
        KindsCase{"begin box", {20, 20}, {4, 7}, 3},
        KindsCase{"begin origin", {20, 30}, {4, 0}, 3},
        KindsCase{"set cap square", {20, 29, 20}, {46, 0, 48}, 4},
        KindsCase{"for i = 1 to 3 step 1", {1, 3, 1, 5, 1, 5, 1, 5}, {10, 0, 2, 1, 11, 3, 12, 1}, 9},
        KindsCase{" ; ;  ", {}, {}, 1},
        KindsCase{"amove 1 2 ! remark", {20, 5, 5, 7}, {1, 1, 2, 0}, 4}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Translator, LabelTakesSlotZero) {
    TestRun run;
    // Three items and slot 0 make 4, the same count as without the label, because the label fills
    // the slot that is counted anyway.
    EXPECT_EQ(run.Translate("label1: amove 1 2"), 4);
    EXPECT_EQ(run.s.run.line.items.Kind(0), ikLabel);
    EXPECT_EQ(run.s.run.line.items.Text(0), "label1:");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikCommand);
    EXPECT_EQ(run.s.run.line.items.Value(1), 1);
}

TEST(Translator, CallTokenLosesItsAtSign) {
    TestRun run;
    run.Translate("@Draw 3");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikCall);
    // The name is also put in lower case: "@Draw" is stored as "draw".
    EXPECT_EQ(run.s.run.line.items.Text(1), "draw");
}

TEST(Translator, StringLiteralKeepsCapitalsAndCollapsesQuotes) {
    TestRun run;
    run.Translate(R"(a$ = "Say ""Hi"" now" 5)");
    EXPECT_EQ(run.s.run.line.items.Kind(3), ikString);
    EXPECT_EQ(run.s.run.line.items.Text(3), R"(Say "Hi" now)");
    // The value of a literal is its length after doubled quotes have become single ones: Say "Hi"
    // now has 12 characters.
    EXPECT_EQ(run.s.run.line.items.Value(3), 12);
    // The 5 landing in slot 4 shows that the doubled quotes did not end the literal early.
    EXPECT_EQ(run.s.run.line.items.Kind(4), ikNumber);
}

TEST(Translator, UnclosedLiteralRunsToTheEnd) {
    TestRun run;
    run.Translate(R"(a$ = "abc)");
    // The text ends in two blanks that the source line does not have, so code that reads an
    // unclosed literal must expect them.
    EXPECT_EQ(run.s.run.line.items.Text(3), "abc  ");
}

TEST(Translator, GroupWithBlanksIsOneItem) {
    TestRun run;
    run.s.vars.letters[1] = 2; // a
    run.s.vars.letters[2] = 3; // b
    // Slot 0, the command, the group and the 7 make 4; a group split at its blanks would give
    // more.
    EXPECT_EQ(run.Translate("circle (a + b) 7"), 4);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikNumExpr);
    EXPECT_EQ(run.s.run.line.items.Value(2), 5);
    // The blanks inside the group are dropped from its text, and the value is worked out at once:
    // 2 + 3 = 5.
    EXPECT_EQ(run.s.run.line.items.Text(2), "(a+b)");
    EXPECT_EQ(run.s.run.line.items.Value(3), 7);
}

TEST(Translator, CapitalsInsideAGroupAreRead) {
    TestRun run;
    run.s.vars.letters[18] = 4; // r
    run.Translate("circle (R*2)");
    EXPECT_EQ(run.s.run.line.items.Value(2), 8);
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(Translator, TextTakesTheRestOfTheLine) {
    TestRun run;
    // The rest of the line sits in slot 2 but is not counted, so the result is 2 and not 3. Its
    // inner blanks are kept and one is added at the end.
    EXPECT_EQ(run.Translate("text Hello  World"), 2);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikRestOfLine);
    EXPECT_EQ(run.s.run.line.items.Text(2), "Hello  World ");
    EXPECT_EQ(run.Translate("text"), 2);
    // Slot 2 must be emptied here, or the text of the previous line would still be read.
    EXPECT_EQ(run.s.run.line.items.Text(2), "");
}

TEST(Translator, VariablesCarryTheirValueAtTranslation) {
    TestRun run;
    run.s.vars.letters[24] = 2.5; // x
    run.Translate("x y9");
    // The item holds the variable's value as it was when the line was translated.
    EXPECT_EQ(run.s.run.line.items.Value(1), 2.5);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikNumVar);
}

TEST(Translator, UnrecognisedInputStopsWithT5) {
    TestRun run;
    EXPECT_EQ(run.Translate("circle 2a"), -1);
    EXPECT_TRUE(run.s.run.Failed());
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"T5: Unrecognised Input ->  2a"});
}

TEST(Translator, OverflowingLiteralAsksT3) {
    TestRun run;
    // One scripted OK lets translation go on with the replacement value 5.5e305. The second run
    // has no scripted answer and ends as aborted, with -1.
    run.host.scriptedAnswers = {BoxAnswer::OK};
    EXPECT_EQ(run.Translate("circle 1e400 2"), 4);
    EXPECT_EQ(run.s.run.line.items.Value(2), 5.5e305);
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"T3: Overflow. Will set value to +5.5E305"});
    TestRun aborted;
    EXPECT_EQ(aborted.Translate("circle 1e400"), -1);
    EXPECT_TRUE(aborted.s.run.Failed());
}

TEST(Translator, DataModeMarksAndCopies) {
    TestRun run;
    run.s.run.dataMode = true;
    EXPECT_EQ(run.Translate("1 * 3"), 4);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikDataMark);
    EXPECT_EQ(run.s.run.line.items.Value(2), 2);
    // This row supplies the values that the marks in the next one refer to.
    run.Translate("10 20 30");
    // Each mark works on its own column of the row before: ^ gives the 10 above it, + gives 21,
    // one more than 20, and _ gives 30.
    run.Translate("^ + _");
    EXPECT_EQ(run.s.run.line.items.Value(1), 10);
    EXPECT_EQ(run.s.run.line.items.Value(2), 21);
    EXPECT_EQ(run.s.run.line.items.Value(3), 30);
    EXPECT_EQ(run.s.run.line.items.Kind(3), ikDataMark);
    // Data rows also land in the two-character variables (item i at slot i + 29).
    EXPECT_EQ(run.s.vars.twoChar[30], 10);
    run.Translate("n/a 4");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikNumExpr);
    // "n/a" is accepted without a message and stands in the row as the value 1e-20.
    EXPECT_EQ(run.s.run.line.items.Value(1), 1e-20);
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(Translator, DataRowGoesOnPastAnEntryThatIsNoNumber) {
    // Each entry beginning with a digit that does not convert is left for the
    // data reader to evaluate; the entries after it still belong to the row.
    TestRun run;
    run.s.run.dataMode = true;
    for (const char* row : {"2*3 4 5", "3abc 4 5", "1.5.2 4 5", "2a 4 5"}) {
        EXPECT_EQ(run.Translate(row), 4) << row;
        EXPECT_EQ(run.s.run.line.items.Kind(1), ikNumExpr) << row;
        // Reaching the 5 in slot 3 shows that the odd first entry did not end the row.
        EXPECT_EQ(run.s.run.line.items.Value(3), 5) << row;
    }
    // Outside data mode a word that does not convert still ends at the evaluator.
    run.s.run.dataMode = false;
    // The same "2a" that a data row accepts stops an ordinary command line.
    EXPECT_EQ(run.Translate("amove 2a 4"), -1);
}

TEST(Translator, NoMoreThanOneHundredItems) {
    TestRun run;
    std::string line;
    for (int i = 0; i < 100; ++i) line += "1 ";
    // The limit is exact: 100 items pass and return 101, and one more gives -1 and message T9.
    EXPECT_EQ(run.Translate(line), 101);
    EXPECT_EQ(run.s.run.line.items.Kind(100), ikNumber);
    EXPECT_EQ(run.s.run.line.items.Kind(101), ikNone); // read beyond the list: an empty slot
    EXPECT_EQ(run.Translate(line + "1"), -1);
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"T9: More than 100 items in a line"});
}

TEST(Translator, GraphBlockWords) {
    TestRun run;
    run.s.run.inGraphBlock = true;
    // With these two flags words are looked up as graph words: "end" becomes an ikGraphCommand and
    // "marker" an ikDataSetParam.
    run.s.run.commandWordsOn = false;
    run.Translate("xaxis min 0 max 10");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikGraphCommand);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikAxisParam);
    EXPECT_EQ(run.s.run.line.items.Value(2), 27);
    run.Translate("d01 marker fcircle color red");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikDataSet);
    EXPECT_EQ(run.s.run.line.items.Kind(2), ikDataSetParam);
    EXPECT_EQ(run.s.run.line.items.Kind(3), ikMarker);
    EXPECT_EQ(run.s.run.line.items.Value(3), 8);
    run.Translate("end");
    EXPECT_EQ(run.s.run.line.items.Kind(1), ikGraphCommand);
    EXPECT_EQ(run.s.run.line.items.Value(1), 2);
}

} // namespace
} // namespace tavrix::test
