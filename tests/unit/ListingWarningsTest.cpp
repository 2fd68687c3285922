// Warnings of lines that run without a message but hardly as meant: what is
// told to the host, and how often.

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/ListingWarnings.h"
#include "support/TestSupport.h"

namespace tavrix {
void PrintTo(const LineWarning& w, std::ostream* out) {
    *out << "{" << static_cast<int>(w.what) << ", " << w.start << ", " << w.length << ", \"" << w.text << "\"}";
}
} // namespace tavrix

namespace tavrix::test {
namespace {

using Told = std::vector<std::pair<int, std::string>>;

// Draws the listing with warnings asked for (or not) and gives what the host
// was told, by listing line.
Told WarningsOf(TestRun& run, bool warn = true, bool plain = false) {
    Told told;
    run.host.onWarning = [&](int line, std::string_view text) { told.emplace_back(line, std::string(text)); };
    run.s.run.warn = warn;
    run.s.run.plain = plain;
    run.Draw();
    return told;
}

const std::vector<std::string> Typos = WithHeader({
    "for i = 1 to 4",       // 4
    "  boxx 2 2",           // 5: a misspelt command: two cases
    "  y = y + widht",      // 6: a misspelt variable
    "  z = sine(i)",        // 7: no such function
    "next",
    "x = pi + blue + e",    // 9: a constant, a colour and a constant: nothing
    "a$ = \"widht\"",       // 10: a string holds no names
});

const Told TyposTold = {
    {5, "warning: boxx reads 0 - it is no variable, constant or colour"},
    {5, "warning: the line is only an expression and does nothing - boxx is no statement"},
    {6, "warning: widht reads 0 - it is no variable, constant or colour"},
    {7, "warning: sine( reads 0 - there is no function sine"},
};

// Every pass of the loop meets the same names again; the plain run translates
// each line afresh every time, the ordinary one replays kept translations.
TEST(ListingWarningsTest, EachCaseIsToldOncePerLineWhateverThePath) {
    for (const bool plain : {false, true}) {
        TestRun run(Typos);
        EXPECT_EQ(WarningsOf(run, true, plain), TyposTold) << (plain ? "plain" : "ordinary");
        EXPECT_TRUE(run.Boxes().empty());
        EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
    }
}

TEST(ListingWarningsTest, NothingIsToldUnlessAskedAndTheRunIsTheSame) {
    TestRun quiet(Typos);
    EXPECT_TRUE(WarningsOf(quiet, false).empty());
    TestRun warned(Typos);
    WarningsOf(warned, true);
    EXPECT_EQ(quiet.s.vars.letters, warned.s.vars.letters);
    EXPECT_EQ(quiet.host.lines, warned.host.lines);
}

// The editor draws again and again in one session: each run tells its own.
TEST(ListingWarningsTest, EveryRunTellsAgain) {
    TestRun run(Typos);
    EXPECT_EQ(WarningsOf(run), TyposTold);
    EXPECT_EQ(WarningsOf(run), TyposTold);
}

using Case = LineWarning::Case;

const std::string NoStatement = "warning: the line is only an expression and does nothing - ";
const std::string OpenString = "warning: the string is never closed - it runs to the end of the line";
const std::string OpenBracket = "warning: the bracket ( is never closed";
const std::string StrayBracket = "warning: the bracket ) closes none that is open";

struct TextCase {
    const char* line;
    bool continued;
    std::vector<LineWarning> expected;
};

// What a line's text alone tells, and where, as the editor underlines it.
TEST(ListingWarningsTest, TheTextOfALineTellsWhatAndWhere) {
    const std::vector<TextCase> cases = {
        // Statement words that are no statement; the statement words, calls,
        // assignments and variables that are.
        {"alin 1.5 6", false, {{Case::NoStatement, 0, 4, NoStatement + "alin is no statement"}}},
        {"  Bx 1 1", false, {{Case::NoStatement, 2, 2, NoStatement + "bx is no statement"}}},
        {"top: boxx 2 2", false, {{Case::NoStatement, 5, 4, NoStatement + "boxx is no statement"}}},
        {"12 3", false, {{Case::NoStatement, 0, 2, NoStatement + "12 is no statement"}}},
        {"pi 1 1", false, {{Case::NoStatement, 0, 2, NoStatement + "pi is no statement"}}},
        {"aline 1.5 6", false, {}},
        {"top: box 1 1", false, {}},
        {"x = 1 + widht", false, {}},
        {"a$ = \"x\"", false, {}},
        {"@house 1 2", false, {}},
        {"d01 color red", false, {}},
        {"for i = 1 to 3", false, {}},
        {"", false, {}},
        {"! alin \"(", false, {}},
        // A name in a colour's place.
        {"set linecolor magneta", false,
         {{Case::NoColour, 14, 7, "warning: magneta reads 0 - it is no variable, constant or colour"}}},
        {"set fillcolor red linecolor blu3", false,
         {{Case::NoColour, 28, 4, "warning: blu3 reads 0 - it is no variable, constant or colour"}}},
        {"set linecolor magenta fillcolor c", false, {}},
        {"set linewidth widht", false, {}}, // no colour's place: the run tells it
        // Strings and brackets left open, and the ones that are closed.
        {"x$ = \"abc", false, {{Case::OpenString, 5, 4, OpenString}}},
        {"x$ = \"say \"\"hi\"\"", false, {{Case::OpenString, 5, 11, OpenString}}},
        {"x$ = \"say \"\"hi\"\"\"", false, {}},
        {"x$ = \"(\" + \")\"\"\"", false, {}},
        {"y = (1 + 2", false, {{Case::OpenBracket, 4, 1, OpenBracket}}},
        {"y = ((1 + 2) * 3", false, {{Case::OpenBracket, 4, 1, OpenBracket}}},
        {"y = sin((1", false, {{Case::OpenBracket, 7, 1, OpenBracket}}},
        {"y = 1 + 2)", false, {{Case::StrayBracket, 9, 1, StrayBracket}}},
        {"y = sin(x) + cos(2 * (x + 1))", false, {}},
        {"box 1 1 ! a comment's \"(", false, {}},
        // A statement that goes on below keeps what is open at the end.
        {"y = (1 +", true, {}},
        {"x$ = \"abc", true, {}},
        {"&  2)", false, {}},
        {"& widht 2", false, {}},
        // The statement "text" takes the rest of its line as written.
        {"text 1 1 He said \"(hi", false, {}},
        // More than one, left to right.
        {"\"abc", false,
         {{Case::NoStatement, 0, 1, NoStatement + "\" is no statement"}, {Case::OpenString, 0, 4, OpenString}}},
        {"bx \"a (", false,
         {{Case::NoStatement, 0, 2, NoStatement + "bx is no statement"}, {Case::OpenString, 3, 4, OpenString}}},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(WarningsOfLineText(c.line, c.continued), c.expected) << c.line;
}

// The batch runner's --warn tells the reasons the editor underlines, on the
// lines that run.
TEST(ListingWarningsTest, TheRunTellsWhatTheTextTells) {
    const std::vector<std::string> body = {
        "alin 1.5 6",      // 4
        "bx 1 1",          // 5
        "x$ = \"abc",      // 6
        "a$ = \"a (b\"",   // 7: nothing
        "y = 2 * (1 + 2",  // 8: the run ends here with T1
    };
    TestRun run(WithHeader(body));
    const Told told = WarningsOf(run);
    EXPECT_EQ(run.s.run.end, RunEnd::Error);
    for (size_t i = 0; i < body.size(); ++i) {
        const int line = static_cast<int>(i) + 4;
        std::vector<std::string> fromText, fromRun;
        for (const LineWarning& w : WarningsOfLineText(body[i])) fromText.push_back(w.text);
        for (const auto& [at, text] : told)
            if (at == line && text.find(" reads 0 - ") == std::string::npos) fromRun.push_back(text);
        EXPECT_EQ(fromRun, fromText) << body[i];
    }
    EXPECT_NE(std::find(told.begin(), told.end(), std::pair<int, std::string>{8, OpenBracket}), told.end());
}

} // namespace
} // namespace tavrix::test
