// The run loop, the line fetcher and the report lines.

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>

#include "core/ListingAccess.h"
#include "engine/Fills.h"
#include "run/LineFetcher.h"
#include "run/RunLoop.h"
#include "support/TestSupport.h"
#include "translate/Replay.h"
#include "translate/TranslationCache.h"

namespace tavrix::test {
namespace {

std::string Fetch(TestRun& run, int& index) {
    std::string line;
    FetchLogicalLine(run.s, index, line);
    return line;
}

TEST(LineFetcher, JoinsContinuationLines) {
    TestRun run({"! title", "aline 1", "& 2", "aline 1", "&2", "! comment", "&3", "x"});
    int index = 1;
    EXPECT_EQ(Fetch(run, index), "aline 1 2  ");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Fetch(run, index), "aline 123  ");
    EXPECT_EQ(index, 7);
    EXPECT_EQ(Fetch(run, index), "x  ");
    EXPECT_EQ(index, 8);
}

TEST(LineFetcher, TabsAndEmptyLines) {
    TestRun run({"! title", "", "a\t=\t1", "! last"});
    int index = 1;
    EXPECT_EQ(Fetch(run, index), "   ");
    EXPECT_EQ(Fetch(run, index), "a = 1  ");
    EXPECT_EQ(index, 4); // the comment after the statement is consumed with it
    TestRun tail({"! title", "! last"});
    index = 1;
    EXPECT_EQ(Fetch(tail, index), "  "); // a comment as the last line
    EXPECT_FALSE(tail.s.run.Failed());
}

TEST(RunStart, ListingShorterThanTheHeader) {
    TestRun run({"! title", "size 15 12", "windoworigin 0 0"});
    run.Draw();
    EXPECT_EQ(run.Boxes(), (std::vector<std::string>{
                               "T6: Error in a new line starting at line number     3",
                               "I1: Error in reading source line    3during startup",
                               "I2: Unidentified parameter in source line    3during startup",
                               "I3: The set of source lines used during startup is incorrect "}));
    EXPECT_EQ(run.host.lines.back(), "! Run aborted - error in initiating file");
}

TEST(RunStart, APageIsDrawnWholeOrRefusedWithTheLargestThatFits) {
    struct Case {
        const char* size;
        const char* pixelsPerCm;
        int width, height; // the picture drawn; 0: refused
        const char* box;   // the message, or "" for none
    };
    const Case cases[] = {
        {"size 10 8", "pixelspercm 500", 5001, 4001, ""}, // beyond any screen, well within the memory
        {"size 15 12", "pixelspercm 1000", 0, 0,
         "I4: The page is too big - the largest of its shape is 12946 x 10357 pixels (863 pixels per cm)"},
        {"size 1000 1", "pixelspercm 100", 0, 0, // a side too long for the painter
         "I4: The page is too big - the largest of its shape is 32001 x 33 pixels (32 pixels per cm)"},
        {"size 0 12", "pixelspercm 50", 0, 0, "I3: The set of source lines used during startup is incorrect "},
        {"size 15 -1", "pixelspercm 50", 0, 0, "I3: The set of source lines used during startup is incorrect "},
        {"size 15 12", "pixelspercm 0", 0, 0, "I3: The set of source lines used during startup is incorrect "},
        {"size 15 12", "pixelspercm -50", 0, 0, "I3: The set of source lines used during startup is incorrect "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + ", " + c.pixelsPerCm);
        TestRun run({"! t", c.size, "windoworigin 0 0", c.pixelsPerCm, "amove 0 0", "box 1 1"});
        run.Draw();
        if (c.width > 0) {
            EXPECT_TRUE(run.Boxes().empty());
            EXPECT_EQ(run.s.gfx.picture.Width(), c.width);
            EXPECT_EQ(run.s.gfx.picture.Height(), c.height);
        } else {
            EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
            EXPECT_EQ(run.s.run.end, RunEnd::Error);
            EXPECT_NE(std::find(run.host.lines.begin(), run.host.lines.end(), ReportStartError),
                      run.host.lines.end());
        }
    }
    // The memory setting decides: a quarter of it allows half the pixels per cm.
    TestRun run({"! t", "size 15 12", "windoworigin 0 0", "pixelspercm 1000"});
    run.s.gfx.maxPictureBytes = size_t{1} << 28;
    run.Draw();
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{
                               "I4: The page is too big - the largest of its shape is 6466 x 5173 pixels "
                               "(431 pixels per cm)"});
}

