// The core reaches the host's listing calls (inserting and appending lines, boxes,
// trace lines) only through ListingAccess, which moves the listing epoch that the
// fetch notes hold by. A call past it would leave a note holding over a changed
// listing, so the sources are searched for one.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string_view>

#include "core/Host.h"
#include "core/RunState.h"
#include "run/HeadlessHost.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// Whether code outside ListingAccess can make the calls that change the listing,
// or move its epoch by hand: the compiler must refuse both.
template <class H>
concept ListingChangeable = requires(H& host) {
    host.InsertLine(0, std::string_view());
} || requires(H& host) { host.AppendLine(std::string_view()); } ||
    requires(H& host) { host.Message(BoxKind::Error, std::string_view(), BoxButtons::OK); } ||
    requires(H& host, const ItemList& items) { host.TraceLine(0, items, 0, false); };
template <class E>
concept EpochMovable = requires(E& epoch) { ++epoch.value_; };

static_assert(!ListingChangeable<Host>);
static_assert(!ListingChangeable<HeadlessHost>);
static_assert(!EpochMovable<ListingEpoch>);
// The concepts see an open call where there is one.
struct OpenHost {
    void InsertLine(int, std::string_view) {}
};
struct OpenEpoch {
    unsigned long long value_ = 0;
};
static_assert(ListingChangeable<OpenHost>);
static_assert(EpochMovable<OpenEpoch>);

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
