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

// The texts that stand between an opening tag and its closing tag, in order. An
// opening tag without its ">" (such as "<table") may carry attributes. (std::regex
// recurses once per character it matches, and a long table overflows the stack
// under the sanitizers.)
struct Tag {
    std::string open, close;
};
std::vector<std::string> Between(const std::string& text, const std::vector<Tag>& tags) {
    std::vector<std::string> found;
    for (size_t at = 0;;) {
        size_t first = std::string::npos;
        const Tag* tag = nullptr;
        for (const Tag& t : tags) {
            const size_t p = text.find(t.open, at);
            if (p < first) first = p, tag = &t;
        }
        if (!tag) return found;
        size_t start = first + tag->open.size();
        if (tag->open.back() != '>') {
            start = text.find('>', start);
            if (start == std::string::npos) return found;
            ++start;
        }
        const size_t end = text.find(tag->close, start);
        if (end == std::string::npos) return found;
        found.push_back(text.substr(start, end - start));
        at = end + tag->close.size();
    }
}

// The examples of one help document: every line of its <pre> blocks, the code
// of the Example column of its tables, and the assignments written in its text.
std::vector<std::string> Examples(const std::string& html) {
    std::vector<std::string> examples;
    for (const std::string& block : Between(html, {{"<pre>", "</pre>"}})) {
        std::istringstream lines(HtmlUnescaped(block));
        for (std::string line; std::getline(lines, line);)
            if (!Trimmed(line).empty()) examples.push_back(Trimmed(line));
    }
    for (const std::string& body : Between(html, {{"<table", "</table>"}})) {
        int exampleColumn = -1;
        for (const std::string& cells : Between(body, {{"<tr>", "</tr>"}})) {
            const std::vector<std::string> texts = Between(cells, {{"<td>", "</td>"}, {"<th>", "</th>"}});
            if (cells.find("<th>") != std::string::npos) {
                for (size_t i = 0; i < texts.size(); ++i)
                    if (texts[i] == "Example") exampleColumn = static_cast<int>(i);
                continue;
            }
            if (exampleColumn < 0 || static_cast<size_t>(exampleColumn) >= texts.size()) continue;
            for (const std::string& code : Between(texts[static_cast<size_t>(exampleColumn)], {{"<code>", "</code>"}}))
                examples.push_back(HtmlUnescaped(code));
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