TEST(LineFetcher, OutOfRangeIndexGivesT6) {
    TestRun run({"! title", "x = 1"});
    int index = 2;
    Fetch(run, index);
    EXPECT_TRUE(run.s.run.Failed());
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"T6: Error in a new line starting at line number     2"});
}

// A fetch note names its statement's line and the kept translation replayed for
// it (line, variant, the cache's generation), never their bytes: each handle is
// checked where it is used, and one that no longer holds is not used.
TEST(LineFetcher, ANoteThatNoLongerHoldsIsNotUsed) {
    TestRun run({"! title", "x = x+1", "y = 2", "z = 3"});
    RunState& r = run.s.run;
    const int end = run.host.LineCount();
    std::string buffer;
    std::string_view text;
    FetchNote* note = nullptr;
    int index = 1;
    // Three fetches and translations: the third replays and is remembered.
    for (int k = 0; k < 3; ++k) {
        index = 1;
        ASSERT_TRUE(FetchStatement(run.s, index, buffer, text, end, &note));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(text, "x = x+1");
        EXPECT_EQ(index, 2);
        EXPECT_EQ(TranslateStatement(run.s, r.statementLine, text, note), 4);
    }
    EXPECT_EQ(ReplayAtNote(run.s, *note), 4);
    EXPECT_EQ(r.lineIndex, 2);

    // The kept translations go: the note's handle of them stops holding, and
    // the statement is translated afresh from the listing.
    ForgetTranslations(run.s);
    EXPECT_EQ(ReplayAtNote(run.s, *note), -2);
    index = 1;
    ASSERT_TRUE(FetchStatement(run.s, index, buffer, text, end, &note));
    EXPECT_EQ(text, "x = x+1");

    // A line inserted before it: the note stops holding and the fetch reads the
    // listing as it now stands.
    ListingAccess::Insert(run.s, 1, "w = 4");
    EXPECT_EQ(HeldNote(r, 1, end), nullptr);
    index = 1;
    ASSERT_TRUE(FetchStatement(run.s, index, buffer, text, end + 1, &note));
    EXPECT_EQ(text, "w = 4");
    EXPECT_EQ(index, 2);

    // A listing cut short out of the core's sight (no host call moved the
    // epoch): the note's line is gone, so it is read afresh and found missing
    // rather than read past the end.
    ASSERT_NE(HeldNote(r, 1, end + 1), nullptr);
    run.host.lines.resize(1);
    index = 1;
    EXPECT_FALSE(FetchStatement(run.s, index, buffer, text, end + 1, &note));
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"T6: Error in a new line starting at line number     1"});
}

TEST(RunLoop, ListingEndingWithItsHeaderEndsCleanly) {
    // What File, New gives: the title and the header, nothing after it.
    const auto listing = WithHeader({});
    TestRun run(listing);
    run.Draw();
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
    EXPECT_EQ(run.host.lines, listing);
    EXPECT_EQ(run.s.gfx.picture.Width(), 751); // the page is set up all the same
    run.Redraw();
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_EQ(run.host.lines, listing);
}

TEST(RunLoop, RedrawRunsTheBodyAgainOnAClearedPictureWithoutTheHeader) {
    TestRun run(WithHeader({"n = n+1", "set linecolor red", "amove 0 1", "aline 15 1"}));
    run.Draw();
    EXPECT_EQ(run.Num("n"), 1);
    Canvas& picture = run.s.gfx.picture;
    const int width = picture.Width(), height = picture.Height();
    const int32_t red = picture.Pixel(width / 2, height - 1 - 50);
    EXPECT_EQ(red, 255);
    picture.SetPixel(3, 3, 0);
    run.host.lines[1] = "size 5 5"; // not read again: the page stays
    run.Redraw();
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_EQ(run.Num("n"), 2);
    EXPECT_EQ(picture.Width(), width);
    EXPECT_EQ(picture.Height(), height);
    EXPECT_EQ(picture.Pixel(3, 3), 0xFFFFFF);
    EXPECT_EQ(picture.Pixel(width / 2, height - 1 - 50), 255);
}

