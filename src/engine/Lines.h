#pragma once
// Moves and lines. Coordinates are world centimetres in the current user space.

namespace tavrix {

struct Session;

// Moves the current point to (x, y).
void AMove(Session& s, double x, double y);
// Moves the current point by (dx, dy).
void RMove(Session& s, double dx, double dy);

} // namespace tavrix
