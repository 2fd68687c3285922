// The special functions against independent values: the C++ library's special
// functions, quadrature of the defining integrals, and published table values.
// Each tolerance is the error bound of the published approximation behind the
// function, not what this build happens to reach.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "expr/NumberText.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

constexpr double Pi = std::numbers::pi;

std::string Call(const std::string& name, double x) {
    return name + "(" + ShortestNumber(x) + ")";
}
std::string Call(const std::string& name, int n, double x) {
    return name + "(" + std::to_string(n) + "," + ShortestNumber(x) + ")";
}

// Arguments spread geometrically over [from, to).
std::vector<double> Spread(double from, double to, double factor) {
    std::vector<double> xs;
    for (double x = from; x < to; x *= factor)
        xs.push_back(x);
    return xs;
}

// Composite Simpson rule; the integrands below are smooth, so a fine grid is
// good to about 1e-12.
double Simpson(const std::function<double(double)>& f, double a, double b, int n) {
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        sum += f(a + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

// name(x) for every x: |got - want(x)| <= absolute + relative |want(x)|.
void ExpectClose(TestRun& run, const std::string& name, const std::function<double(double)>& want,
                 const std::vector<double>& xs, double absolute, double relative = 0) {
    for (double x : xs) {
        const double w = want(x);
        EXPECT_NEAR(run.Eval(Call(name, x)), w, absolute + relative * std::fabs(w))
            << Call(name, x);
    }
    EXPECT_TRUE(run.Boxes().empty());
}

// Published rows {x, first(x), second(x)}, each within `tolerance`.
void ExpectTable(TestRun& run, const std::string& first, const std::string& second,
                 std::initializer_list<std::array<double, 3>> rows, double tolerance) {
    for (const auto& row : rows) {
        EXPECT_NEAR(run.Eval(Call(first, row[0])), row[1], tolerance) << Call(first, row[0]);
        EXPECT_NEAR(run.Eval(Call(second, row[0])), row[2], tolerance) << Call(second, row[0]);
    }
}

// Lanczos' six-term series is good to 2e-10 in ln Gamma; so gamma is good to
// 2e-10 relative.
TEST(HigherFunctions, GammaAgainstTheLibrary) {
    TestRun run;
    const auto xs = Spread(1e-3, 170, 1.07);
    ExpectClose(
        run, "lgamma", [](double x) { return std::lgamma(x); }, xs, 3e-10, 1e-12);
    ExpectClose(
        run, "gamma", [](double x) { return std::tgamma(x); }, xs, 0, 3e-10);
    // Small arguments keep their digits through the reflection.
    ExpectClose(
        run, "gamma", [](double x) { return std::tgamma(x); }, {1e-20, 1e-12, 3e-7}, 0, 3e-10);
}

// The Chebyshev fit of erfc has fractional error below 1.2e-7; erf = 1 - erfc
// then has absolute error below 1.2e-7.
TEST(HigherFunctions, ErrorFunctionsAgainstTheLibrary) {
    TestRun run;
    std::vector<double> xs = {0};
    for (double x = 0.05; x < 10; x += 0.05)
        xs.push_back(x);
    ExpectClose(
        run, "erfc", [](double x) { return std::erfc(x); }, xs, 0, 1.2e-7);
    ExpectClose(
        run, "erf", [](double x) { return std::erf(x); }, xs, 1.2e-7, 0);
    EXPECT_EQ(run.Eval("erf(1e101)"), 1);
}

// Orders 0 and 1 are the published single-precision fits (J and Y good to about
// 1e-8 absolute, I and K to 2.2e-7 on values scaled to about 0.4, so 5.6e-7
// relative). The recurrences for higher orders carry those errors; near x = n
// the upward J recurrence multiplies them by up to ten.
struct BesselCase {
    const char* name;
    double (*want)(double, double);
    double absolute, relative;
};

TEST(HigherFunctions, BesselAgainstTheLibrary) {
    const BesselCase kinds[] = {
        {"bjn", [](double n, double x) { return std::cyl_bessel_j(n, x); }, 2e-7, 2e-7},
        {"byn", [](double n, double x) { return std::cyl_neumann(n, x); }, 2e-7, 2e-7},
        {"bin", [](double n, double x) { return std::cyl_bessel_i(n, x); }, 0, 5.6e-7},
        {"bkn", [](double n, double x) { return std::cyl_bessel_k(n, x); }, 0, 5.6e-7},
    };
    const auto xs = Spread(0.05, 650, 1.13);
    for (const BesselCase& kind : kinds) {
        for (int n : {0, 1, 2, 3, 5, 10, 30}) {
            TestRun run;
            for (double x : xs) {
                const double want = kind.want(n, x);
                if (!(std::fabs(want) < 1e300 && std::fabs(want) > 1e-300))
                    continue; // beyond doubles
                const std::string text = Call(kind.name, n, x);
                EXPECT_NEAR(run.Eval(text), want, kind.absolute + kind.relative * std::fabs(want))
                    << text;
            }
            EXPECT_TRUE(run.Boxes().empty()) << kind.name << " " << n;
        }
    }
}

TEST(HigherFunctions, BesselSymmetryAndSmallArguments) {
    TestRun run;
    EXPECT_NEAR(run.Eval("bjn(0,0)"), 1, 1e-8);
    EXPECT_EQ(run.Eval("bjn(2,0)"), 0);
    EXPECT_EQ(run.Eval("bin(2,0)"), 0);
    EXPECT_EQ(run.Eval("bjn(3,-1)"), -run.Eval("bjn(3,1)"));
    EXPECT_EQ(run.Eval("bjn(2,-1.5)"), run.Eval("bjn(2,1.5)"));
    EXPECT_EQ(run.Eval("bjn(1,-9)"), -run.Eval("bjn(1,9)"));
    EXPECT_EQ(run.Eval("bin(3,-2)"), -run.Eval("bin(3,2)"));
    EXPECT_EQ(run.Eval("bjn(-0.5,2)"), run.Eval("bjn(0,2)")); // the order truncates toward zero
    EXPECT_EQ(run.Eval("bkn(2.9,2)"), run.Eval("bkn(2,2)"));
    // Tiny arguments: the recurrences must not overflow on 2/|x|.
    for (double x : {1e-5, 1e-40, 1e-100, 1e-300}) {
        EXPECT_NEAR(run.Eval(Call("bjn", 2, x)), x * x / 8, 1e-9 * x * x) << x;
        EXPECT_NEAR(run.Eval(Call("bin", 2, x)), x * x / 8, 1e-9 * x * x) << x;
    }
    EXPECT_NEAR(run.Eval("bjn(1000,1e-3)"), 0, 1e-300);
    // The C++ library fails at this order; the value comes from a 20-digit computation.
    EXPECT_NEAR(run.Eval("bjn(1000,1500)"), 0.0229297335091524, 2e-7);
    EXPECT_TRUE(run.Boxes().empty());
}

// Si and Ci: the rational fits for f and g have errors below 5e-7 and 3e-7, so
// 8e-7 in Si and Ci from |x| = 1.5 on; the series below 1.5 is good to 1e-12.
TEST(HigherFunctions, SineAndCosineIntegrals) {
    TestRun run;
    const auto si = [](double x) {
        return Simpson([](double t) { return t == 0 ? 1 : std::sin(t) / t; }, 0, x, 20000);
    };
    const auto ci = [](double x) {
        return std::numbers::egamma + std::log(x) +
               Simpson([](double t) { return t == 0 ? 0 : (std::cos(t) - 1) / t; }, 0, x, 20000);
    };
    const std::vector<double> small = {1e-6, 0.1, 0.5, 1, 1.25, 1.49};
    std::vector<double> large;
    for (double x = 1.5; x < 40; x += 0.37)
        large.push_back(x);
    ExpectClose(run, "si", si, small, 1e-11);
    ExpectClose(run, "ci", ci, small, 1e-11);
    ExpectClose(run, "si", si, large, 8e-7);
    ExpectClose(run, "ci", ci, large, 8e-7);
    // Table values (Abramowitz and Stegun, table 5.1).
    ExpectTable(run, "si", "ci",
                {{1, 0.946083070, 0.337403923},
                 {5, 1.549931245, -0.190029750},
                 {10, 1.658347594, -0.045456433}},
                8e-7);
    EXPECT_EQ(run.Eval("si(0)"), 0);
    for (double x : {0.3, 1.5, 7.0})
        EXPECT_EQ(run.Eval(Call("si", -x)), -run.Eval(Call("si", x))) << x;
    EXPECT_EQ(run.Eval("si(1e30)"), run.Eval("si(1e20)")); // beyond 1e20 the argument is 1e20
    EXPECT_EQ(run.Eval("si(-1e30)"), -run.Eval("si(1e20)"));
    EXPECT_EQ(run.Eval("ci(1e30)"), run.Eval("ci(1e20)"));
    EXPECT_TRUE(run.Boxes().empty());
}

// Boersma's coefficients, printed to nine decimals, give C and S within 3e-9.
TEST(HigherFunctions, FresnelIntegrals) {
    TestRun run;
    const auto c = [](double x) {
        return Simpson([](double t) { return std::cos(Pi * t * t / 2); }, 0, x, 40000);
    };
    const auto s = [](double x) {
        return Simpson([](double t) { return std::sin(Pi * t * t / 2); }, 0, x, 40000);
    };
    std::vector<double> xs;
    for (double x = 0.0; x < 8; x += 0.07)
        xs.push_back(x);
    ExpectClose(run, "frc", c, xs, 3e-9);
    ExpectClose(run, "frs", s, xs, 3e-9);
    // Table values (Abramowitz and Stegun, table 7.7).
    ExpectTable(run, "frc", "frs",
                {{0.5, 0.4923442259, 0.0647324329},
                 {1, 0.7798934004, 0.4382591474},
                 {2, 0.4882534061, 0.3434156784}},
                3e-9);
    EXPECT_EQ(run.Eval("frc(0)"), 0);
    EXPECT_NEAR(run.Eval("frc(1e6)"), 0.5, 1e-6);
    EXPECT_EQ(run.Eval("frs(1e200)"), 0.5); // the squared argument would overflow
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(HigherFunctions, FactorialsComeFromTheTable) {
    TestRun run;
    EXPECT_EQ(run.s.expr.factorialTop, 0);
    EXPECT_EQ(run.Eval("fact(0)"), 1);
    EXPECT_EQ(run.Eval("fact(5)"), 120);
    EXPECT_EQ(run.s.expr.factorialTop, 5);
    EXPECT_EQ(run.Eval("fact(4.95)"), 120); // trunc(5.05)
    EXPECT_EQ(run.Eval("fact(4.5)"), 24);
    EXPECT_EQ(run.s.expr.factorialTop, 5);
    double k = 1;
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(run.Eval("fact(" + std::to_string(n) + ")"), k *= n) << n;
    EXPECT_TRUE(run.Boxes().empty());

    EXPECT_EQ(run.Eval("fact(20)"), 2432902008176640000.0);
    EXPECT_EQ(run.s.expr.factorialTop, 20);
    EXPECT_NEAR(run.Eval("fact(33)") / std::tgamma(34.0), 1, 3e-10); // beyond the table: Lanczos
    EXPECT_NEAR(run.Eval("fact(200)") / std::tgamma(171.0), 1, 3e-10);
    EXPECT_FALSE(run.s.run.Failed());
    const std::string m71 = "M71: Only the first 16 digits of a factorial are valid";
    ExpectBoxes(run, {m71, m71, m71, "M72: Overflow in Factorial. Set to Fact(170)"},
                BoxKind::Warning, BoxButtons::OK);
}

TEST(HigherFunctions, BinomialCoefficientsAreExact) {
    TestRun run;
    for (int n = 1; n <= 32; ++n) {
        double want = 1;
        for (int k = 0; k <= n; ++k) {
            EXPECT_EQ(run.Eval("bico(" + std::to_string(n) + "," + std::to_string(k) + ")"), want)
                << n << " " << k;
            want = want * (n - k) / (k + 1);
        }
    }
    EXPECT_EQ(run.Eval("bico(32,16)"), 601080390);
    EXPECT_EQ(run.Eval("bico(5.9,2.9)"), 10);
    EXPECT_TRUE(run.Boxes().empty());
    EXPECT_NEAR(run.s.expr.logFactorials[32], std::lgamma(33.0), 1e-9);
}

TEST(HigherFunctions, BinomialOutOfRangeAsks) {
    TestRun run;
    run.host.scriptedAnswers = {BoxAnswer::OK, BoxAnswer::Abort};
    EXPECT_EQ(run.Eval("bico(5,7)"), 1);
    EXPECT_FALSE(run.s.run.Failed());
    run.Eval("bico(5,-1)");
    EXPECT_TRUE(run.s.run.Failed());
    const std::string m79 = "M79: Binomial coefficient out of range - will set to 1.0";
    ExpectBoxes(run, {m79, m79}, BoxKind::Warning, BoxButtons::OKAbort);
}

TEST(HigherFunctions, ClampsGoOn) {
    TestRun run;
    EXPECT_EQ(run.Eval("gamma(171)"), run.Eval("gamma(170)"));
    EXPECT_NEAR(run.Eval("gamma(1e300)") / std::tgamma(170.0), 1, 3e-10);
    EXPECT_FALSE(run.s.run.Failed());
    const std::string m68 = "M68: Overflow in argument of gamma(x)- set to gamma(170)";
    ExpectBoxes(run, {m68, m68}, BoxKind::Error, BoxButtons::OK);
}

TEST(HigherFunctions, DomainErrorsStopTheRun) {
    const char* cases[][2] = {
        {"erf(-1)", "M65: Argument of erf(x) must be > 0"},
        {"erfc(-0.1)", "M66: Argument of erfc(x) must be > 0 "},
        {"ci(0)", "M67: Argument of Ci(x) must be > 0 "},
        {"ci(1e-50)", "M67: Argument of Ci(x) must be > 0 "},
        {"gamma(0)", "M69: Argument of gamma(x) must be > 0 "},
        {"gamma(-2.5)", "M69: Argument of gamma(x) must be > 0 "},
        {"lgamma(0)", "M70: Argument of log-gamma(x) must be > 0 "},
        {"fact(-1)", "M73: Argument of factorial must be >= 0"},
        {"bjn(-1,1)", "M74; Error in order of Bessel-J function"},
        {"bkn(-1,1)", "M75: Error in order of Bessel-K function"},
        {"bin(-1,1)", "M76: Error in order of Bessel-I function"},
        {"byn(-1,1)", "M77: Error in order of Bessel-Y function"},
        {"bjn(1e12,1)", "M74; Error in order of Bessel-J function"}, // would recur for hours
        {"bico(0,0)", "M78: Range of binomial coefficients must be between 1 and 32"},
        {"bico(33,1)", "M78: Range of binomial coefficients must be between 1 and 32"},
        {"frc(-1)", "M80: Argument of frc(x) must be > 0 "},
        {"frs(-1)", "M81: Argument of frs(x) must be > 0 "},
        {"bkn(0,0)", "M94: Unidentified Overflow error while performing a maths operation"},
        {"byn(1,-1)", "M96: Unidentified error while performing a maths operation"},
    };
    for (const auto& c : cases) {
        TestRun run;
        ExpectStops(run, c[0], c[1], BoxButtons::OK);
    }
}

} // namespace
} // namespace tavrix::test
