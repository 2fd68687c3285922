#pragma once
// Subroutines: sub "name" p1 p2 ... / endsub, called by "@name a1 a2 ...". A call
// jumps to the body with a fresh local frame; endsub returns after the call.

namespace tavrix {

struct Session;

void ClearSubroutineTable(Session& s);
// sub "name" parameters   (runs also while skipping)
void SubStatement(Session& s);
// endsub                  (runs also while skipping)
void EndSubStatement(Session& s);
// @name arguments
void CallStatement(Session& s);

} // namespace tavrix
