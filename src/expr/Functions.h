#pragma once
// The function library of the expression language: the table of names (each
// written with its opening parenthesis) in the order that gives the function
// numbers, and the one entry point the evaluator calls.
//
// A handler receives its arguments in a[0..n-1] (a[0] the first argument) and
// leaves its result in a[0]. It shows its own messages and sets RunError itself.

#include <array>
#include <string_view>

#include "expr/Value.h"

namespace tavrix {

struct Session;

struct FunctionSpec {
    std::string_view name;
    int args;
};

// ORDER FIXED: the position is the function number.
inline constexpr std::array<FunctionSpec, 65> FunctionTable = {{
    {"now$(", 1},    {"abdate(", 3}, {"date$(", 1},  {"left$(", 2},   {"right$(", 2}, // 0..4
    {"seg$(", 3},    {"num$(", 1},   {"cut$(", 3},   {"chr$(", 1},    {"abs(", 1},    // 5..9
    {"atn(", 1},     {"cos(", 1},    {"exp(", 1},    {"floor(", 1},   {"int(", 1},    // 10..14
    {"len(", 1},     {"log(", 1},    {"log10(", 1},  {"not(", 1},     {"pos(", 2},    // 15..19
    {"rnd(", 1},     {"sgn(", 1},    {"sin(", 1},    {"sqr(", 1},     {"sqrt(", 1},   // 20..24
    {"tan(", 1},     {"val(", 1},    {"acos(", 1},   {"asin(", 1},    {"atn2(", 2},   // 25..29
    {"cosh(", 1},    {"sinh(", 1},   {"tanh(", 1},   {"acosh(", 1},   {"asinh(", 1},  // 30..34
    {"atanh(", 1},   {"erf(", 1},    {"erfc(", 1},   {"si(", 1},      {"ci(", 1},     // 35..39
    {"gamma(", 1},   {"lgamma(", 1}, {"fact(", 1},   {"bjn(", 2},     {"bkn(", 2},    // 40..44
    {"bin(", 2},     {"byn(", 2},    {"bico(", 2},   {"frc(", 1},     {"frs(", 1},    // 45..49
    {"round(", 1},   {"setcol(", 3}, {"xxx", 0},     {"time$(", 1},   {"cdate$(", 1}, // 50..54
    {"insert$(", 3}, {"twidth(", 1}, {"theight(", 1}, {"xg(", 2},     {"yg(", 2},     // 55..59
    {"xxx", 0},      {"rg(", 2},     {"ag(", 2},     {"xxxx", 0},     {"xxxx", 0},    // 60..64
}};

namespace fn {
enum : int {
    NowS, Abdate, DateS, LeftS, RightS, SegS, NumS, CutS, ChrS, Abs,
    Atn, Cos, Exp, Floor, Int, Len, Log, Log10, Not, Pos,
    Rnd, Sgn, Sin, Sqr, Sqrt, Tan, Val, Acos, Asin, Atn2,
    Cosh, Sinh, Tanh, Acosh, Asinh, Atanh, Erf, Erfc, Si, Ci,
    Gamma, Lgamma, Fact, Bjn, Bkn, Bin, Byn, Bico, Frc, Frs,
    Round, Setcol, Placeholder52, TimeS, CdateS, InsertS, Twidth, Theight, Xg, Yg,
    Placeholder60, Rg, Ag, Placeholder63, Placeholder64
};
inline constexpr int LastCallable = 62; // numbers above are refused (M98)
} // namespace fn

static_assert(FunctionTable[fn::Round].name == "round(" && FunctionTable[fn::Ag].name == "ag(");
static_assert(FunctionTable[fn::Setcol].args == 3 && FunctionTable[fn::Atn2].args == 2);

// The function number of a name such as "sin(", or -1.
int LookupFunction(std::string_view nameWithParen);

// Applies function `number` to a[0..args-1]; the result replaces a[0].
void ApplyFunction(Session& s, int number, Value* a);

// The message of a function that finds fewer operands than it needs.
void MissingOperandFault(Session& s, int number);

} // namespace tavrix
