/*
 * Fills the worked-out series of a graph before drawing. PrepareSeries clears what was left from
 * before, then has the columns computed and the rows tested ahead of the loops over the sets, so
 * that RowSeries already reads computed values. The first step that fails ends the rest.
 */
#include "graphs/SeriesPoints.h"

#include <cstdio>
#include <string>

#include "core/Messages.h"
#include "core/Session.h"
#include "graphs/SeriesWords.h"
#include "graphs/FunctionCurves.h"
#include "graphs/Histogram.h"
#include "graphs/RowExpressions.h"

namespace tavrix {

bool RowSeries(Session& s, int n) {
    GraphState& gs = s.graph;
    const size_t i = static_cast<size_t>(n);
    const TDataSetSettings& d = gs.dataSets[i];
    const DataTable& t = gs.dataValues;
    const int rows = FilledTableRows(s);
    // One test covers both rows, and the message names the larger: row 2 with xfromrow 7 in a
    // table of 5 rows reports 7.
    const int wanted = std::max(d.Row, d.XFromRow);
    if (wanted >= rows) {
        return Fail(s, "G97: " + DataSetName(n) + " row " + std::to_string(wanted) +
                           " is not in the table, whose rows are 0 to " + std::to_string(rows - 1));
    }
    gs.series.worked[i] = true;
    std::vector<TSeriesState::Point>& points = gs.series.points[i];
    points.clear();
    for (int c = 0; c < DataColumnCount; ++c) {
        if (c == d.XColumn || d.Row >= t.FilledRows(c)) continue;
        double x = c;
        if (d.XFromRow >= 0) {
            // Without a value for x the column has no place to stand, so it gives no point.
            if (d.XFromRow >= t.FilledRows(c) || t.At(c, d.XFromRow).Mark != ' ') continue;
            x = t.At(c, d.XFromRow).Value;
        }
        const TDataCell cell = t.At(c, d.Row);
        if (cell.Mark == 'x') continue;
        // A mark other than blank or 'x' still gives a point, with y 0 and its last member false.
        points.push_back({x, cell.Mark == ' ' ? cell.Value : 0, cell.Mark == ' '});
    }
    return true;
}

bool PrepareSeries(Session& s) {
    GraphState& gs = s.graph;
    gs.series.worked = {};
    for (auto& p : gs.series.points)
        p.clear();
    if (gs.settings.DataLoaded) {
        if (!ComputeColumns(s) || !ApplyWhere(s)) return false;
    }
    for (int n = 0; n < DataSetCount; ++n) {
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        if (!gs.dataSetUsed[static_cast<size_t>(n)] || !d.Function.empty()) continue;
        // The row comes before the histogram, so that a set with both has its worked points by the
        // time the bins are counted.
        if (d.Row >= 0 && gs.settings.DataLoaded && !RowSeries(s, n)) return false;
        if (d.Hist && (gs.settings.DataLoaded || gs.series.worked[static_cast<size_t>(n)]) &&
            !CountHistogram(s, n))
            return false;
    }
    // Function sets passed over above are sampled here, whether or not a table is loaded.
    for (int n = 0; n < DataSetCount; ++n) {
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        if (gs.dataSetUsed[static_cast<size_t>(n)] && !d.Function.empty() && !SampleFunction(s, n))
            return false;
    }
    return true;
}

} // namespace tavrix
