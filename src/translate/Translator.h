#pragma once
// Turns one logical line into the item list: tokens split at blanks and ";",
// classified by their first characters and by a fixed chain of table lookups
// steered by the run flags; every token nothing else claims is evaluated as an
// expression, so an item's value is the value at translation time.

#include <string_view>

namespace tavrix {

struct Session;

// Fills s.items from `line` (which ends with the two blanks the line fetcher
// appends) and returns ItemCount in `count`. On failure (T3 Abort, T4, T5, T9)
// RunError is set and `count` is left unchanged.
void TranslateLine(Session& s, std::string_view line, int& count);

} // namespace tavrix
