#include "expr/HigherFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "expr/MathFunctions.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

constexpr double Pi = std::numbers::pi;

// c[0] + c[1] y + c[2] y^2 + ..., by Horner's rule.
double Poly(double y, std::initializer_list<double> c) {
    double sum = 0;
    for (auto it = c.end(); it != c.begin();)
        sum = sum * y + *--it;
    return sum;
}

// --- Gamma ---------------------------------------------------------------

// ln Gamma(x) for x > 0: Lanczos' series with six terms (gamma = 5), good to
// about 1e-10.
double LogGamma(double x) {
    static constexpr std::array<double, 6> Coefficients = {
        76.18009173, -86.50532033, 24.01409822, -1.231739516, 0.00120858003, -0.00000536382};
    double y = x - 1;
    double t = y + 5.5;
    t = (y + 0.5) * std::log(t) - t;
    double sum = 1;
    for (double c : Coefficients) {
        y += 1;
        sum += c / y;
    }
    return t + std::log(2.50662827465 * sum);
}

// n! for 0 <= n <= 32 from the session's table, filled on first use.
double Factorial(Session& s, int n) {
    auto& table = s.expr.factorials;
    for (int k = s.expr.factorialTop + 1; k <= n; ++k)
        table[static_cast<size_t>(k)] = k * table[static_cast<size_t>(k - 1)];
    if (n > s.expr.factorialTop) s.expr.factorialTop = n;
    return table[static_cast<size_t>(n)];
}

// ln(m!), kept in the session's table for m <= 99. An entry not above 0 counts
// as missing, so ln 0! and ln 1! are computed on every use.
double LogFactorial(Session& s, int m) {
    if (m > 99) return LogGamma(m + 1.0);
    double& entry = s.expr.logFactorials[static_cast<size_t>(m)];
    if (!(entry > 0)) entry = LogGamma(m + 1.0);
    return entry;
}

// --- Error function --------------------------------------------------------

// erfc(x) by a Chebyshev fit with fractional error below 1.2e-7.
double Erfc(double x) {
    const double z = std::fabs(x);
    const double t = 1 / (1 + 0.5 * z);
    const double r = t * std::exp(-z * z + Poly(t, {-1.26551223, 1.00002368, 0.37409196, 0.09678418,
                                                    -0.18628806, 0.27886807, -1.13520398,
                                                    1.48851587, -0.82215223, 0.17087277}));
    return x >= 0 ? r : 2 - r;
}

// --- Sine and cosine integrals ------------------------------------------------

// (-1)^k x^p / (p p!) summed for k = 7 down to 1, with p = 2k + 1 for Si
// (odd = 1) and p = 2k for Ci (odd = 0).
double IntegralSeries(double x, int odd) {
    double sum = 0;
    for (int k = 7; k >= 1; --k) {
        const int p = 2 * k + odd;
        double pFactorial = 1;
        for (int i = 2; i <= p; ++i)
            pFactorial *= i;
        sum += (k % 2 ? -1.0 : 1.0) * std::pow(x, p) / (p * pFactorial);
    }
    return sum;
}

// The auxiliary functions f and g for a >= 1.5 (rational fits with errors
// below 5e-7 and 3e-7).
void AuxiliaryFG(double a, double& f, double& g) {
    const double u = a * a;
    f = ((((u + 38.027264) * u + 265.187033) * u + 335.677320) * u + 38.102495) /
        (((((u + 40.021433) * u + 322.624911) * u + 570.236280) * u + 157.105423) * a);
    g = ((((u + 42.242855) * u + 302.757865) * u + 352.018498) * u + 21.821899) /
        (((((u + 48.196927) * u + 482.485984) * u + 1114.978885) * u + 449.690326) * u);
}

double SineIntegral(double x) {
    const double a = std::fabs(x);
    if (a < 1.5) return x + IntegralSeries(x, 1);
    double f, g;
    AuxiliaryFG(a, f, g);
    const double si = Pi / 2 - f * std::cos(a) - g * std::sin(a);
    return x < 0 ? -si : si;
}

double CosineIntegral(double x) {
    if (x < 1.5) return 0.5772156649015328606 + std::log(x) + IntegralSeries(x, 0);
    double f, g;
    AuxiliaryFG(x, f, g);
    return f * std::sin(x) - g * std::cos(x);
}

