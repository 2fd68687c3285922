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

// Limits of the elementary functions, each kept here once: the kernels below and
// the handlers' messages both go by them.
inline constexpr double TrigAccurateLimit = 5e7; // radians: sin, cos and tan ask beyond it
inline constexpr double TrigValidLimit = 5e16;   // radians: they fail beyond it
inline constexpr double ExpArgumentLimit = 704;  // exp from here on gives exp(704)
inline constexpr double LogArgumentFloor = 1e-300; // log and log10 fail at or below it
inline constexpr double Log10OfE = 0.4342944819032518;

// The one-argument functions that show no message for most arguments.
enum class QuietFn : uint8_t {
    None, Abs, Int, Round, Floor, Sgn, Sqr, Sqrt, Not, Sin, Cos, Tan, Atn, Exp, Log, Log10
};
QuietFn QuietFunctionOf(FunctionHandler handler); // None for every other handler

// Rounds to the nearest integer, halves to even.
inline double RoundHalfEven(double x) { return std::nearbyint(x); }

// sin, cos or tan of an angle in radians; false for a tangent whose cosine is 0.
inline bool TrigOf(QuietFn f, double radians, double& r) {
    if (f == QuietFn::Sin) {
        r = std::sin(radians);
    } else if (f == QuietFn::Cos) {
        r = std::cos(radians);
    } else {
        const double c = std::cos(radians);
        if (c == 0) return false;
        r = std::sin(radians) / c;
    }
    return true;
}

// The kernel of a function of QuietFn: its arithmetic on a plain number, in the
// angle unit given. True with the result in r (which may be no finite number)
// where the function's handler shows no message; false where the handler has a
// message to show. Each handler wraps its kernel: it takes the kernel's result
// when there is one, and only otherwise goes by its limits and messages.
inline bool FunctionKernel(QuietFn f, double angleUnit, double x, double& r) {
    switch (f) {
    case QuietFn::None: return false;
    case QuietFn::Abs: r = std::fabs(x); return true;
    case QuietFn::Int: r = std::trunc(x); return true;
    case QuietFn::Round: r = RoundHalfEven(x); return true;
    case QuietFn::Floor: r = std::floor(x); return true; // the largest integer not above x
    case QuietFn::Sgn: r = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); return true;
    case QuietFn::Sqr: r = x * x; return true;
    case QuietFn::Sqrt: r = std::sqrt(x); return true;
    case QuietFn::Not: r = x > 0 ? 0.0 : 1.0; return true; // truth is a number above 0
    case QuietFn::Sin:
    case QuietFn::Cos:
    case QuietFn::Tan: {
        const double radians = x / angleUnit; // as ToRadians
        return std::fabs(radians) <= TrigAccurateLimit && TrigOf(f, radians, r);
    }
    case QuietFn::Atn: r = std::atan(x) * angleUnit; return true; // as FromRadians
    case QuietFn::Exp:
        if (x >= ExpArgumentLimit) return false;
        r = std::exp(x);
        return true;
    case QuietFn::Log:
    case QuietFn::Log10:
        if (x <= LogArgumentFloor) return false;
        r = std::log(x);
        if (f == QuietFn::Log10) r *= Log10OfE;
        return true;
    }
    return false;
}

// The kernel where it gives a finite result, as the evaluator's short path takes
// it: true with the result in x; otherwise false, x untouched.
inline bool QuietFunction(QuietFn f, double angleUnit, double& x) {
    double r = 0;
    if (!FunctionKernel(f, angleUnit, x, r) || !std::isfinite(r)) return false;
    x = r;
    return true;
}

} // namespace tavrix