TEST(RunLoop, CleanRunLeavesTheListingAlone) {
    const auto listing = WithHeader({"x = 1", "! remark", "y = 2"});
    TestRun run(listing);
    run.Draw();
    EXPECT_EQ(run.host.lines, listing);
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(RunLoop, DiagnosticsListEverySlot) {
    TestRun run(WithHeader({"diagnostics", "x = 1234.56"}));
    run.Draw();
    ASSERT_EQ(run.host.lines.size(), 11u);
    EXPECT_EQ(run.host.lines[6], "! 0       0  0.0E+0000");
    EXPECT_EQ(run.host.lines[7], "! 1 x     3  0.0E+0000");
    EXPECT_EQ(run.host.lines[8], "! 2 =     1  2.0E+0000");
    EXPECT_EQ(run.host.lines[9], "! 3 1234.56     5  1.2E+0003");
    EXPECT_EQ(run.host.lines[10], "! 4       0  0.0E+0000");
}

TEST(RunLoop, DiagnosticsStopAtSlotOneHundred) {
    std::string line;
    for (int i = 0; i < 100; ++i) line += "1 ";
    TestRun run(WithHeader({"diagnostics", line}));
    run.Draw();
    EXPECT_EQ(run.host.lines.size(), 6u + 101u);
    EXPECT_EQ(run.host.lines.back().substr(0, 4), "!100");
}

TEST(RunLoop, DiagnosticsSwitchOffAgain) {
    TestRun run(WithHeader({"diagnostics", "diagnostics", "x = 1"}));
    run.Draw();
    EXPECT_EQ(run.host.lines.size(), 7u + 3u); // only the second "diagnostics" line is listed
}

TEST(RunLoop, DiagnosticsLinesStopAtTheRunsLimitWithOneLineSayingSo) {
    // The "for" line lists eight lines (slots 0..7), "x = i" five a pass, "next" three.
    struct Case {
        int passes;
        int limit;
        size_t listed; // diagnostics lines before the note (or in all, without one)
        bool note;
    };
    const Case cases[] = {
        {3, 1000, 8 + 3 * 8, false}, // within the limit: every line, no note
        {4, 35, 35, true},           // the limit falls inside a statement's lines
        {100000, 50, 50, true},      // a long loop writes no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passes) + " passes, limit " + std::to_string(c.limit));
        const auto listing = WithHeader({"diagnostics", "for i = 1 to " + std::to_string(c.passes), "x = i", "next"});
        TestRun run(listing);
        run.s.run.maxDiagnosticsLines = c.limit;
        run.Draw();
        EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
        EXPECT_EQ(run.Num("x"), c.passes); // the loop ran to its end all the same
        ASSERT_EQ(run.host.lines.size(), listing.size() + c.listed + (c.note ? 1 : 0));
        for (size_t i = listing.size(); i < listing.size() + c.listed; ++i)
            EXPECT_EQ(run.host.lines[i].substr(0, 1), "!") << i;
        if (c.note)
            EXPECT_EQ(run.host.lines.back(),
                      "! Diagnostics lines after the first " + std::to_string(c.limit) + " were left out");
    }
    // The count starts again with every run, and the default is ten thousand.
    TestRun run(WithHeader({"diagnostics", "for i = 1 to 3000", "x = i", "next"}));
    run.Draw();
    EXPECT_EQ(run.host.lines.back(), "! Diagnostics lines after the first 10000 were left out");
    const size_t afterFirst = run.host.lines.size();
    EXPECT_EQ(afterFirst, 8u + 10001u);
    run.Draw();
    EXPECT_EQ(run.host.lines.size(), afterFirst + 10001u);
    EXPECT_EQ(run.host.lines.back(), "! Diagnostics lines after the first 10000 were left out");
}

TEST(RunLoop, TheHostKeepsTheFirstThousandBoxesAndCountsTheRest) {
    // A warning answered OK in a loop: every pass shows the box and goes on.
    TestRun run(WithHeader({"for i = 1 to 2500", "a = 1e400", "next"}));
    run.host.policy = HeadlessHost::Policy::OK;
    size_t told = 0;
    run.host.onBox = [&](const HeadlessHost::Box&) { ++told; };
    run.Draw();
    EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
    ASSERT_EQ(run.host.boxes.size(), HeadlessHost::MaxKeptBoxes);
    EXPECT_EQ(run.host.boxes.back().text, "T3: Overflow. Will set value to +5.5E305");
    EXPECT_EQ(run.host.boxesLeftOut, 1500u);
    EXPECT_EQ(told, HeadlessHost::MaxKeptBoxes);
    EXPECT_EQ(run.s.run.boxesShown, 2500u); // each was shown and answered all the same
}

TEST(RunLoop, TheStringVariablesTogetherStayWithinTheStringLimit) {
    const std::string ten = "\"0123456789\"";
    struct Case {
        std::vector<std::string> body;
        const char* box; // nullptr: the run ends cleanly
        const char* emptyAfter; // string variables left empty by the refused store
    };
    const Case cases[] = {
        // Each of a$..c$ fits, the fourth would pass the limit of 35.
        {{"a$ = " + ten, "b$ = a$", "c$ = a$", "d$ = a$"},
         "H2: The string variables together would hold more than the limit of 35 characters", "d"},
        // Storing a string again counts it once.
        {{"a$ = " + ten + "+" + ten + "+" + ten, "a$ = a$", "a$ = \"x\"+a$", "b$ = \"abcd\""}, nullptr, ""},
        // A string parameter counts with the rest.
        {{"sub \"t\" v$", "endsub", "a$ = " + ten + "+" + ten, "b$ = " + ten, "@t a$"},
         "H2: The string variables together would hold more than the limit of 35 characters", "v"},
        // A frame's strings are let go when it closes: a hundred calls hold
        // one parameter at a time.
        {{"sub \"t\" v$", "w$ = v$", "endsub", "a$ = " + ten, "for i = 1 to 100", "@t a$", "next"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.back());
        TestRun run(WithHeader(c.body));
        run.s.run.maxStringLength = 35;
        run.Draw();
        if (c.box) {
            EXPECT_EQ(run.s.run.end, RunEnd::Error);
            EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
        } else {
            EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
            EXPECT_TRUE(run.Boxes().empty());
        }
        for (const char* v = c.emptyAfter; *v; ++v) EXPECT_EQ(run.Str(*v), "") << *v;
        size_t total = 0;
        for (const std::string& text : run.s.vars.strings) total += text.size();
        EXPECT_EQ(run.s.vars.stringBytes, total);
        EXPECT_LE(total, 35u);
    }
}

TEST(RunLoop, LinesAddedByTheRunAreNotExecuted) {
    TestRun run(WithHeader({"diagnostics", "x = x+1"}));
    run.Draw();
    EXPECT_EQ(run.Num("x"), 1);
}

TEST(RunLoop, StopRequestEndsTheRunBetweenLines) {
    TestRun run(WithHeader({"while 1", "x = x+1", "endwhile"}));
    run.host.stopRequested = true;
    run.Draw();
    EXPECT_EQ(run.s.run.end, RunEnd::UserStop);
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"U2: Run stopped by the user"});
    EXPECT_NE(std::find(run.host.lines.begin(), run.host.lines.end(), "! Run aborted - stopped by the user"),
              run.host.lines.end());
}