// --- Bessel functions of orders 0 and 1 ----------------------------------------

// The large-argument form shared by J and Y: sqrt(2/(pi x)) times the phase
// combination of P and Q at z = 8/x.
struct Asymptotic {
    double p, q, z, phase, scale;
};

// The published fits for J0 and Y0 differ in the last coefficient of Q (q4).
Asymptotic Order0Asymptotic(double ax, double q4) {
    const double z = 8 / ax, y = z * z;
    return {Poly(y, {1.0, -0.1098628627e-2, 0.2734510407e-4, -0.2073370639e-5, 0.2093887211e-6}),
            Poly(y, {-0.1562499995e-1, 0.1430488765e-3, -0.6911147651e-5, 0.7621095161e-6, q4}), z,
            ax - 0.785398164, std::sqrt(0.636619772 / ax)};
}

Asymptotic Order1Asymptotic(double ax) {
    const double z = 8 / ax, y = z * z;
    return {
        Poly(y, {1.0, 0.183105e-2, -0.3516396496e-4, 0.2457520174e-5, -0.240337019e-6}),
        Poly(y, {0.04687499995, -0.2002690873e-3, 0.8449199096e-5, -0.88228987e-6, 0.105787412e-6}),
        z, ax - 2.356194491, std::sqrt(0.636619772 / ax)};
}

double AsymptoticJ(const Asymptotic& w) {
    return w.scale * (std::cos(w.phase) * w.p - w.z * std::sin(w.phase) * w.q);
}
double AsymptoticY(const Asymptotic& w) {
    return w.scale * (std::sin(w.phase) * w.p + w.z * std::cos(w.phase) * w.q);
}

double J0(double x) {
    const double ax = std::fabs(x);
    if (ax >= 8) return AsymptoticJ(Order0Asymptotic(ax, -0.934935152e-7));
    const double y = x * x;
    return Poly(y, {57568490574.0, -13362590354.0, 651619640.7, -11214424.18, 77392.33017,
                    -184.9052456}) /
           Poly(y, {57568490411.0, 1029532985.0, 9494680.718, 59272.64853, 267.8532712, 1.0});
}

double J1(double x) {
    const double ax = std::fabs(x);
    if (ax >= 8) {
        const double j = AsymptoticJ(Order1Asymptotic(ax));
        return x < 0 ? -j : j;
    }
    const double y = x * x;
    return x *
           Poly(y, {72362614232.0, -7895059235.0, 242396853.1, -2972611.439, 15704.48260,
                    -30.16036606}) /
           Poly(y, {144725228442.0, 2300535178.0, 18583304.74, 99447.43394, 376.9991397, 1.0});
}

double Y0(double x) {
    if (x >= 8) return AsymptoticY(Order0Asymptotic(x, -0.934945152e-7));
    const double y = x * x;
    return Poly(y, {-2957821389.0, 7062834065.0, -512359803.6, 10879881.29, -86327.92757,
                    228.4622733}) /
               Poly(y, {40076544269.0, 745249964.8, 7189466.438, 47447.26470, 226.1030244, 1.0}) +
           0.636619772 * J0(x) * std::log(x);
}

double Y1(double x) {
    if (x >= 8) return AsymptoticY(Order1Asymptotic(x));
    const double y = x * x;
    return x *
               Poly(y, {-0.4900604943e13, 0.1275274390e13, -0.5153438139e11, 0.7349264551e9,
                        -0.4237922726e7, 0.8511937935e4}) /
               Poly(y, {0.2499580570e14, 0.4244419664e12, 0.3733650367e10, 0.2245904002e8,
                        0.1020426050e6, 0.3549632885e3, 1.0}) +
           0.636619772 * (J1(x) * std::log(x) - 1 / x);
}

double I0(double x) {
    const double ax = std::fabs(x);
    if (ax < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        return Poly(y, {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.360768e-1, 0.45813e-2});
    }
    return std::exp(ax) / std::sqrt(ax) *
           Poly(3.75 / ax, {0.39894228, 0.1328592e-1, 0.225319e-2, -0.157565e-2, 0.916281e-2,
                            -0.2057706e-1, 0.2635537e-1, -0.1647633e-1, 0.392377e-2});
}

