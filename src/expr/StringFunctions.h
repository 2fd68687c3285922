#pragma once
// The string functions and setcol. Strings are 8-bit bytes with 1-based positions.

#include "expr/Value.h"

namespace tavrix {

struct Session;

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
