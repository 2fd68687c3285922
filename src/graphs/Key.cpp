/*
 * Draws a graph's key in the shape that LayOutKey has already stored in gs.keyLayout, so that call
 * must come first. DrawKey takes the rows from KeyRows again, settles the corner of an inside key
 * (by counting page points when the fewest are wanted), then paints the box and the rows that fit.
 * The place and size of the box are left in the graph settings, while the data mapping is put back
 * as it was.
 */
#include "graphs/Key.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Markers.h"
#include "engine/Mapping.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "graphs/AxisStyle.h"
#include "graphs/DataMapping.h"
#include "graphs/KeyLayout.h"
#include "core/Messages.h"

namespace tavrix {

// Page y grows upward and the result is the lower-left corner, so a top or right corner also takes
// off the key's own size. In a box reaching to x 12 and y 9, a key 3 wide and 2 high at the top
// right stands at 8.8, 6.8.
KeyRect KeyPlace(const PlotBox& box, int corner, double width, double height) {
    const bool left = corner == keycorner::TopLeft || corner == keycorner::BottomLeft;
    const bool top = corner == keycorner::TopLeft || corner == keycorner::TopRight;
    const double x = left ? box.xl + KeyInset : box.xh - KeyInset - width;
    const double y = top ? box.yh - KeyInset - height : box.yl + KeyInset;
    return {x, y, width, height};
}

int FewestPointsCorner(const PlotBox& box, double width, double height,
                       const std::vector<TPointD>& points) {
    int best = keycorner::TopRight, fewest = -1;
    for (int c : {keycorner::TopRight, keycorner::TopLeft, keycorner::BottomRight,
                  keycorner::BottomLeft}) {
        const KeyRect r = KeyPlace(box, c, width, height);
        int n = 0;
        // Each comparison adds 1 or 0; a point on the key's border counts as covered.
        for (const TPointD& p : points)
            n += p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
        // The -1 makes the first corner win at once, and the strict comparison keeps the earlier
        // corner on a tie. Without points the key therefore goes to the top right.
        if (fewest < 0 || n < fewest) {
            fewest = n;
            best = c;
        }
    }
    return best;
}

double ReadableTextSize(double asked) {
    return std::max(asked, 9.0);
}

// The result can refer to the name inside d, so d must outlive it. A set with neither a name nor a
// valid y column gives back its own empty name.
const std::string& KeyName(const Session& s, const TDataSetSettings& d) {
    if (!d.Name.empty() || !DataTable::ColumnIn(d.YColumn)) return d.Name;
    return s.graph.dataValues.ColumnName(d.YColumn);
}

namespace {

// The page points of every keyed set's values, for the choice of a corner. A
// value that a logarithmic axis cannot take is left out without a message.
std::vector<TPointD> NamedSetPoints(Session& s, const std::vector<int>& sets) {
    std::vector<TPointD> points;
    const DataTable& t = s.graph.dataValues;
    TDataMapping m;
    for (int n : sets) {
        const TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
        // Set up anew for each set, since sets may be drawn against different axes.
        SetupMapping(s, d.XAxisSel, d.YAxisSel, m, s.graph.settings.MarginX,
                     s.graph.settings.MarginY);
        if (s.graph.series.worked[static_cast<size_t>(n)]) { // a curve's samples, a histogram's bins
            for (const TSeriesState::Point& q : s.graph.series.points[static_cast<size_t>(n)]) {
                TPointD p;
                // The logarithm tests come before GraphToPage, so that it never sees a value of
                // zero or less on such an axis. Written as a negated "greater than", they turn
                // away a NaN as well.
                if (q.present && !(m.LogX && !(q.x > 0)) && !(m.LogY && !(q.y > 0)) &&
                    GraphToPage(s, m, q.x, q.y, p.x, p.y))
                    points.push_back(p);
            }
            continue;
        }
        if (!DataTable::ColumnIn(d.XColumn) || !DataTable::ColumnIn(d.YColumn)) continue;
        // A point needs both cells, so the shorter column sets the end.
        const int rows = std::min(t.FilledRows(d.XColumn), t.FilledRows(d.YColumn));
        for (int r = 0; r < rows; ++r) {
            const TDataCell x = t.At(d.XColumn, r);
            const TDataCell y = t.At(d.YColumn, r);
            if (x.Mark != ' ' || y.Mark != ' ') continue;
            if ((m.LogX && !(x.Value > 0)) || (m.LogY && !(y.Value > 0))) continue;
            TPointD p;
            if (GraphToPage(s, m, x.Value, y.Value, p.x, p.y)) points.push_back(p);
        }
    }
    return points;
}

} // namespace

void DrawKey(Session& s, const PlotBox& box) {
    GraphState& gs = s.graph;
    const std::vector<KeyRow> rows = KeyRows(s);
    const TKeyLayout layout = gs.keyLayout;
    if (rows.empty()) return;
    // Leaves before the font, pen or brush is touched, so there is nothing to put back.
    if (layout.shown == 0) { // no room even for one row
        Warn(s, KeyCutMessage(0, static_cast<int>(rows.size())));
        return;
    }
    // The series of a split set stand next to each other in the rows, so comparing with the last
    // entry is enough to list each set once. A set listed twice would have its points counted
    // twice in the choice of a corner.
    std::vector<int> sets;
    for (const KeyRow& r : rows)
        if (sets.empty() || sets.back() != r.set) sets.push_back(r.set);
    // MeasureKey sets the graph font and restores it before returning, so it has to run before the
    // key's own font is set below.
    const KeyMeasures m = MeasureKey(s, rows);
    const PenBrushSaver saver(s);
    const TDataMapping kept = gs.dataMapping;
    const TAxisText& labels = gs.axes[axis::X].Text[atext::Labels];
    SetGraphFont(s, labels.Font, ReadableTextSize(labels.Hei), 0);

    const double row = m.row, pad = m.pad, sample = m.sample;
    const double width = layout.width, height = layout.height;
    double x0 = layout.x, y0 = layout.y;
    // For an inside key the layout holds only the size; its corner is settled here, when the plot
    // box is final and the points can be mapped to the page.
    if (gs.settings.KeyPlace == keyplace::Inside) {
        const int corner = gs.settings.KeyCorner != keycorner::Fewest
                               ? gs.settings.KeyCorner
                               : FewestPointsCorner(box, width, height, NamedSetPoints(s, sets));
        const KeyRect place = KeyPlace(box, corner, width, height);
        x0 = place.x;
        y0 = place.y;
    }
    TGraphSettings& g = gs.settings;
    g.KeyX = x0;
    g.KeyY = y0;
    g.KeyWidth = width;
    g.KeyHeight = height;

    Canvas& canvas = s.gfx.picture;
    canvas.pen = Pen{};
    canvas.pen.colour = 0;
    canvas.pen.width = 1;
    canvas.pen.style = PenStyle::Solid;
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.colour = 0xFFFFFF;
    AMove(s, x0, y0);
    DrawBox(s, width, height);
    canvas.brush.style = BrushStyle::Clear;

    double y = 0; // the middle of the row
    for (int i = 0; i < layout.shown; ++i) {
        const KeyRow& r = rows[static_cast<size_t>(i)];
        // A copy, so that the colours of a series can be put in for this row without changing the
        // stored set.
        TDataSetSettings d = gs.dataSets[static_cast<size_t>(r.set)];
        if (!r.own) d.LineColor = d.MarkerLineColor = d.MarkerFillColor = r.colour;
        // Column by column, each from the top.
        const double xs = x0 + pad + m.column * (i / layout.perColumn);
        // The first row of a column starts half a row below the top margin, and each other row
        // steps down from the one before, so the rows must be drawn in order. With y0 1, height 4,
        // pad 0.2 and row 0.8 the middles are 4.4, 3.6 and so on.
        y = i % layout.perColumn == 0 ? y0 + height - pad - row / 2 : y - row;
        if (d.LineOn) {
            SetDataLinePen(s, d);
            AMove(s, xs, y);
            ALine(s, xs + sample, y);
        }
        if (d.MarkerOn) {
            SetMarkerPaint(s, d);
            // DrawMarker wants pixels: the move comes first because it sets the currentPixel read
            // in the next call.
            AMove(s, xs + sample / 2, y);
            DrawMarker(s, d.MarkerIndex, s.gfx.currentPixel.x, s.gfx.currentPixel.y,
                       d.MarkerSize * s.gfx.currentTransform.ScaleX);
            canvas.brush.style = BrushStyle::Clear;
        }
        if (d.Bars || d.Hist) { // a square filled as the bars are
            canvas.pen.style = PenStyle::Solid;
            canvas.pen.width = 1;
            canvas.pen.colour = d.MarkerLineColor;
            canvas.brush.style = BrushStyle::Solid;
            canvas.brush.colour = d.MarkerFillColor;
            AMove(s, xs + sample / 2, y);
            DrawSquare(s, 0.35 * row);
            canvas.brush.style = BrushStyle::Clear;
        }
        // Text hangs below its point: the cell's top is half a row above the middle.
        AMove(s, xs + sample + pad, y + row / 2);
        PlaceText(s, r.name, s.gfx.textAngle);
    }
    RestoreGraphFont(s);
    gs.dataMapping = kept;
    if (layout.shown < layout.rows) Warn(s, KeyCutMessage(layout.shown, layout.rows));
}

// Serves both cases in DrawKey: no room at all, where no box is drawn, and a key that shows only
// its first rows.
std::string KeyCutMessage(int shown, int rows) {
    return "G77: The key has room for " + std::to_string(shown) + " of its " +
           std::to_string(rows) +
           " rows; the others are left out (key outside, key below, key columns or a larger "
           "graph make room)";
}

} // namespace tavrix
