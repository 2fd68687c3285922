// The special functions arrive with the function-library work;
// until then a listing that calls one stops with M97.
#include "expr/SpecialFunctions.h"
#include "run/Messages.h"

namespace tavrix {
namespace {
void NotAvailable(Session& s) { FailOK(s, "M97: Unidentified error while processing line"); }
} // namespace

#define TAVRIX_PENDING(name) \
    void name(Session& s, Value*) { NotAvailable(s); }
TAVRIX_PENDING(FnErf)
TAVRIX_PENDING(FnErfc)
TAVRIX_PENDING(FnSi)
TAVRIX_PENDING(FnCi)
TAVRIX_PENDING(FnGamma)
TAVRIX_PENDING(FnLgamma)
TAVRIX_PENDING(FnFact)
TAVRIX_PENDING(FnBjn)
TAVRIX_PENDING(FnBkn)
TAVRIX_PENDING(FnBin)
TAVRIX_PENDING(FnByn)
TAVRIX_PENDING(FnBico)
TAVRIX_PENDING(FnFrc)
TAVRIX_PENDING(FnFrs)

} // namespace tavrix
