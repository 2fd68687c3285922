// The core reaches the host's listing calls (inserting and appending lines, boxes,
// trace lines) only through ListingAccess, which moves the listing epoch that the
// fetch notes hold by. A call past it would leave a note holding over a changed
// listing, so the sources are searched for one.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

TEST(ListingAccess, IsTheCoresOnlyWayToTheHostsListingCalls) {
    const std::filesystem::path src = std::filesystem::path(TAVRIX_SOURCE_DIR) / "src";
    const std::regex call(R"re(host(\(\))?\s*(\.|->)\s*(InsertLine|AppendLine|Message|TraceLine)\s*\()re");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        const std::string relative = std::filesystem::relative(path, src).generic_string();
        // The windows are a host themselves; the batch runner and start-up own one.
        if (relative.rfind("ui/", 0) == 0 || relative.rfind("app/", 0) == 0 ||
            relative == "core/ListingAccess.h")
            continue;
        ++files;
        const std::string text = ReadFileBytes(path.string());
        EXPECT_FALSE(std::regex_search(text, call)) << relative << " calls the host's listing directly";
    }
    EXPECT_GT(files, 50);
    // The search finds such a call where one is written.
    EXPECT_TRUE(std::regex_search(std::string("s.host.InsertLine(0, \"x\");"), call));
}

} // namespace
} // namespace tavrix::test
