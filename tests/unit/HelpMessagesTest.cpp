// The Error Messages help document names every coded message the program can show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/KeywordTables.h"
#include "support/TestSupport.h"

namespace {

using tavrix::test::HtmlUnescaped;

std::string ReadFile(const std::filesystem::path& path) {
    return tavrix::test::ReadFileBytes(path.string());
}

// Every string literal of the sources that begins with a message code ("M21:",
// "D22 "), in the order found.
std::set<std::string> CodedMessages(const std::filesystem::path& sources) {
    // The capture starts after the opening quote and runs to the closing one, so "M65: Argument"
    // gives M65: Argument. A literal with a backslash in it does not match.
    const std::regex literal(R"re("([A-Z][0-9]{1,2}[: ][^"\\]*)")re");
    // A message used in several places is held once, so the size counts distinct texts.
    std::set<std::string> messages;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // The iterator below refers into this string, which must therefore outlive the loop.
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            messages.insert((*it)[1]);
    }
    return messages;
}

TEST(HelpMessages, ErrorMessagesDocumentHoldsEveryCodedMessage) {
    const std::filesystem::path root = TAVRIX_SOURCE_DIR;
    // Messages such as "must be > 0" hold characters that HTML escapes, so the search needs the
    // unescaped text.
    const std::string help = HtmlUnescaped(ReadFile(root / "src/ui/help/TAVRIXErr.html"));
    ASSERT_FALSE(help.empty());
    const std::set<std::string> messages = CodedMessages(root / "src");
    // Without this floor, a scan that found nothing would leave the loop below empty and the test
    // would pass.
    EXPECT_GT(messages.size(), 30u);
    // The check runs one way: a message that stands only in the document is not reported.
    for (const std::string& message : messages)
        EXPECT_NE(help.find(message), std::string::npos) << "missing from TAVRIXErr: \"" << message << "\"";
}

TEST(HelpMessages, CommandsDocumentNamesEveryWordOfTheLanguage) {
    const std::string help = HtmlUnescaped(
        ReadFile(std::filesystem::path(TAVRIX_SOURCE_DIR) / "src/ui/help/TAVRIXComs.html"));
    ASSERT_FALSE(help.empty());
    auto check = [&](std::string_view word) {
        if (word.find("x1x") != std::string_view::npos || word == "x4x") return; // placeholders
        // The word must stand alone: "height" does not satisfy "hei", while a space, a tag bracket
        // or either end of the text bounds it.
        const std::regex whole("(^|[^a-z0-9$])" + std::string(word) + "([^a-z0-9$]|$)");
        EXPECT_TRUE(std::regex_search(help, whole)) << "missing from TAVRIXComs: " << word;
    };
    for (std::string_view w : tavrix::CommandNames) check(w);
    for (std::string_view w : tavrix::SetKeywordNames) check(w);
    for (std::string_view w : tavrix::ControlWordNames)
        if (w != "=" && w != "now" && w != "settings" && w != "clear") check(w);
    for (std::string_view w : tavrix::MarkerNames) check(w);
    // Inside graph blocks: placeholders ("xxxx", "xinnerradiusx") and the entry
    // with capitals can never be typed as meant.
    auto graphWord = [&](std::string_view w) {
        // The prefixes count only at the start of a word: "xinnerradiusx" drops out through "xin",
        // while "xaxis" would go on to the check.
        if (w.find("xx") != std::string_view::npos || w.starts_with("xin") ||
            w.starts_with("xout") || w.starts_with("xend") || w.starts_with("xst") ||
            w.starts_with("xto") || w.starts_with("Xmkr"))
            return;
        check(w);
    };
    for (std::string_view w : tavrix::GraphCommandNames) graphWord(w);
    for (std::string_view w : tavrix::PolarCommandNames) graphWord(w);
    for (std::string_view w : tavrix::AxisParamNames) graphWord(w);
    for (std::string_view w : tavrix::DataSetParamNames) graphWord(w);
    // Only these five words of the table are looked up; one added to the table stays unchecked
    // until it is named here.
    for (std::string_view w : tavrix::GraphWordNames)
        if (w == "color" || w == "hei" || w == "offset" || w == "font" || w == "dist") graphWord(w);
}

} // namespace
