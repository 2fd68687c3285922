/*
 * Computes the elementary functions on values: a handler reads its arguments from a[0], and a[1]
 * where there are two, and writes its result over a[0]. Handlers with a kernel try FunctionKernel
 * first and turn to limits and messages when it declines; asin, acos, atan2, the hyperbolic
 * functions with their inverses, and the random numbers are worked out here. The session supplies
 * the angle unit, the number format and the random seed, which FnRnd advances. QuietFunctionOf
 * leads from a handler back to its kernel, so its table and the wrappers must agree.
 */
#include "expr/MathFunctions.h"

#include <cmath>
#include <numbers>

#include "expr/Angles.h"
#include "expr/NumberText.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

constexpr double Pi = std::numbers::pi;

void SetResult(Value* a, double x) { a[0].SetNumber(x); }

// The messages of one trigonometric function.
struct TrigMessages {
    const char* invalid;
    const char* inaccurate;
};

// Range check of sin, cos and tan on r = x / AngleUnit. Returns false when the
// result is already decided (1.0); afterOk reports that the user accepted an
// inaccurate value.
bool TrigRangeOk(Session& s, double r, const TrigMessages& m, Value* a, bool& afterOk) {
    afterOk = false;
    const double ar = std::fabs(r);
    // The larger limit is tested first, so 1e17 radians fails at once while 6e7 gets the question
    // below. Exactly 5e7 passes both tests, in line with the <= in the kernel. NaN passes too, as
    // its comparisons are false, and comes out as a NaN result.
    if (ar > TrigValidLimit) {
        FailOK(s, m.invalid);
        SetResult(a, 1.0);
        return false;
    }
    if (ar > TrigAccurateLimit) {
        if (!AskOKAbort(s, m.inaccurate)) {
            SetResult(a, 1.0);
            return false;
        }
        afterOk = true;
    }
    return true;
}

// A function whose kernel gives its result whatever the argument.
void ByKernelAlone(Session& s, Value* a, QuietFn f) {
    double r = 0;
    // The returned flag can be ignored because the kernels used this way return true for any
    // argument. The square root of a negative number therefore stores NaN without a message.
    FunctionKernel(f, s.expr.angleUnit, a[0].number, r);
    SetResult(a, r);
}

// The kernel's result where it gives one: true then; false, nothing changed, where
// the handler goes on to its limits and messages.
bool ByKernel(Session& s, Value* a, QuietFn f) {
    double r = 0;
    if (!FunctionKernel(f, s.expr.angleUnit, a[0].number, r)) return false;
    SetResult(a, r);
    return true;
}

// sin, cos and tan beyond the kernel: an angle past the accurate range asks (or
// fails beyond the valid one), and a tangent whose cosine is 0 overflows.
void Trig(Session& s, Value* a, QuietFn f, const TrigMessages& m, const char* overflow,
          const char* overflowAfterOk) {
    if (ByKernel(s, a, f)) return;
    const double r = ToRadians(s, a[0].number);
    bool afterOk;
    if (!TrigRangeOk(s, r, m, a, afterOk)) return;
    double result = 0;
    // TrigOf refuses only a tangent, so sin and cos can pass nullptr for both overflow texts. On
    // overflow a[0] is not written here and still holds the argument.
    if (TrigOf(f, r, result))
        SetResult(a, result);
    else
        FailOK(s, afterOk ? overflowAfterOk : overflow);
}

// Hyperbolic arguments above 700 in size are replaced by +-700.
double ClampHyperbolic(Session& s, double x, const char* message) {
    // exp(700) is about 1e304 and still finite, while exp(710) would be infinite. Without the
    // clamp tanh would divide infinity by infinity and give NaN.
    if (std::fabs(x) > 700) {
        NoteOK(s, message);
        return std::copysign(700.0, x);
    }
    return x;
}

} // namespace

void FnAbs(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Abs); }
// Int cuts towards zero and Floor goes down: -2.5 gives -2 here and -3 in FnFloor, while FnRound
// takes it to the even neighbour -2.
void FnInt(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Int); }
void FnRound(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Round); }
void FnFloor(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Floor); }
void FnSgn(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Sgn); }
void FnSqr(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Sqr); }
void FnSqrt(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Sqrt); }
void FnNot(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Not); }
void FnAtn(Session& s, Value* a) { ByKernelAlone(s, a, QuietFn::Atn); }

