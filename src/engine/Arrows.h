#pragma once
// Arrow heads at the ends of straight lines, in twelve styles: four shapes
// (barbed "norman", triangular "roman", curved "greek", swept "saxon"), each open,
// filled with the arrow fill colour ("f") or filled white ("w").

#include <span>

#include "core/Transform.h"

namespace tavrix {

struct Session;

// The outline of style 0..11 in the head's own frame: tip at (0, 0), x back along
// the line (1 unit long), y across. Empty for any other style.
std::span<const TPointD> ArrowShape(int style);

// Draws one head of `size` world units with its tip at the world point and its
// body along `angle` (radians), turned and stretched with the user transform.
void DrawArrowHead(Session& s, int style, TPointD tip, double size, double angle);

} // namespace tavrix
