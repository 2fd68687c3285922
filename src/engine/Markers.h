#pragma once
// The 43 markers. Most are drawn in pixels around the current pixel and keep their
// on-screen size and orientation; the polygonal, star-shaped and outline markers
// are built in world coordinates around the current point and follow the user
// transform. No marker moves the current point.

#include <span>

#include "core/Transform.h"

namespace tavrix {

class Canvas;
struct Session;

// The markers by their index in MarkerNames. Indices 8..15 are 0..7 filled with
// the brush, 29..31 are 1..3 in the brush as it stands, 32..39 are 0..7 filled
// white.
namespace mark {
enum : int {
    Circle, Triangle, Square, Diamond, Pentagon, Hexagon, Octagon, Star, // 0..7
    FCircle, FTriangle, FSquare, FDiamond, FPentagon, FHexagon, FOctagon, FStar, // 8..15
    Club, Spade, Heart, Dot, Cross, Snake, Dag, DDag, Asterisk, // 16..24
    OPlus, OMinus, OTimes, ODot, // 25..28
    TriangleZ, SquareZ, DiamondZ, // 29..31
    WCircle, WTriangle, WSquare, WDiamond, WPentagon, WHexagon, WOctagon, WStar, // 32..39
    SqDot, DmdDot, Plus, // 40..42
    Count
};
// Whether marker `index` lies in first..last.
constexpr bool Among(int index, int first, int last) { return index >= first && index <= last; }
} // namespace mark

inline constexpr int MarkerCount = mark::Count;

// Draws marker `index` (a MarkerNames index) of size `size` pixels at the current
// point; an index outside 0..42 draws nothing.
void MarkerAt(Session& s, int index, int size);

// Draws marker `index` at pixel (x, y) with size `size` pixels; the pen and brush
// are as before afterwards.
void DrawMarker(Session& s, int index, int x, int y, double size);
// The same marker painted on `canvas` with its pen and brush, which it leaves
// changed; the session's picture is not touched. Polygonal markers take their
// corners from the session's mapping.
void DrawMarker(Session& s, Canvas& canvas, int index, int x, int y, double size);

// The outlines of club, spade, heart and snake in their unit frames (y up).
std::span<const TPointD> MarkerOutline(int index);

} // namespace tavrix
