#include "expr/Functions.h"

#include <unordered_map>

#include "expr/DateFunctions.h"
#include "expr/MathFunctions.h"
#include "expr/HigherFunctions.h"
#include "expr/StringFunctions.h"
#include "core/Messages.h"

namespace tavrix {
namespace {

using Handler = void (*)(Session&, Value*);

void Unreachable(Session& s, Value*) { FailOK(s, "M98: Unidentified function. Check FnNumber and limits"); }

// ORDER FIXED: one handler per function number.
constexpr std::array<Handler, 65> Handlers = {
    FnNowS,  FnAbdate, FnDateS,  FnLeftS,   FnRightS, FnSegS,      FnNumS,      FnCutS,
    FnChrS,  FnAbs,    FnAtn,    FnCos,     FnExp,    FnFloor,     FnInt,       FnLen,
    FnLog,   FnLog10,  FnNot,    FnPos,     FnRnd,    FnSgn,       FnSin,       FnSqr,
    FnSqrt,  FnTan,    FnVal,    FnAcos,    FnAsin,   FnAtn2,      FnCosh,      FnSinh,
    FnTanh,  FnAcosh,  FnAsinh,  FnAtanh,   FnErf,    FnErfc,      FnSi,        FnCi,
    FnGamma, FnLgamma, FnFact,   FnBjn,     FnBkn,    FnBin,       FnByn,       FnBico,
    FnFrc,   FnFrs,    FnRound,  FnSetcol,  Unreachable, FnTimeS,  FnCdateS,    FnInsertS,
    FnTwidth, FnTheight, FnXg,   FnYg,      Unreachable, FnRg,     FnAg,        Unreachable,
    Unreachable};

} // namespace

int LookupFunction(std::string_view nameWithParen) {
    static const std::unordered_map<std::string_view, int> map = [] {
        std::unordered_map<std::string_view, int> m;
        for (size_t i = 0; i < FunctionTable.size(); ++i)
            m.emplace(FunctionTable[i].name, static_cast<int>(i)); // first entry wins
        return m;
    }();
    auto it = map.find(nameWithParen);
    return it == map.end() ? -1 : it->second;
}

void ApplyFunction(Session& s, int number, Value* a) { Handlers[static_cast<size_t>(number)](s, a); }

void MissingOperandFault(Session& s, int number) {
    switch (number) {
    case fn::Atn2: FailOK(s, "M56: Invalid arguments in atan2"); break;
    case fn::Xg: FailOK(s, "G40: Invalid arguments in xg"); break;
    case fn::Yg: FailOK(s, "G41: Invalid arguments in yg"); break;
    case fn::Rg: FailOK(s, "G42: Invalid arguments in rg"); break;
    case fn::Ag: FailOK(s, "G43: Invalid arguments in ag"); break;
    default: FailOK(s, "M97: Unidentified error while processing line"); break;
    }
}

} // namespace tavrix
