#pragma once
// The special functions: error functions, sine and cosine integrals, gamma,
// factorial and binomial coefficients, Bessel functions, Fresnel integrals.

#include "expr/Value.h"

namespace tavrix {

struct Session;

void FnErf(Session& s, Value* a);
void FnErfc(Session& s, Value* a);
void FnSi(Session& s, Value* a);
void FnCi(Session& s, Value* a);
void FnGamma(Session& s, Value* a);
void FnLgamma(Session& s, Value* a);
void FnFact(Session& s, Value* a);
void FnBjn(Session& s, Value* a);
void FnBkn(Session& s, Value* a);
void FnBin(Session& s, Value* a);
void FnByn(Session& s, Value* a);
void FnBico(Session& s, Value* a);
void FnFrc(Session& s, Value* a);
void FnFrs(Session& s, Value* a);

} // namespace tavrix
