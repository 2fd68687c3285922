#pragma once
// The elementary functions. Each handler takes its arguments in a[0..] and leaves
// the result in a[0]; trigonometric arguments are in the angle unit of the run.

#include <cmath>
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

// Rounds to the nearest integer, halves to even.
double RoundHalfEven(double x);

// Rounds halves to even into an int; values beyond +-2e9 (and NaN) saturate.
int RoundToInt(double x);

// Each case is its handler's arithmetic; a case gives up where the handler would
// show a message (its range checks) and, below, where the evaluator would report
// a result that is no finite number.
inline bool QuietFunction(QuietFn f, double angleUnit, double& x) {
    double r = 0;
    switch (f) {
    case QuietFn::None: return false;
    case QuietFn::Abs: r = std::fabs(x); break;
    case QuietFn::Int: r = std::trunc(x); break;
    case QuietFn::Round: r = std::nearbyint(x); break; // RoundHalfEven
    case QuietFn::Floor: r = std::floor(x); break;
    case QuietFn::Sgn: r = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); break;
    case QuietFn::Sqr: r = x * x; break;
    case QuietFn::Sqrt: r = std::sqrt(x); break;
    case QuietFn::Not: r = x > 0 ? 0.0 : 1.0; break;
    case QuietFn::Sin:
    case QuietFn::Cos:
    case QuietFn::Tan: {
        const double a = x / angleUnit; // ToRadians
        if (!(std::fabs(a) <= 5e7)) return false;
        if (f == QuietFn::Sin) {
            r = std::sin(a);
        } else if (f == QuietFn::Cos) {
            r = std::cos(a);
        } else {
            const double c = std::cos(a);
            if (c == 0) return false;
            r = std::sin(a) / c;
        }
        break;
    }
    case QuietFn::Atn: r = std::atan(x) * angleUnit; break; // FromRadians
    case QuietFn::Exp:
        if (x >= 704) return false;
        r = std::exp(x);
        break;
    case QuietFn::Log:
    case QuietFn::Log10:
        if (x <= 1e-300) return false;
        r = std::log(x);
        if (f == QuietFn::Log10) r *= 0.4342944819032518;
        break;
    }
    if (!std::isfinite(r)) return false;
    x = r;
    return true;
}

} // namespace tavrix
