// Every listing of the tests and every example runs twice: as usual, and plain
// (every fast path off: no fetch notes, no kept translations, no replayed lines,
// no short path for plain numbers, no remembered subroutine, no frame shortcut).
// The two runs must end alike: the same variables, the same listing afterwards
// (report and diagnostics lines), the same boxes and the same picture, pixel for
// pixel, with the same statement behind every pixel.

#include <gtest/gtest.h>

#include <filesystem>

#include "TranslationDiff.h"
#include "support/ListingScript.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

class PlainRun : public ::testing::TestWithParam<std::string> {};

TEST_P(PlainRun, GivesWhatTheFastRunGives) {
    const std::string& path = GetParam();
    EXPECT_EQ(fuzzing::CompareWholeRuns(ReadListingFile(path),
                                        [&](HeadlessHost& host) { PrepareListingHost(path, host); }),
              "");
}

std::vector<std::string> AllListings() {
    std::vector<std::string> all = FindListings(TAVRIX_SOURCE_DIR "/tests/listings");
    for (const std::string& example : FindListings(TAVRIX_SOURCE_DIR "/examples"))
        all.push_back(example);
    return all;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    return ListingTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Listings, PlainRun, ::testing::ValuesIn(AllListings()), TestName);

TEST(PlainRun, CoversEveryListing) {
    // The listing tests and the examples, all of them: a folder that stops being
    // found would quietly shrink the comparison.
    EXPECT_GE(AllListings().size(), 120u);
    EXPECT_GT(FindListings(TAVRIX_SOURCE_DIR "/examples").size(), 15u);
}

// The comparison itself sees a difference: the same listing gives none; a
// second run (the plain one is prepared second) of a changed line does.
TEST(PlainRun, TheComparisonSeesADifference) {
    const std::vector<std::string> lines = WithHeader({"x = 1", "amove 5 5", "circle 1", "x = 2"});
    EXPECT_EQ(fuzzing::CompareWholeRuns(lines), "");
    int prepared = 0;
    const std::string why = fuzzing::CompareWholeRuns(lines, [&](HeadlessHost& host) {
        if (prepared++ == 1) host.lines[6] = "circle 2";
    });
    EXPECT_EQ(why, "listing line 6 differs after the run");
}


// Listings made to run every control word, every shape of call and every form
// of assignment four times or more, so that each line is met plain, then noted,
// then replayed from its kept translation. Conditions and loop ends read from
// variables (no expression), which keeps their lines on the short ways. Each
// case says what the run must leave, so that a listing that stopped early (in
// both runs alike) cannot pass for one that ran.
struct GeneratedCase {
    const char* name;
    std::vector<std::string> body;
    std::vector<std::pair<std::string, double>> numbers;
    std::vector<std::pair<char, std::string>> strings;
    std::vector<std::string> boxes;
};

