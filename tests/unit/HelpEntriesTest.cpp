// The help entries that tavrix --help-on prints and F1 opens: every kind of word
// finds its own row of the real documents, and the decorations the help window
// shows land in the row they belong to.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/KeywordTables.h"
#include "support/TestSupport.h"
#include "ui/HelpEntries.h"

namespace tavrix::ui {
namespace {

std::vector<HelpEntry> Document(const std::string& name) {
    return ReadHelpEntries(test::ReadFileBytes(std::string(TAVRIX_SOURCE_DIR) + "/src/ui/help/" + name + ".html"),
                           name);
}

std::vector<HelpEntry> BothDocuments() {
    std::vector<HelpEntry> entries = Document("TAVRIXComs");
    const std::vector<HelpEntry> messages = Document("TAVRIXErr");
    entries.insert(entries.end(), messages.begin(), messages.end());
    return entries;
}

struct Lookup {
    const char* word;
    const char* section; // of the first entry found
    const char* first;   // the first entry's first field
    const char* example; // its example, or "" when it has none
};

TEST(HelpEntries, EveryKindOfWordFindsItsRow) {
    const std::vector<HelpEntry> entries = BothDocuments();
    const Lookup cases[] = {
        // statements, in any case
        {"box", "Shapes and curves", "box w h", "box 4 2"},
        {"AMOVE", "Moves and lines", "amove x y", "amove 2 3"},
        {"fillto", "Flood fills", "fillto colour", "fillto black"},
        {"elseif", "Control flow", "if c ... elseif c ... else ... endif", "if x > 2"},
        // set keywords
        {"fillstyle", "The set statement", "fillstyle", "set fillstyle 1"},
        {"arrowsize", "The set statement", "arrowsize", "set arrowsize 0.5"},
        // graph sub-commands, axis and data-set words
        {"hscale", "Graph sub-commands", "hscale h, vscale v", "hscale 0.8"},
        {"dsubticks", "Axis lines", "dticks, dsubticks, dmidticks, dgrid, dsubgrid, dmidgrid",
         "xaxis dticks 10 dsubticks 2"},
        {"nofirst", "Axis lines", "nofirst, nolast", "xaxis nofirst"},
        {"errcol", "Data-set lines", "errcol n, errcol n m", "d01 errcol 2"},
        // two words name one row of several that share the first
        {"begin   Rotate", "Blocks and transforms", "begin rotate a", "begin rotate 30"},
        {"end origin", "Blocks and transforms", "begin origin ... end origin", "begin origin"},
        // functions, named in a list
        {"sqrt", "Functions", "abs, int, round, floor, sgn, sqr, sqrt, exp, log, log10, not, rnd", "x = sqrt(2)"},
        {"atn2", "Functions", "sin, cos, tan, atn, asin, acos, atn2(x, y) (in the angle unit)", "y = sin(30)"},
        {"left$", "Functions", "left$, right$, seg$, cut$, insert$, chr$, num$, len, pos, val, twidth, theight, setcol",
         "a$ = left$(b$, 3)"},
        {"yg", "Functions", "xg, yg, rg, ag: page position of a graph point (no blanks inside the brackets)",
         "amove xg(2,3) yg(2,3)"},
        // message codes, in either case
        {"M21", "M - Expressions and functions", "M21", ""},
        {"t5", "T - Translation", "T5", ""},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<const HelpEntry*> found = FindHelpEntries(entries, c.word);
        ASSERT_FALSE(found.empty());
        EXPECT_FALSE(found[0]->paragraph);
        EXPECT_EQ(found[0]->section, c.section);
        EXPECT_EQ(found[0]->fields[0].second, c.first);
        EXPECT_EQ(found[0]->example, c.example);
    }
}

TEST(HelpEntries, AWordFindsEveryRowThatNamesItAndNothingElse) {
    const std::vector<HelpEntry> entries = BothDocuments();
    // "size" is a header line and a graph sub-command; "begin" opens six blocks.
    const std::vector<const HelpEntry*> size = FindHelpEntries(entries, "size");
    ASSERT_EQ(size.size(), 2u);
    EXPECT_EQ(size[0]->section, "Header lines");
    EXPECT_EQ(size[1]->section, "Graph sub-commands");
    EXPECT_EQ(FindHelpEntries(entries, "begin").size(), 6u);
    // "end graph" ends a block and is a graph sub-command of its own.
    const std::vector<const HelpEntry*> endGraph = FindHelpEntries(entries, "end graph");
    ASSERT_EQ(endGraph.size(), 2u);
    EXPECT_EQ(endGraph[0]->fields[0].second, "begin graph ... end graph");
    EXPECT_EQ(endGraph[1]->fields[0].second, "end graph");
    // The arguments inside a function row's brackets are not functions ("x" is
    // only a variable of the assignments' paragraph), and a word that is only
    // part of a statement's syntax finds nothing.
    const std::vector<const HelpEntry*> x = FindHelpEntries(entries, "x");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0]->section, "Variables and assignments");
    for (const char* word : {"y", "rest", "nosuch", "M999", "", "   "}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(FindHelpEntries(entries, word).empty());
    }
}

