/*
 * Forwards lookups, argument counts and calls to the session's function table, and words the
 * faults for unidentified functions and missing operands.
 */
#include "expr/Functions.h"

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {

int LookupFunction(const Session& s, std::string_view nameWithParen) {
    return s.functions.Lookup(nameWithParen);
}

int FunctionArgs(const Session& s, int id) {
    return s.functions.Row(id).args;
}

// A handler that fails may return with a[0] still holding its operand, as bjn does for order -1,
// so a[0] alone doesn't show success.
void ApplyFunction(Session& s, int id, Value* a) {
    s.functions.Row(id).handler(s, a);
}

void FnUnidentified(Session& s, Value*) {
    FailOK(s, "M98: Unidentified function. Check FnNumber and limits");
}

// Ids without their own case, such as fn::Sin, get M97.
void MissingOperandFault(Session& s, int id) {
    switch (id) {
    case fn::Atn2: FailOK(s, "M56: Invalid arguments in atan2"); break;
    case fn::Xg: FailOK(s, "G40: Invalid arguments in xg"); break;
    case fn::Yg: FailOK(s, "G41: Invalid arguments in yg"); break;
    case fn::Rg: FailOK(s, "G42: Invalid arguments in rg"); break;
    case fn::Ag: FailOK(s, "G43: Invalid arguments in ag"); break;
    default: FailOK(s, "M97: Unidentified error while processing line"); break;
    }
}

} // namespace tavrix
