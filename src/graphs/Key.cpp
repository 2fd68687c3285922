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

namespace tavrix {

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
        for (const TPointD& p : points)
            n += p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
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

const std::string& KeyName(const Session& s, const TDataSetSettings& d) {
    if (!d.Name.empty() || !DataTable::ColumnIn(d.YColumn)) return d.Name;
    return s.graph.dataValues.ColumnName(d.YColumn);
}

namespace {

// The page points of every named set's values, for the choice of a corner. A
// value that a logarithmic axis cannot take is left out without a message.
std::vector<TPointD> NamedSetPoints(Session& s, const std::vector<int>& sets) {
    std::vector<TPointD> points;
    const DataTable& t = s.graph.dataValues;
    TDataMapping m;
    for (int n : sets) {
        const TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
        SetupMapping(s, d.XAxisSel, d.YAxisSel, m, s.graph.settings.MarginX,
                     s.graph.settings.MarginY);
        if (s.graph.series.worked[static_cast<size_t>(n)]) { // a curve's samples, a histogram's bins
            for (const TSeriesState::Point& q : s.graph.series.points[static_cast<size_t>(n)]) {
                TPointD p;
                if (q.present && !(m.LogX && !(q.x > 0)) && !(m.LogY && !(q.y > 0)) &&
                    GraphToPage(s, m, q.x, q.y, p.x, p.y))
                    points.push_back(p);
            }
            continue;
        }
        if (!DataTable::ColumnIn(d.XColumn) || !DataTable::ColumnIn(d.YColumn)) continue;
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
    std::vector<int> sets;
    for (int n = 0; n < DataSetCount; ++n)
        if (gs.dataSetUsed[static_cast<size_t>(n)] &&
            !KeyName(s, gs.dataSets[static_cast<size_t>(n)]).empty())
            sets.push_back(n);
    if (sets.empty()) return;
    const PenBrushSaver saver(s);
    const TDataMapping kept = gs.dataMapping;
    const double ppc = s.gfx.pixelsPerCm;
    const TAxisText& labels = gs.axes[axis::X].Text[atext::Labels];
    const double size = ReadableTextSize(labels.Hei);
    SetGraphFont(s, labels.Font, size, 0);

    // Rows 2 sizes high (one text cell), a sample 1 cm long, margins of half a size.
    const double row = 2 * size / ppc, pad = 0.5 * size / ppc, sample = 1.0;
    double widest = 0;
    for (int n : sets) {
        double w = 0, h = 0;
        const std::string& name = KeyName(s, gs.dataSets[static_cast<size_t>(n)]);
        if (!MeasureText(s, name, w, h)) w = size * static_cast<double>(name.size());
        widest = std::max(widest, w / ppc);
    }
    const double width = pad + sample + pad + widest + pad;
    const double height = pad + row * static_cast<double>(sets.size()) + pad;
    const int corner = gs.settings.KeyCorner != keycorner::Fewest
                           ? gs.settings.KeyCorner
                           : FewestPointsCorner(box, width, height, NamedSetPoints(s, sets));
    const KeyRect place = KeyPlace(box, corner, width, height);
    const double x0 = place.x, y0 = place.y;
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

    double y = y0 + height - pad - row / 2; // the middle of the first row
    for (int n : sets) {
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        const double xs = x0 + pad;
        if (d.LineOn) {
            SetDataLinePen(s, d);
            AMove(s, xs, y);
            ALine(s, xs + sample, y);
        }
        if (d.MarkerOn) {
            SetMarkerPaint(s, d);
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
        PlaceText(s, KeyName(s, d), s.gfx.textAngle);
        y -= row;
    }
    RestoreGraphFont(s);
    gs.dataMapping = kept;
}

} // namespace tavrix
