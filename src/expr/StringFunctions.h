#pragma once
// The string functions and setcol. Strings are 8-bit bytes with 1-based positions.

#include <cstddef>

#include "expr/Value.h"

namespace tavrix {

struct Session;

// Whether a string of `length` bytes may be made: a string longer than the run's
// limit (RunState::maxStringLength) would let a doubling loop take all the memory,
// so it stops the run with M99 before it is made. Every operation that makes a
// string longer than its operands asks here first.
bool StringFits(Session& s, size_t length);

// Whether string variable `slot` (0..101) may take a string of `length` bytes:
// the string variables together hold at most the string limit, or a loop
// filling one after another could hold a hundred strings of the limit's
// length. A longer total stops the run with H2 before the string is stored.
bool StringVariableFits(Session& s, int slot, size_t length);

void FnLeftS(Session& s, Value* a);
void FnRightS(Session& s, Value* a);
void FnSegS(Session& s, Value* a);
void FnCutS(Session& s, Value* a);
void FnChrS(Session& s, Value* a);
void FnLen(Session& s, Value* a);
void FnPos(Session& s, Value* a);
void FnVal(Session& s, Value* a);
void FnSetcol(Session& s, Value* a);
void FnInsertS(Session& s, Value* a);

} // namespace tavrix
