// The line cache gives what the plain translator gives: every line of every
// example, test listing and fuzz seed, and a stream of random lines, under every
// flag state, with the variables changing between translations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "TranslationDiff.h"
#include "support/TestSupport.h"
#include "translate/TranslationCache.h"

namespace tavrix::test {
namespace {

std::vector<std::string> FileLines(const std::filesystem::path& path, size_t skip = 0) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string all = bytes.str();
    return SplitLines(all.size() > skip ? all.substr(skip) : std::string());
}

// Every line of the examples, the test listings and the fuzz seeds (their first
// two bytes choose the fuzz mode and are left out).
std::vector<std::string> CorpusLines() {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    const fs::path root = TAVRIX_SOURCE_DIR;
    for (const fs::path& dir : {root / "examples", root / "tests/listings", root / "bench"})
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".TAV")
                for (std::string& line : FileLines(entry.path())) lines.push_back(std::move(line));
    // The hand-written seeds only: the thousands of inputs the fuzzer grew (named by
    // their digest) run whole in the corpus test, and here they would take minutes.
    const auto grown = [](const std::string& name) {
        return name.size() == 40 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    for (const auto& entry : fs::directory_iterator(root / "fuzz/corpus"))
        if (!grown(entry.path().filename().string()))
            for (std::string& line : FileLines(entry.path(), 2)) lines.push_back(std::move(line));
    return lines;
}

// Lines made of words the lookup chain and the evaluator treat in every way they can.
std::vector<std::string> RandomLines(unsigned seed, int count) {
    static const char* const words[] = {
        "amove", "aline", "rline", "apline", "circle", "text", "Text", "marker", "fcircle", "x",
        "set", "color", "red", "blue", "fillcolor", "begin", "end", "local", "rotate", "graph",
        "polarplot", "xaxis", "min", "max", "d01", "c02", "if", "elseif", "else", "endif", "while",
        "endwhile", "for", "i", "=", "to", "step", "next", "sub", "endsub", "halt", "@acc", "lbl:",
        "!", ";", "\"abc\"", "\"a\"\"b\"", "\"open", "(a + b)", "(X*2)", "((1)", "x+1", "y9",
        "a$", "z$", "a$+b$", "num$(x)", "len(a$)", "seg$(a$,1,2)", "sin(x)*2+sqrt(i)", "1/0",
        "0/0", "atn2(1/0,2)", "atn2(1)", "unknown(3)", "pi", "red+1", "setcol(1,2,3)", "rnd(0)",
        "1", "-2.5", "1e400", "$ff", "2a", "^", "_", "+", "-", "*", "<", "|", "x>1000000",
        "x-1000000", "t0+p*q", "sqr(-1)", "exp(1000)", "fact(200)", "$", "a0", "z9", "arrow",
        "arrowend", "justify", "centre", "clear", "degrees", "radians", "diagnostics"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
    std::uniform_int_distribution<int> length(1, 9);
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        std::string line;
        for (int k = length(random); k > 0; --k) {
            line += words[pick(random)];
            line += (random() % 5 == 0) ? ";" : " ";
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(TranslationCache, GivesWhatThePlainTranslatorGives) {
    const std::vector<std::string> corpus = CorpusLines();
    ASSERT_GT(corpus.size(), 500u);
    const std::vector<std::string> random = RandomLines(13, 600);
    for (int n = 0; n < fuzzing::DiffSetupCount; ++n) {
        EXPECT_EQ(fuzzing::CompareTranslations(corpus, fuzzing::SetupNumber(n)), "") << "setup " << n;
        EXPECT_EQ(fuzzing::CompareTranslations(random, fuzzing::SetupNumber(n)), "") << "setup " << n;
    }
}

// Expressions of plain numbers take a short path when replayed; it must give up
// exactly where the evaluator shows a message. The variables grow from round to
// round (a is about 2.5, 4, 5.5, 7), so each line below runs quietly when it is
// noted and meets its fault when it is replayed, in either angle unit.
TEST(TranslationCache, PlainNumbersMeetTheEvaluatorsFaults) {
    const std::vector<std::string> lines = {
        "x = sqrt(5-a)",          "x = log(5-a)+1",          "x = log10(a-4.6)",
        "x = exp(a*150)",         "x = sin(a*1e7)",          "x = cos(a*2e9)",
        "x = tan(a*1e7)",         "x = (a-3)*1e308",         "x = 1e308+(a-4)*1e308",
        "x = 1e308*(4-a)-1e308",  "x = a^450",               "x = (~a)^451",
        "x = sqr((a-4)*1e154)",   "x = 1/(a-4)*1e-300",      "x = atn(a)+abs(-b)",
        "x = sgn(a-4)+int(a/3)",  "x = round(a/2)-floor(~a)", "x = not(a-4)+(a>b)|(c<=a)&(b<>c)",
        "x = a+sin(i)*2+sqrt(i)", "x = t0+p*q",              "x = (a+b)*(c-d)/(e+f)^2",
    };
    for (const int n : {0, 32, 64, 96}) // Abort or OK, degrees or radians
        EXPECT_EQ(fuzzing::CompareTranslations(lines, fuzzing::SetupNumber(n | 2)), "") << "setup " << n;
}

TEST(TranslationCache, AnEditedListingRunsAsEdited) {
    TestRun run(WithHeader({"x = 0", "for i = 1 to 3", "x = x+1", "next"}));
    run.Draw();
    EXPECT_EQ(run.Num("x"), 3);
    run.host.lines[6] = "x = x+10";
    run.Draw();
    EXPECT_EQ(run.Num("x"), 30);
}

TEST(TranslationCache, ALineChangedDuringARunRunsAsChanged) {
    // Each pass shows a box (the overflow asks OK or Abort); answering it, the
    // user's side rewrites the line that adds to x, longer or as long.
    for (const std::string changed : {"x = x+10", "x = x+2"}) {
        TestRun run(WithHeader({"x = 0", "for i = 1 to 3", "x = x+1", "y = 1e308+1e308", "next"}));
        run.host.policy = HeadlessHost::Policy::OK;
        run.host.onBox = [&](const HeadlessHost::Box&) { run.host.lines[6] = changed; };
        run.Draw();
        const double step = changed == "x = x+10" ? 10 : 2;
        EXPECT_EQ(run.Num("x"), 1 + 2 * step) << changed;
    }
}

TEST(TranslationCache, ItemsKeepTheirTextsWhenTheNotedLinesGo) {
    // A replayed line's items point at the noted texts; forgetting the notes
    // leaves the items as they read.
    TestRun run;
    const std::string line = "a$ = \"abc\"";
    for (int k = 0; k < 3; ++k) ASSERT_EQ(TranslateStatement(run.s, 1, line), 4); // the third replays
    const ItemList& it = run.s.run.line.items;
    std::vector<std::string> before;
    for (int i = 0; i <= 5; ++i) before.push_back(it.Text(i));
    EXPECT_EQ(before[1], "a$");
    EXPECT_EQ(before[3], "abc");
    ForgetTranslations(run.s);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(it.Text(i), before[static_cast<size_t>(i)]) << i;
}

TEST(TranslationCache, MemoryStaysBounded) {
    // A listing of 100,000 different lines, each run twice: its noted lines take
    // no more than a few times the listing's own size.
    TestRun run;
    size_t listingBytes = 0;
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 100000; ++i) {
            const std::string line = "x" + std::to_string(i % 10) + " = y+" + std::to_string(i);
            if (round == 0) listingBytes += line.size() + sizeof(std::string);
            run.s.run.end = RunEnd::Running;
            ASSERT_EQ(TranslateStatement(run.s, i, line), 4); // three items and the empty slot
        }
    EXPECT_GT(TranslationCacheBytes(run.s), 0u);
    EXPECT_LE(TranslationCacheBytes(run.s), 4 * listingBytes);
}

} // namespace
} // namespace tavrix::test