TEST(HelpEntries, EveryWordOfTheLanguageTheCommandsMentionFindsAnEntry) {
    // Words named by no row of their own: "to" in the for row's code, "roman"
    // among the arrow styles, "goto" among the words that do nothing.
    const std::vector<HelpEntry> entries = Document("TAVRIXComs");
    const std::string text = test::HtmlUnescaped(
        test::ReadFileBytes(std::string(TAVRIX_SOURCE_DIR) + "/src/ui/help/TAVRIXComs.html"));
    int words = 0;
    const auto check = [&](std::string_view word) {
        const std::regex whole("(^|[^a-z0-9$])" + std::string(word) + "([^a-z0-9$]|$)");
        if (word == "=" || !std::regex_search(text, whole)) return; // placeholders and unlisted words
        ++words;
        EXPECT_FALSE(FindHelpEntries(entries, std::string(word)).empty()) << word;
    };
    for (std::string_view w : CommandNames) check(w);
    for (std::string_view w : SetKeywordNames) check(w);
    for (std::string_view w : ControlWordNames) check(w);
    for (std::string_view w : MarkerNames) check(w);
    for (std::string_view w : GraphCommandNames) check(w);
    for (std::string_view w : PolarCommandNames) check(w);
    for (std::string_view w : AxisParamNames) check(w);
    for (std::string_view w : DataSetParamNames) check(w);
    for (std::string_view w : BlockKindNames) check(w);
    for (std::string_view w : ConstantNames) check(w);
    EXPECT_GT(words, 200); // the filter above keeps the words the document lists
    // The fallbacks are for the language's words: a word of the text alone
    // ("current", "the") opens nothing.
    EXPECT_TRUE(FindHelpEntries(entries, "current").empty());
    EXPECT_TRUE(FindHelpEntries(entries, "the").empty());
    const std::vector<const HelpEntry*> to = FindHelpEntries(entries, "to");
    ASSERT_FALSE(to.empty());
    EXPECT_EQ(to[0]->fields[0].second, "for v = a to b [step s] ... next");
    const std::vector<const HelpEntry*> roman = FindHelpEntries(entries, "roman");
    ASSERT_EQ(roman.size(), 1u);
    EXPECT_EQ(roman[0]->fields[0].second, "arrowstyle");
    const std::vector<const HelpEntry*> gotoWord = FindHelpEntries(entries, "goto");
    ASSERT_EQ(gotoWord.size(), 1u);
    EXPECT_EQ(gotoWord[0]->section, "Other words");
}

TEST(HelpEntries, MessagesCarryTheirTextCauseAndTheirSectionsRemedy) {
    const std::vector<HelpEntry> messages = Document("TAVRIXErr");
    const std::vector<const HelpEntry*> found = FindHelpEntries(messages, "M21");
    ASSERT_EQ(found.size(), 1u);
    const std::string text = HelpEntryText(*found[0]);
    EXPECT_NE(text.find("  Message: M21: Division by zero\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Cause: "), std::string::npos) << text;
    EXPECT_NE(text.find("  Remedy: Check the expression"), std::string::npos) << text;
    EXPECT_NE(text.find("  (Error Messages, M - Expressions and functions)\n"), std::string::npos) << text;
    // A report-line row has no code: it is no message entry.
    EXPECT_TRUE(FindHelpEntries(messages, "!").empty());
}

TEST(HelpEntries, WordsNoRowNamesFallBackToTheirParagraph) {
    const std::vector<HelpEntry> entries = Document("TAVRIXComs");
    for (const char* word : {"sub", "endsub"}) {
        const std::vector<const HelpEntry*> found = FindHelpEntries(entries, word);
        ASSERT_EQ(found.size(), 1u) << word;
        EXPECT_TRUE(found[0]->paragraph);
        EXPECT_EQ(found[0]->section, "Subroutines");
        EXPECT_EQ(HelpEntryText(*found[0]).rfind("  sub \"name\" parameters ... endsub defines a subroutine", 0), 0u);
    }
    // A word a row names does not bring the paragraphs that mention it too.
    for (const HelpEntry* e : FindHelpEntries(entries, "box")) EXPECT_FALSE(e->paragraph);
}

TEST(HelpEntries, PlainTextReadsEntitiesAndRunsBlanksTogether) {
    EXPECT_EQ(HelpPlainText("<code>while i &lt; 10</code>\n  and\t<b>x &gt;= 1</b> &amp; &quot;q&quot;"),
              "while i < 10 and x >= 1 & \"q\"");
    EXPECT_EQ(HelpPlainText("  <p> </p> "), "");
    EXPECT_EQ(HelpPlainText("a &unknown; b"), "a &unknown; b");
}

TEST(HelpEntries, DecorationsGoIntoTheirOwnRows) {
    const std::string html =
        "<h2>Shapes</h2><table><tr><th>Statement</th><th>Meaning</th><th>Example</th></tr>\n"
        "<tr><td><code>box w h</code></td><td>a box</td><td><code>box 4 2</code></td></tr>\n"
        "<tr><td><code>amove x y</code></td><td>a move</td><td><code>amove 1 2</code></td></tr>\n"
        "</table>";
    const std::vector<HelpEntry> entries = ReadHelpEntries(html, "TAVRIXComs");
    ASSERT_EQ(entries.size(), 2u);
    const std::string decorated = DecoratedHelp(html, entries, [](const HelpEntry& e) {
        return e.words[0] == "box" ? std::string("pictures/box.png") : std::string();
    });
    EXPECT_EQ(decorated,
              "<h2>Shapes</h2><table><tr><th>Statement</th><th>Meaning</th><th>Example</th></tr>\n"
              "<tr><td><a name=\"entry0\"></a><code>box w h</code></td><td>a box</td>"
              "<td><code>box 4 2</code><br><img src=\"pictures/box.png\"></td></tr>\n"
              "<tr><td><a name=\"entry1\"></a><code>amove x y</code></td><td>a move</td><td><code>amove 1 2</code></td></tr>\n"
              "</table>");
    // The decorated document reads back to the same entries.
    const std::vector<HelpEntry> again = ReadHelpEntries(decorated, "TAVRIXComs");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].fields, entries[0].fields);
    EXPECT_EQ(again[1].example, "amove 1 2");
}

} // namespace
} // namespace tavrix::ui
