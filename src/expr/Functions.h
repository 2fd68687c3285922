#pragma once
// The function ids of the expression language and the evaluator's entry points
// into the session's function library (core/FunctionLibrary.h). The id is the
// function's position in the library's table, fixed by the language: the rows
// are listed in this order where every library is registered (run/AllFunctions).

#include <string_view>

#include "expr/Value.h"

namespace tavrix {

struct Session;

namespace fn {
enum : int {
    NowS, Abdate, DateS, LeftS, RightS, SegS, NumS, CutS, ChrS, Abs,
    Atn, Cos, Exp, Floor, Int, Len, Log, Log10, Not, Pos,
    Rnd, Sgn, Sin, Sqr, Sqrt, Tan, Val, Acos, Asin, Atn2,
    Cosh, Sinh, Tanh, Acosh, Asinh, Atanh, Erf, Erfc, Si, Ci,
    Gamma, Lgamma, Fact, Bjn, Bkn, Bin, Byn, Bico, Frc, Frs,
    Round, Setcol, Placeholder52, TimeS, CdateS, InsertS, Twidth, Theight, Xg, Yg,
    Placeholder60, Rg, Ag, Placeholder63, Placeholder64,
    Count
};
inline constexpr int LastCallable = 62; // ids above are refused (M98)
} // namespace fn

// The function id of a name such as "sin(", or -1.
int LookupFunction(const Session& s, std::string_view nameWithParen);

// The number of arguments function `id` takes.
int FunctionArgs(const Session& s, int id);

// Applies function `id` to a[0..args-1]; the result replaces a[0].
void ApplyFunction(Session& s, int id, Value* a);

// The message of a function that finds fewer operands than it needs.
void MissingOperandFault(Session& s, int id);

// The handler of the table's placeholder rows: M98.
void FnUnidentified(Session& s, Value* a);

} // namespace tavrix
