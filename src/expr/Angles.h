#pragma once
// Angles of the language are in the run's angle unit (degrees until "radians" is
// carried out); the engine takes radians. Every conversion between the two goes
// through these, so that the engine never reads the expression settings.

namespace tavrix {

struct Session;

// An angle of the language in radians: angle / AngleUnit.
double ToRadians(const Session& s, double angle);
// Radians in the language's unit: radians x AngleUnit.
double FromRadians(const Session& s, double radians);

} // namespace tavrix