void FnExp(Session& s, Value* a) {
    if (ByKernel(s, a, QuietFn::Exp)) return;
    // Reached from 704 upwards, including 704 itself; the result stays at about 5.5e305.
    NoteOK(s, "M42: Exponential overflow - set to exp(704)");
    SetResult(a, std::exp(ExpArgumentLimit));
}

void FnLog(Session& s, Value* a) {
    // The kernel also declines positive arguments up to LogArgumentFloor, so 1e-301 ends here as
    // well.
    if (!ByKernel(s, a, QuietFn::Log)) Fail(s, "M43: Argument of log function is zero or negative");
}

void FnLog10(Session& s, Value* a) {
    if (!ByKernel(s, a, QuietFn::Log10))
        Fail(s, "M44: Argument of log10 function is zero or negative");
}

void FnSin(Session& s, Value* a) {
    Trig(s, a, QuietFn::Sin,
         {"M46: Angle exceeds 5e16 radians, sine value invalid",
          "M47: Angle exceeds 5e7 radians - sine will be inaccurate"},
         nullptr, nullptr);
}

void FnCos(Session& s, Value* a) {
    Trig(s, a, QuietFn::Cos,
         {"M40: Angle exceeds 5e16 radians Cosine value invalid",
          "M41: Angle exceeds 5e7 radians - cos will be inaccurate"},
         nullptr, nullptr);
}

void FnTan(Session& s, Value* a) {
    Trig(s, a, QuietFn::Tan,
         {"M50: Angle exceeds 5e16 radians tangent value invalid",
          "M51: Angle exceeds 5e7 radians - tangent will be inaccurate"},
         "M52: Overflow in evaluating tangent", "M53: Overflow in evaluating tangent");
}

void FnAsin(Session& s, Value* a) {
    const double x = a[0].number;
    if (std::fabs(x) > 1) {
        FailOK(s, "M55: Argument of asin is invalid");
        return;
    }
    double r;
    // At 1 and -1 the root is 0 and the quotient would divide by it, so both ends are given
    // directly. Otherwise asin x = atan(x / sqrt(1 - x*x)): 0.5 gives atan(0.577) = pi/6.
    if (x == 1) r = Pi / 2;
    else if (x == -1) r = -Pi / 2;
    else r = std::atan(x / std::sqrt(1 - x * x));
    SetResult(a, FromRadians(s, r));
}

void FnAcos(Session& s, Value* a) {
    const double x = a[0].number;
    if (std::fabs(x) > 1) {
        FailOK(s, "M54: Argument of acos is invalid");
        return;
    }
    double r;
    if (x == 1) r = 0;
    else if (x == -1) r = Pi;
    else if (x == 0) r = Pi / 2;
    else {
        // The arctangent of a negative quotient lies below 0, while acos runs from 0 to pi, hence
        // the added pi: for -0.5 it is atan(-1.732) = -pi/3, plus pi = 2pi/3. Zero is handled
        // above because x is the divisor.
        r = std::atan(std::sqrt(1 - x * x) / x);
        if (x < 0) r += Pi;
    }
    SetResult(a, FromRadians(s, r));
}

void FnAtn2(Session& s, Value* a) {
    // x comes first and y second, the reverse of std::atan2. The range differs too: (-1, -1) gives
    // pi/4 + pi = 5pi/4, where std::atan2 gives -3pi/4.
    const double x = a[0].number, y = a[1].number;
    double r;
    if (x == 0) {
        r = y > 0 ? Pi / 2 : -Pi / 2;
    } else {
        const double q = y / x;
        // A quotient such as 1e300 / 1e-300 overflows to infinity and is refused, as is NaN; a[0]
        // then keeps x.
        if (!std::isfinite(q)) {
            FailOK(s, "M56: Invalid arguments in atan2");
            return;
        }
        r = std::atan(q);
        if (x < 0) r += Pi;
    }
    SetResult(a, FromRadians(s, r));
}

// Follows the same quadrant rule as FnAtn2 but stays in radians, whatever the angle unit of the
// run.
double PolarAngle(Session& s, double x, double y) {
    if (x == 0) return y > 0 ? Pi / 2 : -Pi / 2;
    const double q = y / x;
    if (!std::isfinite(q)) {
        NoteOK(s, "M1: Invalid arguments in atan2");
        return 0;
    }
    return std::atan(q) + (x < 0 ? Pi : 0.0);
}

