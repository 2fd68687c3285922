#pragma once
// The elementary functions. Each handler takes its arguments in a[0..] and leaves
// the result in a[0]; trigonometric arguments are in the angle unit of the run.

#include <cstdint>

#include "core/FunctionLibrary.h"
#include "expr/Value.h"

namespace tavrix {

struct Session;

void FnAbs(Session& s, Value* a);
void FnAtn(Session& s, Value* a);
void FnCos(Session& s, Value* a);
void FnExp(Session& s, Value* a);
void FnFloor(Session& s, Value* a);
void FnInt(Session& s, Value* a);
void FnLog(Session& s, Value* a);
void FnLog10(Session& s, Value* a);
void FnNot(Session& s, Value* a);
void FnRnd(Session& s, Value* a);
void FnSgn(Session& s, Value* a);
void FnSin(Session& s, Value* a);
void FnSqr(Session& s, Value* a);
void FnSqrt(Session& s, Value* a);
void FnTan(Session& s, Value* a);
void FnAcos(Session& s, Value* a);
void FnAsin(Session& s, Value* a);
void FnAtn2(Session& s, Value* a);
void FnCosh(Session& s, Value* a);
void FnSinh(Session& s, Value* a);
void FnTanh(Session& s, Value* a);
void FnAcosh(Session& s, Value* a);
void FnAsinh(Session& s, Value* a);
void FnAtanh(Session& s, Value* a);
void FnRound(Session& s, Value* a);
void FnNumS(Session& s, Value* a);

// The direction of (x, y) in radians, -pi/2 .. 3pi/2: arctan(y/x), plus pi when
// x < 0; pi/2 for x = 0 and y > 0, -pi/2 for x = 0 and y <= 0. A fault shows M1
// and gives 0.
double PolarAngle(Session& s, double x, double y);

// The one-argument functions that show no message for most arguments, worked on a
// plain number. QuietFunction gives true and leaves in x the result the function's
// handler gives when that handler would show no message and the result is finite;
// otherwise false, x untouched.
enum class QuietFn : uint8_t {
    None, Abs, Int, Round, Floor, Sgn, Sqr, Sqrt, Not, Sin, Cos, Tan, Atn, Exp, Log, Log10
};
QuietFn QuietFunctionOf(FunctionHandler handler); // None for every other handler
bool QuietFunction(QuietFn f, double angleUnit, double& x);

// Rounds to the nearest integer, halves to even.
double RoundHalfEven(double x);

// Rounds halves to even into an int; values beyond +-2e9 (and NaN) saturate.
int RoundToInt(double x);

} // namespace tavrix
