#pragma once
// Turns one logical line into the item list: tokens split at blanks and ";",
// classified by their first characters and by a fixed chain of table lookups
// steered by the run flags; every token nothing else claims is evaluated as an
// expression, so an item's value is the value at translation time.

#include <string_view>

namespace tavrix {

struct Session;

// Fills the run's line items from `line` (which ends with the two blanks the line
// fetcher appends) and returns ItemCount. A translation that fails (T3 Abort, T4,
// T5, T9) returns -1 after its message, which stops the run. A message shown
// while an expression is evaluated may stop the run although the line is
// translated to its end: callers look at the run state as well.
int TranslateLine(Session& s, std::string_view line);

// An item whose expression does not evaluate (T5, naming the item's text as
// written): the message, and false.
bool FailUnrecognisedInput(Session& s, std::string_view text);

} // namespace tavrix
