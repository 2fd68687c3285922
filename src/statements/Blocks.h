#pragma once
// begin/end blocks: the transform blocks (origin, rotate, scale, translate) change
// the user coordinate system inside them, "local" gives fresh local variables,
// "graph" and "polarplot" open graph blocks, the axis kinds draw an axis at their
// end, the other kinds only mark nesting. One begin stack holds them all, with a
// marker for every open for loop.

namespace tavrix {

struct Session;

// begin kind [arguments]
void BeginStatement(Session& s);
// end kind   ("end if" and "end while" are handled before this)
void EndStatement(Session& s);
// The end of a graph or polar block: "end graph" / "end polarplot" inside it.
void EndGraphBlock(Session& s);

} // namespace tavrix