TEST(RunLoop, TimeLimitEndsAnEndlessLoop) {
    TestRun run(WithHeader({"while 1", "endwhile"}));
    run.s.run.maxSeconds = 0.05;
    run.Draw();
    EXPECT_EQ(run.s.run.end, RunEnd::TimeLimit);
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{"U3: Run stopped - it took longer than the time limit"});
}

TEST(RunLoop, StopAndTheTimeLimitReachInsideALongStatement) {
    // Two lines after the header: the look between lines (every 16 lines) never
    // comes, so only a look inside the flood fill can stop the run.
    for (const bool timeLimit : {false, true}) {
        SCOPED_TRACE(timeLimit ? "time limit" : "stop");
        TestRun run(WithHeader({"set fillstyle 1 fillcolor red", "fillover white"}));
        if (timeLimit) run.s.run.maxSeconds = 1e-9;
        else run.host.stopRequested = true;
        run.Draw();
        EXPECT_EQ(run.s.run.end, timeLimit ? RunEnd::TimeLimit : RunEnd::UserStop);
        EXPECT_EQ(run.host.lines.back(), timeLimit ? ReportTimeLimit : ReportStoppedByUser);
        EXPECT_EQ(run.s.gfx.picture.Pixel(375, 300), 0xFFFFFF); // the fill did not go on
        // Work outside a run (the display window's fill tool) never stops, though
        // the host still holds the stop and the time is still past.
        FloodFillAt(run.s, 0xFFFFFF, 2);
        EXPECT_NE(run.s.gfx.picture.Pixel(375, 300), 0xFFFFFF);
    }
    // Without a stop the same fill paints the page.
    TestRun run(WithHeader({"set fillstyle 1 fillcolor red", "fillover white"}));
    run.Draw();
    EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing);
    EXPECT_NE(run.s.gfx.picture.Pixel(375, 300), 0xFFFFFF);
}

