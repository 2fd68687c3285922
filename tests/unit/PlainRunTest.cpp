// Every listing of the tests and every example runs twice: as usual, and plain
// (every fast path off: no fetch notes, no kept translations, no replayed lines,
// no short path for plain numbers, no remembered subroutine, no frame shortcut).
// The two runs must end alike: the same variables, the same listing afterwards
// (report and diagnostics lines), the same boxes and the same picture, pixel for
// pixel, with the same statement behind every pixel.

#include <gtest/gtest.h>

#include <filesystem>

#include "TranslationDiff.h"
#include "support/ListingScript.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

class PlainRun : public ::testing::TestWithParam<std::string> {};

TEST_P(PlainRun, GivesWhatTheFastRunGives) {
    const std::string& path = GetParam();
    EXPECT_EQ(fuzzing::CompareWholeRuns(ReadListingFile(path),
                                        [&](HeadlessHost& host) { PrepareListingHost(path, host); }),
              "");
}

std::vector<std::string> AllListings() {
    std::vector<std::string> all = FindListings(TAVRIX_SOURCE_DIR "/tests/listings");
    for (const std::string& example : FindListings(TAVRIX_SOURCE_DIR "/examples"))
        all.push_back(example);
    return all;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    return ListingTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Listings, PlainRun, ::testing::ValuesIn(AllListings()), TestName);

TEST(PlainRun, CoversEveryListing) {
    // The listing tests and the examples, all of them: a folder that stops being
    // found would quietly shrink the comparison.
    EXPECT_GE(AllListings().size(), 120u);
    EXPECT_GT(FindListings(TAVRIX_SOURCE_DIR "/examples").size(), 15u);
}

// The comparison itself sees a difference: the same listing gives none; a
// second run (the plain one is prepared second) of a changed line does.
TEST(PlainRun, TheComparisonSeesADifference) {
    const std::vector<std::string> lines = WithHeader({"x = 1", "amove 5 5", "circle 1", "x = 2"});
    EXPECT_EQ(fuzzing::CompareWholeRuns(lines), "");
    int prepared = 0;
    const std::string why = fuzzing::CompareWholeRuns(lines, [&](HeadlessHost& host) {
        if (prepared++ == 1) host.lines[6] = "circle 2";
    });
    EXPECT_EQ(why, "listing line 6 differs after the run");
}

} // namespace
} // namespace tavrix::test