void FnCosh(Session& s, Value* a) {
    const double x = ClampHyperbolic(s, a[0].number, "M57: Overflow in argument of cosh - set to 700");
    SetResult(a, (std::exp(x) + std::exp(-x)) / 2);
}

void FnSinh(Session& s, Value* a) {
    const double x = ClampHyperbolic(s, a[0].number, "M58: Overflow argument of sinh - set to 700");
    SetResult(a, (std::exp(x) - std::exp(-x)) / 2);
}

void FnTanh(Session& s, Value* a) {
    const double x = ClampHyperbolic(s, a[0].number, "M59: Overflow argument of tanh - set to 700");
    const double p = std::exp(x), m = std::exp(-x);
    SetResult(a, (p - m) / (p + m));
}

void FnAsinh(Session&, Value* a) {
    const double x = a[0].number;
    // The logarithm is taken of |x| and the sign put back afterwards. With x = -1e9 itself, x +
    // sqrt(x*x + 1) would cancel to 0 and its logarithm would be minus infinity.
    const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
    SetResult(a, sign * std::log(std::fabs(x) + std::sqrt(x * x + 1)));
}

void FnAcosh(Session& s, Value* a) {
    const double x = a[0].number;
    if (x < 1) {
        FailOK(s, "M60: Invalid argument in acosh");
        return;
    }
    SetResult(a, x == 1 ? 0.0 : std::log(x + std::sqrt(x * x - 1)));
}

void FnAtanh(Session& s, Value* a) {
    const double x = a[0].number;
    if (std::fabs(x) > 1) {
        FailOK(s, "M62: Invalid argument in atanh");
        return;
    }
    // At 1 the quotient would divide by zero and at -1 the logarithm would be of 0, so a large
    // finite number stands for the infinite result.
    if (std::fabs(x) == 1) SetResult(a, x > 0 ? 1e305 : -1e305);
    else SetResult(a, 0.5 * std::log((1 + x) / (1 - x)));
}

void FnRnd(Session& s, Value* a) {
    const double x = a[0].number;
    const double n = RoundHalfEven(x);
    uint32_t& seed = s.expr.randomSeed;
    // The unsigned product wraps modulo 2^32, which the generator relies on. The seed moves on
    // before the argument is looked at, so a call uses up one step whatever its argument, and
    // equal seeds repeat the same sequence.
    seed = seed * 134775813u + 1u;
    // Dividing by 2^32 keeps the fraction in 0 <= fraction < 1, so a positive n yields 0 .. n-1: n
    // = 10 and 0.37 give 3.
    const double fraction = static_cast<double>(seed) / 4294967296.0;
    // This tests x, not the rounded n: 0.4 rounds to 0 but still takes the integer branch and
    // gives 0, not a fraction.
    if (x == 0) SetResult(a, fraction);
    else if (n >= 0) SetResult(a, std::floor(n * fraction));
    else SetResult(a, -std::floor(-n * fraction)); // n+1 .. 0 for a negative n
}

QuietFn QuietFunctionOf(FunctionHandler h) {
    struct Pair {
        FunctionHandler handler;
        QuietFn quiet;
    };
    // A handler belongs here only if it gives the kernel's result wherever the kernel returns
    // true, since a caller may then run the kernel in its place.
    static constexpr Pair Pairs[] = {
        {FnAbs, QuietFn::Abs},     {FnInt, QuietFn::Int},     {FnRound, QuietFn::Round},
        {FnFloor, QuietFn::Floor}, {FnSgn, QuietFn::Sgn},     {FnSqr, QuietFn::Sqr},
        {FnSqrt, QuietFn::Sqrt},   {FnNot, QuietFn::Not},     {FnSin, QuietFn::Sin},
        {FnCos, QuietFn::Cos},     {FnTan, QuietFn::Tan},     {FnAtn, QuietFn::Atn},
        {FnExp, QuietFn::Exp},     {FnLog, QuietFn::Log},     {FnLog10, QuietFn::Log10},
    };
    for (const Pair& p : Pairs)
        if (p.handler == h) return p.quiet;
    return QuietFn::None;
}

void FnNumS(Session& s, Value* a) {
    if (a[0].isString) {
        Fail(s, "M31: Error in argument of Num$ function");
        return;
    }
    // The text replaces the number in a[0], so the value changes from number to string.
    a[0].SetString(FormatNumber(a[0].number, s.expr.numberWidth, s.expr.numberDecimals));
}

} // namespace tavrix