double I1(double x) {
    const double ax = std::fabs(x);
    double r;
    if (ax < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        r = ax * Poly(y, {0.5, 0.87890594, 0.51498869, 0.15084934, 0.2658733e-1, 0.301532e-2,
                          0.32411e-3});
    } else {
        r = std::exp(ax) / std::sqrt(ax) *
            Poly(3.75 / ax, {0.39894228, -0.3988024e-1, -0.362018e-2, 0.163801e-2, -0.1031555e-1,
                             0.2282967e-1, -0.2895312e-1, 0.1787654e-1, -0.420059e-2});
    }
    return x < 0 ? -r : r;
}

double K0(double x) {
    if (x <= 2) {
        return -std::log(x / 2) * I0(x) +
               Poly(x * x / 4, {-0.57721566, 0.42278420, 0.23069756, 0.3488590e-1, 0.262698e-2,
                                0.10750e-3, 0.74e-5});
    }
    return std::exp(-x) / std::sqrt(x) *
           Poly(2 / x, {1.25331414, -0.7832358e-1, 0.2189568e-1, -0.1062446e-1, 0.587872e-2,
                        -0.251540e-2, 0.53208e-3});
}

double K1(double x) {
    if (x <= 2) {
        return std::log(x / 2) * I1(x) +
               Poly(x * x / 4, {1.0, 0.15443144, -0.67278579, -0.18156897, -0.1919402e-1,
                                -0.110404e-2, -0.4686e-4}) /
                   x;
    }
    return std::exp(-x) / std::sqrt(x) *
           Poly(2 / x, {1.25331414, 0.23498619, -0.3655620e-1, 0.1504268e-1, -0.780353e-2,
                        0.325614e-2, -0.68245e-3});
}

// --- Bessel functions of higher order ---------------------------------------------

// Values above BigNumber are scaled by BigScale during the downward recurrences,
// as often as needed: for a small x one step can grow by far more than 1e10.
// (The argument and order limits keep every step finite; the loops check anyway.)
constexpr double BigNumber = 1e10, BigScale = 1e-10;
// Below this |x|, J_n and I_n of order 2 and above are smaller than the smallest
// double (about x^2 / 8), and 2/|x| would overflow the recurrences.
constexpr double VanishingArgument = 1e-170;

// J_n(x), n >= 2: upward recurrence where it is stable (|x| > n), otherwise
// Miller's downward recurrence normalised by J0 + 2 (J2 + J4 + ...) = 1.
double Jn(int n, double x) {
    const double ax = std::fabs(x);
    if (ax < VanishingArgument) return 0;
    const double tox = 2 / ax;
    double answer;
    if (ax > n) {
        double below = J0(ax), j = J1(ax);
        for (int k = 1; k < n; ++k) {
            const double above = k * tox * j - below;
            below = j;
            j = above;
        }
        answer = j;
    } else {
        const int m = 2 * ((n + static_cast<int>(std::sqrt(40.0 * n))) / 2);
        double above = 0, j = 1, sum = 0;
        bool addThis = false;
        answer = 0;
        for (int k = m; k > 0; --k) {
            const double below = k * tox * j - above;
            above = j;
            j = below;
            while (std::fabs(j) > BigNumber && std::isfinite(j)) {
                j *= BigScale;
                above *= BigScale;
                answer *= BigScale;
                sum *= BigScale;
            }
            if (addThis) sum += j;
            addThis = !addThis;
            if (k == n) answer = above;
        }
        answer /= 2 * sum - j;
    }
    return x < 0 && n % 2 ? -answer : answer;
}

// I_n(x), n >= 2: downward recurrence normalised by I0. The start order grows
// with |x| as well as with n: started below about sqrt(40 |x|) the recurrence
// never forgets its start (bin(3, 500) came out 38% low). Beyond |x| = 1000, I0
// overflows anyway.
double In(int n, double x) {
    const double ax = std::fabs(x);
    if (ax < VanishingArgument) return 0;
    const double tox = 2 / ax;
    const double reach = std::max(static_cast<double>(n), std::min(ax, 1000.0));
    double above = 0, i = 1, answer = 0;
    for (int k = 2 * (n + static_cast<int>(std::sqrt(40.0 * reach))); k > 0; --k) {
        const double below = above + k * tox * i;
        above = i;
        i = below;
        while (std::fabs(i) > BigNumber && std::isfinite(i)) {
            answer *= BigScale;
            i *= BigScale;
            above *= BigScale;
        }
        if (k == n) answer = above;
    }
    answer *= I0(x) / i;
    return x < 0 && n % 2 ? -answer : answer;
}

