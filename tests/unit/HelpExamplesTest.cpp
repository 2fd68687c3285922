// Every example of the help documents stands, as written, in one of the listings
// under tests/listings/help, which run cleanly with their own expectations (the
// listing tests run them). So an example that stops running, or an example
// added to the help without a listing that runs it, fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ListingScript.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

const std::string Root = TAVRIX_SOURCE_DIR;

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The examples of one help document: every line of its <pre> blocks, the code
// of the Example column of its tables, and the assignments written in its text.
std::vector<std::string> Examples(const std::string& html) {
    std::vector<std::string> examples;
    const std::regex pre(R"re(<pre>([\s\S]*?)</pre>)re");
    for (std::sregex_iterator it(html.begin(), html.end(), pre), end; it != end; ++it) {
        std::istringstream lines(HtmlUnescaped((*it)[1]));
        for (std::string line; std::getline(lines, line);)
            if (!Trimmed(line).empty()) examples.push_back(Trimmed(line));
    }
    const std::regex table(R"re(<table[^>]*>([\s\S]*?)</table>)re");
    const std::regex row(R"re(<tr>([\s\S]*?)</tr>)re");
    const std::regex cell(R"re(<t[dh]>([\s\S]*?)</t[dh]>)re");
    const std::regex code(R"re(<code>([\s\S]*?)</code>)re");
    for (std::sregex_iterator t(html.begin(), html.end(), table), end; t != end; ++t) {
        const std::string body = (*t)[1];
        int exampleColumn = -1;
        for (std::sregex_iterator r(body.begin(), body.end(), row); r != end; ++r) {
            const std::string cells = (*r)[1];
            std::vector<std::string> texts;
            for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c)
                texts.push_back((*c)[1]);
            if (cells.find("<th>") != std::string::npos) {
                for (size_t i = 0; i < texts.size(); ++i)
                    if (texts[i] == "Example") exampleColumn = static_cast<int>(i);
                continue;
            }
            if (exampleColumn < 0 || static_cast<size_t>(exampleColumn) >= texts.size()) continue;
            const std::string& example = texts[static_cast<size_t>(exampleColumn)];
            for (std::sregex_iterator c(example.begin(), example.end(), code); c != end; ++c)
                examples.push_back(HtmlUnescaped((*c)[1]));
        }
    }
    const std::regex assignment(R"re(<code>([a-z][a-z0-9]?\$? = [^<]*)</code>)re");
    for (std::sregex_iterator c(html.begin(), html.end(), assignment), end; c != end; ++c)
        examples.push_back(HtmlUnescaped((*c)[1]));
    return examples;
}

// The lines of the help listings, trimmed.
std::set<std::string> HelpListingLines() {
    std::set<std::string> lines;
    for (const std::string& path : FindListings(Root + "/tests/listings/help")) {
        std::istringstream text(ReadFileBytes(path));
        for (std::string line; std::getline(text, line);) lines.insert(Trimmed(line));
    }
    return lines;
}

TEST(HelpExamples, EveryExampleStandsInAListingThatRuns) {
    const std::set<std::string> lines = HelpListingLines();
    ASSERT_FALSE(lines.empty());
    size_t found = 0;
    for (const char* document : {"TAVRIX", "TAVRIXComs", "TAVRIXCnvrt", "TAVRIXErr"}) {
        const std::string html = ReadFileBytes(Root + "/src/ui/help/" + document + ".html");
        ASSERT_FALSE(html.empty()) << document;
        for (const std::string& example : Examples(html)) {
            ++found;
            EXPECT_TRUE(lines.count(example)) << document << ": no help listing runs \"" << example
                                              << "\"";
        }
    }
    // The Commands document alone shows more than a hundred.
    EXPECT_GT(found, 100u);
}

} // namespace
} // namespace tavrix::test
