#pragma once
// Listings that carry their own expectations in comment lines:
//
//   !answers OK Abort ...        scripted answers to the boxes, in order
//   !policy ok                   answer boxes with a choice by OK (default Abort)
//   !expect box "TEXT"           the boxes shown, exactly and in order
//   !expect var NAME = VALUE     a number, or "text" for a string variable
//   !expect status ok|error|halted
//   !expect line N "TEXT"        line N of the listing after the run
//
// A listing without any "!expect box" line must show no box at all.

#include <string>
#include <vector>

namespace tavrix::test {

// Runs the listing file on a fresh session and returns the mismatches found.
std::vector<std::string> CheckListingScript(const std::string& path);

// Every *.TAV file below `dir`, sorted.
std::vector<std::string> FindListings(const std::string& dir);

} // namespace tavrix::test
