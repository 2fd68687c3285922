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
    std::filesystem::path p(info.param);
    std::string name = p.parent_path().filename().string() + "_" + p.stem().string();
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Listings, ListingScript,
                         ::testing::ValuesIn(FindListings(TAVRIX_SOURCE_DIR "/tests/listings")),
                         TestName);

} // namespace
} // namespace tavrix::test
