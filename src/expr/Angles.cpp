/*
 * Both conversions scale by the session's angleUnit, the units per radian.
 */
#include "expr/Angles.h"

#include "core/Session.h"

namespace tavrix {

double ToRadians(const Session& s, double angle) {
    // In degrees, 180 / 57.2958 gives 3.1416.
    return angle / s.expr.angleUnit;
}

double FromRadians(const Session& s, double radians) {
    return radians * s.expr.angleUnit;
}

} // namespace tavrix
