// Warnings of lines that run without a message but hardly as meant: what is
// told to the host, and how often.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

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

} // namespace
} // namespace tavrix::test