std::vector<GeneratedCase> GeneratedCases() {
    return {
        {"control words",
         {"for r = 1 to 4", "d = r-2", "if d", "a = a+1", "elseif (r=1)", "b = b+1",
          "else if (r=2)", "c = c+1", "else", "e = e+r", "endif", "if (r>2)", "g = g+1", "end if",
          "f = r-3", "if d", "x = x+1", "elseif f", "y = y+1", "endif", "w = 1", "m = 0", "while w", "m = m+1", "if (m>r)", "w = 0", "endif", "endwhile",
          "h = h+m", "u = 0", "repeat", "u = u+1", "v = u>=r", "until v", "i = i+u", "q = r+1",
          "for j = 1 to q step r", "k = k+j", "next", "now", "settings", "clear", "x1x", "goto",
          "return", "to", "step", "=", "degrees", "o = o+sin(90)", "radians", "p = p+cos(0)",
          "next"},
         {{"a", 1}, {"b", 1}, {"c", 1}, {"e", 4}, {"g", 2}, {"h", 14}, {"i", 10}, {"k", 18},
          {"o", 4}, {"p", 4}, {"x", 1}, {"y", 1}},
         {},
         {}},
        {"number formats from variables",
         {"for r = 1 to 4", "q = r", "fix 8 q", "s$ = s$+num$(pie)", "f = 9+r", "float f",
          "t$ = t$+num$(pie)", "fix 6 3", "next"},
         {{"f", 13}},
         {{'s', "     3.1    3.14   3.142  3.1416"},
          {'t', " 3.1E+0000 3.14E+0000 3.142E+0000 3.1416E+0000"}},
         {}},
        {"conditions skipped, and one that is no number once it runs",
         {"s$ = \"abc\"", "for r = 1 to 4", "u = 1", "if (r>9)", "repeat", "until u", "while u",
          "endwhile", "endif", "z = z+r", "if (r=4)", "if s$", "endif", "endif", "next"},
         {{"z", 10}},
         {},
         {"D1: Error in If Statement condition"}},
        {"a condition failing on its fourth pass",
         {"for r = 1 to 5", "if (12/(4-r)>5)", "w = w+1", "endif", "v = v+1", "next"},
         {{"w", 2}, {"v", 3}},
         {},
         {"M21: Division by zero"}},
        {"an expression after a condition failing on its fourth pass",
         {"for r = 1 to 5", "if (r>0) (12/(4-r))", "endif", "v = v+1", "next"},
         {{"v", 3}},
         {},
         {"M21: Division by zero"}},
        {"halt once the if lets it through",
         {"for r = 1 to 5", "z = z+r", "if (r=4)", "halt", "endif", "next"},
         {{"z", 10}, {"r", 4}},
         {},
         {}},
        {"diagnostics switched on and off",
         {"for r = 1 to 3", "diagnostics", "x = x+r", "diagnostics", "y = y+x", "next"},
         {{"x", 6}, {"y", 10}},
         {},
         {}},
        {"calls of every shape",
         {"sub \"add\" p q", "s0 = s0+p*q", "endsub", "sub \"cat\" v$ w$", "t$ = t$+v$+w$",
          "endsub", "sub \"mix\" p v$", "s1 = s1+p", "u$ = u$+v$", "endsub", "sub \"fact\" n",
          "if (n>1)", "@fact n-1", "endif", "f0 = f0*n", "endsub", "sub \"none\"", "s2 = s2+1",
          "endsub", "a0 = 3", "x$ = \"y\"", "for r = 1 to 4", "@add r a0", "@add 0.5 red",
          "@add r*2 r 99 \"extra\"", "@cat \"a\" x$", "@cat x$ \"b\" \"c\"", "@mix r \"m\"",
          "@none", "@none 1 2", "f0 = 1", "@fact r+1", "s3 = s3+f0", "@later r", "next",
          "sub \"later\" p", "s4 = s4+p", "endsub", "for r = 1 to 3", "@later r", "next"},
         {{"s0", 600}, {"s1", 10}, {"s2", 8}, {"s3", 152}, {"s4", 6}, {"f0", 120}},
         {{'t', "ayybayybayybayyb"}, {'u', "mmmm"}},
         {}},
        {"a call with too few arguments, kept before it runs",
         {"sub \"add\" p q", "s0 = s0+p*q", "endsub", "for r = 1 to 4", "@add r 2", "if (r=4)",
          "@add r", "endif", "next"},
         {{"s0", 20}},
         {},
         {"D34: Error in assigning parameter in subroutine add"}},
        {"a number for a string parameter, kept before it runs",
         {"sub \"cat\" v$", "t$ = t$+v$", "endsub", "for r = 1 to 4", "@cat \"z\"", "if (r=4)",
          "@cat r", "endif", "next"},
         {},
         {{'t', "zzzz"}},
         {"D34: Error in assigning parameter in subroutine cat"}},
        {"assignments of every form",
         {"t$ = \"q\"", "for r = 1 to 4", "x = 5", "y = r", "z = y*2+x", "a0 = a0+r", "b0 = a0",
          "c = red", "l = \"abc\"", "s$ = \"text\"", "u$ = t$", "v$ = u$+num$(r)", "w$ = w$+v$",
          "if (r>9)", "x = 100", "w$ = \"never\"", "endif", "n = n+z", "next"},
         {{"n", 40}, {"b0", 10}, {"c", 255}, {"l", 3}, {"x", 5}},
         {{'s', "text"}, {'v', "q 4.000"}, {'w', "q 1.000q 2.000q 3.000q 4.000"}},
         {}},
        {"an assignment failing on its fourth pass",
         {"for r = 1 to 5", "y = y+12/(4-r)", "next"},
         {{"y", 22}, {"r", 4}},
         {},
         {"M21: Division by zero"}},
        {"assignments inside a graph block",
         {"for r = 1 to 3", "begin graph", "x = x+r", "d2 = 3", "end graph", "next"},
         {{"x", 6}, {"d2", 3}},
         {},
         {}},
    };
}

TEST(PlainRun, GeneratedListingsGiveWhatTheFastRunGives) {
    for (const GeneratedCase& c : GeneratedCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = WithHeader(c.body);
        // A fast run that loops for ever is stopped after 4,000 looks at the clock.
        const std::string why = fuzzing::CompareWholeRuns(lines, {}, 4000);
        EXPECT_EQ(why, "");
        if (!why.empty()) continue; // the run below has no stop
        TestRun run(lines);
        run.Draw();
        EXPECT_EQ(run.Boxes(), c.boxes);
        for (const auto& [name, value] : c.numbers) EXPECT_EQ(run.Num(name), value) << name;
        for (const auto& [letter, text] : c.strings) EXPECT_EQ(run.Str(letter), text) << letter;
    }
}

} // namespace
} // namespace tavrix::test
