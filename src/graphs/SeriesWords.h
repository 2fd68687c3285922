#pragma once
// The words that choose what a data set draws and which rows it takes, and the
// graph sub-commands that go with them:
//   dNN function "expression in x" [from a to b] [points n]
//   dNN hist [bins n | binwidth w]      dNN bars [barwidth f]
//   dNN gaps      dNN where "test over c00..c99"      dNN row n [xfromrow m]
//   stack         column n "expression over c00..c99"
// Each bad argument has its own message naming the word; the message stops the
// run (RunError) before anything of the graph is drawn.

#include <string>

#include "core/Session.h"

namespace tavrix {

// The data-set word at `slot` of the line when it is one of these: the slots it
// used (at least 1), or -1 after its message. 0 when the word is not one of them
// (then the data-set word table reads it; "from" without "a to b" stays the
// word that changes nothing).
int SeriesWord(Session& s, TDataSetSettings& d, int slot);

// "stack" and "column n \"expression\"" in a graph block: true when the line was
// one of them (it may have failed with its message).
bool SeriesGraphCommand(Session& s, int word);

// "d01" for set 1: the name that messages give a set.
std::string DataSetName(int n);

// The most points a function is sampled at, bins a histogram has.
inline constexpr int MostFunctionPoints = 100000;
inline constexpr int MostBins = 10000;

} // namespace tavrix
