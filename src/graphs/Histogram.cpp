/*
 * Turns a set's y values into bins and counts. CountHistogram runs the values twice through one
 * filter: first for their least, greatest and number, then, once ChooseBins has fixed the bins, to
 * count each with BinOf. The bins' middles and counts replace the set's points in the session's
 * series state and the set is marked as worked, so that plotting and the key read the bins instead
 * of the table.
 */
#include "graphs/Histogram.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/Session.h"
#include "graphs/SeriesWords.h"

namespace tavrix {
namespace {

// True when v lies on a bin's edge within rounding.
bool OnEdge(double v, const BinChoice& b) {
    // The distance from the start in bin widths: with start 0 and width 0.1, 0.3 gives
    // 2.9999999999999996, which must still pass for edge 3.
    const double k = (v - b.start) / b.width;
    return std::fabs(k - std::nearbyint(k)) < 1e-9;
}

} // namespace

bool ChooseBins(double lo, double hi, size_t values, int bins, double binWidth, BinChoice& out) {
    if (!(hi > lo)) { // one value: one bin round it
        // There is no range to divide, so the width comes from the value: 50 gets a bin 5 wide
        // from 47.5 to 52.5, and 0 one from -0.5 to 0.5.
        const double w = binWidth > 0 ? binWidth : (lo == 0 ? 1 : std::fabs(lo) * 0.1);
        out = {lo - w / 2, w, 1};
        return true;
    }
    if (bins > 0) {
        out = {lo, (hi - lo) / bins, bins};
        return true;
    }
    double w = binWidth;
    if (!(w > 0)) {
        // 100 values over 0..37 want 10 bins of 3.7, and the next step up is 5. Over 0..73 the raw
        // width 7.3 is above 5, so the 10 set beforehand stays.
        const double wanted = std::max(1.0, std::round(std::sqrt(static_cast<double>(values))));
        const double raw = (hi - lo) / wanted;
        const double decade = std::pow(10.0, std::floor(std::log10(raw)));
        w = 10 * decade;
        for (double mantissa : {1.0, 2.0, 5.0})
            if (mantissa * decade >= raw * (1 - 1e-9)) {
                w = mantissa * decade;
                break;
            }
    }
    BinChoice b{std::floor(lo / w + 1e-9) * w, w, 1};
    const double span = std::floor((hi - b.start) / w + 1e-9);
    // Tested as a double, before the cast to int could overflow. One bin more than MostBins may
    // pass here, because the edge rule below can still take it away.
    if (!(span < MostBins + 1)) return false;
    b.count = static_cast<int>(span) + 1;
    // The greatest value on an edge closes the last bin rather than opening one.
    if (b.count > 1 && OnEdge(hi, b)) --b.count;
    if (b.count > MostBins) return false;
    out = b;
    return true;
}

int BinOf(const BinChoice& b, double v) {
    if (!(v >= b.start)) return -1;
    int k = static_cast<int>(std::floor((v - b.start) / b.width));
    // With start 0, width 5 and 2 bins, the value 10 works out as bin 2 and is put back into bin
    // 1.
    if (k >= b.count && v <= b.start + b.count * b.width * (1 + 1e-12) + 1e-300) k = b.count - 1;
    return k < b.count ? k : -1;
}

bool CountHistogram(Session& s, int n) {
    GraphState& gs = s.graph;
    const size_t i = static_cast<size_t>(n);
    const TDataSetSettings& d = gs.dataSets[i];
    TSeriesState& series = gs.series;
    // The values: the worked points' y, or the y column's present cells kept by "where".
    std::vector<double> worked;
    // Copied, because the points are cleared before the second pass needs these values again.
    if (series.worked[i])
        for (const TSeriesState::Point& p : series.points[i])
            if (p.present) worked.push_back(p.y);
    const DataTable& t = gs.dataValues;
    const std::vector<bool>& kept = series.kept[i];
    const int rows = series.worked[i] || !DataTable::ColumnIn(d.YColumn) ? 0 : t.FilledRows(d.YColumn);
    auto forValues = [&](auto&& use) {
        for (double v : worked)
            use(v);
        for (int r = 0; r < rows; ++r) {
            const TDataCell c = t.At(d.YColumn, r);
            if (c.Mark != ' ' || !std::isfinite(c.Value)) continue;
            if (!RowKept(kept, r))
                continue;
            use(c.Value);
        }
    };
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    size_t count = 0;
    forValues([&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++count;
    });
    series.worked[i] = true;
    series.points[i].clear();
    if (count == 0) return true;
    const TAxisSettings& xa = gs.axes[d.XAxisSel == 2 ? axis::X2 : axis::X];
    // Values of the set that fall in no bin of this range get -1 from BinOf and are not counted.
    if (xa.Auto && (xa.AutoKept & autoset::Min) && (xa.AutoKept & autoset::Max) && xa.Max > xa.Min) {
        lo = xa.Min;
        hi = xa.Max;
    }
    BinChoice b;
    if (!ChooseBins(lo, hi, count, d.Bins, d.BinWidth, b)) {
        return Fail(s, "G98: " + DataSetName(n) +
                           " hist would need more than 10000 bins: give fewer bins or a wider binwidth");
    }
    std::vector<double> counts(static_cast<size_t>(b.count), 0);
    forValues([&](double v) {
        const int k = BinOf(b, v);
        if (k >= 0) counts[static_cast<size_t>(k)] += 1;
    });
    for (int k = 0; k < b.count; ++k)
        series.points[i].push_back({b.start + (k + 0.5) * b.width, counts[static_cast<size_t>(k)], true});
    series.binWidth[i] = b.width;
    return true;
}

} // namespace tavrix
