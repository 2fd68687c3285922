#pragma once
// The colours of a graph's data sets and the series of the sets split by a
// column. "palette" gives the block its colours (the default palette alone, or
// colours named in turn); every set that names no colour of its own takes the
// next of them, and "style modern" without a palette takes the default palette.
// A set with "by n" is drawn as one series per distinct value of column n, in the
// order the values first appear, each in the next colour (of the default palette
// when the block has none) and with a row of its own in the key.

#include <functional>
#include <string>

namespace tavrix {

struct Session;

// A set splits into this many series at most; more stop the graph before it is drawn.
inline constexpr int MostSeriesPerSet = 100;

// palette [colour ...] (graph blocks).
void PaletteStatement(Session& s);

// Before a graph is drawn: the series of the split sets, then the palette's
// colours for them and for the sets without a colour. False after the message
// when a set would split into more than MostSeriesPerSet series.
bool PrepareGroups(Session& s);

// The name of a series whose value is a number: the number as a listing writes it.
std::string SeriesValueName(double value);

// Draws split set n through `plot` once per series: each time the set holds
// only the series' rows (the others read as missing) and its colour.
void PlotSeries(Session& s, int n, const std::function<void()>& plot);

} // namespace tavrix
