/*
 * Splits a data set into one series per distinct value of its ByColumn, colours the series and
 * draws them one at a time. PrepareGroups rebuilds gs.groups through SplitSet, then hands out
 * colours from the palette PaletteStatement stored; PlotSeries walks the same list, so it relies
 * on PrepareGroups having run for the current data. While plotting, the table's Y column and the
 * set's colours are changed in place and put back at the end.
 */
#include "graphs/Groups.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "expr/NumberText.h"
#include "expr/Variables.h"
#include "graphs/Palette.h"

namespace tavrix {

void PaletteStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    std::vector<int32_t> colours;
    for (int slot = 2; slot < s.run.line.count && slot <= MaxItemSlot; ++slot) {
        if (ColourWordFault(s, slot)) return;
        if (!IsNumericArgumentKind(it.Kind(slot))) {
            Fail(s, "G74: Expecting colour names or numbers after palette");
            return;
        }
        colours.push_back(ColourNumber(it.Value(slot)));
    }
    // A bare palette line stores the default colours, so the list is not empty and PrepareGroups
    // counts it as the block's own, colouring unsplit sets too.
    if (colours.empty()) colours.assign(DefaultPalette.begin(), DefaultPalette.end());
    s.graph.settings.Palette = std::move(colours);
}

std::string SeriesValueName(double value) {
    return ShortestNumber(value);
}

namespace {

// Splits set n by its column; false after the message when it has too many values.
bool SplitSet(Session& s, int n) {
    GraphState& gs = s.graph;
    const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
    const DataTable& t = gs.dataValues;
    const int column = d.ByColumn;
    // A word of the file is its own value; so is every number.
    std::unordered_map<std::string, size_t> index;
    // This set's series start here, so a set that fails is cut off again without touching the
    // series of earlier sets.
    const size_t first = gs.groups.size();
    for (int r = 0; r < t.FilledRows(column); ++r) {
        const TDataCell cell = t.At(column, r);
        const std::string& text = t.CellText(column, r);
        if (text.empty() && cell.Mark != ' ') continue; // no value: in no series
        // The \x01 prefix keeps the number 5 and the word "5" apart as two series.
        const std::string key = text.empty() ? "\x01" + ShortestNumber(cell.Value) : text;
        auto found = index.find(key);
        if (found == index.end()) {
            if (index.size() >= static_cast<size_t>(MostSeriesPerSet)) {
                Fail(s, "G75: by " + std::to_string(column) + " splits d" +
                            (n < 10 ? "0" : "") + std::to_string(n) + " into more than " +
                            std::to_string(MostSeriesPerSet) +
                            " series; a set splits into at most " +
                            std::to_string(MostSeriesPerSet));
                gs.groups.resize(first);
                return false;
            }
            // Series are numbered by first appearance, and SeriesNames is matched by that
            // position: for b, a, b with one name given, b takes the name and rows 0 and 2, while
            // a keeps its own text and row 1.
            const size_t k = index.size();
            TSeries series;
            series.set = n;
            series.name = k < d.SeriesNames.size() ? d.SeriesNames[k]
                          : text.empty()           ? SeriesValueName(cell.Value)
                                                   : text;
            gs.groups.push_back(std::move(series));
            found = index.emplace(key, first + k).first;
        }
        gs.groups[found->second].rows.push_back(r);
    }
    return true;
}

} // namespace

bool PrepareGroups(Session& s) {
    GraphState& gs = s.graph;
    const TGraphSettings& g = gs.settings;
    gs.groups.clear();
    for (int n = 0; n < DataSetCount; ++n) {
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        if (gs.dataSetUsed[static_cast<size_t>(n)] && DataTable::ColumnIn(d.ByColumn) &&
            g.DataLoaded && !SplitSet(s, n))
            return false;
    }
    // The block's colours: its palette, or the default one in the modern look;
    // split sets take the default palette when the block has none.
    std::vector<int32_t> colours = g.Palette;
    if (colours.empty() && g.Style == graphstyle::Modern)
        colours.assign(DefaultPalette.begin(), DefaultPalette.end());
    // Taken before the default palette is filled in; after that the list is no longer empty, and
    // unsplit sets would be recoloured in a classic graph with no palette.
    const bool ownColours = !colours.empty();
    if (!ownColours) colours.assign(DefaultPalette.begin(), DefaultPalette.end());
    size_t next = 0, series = 0;
    for (int n = 0; n < DataSetCount; ++n) {
        TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        if (!gs.dataSetUsed[static_cast<size_t>(n)]) continue;
        if (series < gs.groups.size() && gs.groups[series].set == n) {
            // SplitSet appended the groups in rising set order, so one cursor is enough. With
            // three colours, a set split in two takes the first two, an unsplit set the third, and
            // the next starts over.
            for (; series < gs.groups.size() && gs.groups[series].set == n; ++series)
                gs.groups[series].colour = colours[next++ % colours.size()];
        } else if (ownColours && !d.ColourSet) {
            const int32_t c = colours[next++ % colours.size()];
            d.LineColor = d.MarkerLineColor = d.MarkerFillColor = c;
        }
    }
    return true;
}

// Calls plot once per series of set n, and not at all when the set has none. plot must leave
// gs.groups alone, because the loop is iterating over it.
void PlotSeries(Session& s, int n, const std::function<void()>& plot) {
    GraphState& gs = s.graph;
    TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
    DataTable& t = gs.dataValues;
    if (!DataTable::ColumnIn(d.YColumn)) return;
    const int rows = t.FilledRows(d.YColumn);
    std::vector<TDataCell> kept(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        kept[static_cast<size_t>(r)] = t.At(d.YColumn, r);
    const int32_t line = d.LineColor, border = d.MarkerLineColor, fill = d.MarkerFillColor;
    std::vector<char> in(static_cast<size_t>(rows));
    for (const TSeries& series : gs.groups) {
        if (series.set != n) continue;
        std::fill(in.begin(), in.end(), 0);
        for (int r : series.rows)
            if (r < rows) in[static_cast<size_t>(r)] = 1;
        // The other rows' values read as missing: lines bridge them, markers skip them.
        for (int r = 0; r < rows; ++r) {
            // Read from the saved copy, since the table still holds the masking done for the
            // previous series. For rows 0 to 2 and a series with rows 0 and 2, only row 1 becomes
            // '*'.
            const TDataCell cell = kept[static_cast<size_t>(r)];
            t.Set(d.YColumn, r, in[static_cast<size_t>(r)] || cell.Mark != ' '
                                    ? cell
                                    : TDataCell{'*', cell.Value});
        }
        d.LineColor = d.MarkerLineColor = d.MarkerFillColor = series.colour;
        plot();
    }
    for (int r = 0; r < rows; ++r)
        t.Set(d.YColumn, r, kept[static_cast<size_t>(r)]);
    d.LineColor = line;
    d.MarkerLineColor = border;
    d.MarkerFillColor = fill;
}

} // namespace tavrix
