#pragma once
// Histograms ("hist"): a set's y column counted into bins between its least and
// greatest value (or the range given to an auto x axis with min and max), drawn
// as touching bars from the base (graphs/SeriesBars.h).

#include <cstddef>

namespace tavrix {

struct Session;

// The bins: `count` of them, `width` wide, the first starting at `start`. A value
// falls in the bin [start + k width, start + (k + 1) width); the greatest value of
// the range in the last bin.
struct BinChoice {
    double start = 0, width = 1;
    int count = 1;
};
// `bins` bins across lo..hi, or bins `binWidth` wide on whole multiples of it, or
// (both 0) about the square root of `values` bins of a 1, 2 or 5 x 10^n width.
// False when that would be more than MostBins bins.
bool ChooseBins(double lo, double hi, size_t values, int bins, double binWidth, BinChoice& out);

// The bin of v (0 .. count - 1), or -1 outside them.
int BinOf(const BinChoice& b, double v);

// Counts set n's values into its bins: its worked points become the bins'
// middles and counts. Stops the run with G98 when there would be too many bins.
bool CountHistogram(Session& s, int n);

} // namespace tavrix
