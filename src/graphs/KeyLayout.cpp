/*
 * Decides which rows a key has, how they wrap into columns and what room they take from the plot
 * box. LayOutKey gathers the rows with KeyRows, measures them with MeasureKey, lets FitKey shape
 * them and stores the result in gs.keyLayout. DrawKey later calls KeyRows and MeasureKey again, so
 * the sets, their groups and the labels' font must not change in between.
 */
#include "graphs/KeyLayout.h"

#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "engine/Text.h"
#include "graphs/AxisStyle.h"
#include "graphs/Key.h"

namespace tavrix {

std::vector<KeyRow> KeyRows(const Session& s) {
    const GraphState& gs = s.graph;
    std::vector<KeyRow> rows;
    // One index walks the groups alongside the sets, so the groups must be in increasing set
    // number and belong to used sets. An entry that is passed over would hold the index there, and
    // later split sets would lose their series rows.
    size_t series = 0;
    for (int n = 0; n < DataSetCount; ++n) {
        if (!gs.dataSetUsed[static_cast<size_t>(n)]) continue;
        if (series < gs.groups.size() && gs.groups[series].set == n) {
            for (; series < gs.groups.size() && gs.groups[series].set == n; ++series)
                rows.push_back({n, gs.groups[series].name, false, gs.groups[series].colour});
            continue;
        }
        const std::string& name = KeyName(s, gs.dataSets[static_cast<size_t>(n)]);
        if (!name.empty()) rows.push_back({n, name, true, 0});
    }
    return rows;
}

TKeyLayout FitKey(int rows, double row, double column, double pad, double width, double height,
                  int asked) {
    TKeyLayout k;
    k.rows = rows;
    if (rows <= 0) return k;
    // What the room holds: rows down a column, and columns across.
    const int down = std::max(0, static_cast<int>(std::floor((height - 2 * pad) / row + 1e-9)));
    // Only one margin is taken off, as each column's width already ends with its own. The small
    // addition lets an exact fit survive rounding.
    const int across = std::max(0, static_cast<int>(std::floor((width - pad) / column + 1e-9)));
    if (asked > 0) {
        k.columns = asked;
        k.perColumn = (rows + asked - 1) / asked;
    } else {
        // Nine rows with room for 4 down need 3 columns, and are then spread 3, 3, 3 rather than
        // 4, 4, 1.
        k.columns = down > 0 ? (rows + down - 1) / down : 1;
        k.perColumn = (rows + k.columns - 1) / k.columns; // as even as they come
    }
    k.perColumn = std::min(k.perColumn, down);
    k.columns = std::min(k.columns, across);
    if (k.perColumn == 0 || k.columns == 0) k.perColumn = k.columns = 0;
    // With 4 columns asked for, 5 rows go 2 to a column; three columns hold them and the fourth is
    // dropped below.
    k.shown = std::min(rows, k.columns * k.perColumn);
    // A last column the shown rows do not reach is left out.
    if (k.perColumn > 0) k.columns = std::min(k.columns, (k.shown + k.perColumn - 1) / k.perColumn);
    if (k.shown > 0) {
        k.width = pad + column * k.columns;
        k.height = pad + row * k.perColumn + pad;
    }
    return k;
}

KeyMeasures MeasureKey(Session& s, const std::vector<KeyRow>& rows) {
    const double ppc = s.gfx.pixelsPerCm;
    const TAxisText& labels = s.graph.axes[axis::X].Text[atext::Labels];
    const double size = ReadableTextSize(labels.Hei);
    SetGraphFont(s, labels.Font, size, 0);
    KeyMeasures m;
    // Rows 2 sizes high (one text cell), a sample 1 cm long, margins of half a size.
    m.row = 2 * size / ppc;
    m.pad = 0.5 * size / ppc;
    double widest = 0;
    for (const KeyRow& r : rows) {
        double w = 0, h = 0;
        // A name that cannot be measured is taken as one full text size per byte.
        if (!MeasureText(s, r.name, w, h)) w = size * static_cast<double>(r.name.size());
        widest = std::max(widest, w / ppc);
    }
    m.widest = widest;
    m.column = m.sample + m.pad + widest + m.pad;
    RestoreGraphFont(s);
    return m;
}

void LayOutKey(Session& s, double& x0, double& y0, double& w, double& h) {
    GraphState& gs = s.graph;
    const TGraphSettings& g = gs.settings;
    // Reset first, so that a graph without a key or rows keeps no earlier layout.
    gs.keyLayout = TKeyLayout{};
    if (!g.KeyOn) return;
    const std::vector<KeyRow> rows = KeyRows(s);
    if (rows.empty()) return;
    const KeyMeasures m = MeasureKey(s, rows);
    const int count = static_cast<int>(rows.size());
    TKeyLayout& k = gs.keyLayout;
    // One column is as wide as the margins, the sample and the widest name.
    auto fit = [&](double width, double height) {
        TKeyLayout fitted = FitKey(count, m.row, m.column, m.pad, width, height, g.KeyColumns);
        if (fitted.columns == 1 && fitted.shown > 0)
            fitted.width = m.pad + m.sample + m.pad + m.widest + m.pad;
        return fitted;
    };
    switch (g.KeyPlace) {
    case keyplace::Outside:
        k = fit(w * 2 / 3 - KeyOutsideGap, h);
        if (k.shown == 0) break;
        // The box shrinks before the key is placed at its new right edge: from w 12, a key 3 wide
        // leaves 8.7 and stands at x0 + 9.
        w -= k.width + KeyOutsideGap;
        k.x = x0 + w + KeyOutsideGap;
        k.y = y0 + h - k.height;
        break;
    case keyplace::Below:
        k = fit(w, h / 2);
        if (k.shown == 0) break;
        // The box's bottom rises by the key's height, so the key's top ends KeyBelowGap under the
        // new bottom: from y0 4, a key 1 high gives y0 5 and spans 2.7 to 3.7.
        y0 += k.height;
        h -= k.height;
        k.x = x0 + (w - k.width) / 2;
        k.y = y0 - KeyBelowGap - k.height;
        break;
    default:
        k = fit(w - 2 * KeyInset, h - 2 * KeyInset);
        break;
    }
}

} // namespace tavrix
