#pragma once
// The text-measuring functions of the expression language: twidth(s) and
// theight(s), the width and height in centimetres of the string as "text" would
// draw it now. Handlers of the function library (core/FunctionLibrary.h).

#include "expr/Value.h"

namespace tavrix {

struct Session;

void FnTwidth(Session& s, Value* a);
void FnTheight(Session& s, Value* a);

} // namespace tavrix
