// The expression evaluator: precedence, operators, functions, error codes.

#include <gtest/gtest.h>

#include <cmath>

#include "expr/Functions.h"
#include "run/AllFunctions.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// One expression and the number it must evaluate to. The text is evaluated with a = 1 and b = 2
// already set, so cases may use those two letters.
struct ValueCase {
    const char* text;
    double value;
};

class EvaluatesTo : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EvaluatesTo, Value) {
    TestRun run;
    // Number variables are indexed from 1 here, while the string variables in the tests below
    // start at 0 for a$.
    run.s.vars.letters[1] = 1; // a
    run.s.vars.letters[2] = 2; // b
    // Starts at a value that is not success, so the check for 0 below also proves that Eval wrote
    // the code.
    int error = -1;
    EXPECT_NEAR(run.Eval(GetParam().text, &error), GetParam().value, 1e-12) << GetParam().text;
    EXPECT_EQ(error, 0) << GetParam().text;
    EXPECT_TRUE(run.Boxes().empty()) << GetParam().text;
}

// The cases pin rules that differ from common arithmetic. Powers group from the left: 2^3^2 is 8^2
// = 64, not 2^9. A negative base keeps its sign, so (-2)^2 is -4 and (-8)^(1/3) is -2. Comparisons
// share the level of + and run left to right: 1+2<4 is 3<4 = 1, but 4>1+2 is (4>1)+2 = 3. An
// unknown function such as foo(3) passes its argument through, and $ffffffff wraps to a signed
// 32-bit -1.
INSTANTIATE_TEST_SUITE_P(
    Expressions, EvaluatesTo,
    ::testing::Values(ValueCase{"2+3*4", 14}, ValueCase{"2*3+4", 10}, ValueCase{"2^3^2", 64},
                      ValueCase{"-2^2", -4}, ValueCase{"(-2)^2", -4},
                      ValueCase{"2^0.5", 1.4142135623730951}, ValueCase{"(-8)^(1/3)", -2},
                      ValueCase{"0^0", 0}, ValueCase{"1+2<4", 1}, ValueCase{"4>1+2", 3},
                      ValueCase{"(a=1)&(b=2)", 1}, ValueCase{"(a=1)&(b=3)", 0},
                      ValueCase{"(a=5)|(b=2)", 1}, ValueCase{"10/4", 2.5},
                      ValueCase{"atn2(1,1)", 45}, ValueCase{"sin(30)^2", 0.25},
                      ValueCase{"+5", 5}, ValueCase{"(+5)", 5}, ValueCase{"(-5)", -5},
                      ValueCase{"xxxx", 0}, ValueCase{"xxx", 0}, ValueCase{"speed", 0},
                      ValueCase{"pie", 3.141592653589793}, ValueCase{"red", 255},
                      ValueCase{"xx1", 0}, ValueCase{"colr3", 0}, ValueCase{"clear", 0},
                      ValueCase{"$ff", 255}, ValueCase{"$ffffffff", -1}, ValueCase{"1.5e3", 1500},
                      ValueCase{"2e-2", 0.02}, ValueCase{"1e+2", 100}, ValueCase{"3<>4", 1},
                      ValueCase{"3>=4", 0}, ValueCase{"3<=4", 1}, ValueCase{"2*(3+4)", 14},
                      ValueCase{"abs(-3)+sqr(3)", 12}, ValueCase{"foo(3)", 3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct ErrorCase {
    const char* text;
    int error;
};

class FailsWith : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FailsWith, ErrorCode) {
    TestRun run;
    // Every expected code in the table is nonzero, so a case that reports no error fails here.
    int error = 0;
    run.Eval(GetParam().text, &error);
    EXPECT_EQ(error, GetParam().error) << GetParam().text;
}

// The codes depend on where reading stops: "1." lacks its decimals (1011), while "1e" and "1e+"
// both lack the exponent's digits (1012). A capital A is refused outright, so names must reach the
// evaluator in lower case.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FailsWith,
    ::testing::Values(ErrorCase{"2a", 25}, ErrorCase{"a b", 5030}, ErrorCase{"atn2(1)", 31},
                      ErrorCase{"sin(1,2)", 31}, ErrorCase{"(1,2)", 31},
                      ErrorCase{"abcdefghijklm", 25}, ErrorCase{"1.", 1011},
                      ErrorCase{"1e", 1012}, ErrorCase{"1e+", 1012}, ErrorCase{"1.2.3", 1044},
                      ErrorCase{"$g", 1010}, ErrorCase{"(1+2", 24}, ErrorCase{"A", 1030},
                      ErrorCase{"zz", 5}, ErrorCase{"(1)a", 25},
                      // an unclosed quote makes no progress; a name cannot follow a string
                      ErrorCase{"a$+\"ab", 6030}, ErrorCase{"\"ab\"c", 25}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Evaluator, DivisionFaults) {
    TestRun run;
    run.Eval("1/0");
    EXPECT_TRUE(run.s.run.Failed());
    run.Eval("0/0");
    // The quotient would be 1e600, beyond the range of a double. The run has already failed by
    // now, yet each later evaluation still shows its own box.
    run.Eval("1e300/1e-300");
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "M21: Division by zero",
                               "M23: Unidentified error while performing a division operation",
                               "M22: Overflow during a division operation"}));
}

TEST(Evaluator, MissingOperandsEndWithTheOperatorsMessage) {
    TestRun run;
    // A minus straight after an operator is not taken as a sign, so the multiplication is left
    // without its right operand.
    run.Eval("2*-3");
    run.Eval("~");
    run.Eval("1-");
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "M20:Error in a multiplication operation",
                               "M97: Unidentified error while processing line",
                               "M19: Error in subtraction operation"}));
}

