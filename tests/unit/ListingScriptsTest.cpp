// Runs every listing under tests/listings and checks the expectations written in
// its comment lines.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ListingScript.h"

namespace tavrix::test {
namespace {

class ListingScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ListingScript, MeetsItsExpectations) {
    for (const std::string& problem : CheckListingScript(GetParam())) ADD_FAILURE() << problem;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    return ListingTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Listings, ListingScript,
                         ::testing::ValuesIn(FindListings(TAVRIX_SOURCE_DIR "/tests/listings")),
                         TestName);

} // namespace
} // namespace tavrix::test
