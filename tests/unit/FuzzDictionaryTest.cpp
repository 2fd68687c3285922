// The fuzzer's dictionary holds every word of the language, in a form it reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/KeywordTables.h"
#include "run/AllFunctions.h"

namespace tavrix {
namespace {

// The entries of a libFuzzer dictionary: one quoted word a line, with \\, \" and
// \xNN escapes; "#" lines are comments. A line of another shape is reported.
std::set<std::string> ReadDictionary(const std::filesystem::path& path, std::vector<std::string>& badLines) {
    // A path that cannot be opened yields no lines, so both results stay empty; the test then
    // fails on its missing words, not on badLines.
    std::ifstream in(path);
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A line holding one lone quote has it as both front and back, so the length check is what
        // turns it away.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
            badLines.push_back(line);
            continue;
        }
        std::string word;
        bool ok = true;
        // The index stays between the outer quotes, from 1 to size - 2; an empty pair of quotes
        // skips the loop and gives the empty word.
        for (size_t i = 1; i + 1 < line.size() && ok; ++i) {
            const char c = line[i];
            if (c == '"') ok = false; // an unescaped quote ends the word early
            else if (c != '\\') word += c;
            else if (i + 2 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) word += line[++i];
            else if (i + 4 < line.size() && line[i + 1] == 'x') {
                // For "\x41" the backslash is at 1, the digits 41 are read in base 16 as 65, and i
                // moves on to the closing quote.
                word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else ok = false;
        }
        // A word goes in whole or not at all: what was read before a bad escape is dropped and the
        // raw line reported.
        if (ok) words.insert(word);
        else badLines.push_back(line);
    }
    return words;
}

TEST(FuzzDictionary, HoldsEveryWordOfTheLanguageReadably) {
    std::vector<std::string> badLines;
    const std::set<std::string> words =
        ReadDictionary(std::filesystem::path(TAVRIX_SOURCE_DIR) / "fuzz/tavrix.dict", badLines);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(badLines.empty()) << "not a dictionary line: " << badLines.front();
    const auto expectAll = [&](const char* table, std::span<const std::string_view> names) {
        // Empty table entries are no words and are passed over, so the dictionary need not hold
        // them.
        for (const std::string_view name : names)
            if (!name.empty()) EXPECT_TRUE(words.count(std::string(name))) << table << ": " << name;
    };
    expectAll("commands", CommandNames);
    expectAll("graph commands", GraphCommandNames);
    expectAll("polar commands", PolarCommandNames);
    expectAll("set keywords", SetKeywordNames);
    expectAll("control words", ControlWordNames);
    expectAll("axis words", AxisParamNames);
    expectAll("data-set words", DataSetParamNames);
    expectAll("graph words", GraphWordNames);
    expectAll("block kinds", BlockKindNames);
    expectAll("markers", MarkerNames);
    expectAll("colours", ColourNames);
    expectAll("fill styles", FillStyleNames);
    const FunctionLibrary& functions = AllFunctions();
    for (int id = 0; id < functions.Count(); ++id) {
        const std::string_view name = functions.Row(id).name;
        if (!name.empty()) EXPECT_TRUE(words.count(std::string(name))) << name;
    }
    // The entries with inner quotes are words that contain the quotes themselves, so in the
    // dictionary those need an escape.
    for (const char* word : {"data", "\".\"", "\"/dev/zero\"", "*", ">", "<", "|", "_", "^", "+", "-"})
        EXPECT_TRUE(words.count(word)) << word;
}

} // namespace
} // namespace tavrix
