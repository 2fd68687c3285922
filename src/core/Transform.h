#pragma once
// The user-space transform of begin/end blocks.

namespace tavrix {

struct TPointD {
    double x = 0, y = 0;
};

struct TPoint {
    int x = 0, y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TTransform {
    double Tx = 0, Ty = 0;                     // translation
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1; // linear part
    double ScaleX = 1, ScaleY = 1;             // product of the scale factors so far
    double Rotation = 0;                       // sum of the rotations so far, radians
};

// x' = M11 x + M12 y + Tx, y' = M21 x + M22 y + Ty.
TPointD ApplyTransform(const TTransform& t, TPointD p);

// The matrix inverse with translation -M^-1 (Tx, Ty), reciprocal scales and the
// rotation negated. A determinant of exactly 0 counts as -1.
TTransform InvertTransform(const TTransform& t);

} // namespace tavrix
