#pragma once
// The shape and place of a graph's key: its rows (a named set's, or a split
// set's series), the columns they wrap into so that the key fits its room, and
// room made beside the plot box for a key "outside" (to its right) or "below"
// it. A key that cannot hold all its rows even so shows those it can and says so.

#include <string>
#include <vector>

#include "core/GraphState.h"

namespace tavrix {

struct Session;

// One row of the key: the set whose line and marker it shows, its name, and the
// colour of a series (own: false) or the set's own colours.
struct KeyRow {
    int set = 0;
    std::string name;
    bool own = true;
    int32_t colour = 0;
};

// The rows of the graph's key, in the order of the sets, a split set's series in turn.
std::vector<KeyRow> KeyRows(const Session& s);

// The shape of a key of `rows` rows, each `row` cm high in columns `column` cm wide
// (with margins `pad` round the whole), in a room of width x height cm, in
// `asked` columns (0: as many as the room's height needs). Rows fill the
// columns one after the other; those that do not fit are not shown.
TKeyLayout FitKey(int rows, double row, double column, double pad, double width, double height,
                  int asked);

// The key's measures at the graph's labels font: row height, column width and margin, cm.
struct KeyMeasures {
    double row = 0, column = 0, pad = 0, sample = 1, widest = 0;
};
KeyMeasures MeasureKey(Session& s, const std::vector<KeyRow>& rows);

// The room between a key beside the plot box and the box, and below it for the x
// axis's labels and title, cm.
inline constexpr double KeyOutsideGap = 0.3, KeyBelowGap = 1.3;

// Lays out the graph's key before its axes are placed (when it has one): the
// plot box (x0, y0, w, h) shrinks for a key outside or below, which takes at most
// two thirds of the box's width, or half its height.
void LayOutKey(Session& s, double& x0, double& y0, double& w, double& h);

} // namespace tavrix
