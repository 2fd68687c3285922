/*
 * Applies and inverts the affine user transform, working on plain values without shared state.
 */
#include "core/Transform.h"

namespace tavrix {

TPointD ApplyTransform(const TTransform& t, TPointD p) {
    return {t.M11 * p.x + t.M12 * p.y + t.Tx, t.M21 * p.x + t.M22 * p.y + t.Ty};
}

TTransform InvertTransform(const TTransform& t) {
    double det = t.M11 * t.M22 - t.M12 * t.M21;
    // Avoids dividing by zero; the result is then no true inverse.
    if (det == 0) det = -1;
    TTransform r;
    r.M11 = t.M22 / det;
    r.M12 = -t.M12 / det;
    r.M21 = -t.M21 / det;
    r.M22 = t.M11 / det;
    // Needs the inverted entries above, so they must be set first.
    r.Tx = -(r.M11 * t.Tx + r.M12 * t.Ty);
    r.Ty = -(r.M21 * t.Tx + r.M22 * t.Ty);
    r.ScaleX = 1.0 / t.ScaleX;
    r.ScaleY = 1.0 / t.ScaleY;
    r.Rotation = -t.Rotation;
    return r;
}

} // namespace tavrix
