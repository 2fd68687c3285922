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

namespace tavrix {
class HeadlessHost;
}

namespace tavrix::test {

// The lines of a listing file, read as the program reads it.
std::vector<std::string> ReadListingFile(const std::string& path);

// Sets up a host for a run of the listing at `path` (its lines already in
// host.lines) as its comment lines ask: the scripted answers and the policy;
// data files are looked up beside it.
void PrepareListingHost(const std::string& path, HeadlessHost& host);

// Runs the listing file on a fresh session and returns the mismatches found.
std::vector<std::string> CheckListingScript(const std::string& path);

// A test name made of a listing's folder and file name ("subroutines_recursion").
std::string ListingTestName(const std::string& path);

// Every *.TAV file below `dir`, sorted.
std::vector<std::string> FindListings(const std::string& dir);

} // namespace tavrix::test
