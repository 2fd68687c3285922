#pragma once
// The one place that lists every library of the expression language: the
// evaluator's maths, string, date and special functions, the text engine's
// twidth and theight, and the graphs' xg, yg, rg and ag. Whoever makes a session
// passes it this library.

#include "core/FunctionLibrary.h"

namespace tavrix {

const FunctionLibrary& AllFunctions();

} // namespace tavrix
