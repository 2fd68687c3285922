/*
 * Joins the handlers of several modules into one constant table and hands it out as a single
 * library object. The compiler builds the table, and checks at chosen ids catch rows that have
 * slipped out of step with the fn:: constants. Callers share one library, built from the table on
 * first use, so a new function needs its id, its row at that position and its handler to agree.
 */
#include "run/AllFunctions.h"

#include <array>

#include "engine/TextFunctions.h"
#include "expr/DateFunctions.h"
#include "expr/Functions.h"
#include "expr/HigherFunctions.h"
#include "expr/MathFunctions.h"
#include "expr/StringFunctions.h"
#include "graphs/GraphFunctions.h"

namespace tavrix {
namespace {

// ORDER FIXED: the position is the function id (fn:: in expr/Functions.h). The
// placeholder rows cannot be called by name.
constexpr std::array<FunctionRow, fn::Count> Rows = {{
    {"now$(", 1, FnNowS},        {"abdate(", 3, FnAbdate},    {"date$(", 1, FnDateS},   // 0..2
    {"left$(", 2, FnLeftS},      {"right$(", 2, FnRightS},    {"seg$(", 3, FnSegS},     // 3..5
    {"num$(", 1, FnNumS},        {"cut$(", 3, FnCutS},        {"chr$(", 1, FnChrS},     // 6..8
    {"abs(", 1, FnAbs},          {"atn(", 1, FnAtn},          {"cos(", 1, FnCos},       // 9..11
    {"exp(", 1, FnExp},          {"floor(", 1, FnFloor},      {"int(", 1, FnInt},       // 12..14
    {"len(", 1, FnLen},          {"log(", 1, FnLog},          {"log10(", 1, FnLog10},   // 15..17
    {"not(", 1, FnNot},          {"pos(", 2, FnPos},          {"rnd(", 1, FnRnd},       // 18..20
    {"sgn(", 1, FnSgn},          {"sin(", 1, FnSin},          {"sqr(", 1, FnSqr},       // 21..23
    {"sqrt(", 1, FnSqrt},        {"tan(", 1, FnTan},          {"val(", 1, FnVal},       // 24..26
    {"acos(", 1, FnAcos},        {"asin(", 1, FnAsin},        {"atn2(", 2, FnAtn2},     // 27..29
    {"cosh(", 1, FnCosh},        {"sinh(", 1, FnSinh},        {"tanh(", 1, FnTanh},     // 30..32
    {"acosh(", 1, FnAcosh},      {"asinh(", 1, FnAsinh},      {"atanh(", 1, FnAtanh},   // 33..35
    {"erf(", 1, FnErf},          {"erfc(", 1, FnErfc},        {"si(", 1, FnSi},         // 36..38
    {"ci(", 1, FnCi},            {"gamma(", 1, FnGamma},      {"lgamma(", 1, FnLgamma}, // 39..41
    {"fact(", 1, FnFact},        {"bjn(", 2, FnBjn},          {"bkn(", 2, FnBkn},       // 42..44
    {"bin(", 2, FnBin},          {"byn(", 2, FnByn},          {"bico(", 2, FnBico},     // 45..47
    {"frc(", 1, FnFrc},          {"frs(", 1, FnFrs},          {"round(", 1, FnRound},   // 48..50
    {"setcol(", 3, FnSetcol},    {"xxx", 0, FnUnidentified},  {"time$(", 1, FnTimeS},   // 51..53
    {"cdate$(", 1, FnCdateS},    {"insert$(", 3, FnInsertS},  {"twidth(", 1, FnTwidth}, // 54..56
    {"theight(", 1, FnTheight},  {"xg(", 2, FnXg},            {"yg(", 2, FnYg},         // 57..59
    {"xxx", 0, FnUnidentified},  {"rg(", 2, FnRg},            {"ag(", 2, FnAg},         // 60..62
    {"xxxx", 0, FnUnidentified}, {"xxxx", 0, FnUnidentified},                          // 63..64
}};

// Each check ties an id to the row found at that position. If a row were put in before atn2(, that
// entry would move from 29 to 30 and the build would stop here rather than let calls reach the
// wrong handler. Only the ids named are tested, so other rows have to be matched with fn:: by
// hand.
static_assert(Rows[fn::NowS].name == "now$(" && Rows[fn::ChrS].name == "chr$(");
static_assert(Rows[fn::Atn2].name == "atn2(" && Rows[fn::Atn2].args == 2);
static_assert(Rows[fn::Round].name == "round(" && Rows[fn::Setcol].args == 3);
static_assert(Rows[fn::InsertS].name == "insert$(" && Rows[fn::Twidth].name == "twidth(");
static_assert(Rows[fn::Theight].name == "theight(" && Rows[fn::Xg].name == "xg(");
// rg( sits at 61 because the placeholder at 60 holds its position; dropping that row would shift
// both rg( and ag( down by one.
static_assert(Rows[fn::Yg].name == "yg(" && Rows[fn::Rg].name == "rg(" && Rows[fn::Ag].name == "ag(");

} // namespace

// The static local is built once, at the first call, and lives until the program ends, so the
// reference may be kept.
const FunctionLibrary& AllFunctions() {
    static const FunctionLibrary library(Rows);
    return library;
}

} // namespace tavrix