TEST(Evaluator, OverflowOfAdditionAsks) {
    TestRun run;
    // Only one answer is scripted. It lets the first overflow continue with the substitute value;
    // the second meets the default, Abort, and fails the run.
    run.host.scriptedAnswers = {BoxAnswer::OK};
    EXPECT_EQ(run.Eval("1e308+1e308"), 5.5e305);
    EXPECT_FALSE(run.s.run.Failed());
    run.Eval("1e308+1e308"); // Abort by policy
    EXPECT_TRUE(run.s.run.Failed());
    run.Eval("1e200*1e200");
    run.Eval("10^400");
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "M17: Addition Overflow. Result set as 5.5E305",
                               "M17: Addition Overflow. Result set as 5.5E305",
                               "M20:Error in a multiplication operation",
                               "M61: Unidentified error while performing an exponentiation"}));
}

TEST(Evaluator, Strings) {
    TestRun run;
    run.s.vars.strings[0] = "ab";
    run.s.vars.strings[1] = "cd";
    EXPECT_EQ(run.EvalString("a$+b$"), "abcd");
    EXPECT_EQ(run.EvalString("(a$+b$)+a$"), "abcdab");
    run.Eval("a$+1");
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"M18: Attempt to concatenate a string and a number"});
    EXPECT_TRUE(run.s.run.Failed());
}

// Text in quotes keeps its capitals and spaces, and a doubled quote inside it stands for one quote
// character.
TEST(Evaluator, QuotedStringsAreValuesAsWritten) {
    TestRun run;
    run.s.vars.strings[0] = "ab";
    EXPECT_EQ(run.EvalString(R"(a$+"Cd e")"), "abCd e");
    EXPECT_EQ(run.EvalString(R"("say ""hi"""+a$)"), "say \"hi\"ab");
    EXPECT_EQ(run.EvalString(R"(left$("Hello",2))"), "He");
    EXPECT_EQ(run.EvalString(R"("")"), "");
    // Brackets, signs and commas inside quotes are text.
    EXPECT_EQ(run.Eval(R"(len("(-a,"))"), 4);
    run.Eval(R"(("x")+2)");
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"M18: Attempt to concatenate a string and a number"});
}

TEST(Evaluator, StackLimits) {
    TestRun run;
    int error = 0;
    run.Eval(std::string(26, '(') + "1" + std::string(26, ')'), &error);
    EXPECT_EQ(error, 15);
    // Twenty-five nested brackets are the deepest that still fit; this run adds no box, so only
    // two are expected below.
    run.Eval(std::string(25, '(') + "1" + std::string(25, ')'), &error);
    EXPECT_EQ(error, 0);
    std::string many;
    for (int i = 0; i < 22; ++i) many += i ? ",1" : "1";
    run.Eval(many, &error);
    EXPECT_EQ(error, 31); // the commas outside a function replace the overflow's 17
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "M12: Operation stack overflow - expression is probably too complex",
                               "M14: Number stack overflow - expression is probably too complex"}));
}

TEST(Evaluator, UnbalancedParenthesesShowT1) {
    TestRun run;
    int error = 0;
    run.Eval("((1)", &error);
    EXPECT_EQ(error, 24);
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{
                               "T1: Expression error. Mismatch between left and right parentheses"});
}

// Truth means greater than zero: 0.5 counts as true without rounding, and -1 counts as false.
TEST(Evaluator, ComparisonsAndLogicYieldOneOrZero) {
    TestRun run;
    EXPECT_EQ(run.Eval("(3>2)+(2>3)"), 1);
    EXPECT_EQ(run.Eval("0.5&0.5"), 1);
    EXPECT_EQ(run.Eval("(-1)|0"), 0);
    EXPECT_EQ(run.Eval("not(0)"), 1);
    EXPECT_EQ(run.Eval("not(3)"), 0);
}

// Every library registered in the one table: each callable name finds its own
// row, ids follow the language's order, and the placeholders cannot be called.
TEST(FunctionLibrary, EveryNameFindsItsOwnRow) {
    const FunctionLibrary& library = AllFunctions();
    // Stops the test on a mismatch, since the loop below uses the count to index rows.
    ASSERT_EQ(library.Count(), fn::Count);
    for (int id = 0; id < library.Count(); ++id) {
        const FunctionRow& row = library.Row(id);
        ASSERT_NE(row.handler, nullptr) << id;
        // Callable names are stored with their opening bracket; placeholders have none and are
        // skipped. Two rows sharing a name would fail the lookup, which can return only one id.
        if (row.name.back() == '(') {
            EXPECT_EQ(library.Lookup(row.name), id) << row.name;
            EXPECT_LE(id, fn::LastCallable) << row.name;
        }
    }
    EXPECT_EQ(library.Lookup("twidth("), fn::Twidth);
    EXPECT_EQ(library.Lookup("ag("), fn::Ag);
    // A placeholder can still be looked up by its bare name; an unknown name gives -1.
    EXPECT_EQ(library.Lookup("xxx"), fn::Placeholder52);
    EXPECT_EQ(library.Lookup("nosuch("), -1);
    TestRun t;
    int error = 0;
    // The half rounds to the even neighbour: 2 + 4 = 6, where rounding up would give 7.
    EXPECT_EQ(t.Eval("round(2.5)+sqrt(16)", &error), 6);
    EXPECT_EQ(error, 0);
}

} // namespace
} // namespace tavrix::test