TEST(RunLoop, TheTimeLimitEndsASearchOfTwoLongStrings) {
    // Half a million "a" and a "b" looked for in a million "a": half a million
    // places, each compared half a million characters long. Only a look inside
    // pos can end it.
    TestRun run(WithHeader({"a$ = \"a\"", "for i = 1 to 19", "a$ = a$+a$", "next", "b$ = \"b\"", "b$ = a$+b$",
                            "a$ = a$+a$", "n = pos(b$,a$)", "x = 1"}));
    run.s.run.maxSeconds = 0.5;
    run.Draw();
    EXPECT_EQ(run.s.run.end, RunEnd::TimeLimit);
    EXPECT_EQ(run.Str('b').size(), (size_t{1} << 19) + 1); // the search had begun
    EXPECT_EQ(run.Num("x"), 0);
    const auto& lines = run.host.lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), ReportTimeLimit), lines.end());
}

TEST(RunLoop, TextFarLongerThanThePageDrawsWhatThePageShows) {
    // Only the part that can reach the picture is laid out: 300000 letters cost
    // no more than the few the page shows, and draw the same picture.
    const auto picture = [](const std::string& text) {
        TestRun run(WithHeader({"set hei 0.5", "amove 1 5", "text " + text}));
        run.Draw();
        EXPECT_TRUE(run.Boxes().empty());
        return run.s.gfx.picture.Image().copy();
    };
    const QImage few = picture(std::string(100, 'W'));
    EXPECT_EQ(picture(std::string(300'000, 'W')), few);
    EXPECT_NE(picture(std::string(3, 'W')), few); // the letters are drawn at all
}

TEST(RunLoop, AStringLongerThanTheLimitStopsTheRunBeforeItIsMade) {
    struct Case {
        std::vector<std::string> body;
        size_t limit;    // 0: the run's own limit
        size_t longest;  // the length a$ reached
        const char* box;
    };
    const Case cases[] = {
        {{"a$ = \"x\"", "while 1", "a$ = a$+a$", "endwhile"}, 1000, 512,
         "M99: String too long - the limit is 1000 characters"},
        {{"a$ = \"ab\"", "while 1", "a$ = insert$(a$,a$,2)", "endwhile"}, 1000, 512,
         "M99: String too long - the limit is 1000 characters"},
        {{"a$ = \"x\"", "while 1", "a$ = a$+a$", "endwhile"}, 0, size_t{64} << 20,
         "M99: String too long - the limit is 67108864 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body[2] + " up to " + std::to_string(c.limit));
        TestRun run(WithHeader(c.body));
        if (c.limit > 0) run.s.run.maxStringLength = c.limit;
        run.Draw();
        EXPECT_EQ(run.s.run.end, RunEnd::Error);
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(run.Str('a').size(), c.longest);
    }
}

TEST(RunLoop, ARunEndsForOneReason) {
    struct Case {
        std::vector<std::string> body;
        RunEnd end;
        const char* report; // the report line the run adds, or nullptr when none is added
    };
    const Case cases[] = {
        {{"x = 1"}, RunEnd::EndOfListing, nullptr},
        {{"x = 1", "halt", "x = 2"}, RunEnd::Halted, "! Run halted"},
        {{"begin what"}, RunEnd::Error, "! Run aborted - Error in line syntax"},
        {{"x = 1 (1/0)"}, RunEnd::Error, "! Run aborted - Error in analysing line"},
    };
    for (const Case& c : cases) {
        TestRun run(WithHeader(c.body));
        run.Draw();
        EXPECT_EQ(run.s.run.end, c.end) << c.body.back();
        const auto& lines = run.host.lines;
        if (c.report)
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.report), lines.end())
                << c.body.back();
        else
            EXPECT_EQ(lines, WithHeader(c.body));
    }
}

// An error inside a subroutine adds to the report a line for every call that
// led there, the latest first, naming the call's line as the listing stands
// after the run; any other end of a run reports as it always did.
TEST(RunLoop, AnErrorInASubroutineReportsTheCallsThatLedThere) {
    struct Case {
        std::vector<std::string> body;
        std::vector<std::string> after; // the body as the run leaves it
    };
    const std::string sep = ReportSeparator, analysing = ReportAnalysisError, syntax = ReportSyntaxError;
    const Case cases[] = {
        {{"sub \"f\" a", "x = a/0", "endsub", "@f 2", "box 1 1"},
         {"sub \"f\" a", "x = a/0", sep, analysing, "! called from line 10", "endsub", "@f 2", "box 1 1"}},
        {{"sub \"g\" b", "begin what", "endsub", "sub \"f\" a", "@g a", "endsub", "@f 2", "& 3"},
         {"sub \"g\" b", "begin what", sep, syntax, "! called from line 12", "! called from line 14", "endsub",
          "sub \"f\" a", "@g a", "endsub", "@f 2", "& 3"}},
        // A call above the report keeps its number.
        {{"sub \"f\" a", "if a < 2", "@f a+1", "endif", "x = 1/(a - 2)", "endsub", "@f 1"},
         {"sub \"f\" a", "if a < 2", "@f a+1", "endif", "x = 1/(a - 2)", sep, analysing, "! called from line 6",
          "! called from line 14", "endsub", "@f 1"}},
        // After the call has returned, and outside every subroutine.
        {{"sub \"f\" a", "endsub", "@f 2", "x = 1/0", "box 1 1"},
         {"sub \"f\" a", "endsub", "@f 2", "x = 1/0", sep, analysing, "box 1 1"}},
        {{"sub \"f\" a", "halt", "endsub", "@f 2"}, {"sub \"f\" a", "halt", sep, ReportHalted, "endsub", "@f 2"}},
    };
    for (const Case& c : cases) {
        TestRun run(WithHeader(c.body));
        run.Draw();
        EXPECT_EQ(run.host.lines, WithHeader(c.after)) << c.body[1];
    }
}

TEST(RunLoop, WhileWithContinuationLinesJumpsToItsFirstLine) {
    TestRun run(WithHeader({"n = 0", "while", "& (n<3)", "n = n+1", "endwhile"}));
    run.Draw();
    EXPECT_EQ(run.Num("n"), 3);
    EXPECT_TRUE(run.Boxes().empty());
}

} // namespace
} // namespace tavrix::test