// K_n and Y_n, n >= 2: upward recurrence from orders 0 and 1 with the sign of
// the K recurrence (+1) or the Y recurrence (-1).
double Upward(int n, double x, double f0, double f1, double sign) {
    const double tox = 2 / x;
    for (int k = 1; k < n; ++k) {
        const double next = k * tox * f1 + sign * f0;
        f0 = f1;
        f1 = next;
    }
    return f1;
}
double Yn(int n, double x) {
    return Upward(n, x, Y0(x), Y1(x), -1);
}
double Kn(int n, double x) {
    return Upward(n, x, K0(x), K1(x), 1);
}

// One kind of Bessel function: its order message and how each order is computed.
struct BesselKind {
    const char* orderMessage;
    double (*order0)(double);
    double (*order1)(double);
    double (*higher)(int, double);
};

// Orders above this are refused: each order costs a step of recurrence.
constexpr double MaxBesselOrder = 100000;

// bjn(n, x) and its kin: the order is n truncated toward zero.
void ApplyBessel(Session& s, Value* a, const BesselKind& kind) {
    const double order = std::trunc(a[0].number), x = a[1].number;
    if (!(order >= 0 && order <= MaxBesselOrder)) {
        FailOK(s, kind.orderMessage);
        return;
    }
    const int n = static_cast<int>(order);
    a[0].SetNumber(n == 0 ? kind.order0(x) : n == 1 ? kind.order1(x) : kind.higher(n, x));
}

// --- Fresnel integrals ---------------------------------------------------------------

// C(x) and S(x) by Boersma's approximation (absolute error about 1e-9).
void Fresnel(double x, double& c, double& s) {
    static constexpr std::array<double, 12> A = {
        1.595769140,  -0.000001702, -6.808568854, -0.000576361, 6.920691902,  -0.016898657,
        -3.050485660, -0.075752419, 0.850663781,  -0.025639041, -0.150230960, 0.034404779};
    static constexpr std::array<double, 12> B = {
        -0.000000033, 4.255387524,  -0.000092810, -7.780020400, -0.009520895, 5.075161298,
        -0.138341947, -1.363729124, -0.403349276, 0.702222016,  -0.216195929, 0.019547031};
    static constexpr std::array<double, 12> CC = {
        0.0,         -0.024933975, 0.000003936, 0.005770956, 0.000689892,  -0.009497136,
        0.011948809, -0.006748873, 0.000246420, 0.002102967, -0.001217930, 0.000233939};
    static constexpr std::array<double, 12> DD = {
        0.199471140,  0.000000023, -0.009351341, 0.000023006, 0.004851466,  0.001903218,
        -0.017122914, 0.029064067, -0.027928955, 0.016497308, -0.005598515, 0.000838386};
    const double t = Pi * x * x / 2;
    if (!std::isfinite(t)) { // x beyond 1e154: both integrals are 0.5 to every digit
        c = s = 0.5;
        return;
    }
    const bool small = t < 4;
    const double z = small ? t / 4 : 4 / t;
    const auto& pa = small ? A : CC;
    const auto& pb = small ? B : DD;
    double sa = 0, sb = 0;
    for (size_t i = pa.size(); i-- > 0;) {
        sa = sa * z + pa[i];
        sb = sb * z + pb[i];
    }
    const double root = std::sqrt(z), h = small ? 0.0 : 0.5;
    const double fa = root * sa, fb = root * sb;
    c = h + fa * std::cos(t) + fb * std::sin(t);
    s = h + fa * std::sin(t) - fb * std::cos(t);
}

// --- Shared argument checks -------------------------------------------------------------

// False (message shown, RunError set) when x is below 0.
bool NotNegative(Session& s, double x, const char* message) {
    return x >= 0 || FailOK(s, message);
}
// False (message shown, RunError set) unless x is above `limit`.
bool Above(Session& s, double x, double limit, const char* message) {
    return x > limit || FailOK(s, message);
}

} // namespace

void FnErf(Session& s, Value* a) {
    const double x = a[0].number;
    if (!NotNegative(s, x, "M65: Argument of erf(x) must be > 0")) return;
    a[0].SetNumber(x > 1e100 ? 1.0 : 1 - Erfc(x));
}

void FnErfc(Session& s, Value* a) {
    if (!NotNegative(s, a[0].number, "M66: Argument of erfc(x) must be > 0 ")) return;
    a[0].SetNumber(Erfc(a[0].number));
}

void FnSi(Session&, Value* a) {
    a[0].SetNumber(SineIntegral(std::clamp(a[0].number, -1e20, 1e20)));
}

void FnCi(Session& s, Value* a) {
    if (!Above(s, a[0].number, 1e-50, "M67: Argument of Ci(x) must be > 0 ")) return;
    a[0].SetNumber(CosineIntegral(std::min(a[0].number, 1e20)));
}

// Gamma(x); below 1 by reflection from Gamma(2 - x). sin(pi x) stands for the
// equal sin(pi (1 - x)), which loses every digit when x is tiny.
void FnGamma(Session& s, Value* a) {
    double x = a[0].number;
    if (!Above(s, x, 0, "M69: Argument of gamma(x) must be > 0 ")) return;
    if (x > 170) {
        NoteOK(s, "M68: Overflow in argument of gamma(x)- set to gamma(170)");
        x = 170;
    }
    if (x >= 1) {
        a[0].SetNumber(std::exp(LogGamma(x)));
        return;
    }
    const double g = 1 - x;
    a[0].SetNumber(Pi * g / (std::sin(Pi * x) * std::exp(LogGamma(g + 1))));
}

void FnLgamma(Session& s, Value* a) {
    if (!Above(s, a[0].number, 0, "M70: Argument of log-gamma(x) must be > 0 ")) return;
    a[0].SetNumber(LogGamma(a[0].number));
}

// fact(x): n! with n = trunc(x + 0.1), from the table up to 32!.
void FnFact(Session& s, Value* a) {
    double x = a[0].number;
    if (!NotNegative(s, x, "M73: Argument of factorial must be >= 0")) return;
    if (x > 18) {
        Warn(s, "M71: Only the first 16 digits of a factorial are valid");
        if (x > 170) {
            Warn(s, "M72: Overflow in Factorial. Set to Fact(170)");
            x = 170;
        }
    }
    const int n = static_cast<int>(std::trunc(x + 0.1));
    a[0].SetNumber(n <= 32 ? Factorial(s, n) : std::exp(LogGamma(n + 1.0)));
}

// bico(n, k): n over k, 1 <= n <= 32.
void FnBico(Session& s, Value* a) {
    const double n = std::trunc(a[0].number);
    double k = std::trunc(a[1].number);
    if (n < 1 || n > 32) {
        FailOK(s, "M78: Range of binomial coefficients must be between 1 and 32");
        return;
    }
    if (k < 0 || k > n) {
        if (!AskOKAbort(s, "M79: Binomial coefficient out of range - will set to 1.0",
                        BoxKind::Warning))
            return;
        k = 0;
    }
    const int ni = static_cast<int>(n), ki = static_cast<int>(k);
    a[0].SetNumber(RoundHalfEven(
        std::exp(LogFactorial(s, ni) - LogFactorial(s, ki) - LogFactorial(s, ni - ki))));
}

void FnBjn(Session& s, Value* a) {
    ApplyBessel(s, a, {"M74; Error in order of Bessel-J function", J0, J1, Jn});
}
void FnByn(Session& s, Value* a) {
    ApplyBessel(s, a, {"M77: Error in order of Bessel-Y function", Y0, Y1, Yn});
}
void FnBin(Session& s, Value* a) {
    ApplyBessel(s, a, {"M76: Error in order of Bessel-I function", I0, I1, In});
}
void FnBkn(Session& s, Value* a) {
    ApplyBessel(s, a, {"M75: Error in order of Bessel-K function", K0, K1, Kn});
}

void FnFrc(Session& s, Value* a) {
    if (!NotNegative(s, a[0].number, "M80: Argument of frc(x) must be > 0 ")) return;
    double c, sn;
    Fresnel(a[0].number, c, sn);
    a[0].SetNumber(c);
}

void FnFrs(Session& s, Value* a) {
    if (!NotNegative(s, a[0].number, "M81: Argument of frs(x) must be > 0 ")) return;
    double c, sn;
    Fresnel(a[0].number, c, sn);
    a[0].SetNumber(sn);
}

} // namespace tavrix
