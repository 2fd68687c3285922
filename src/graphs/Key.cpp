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

int FewestPointsCorner(const PlotBox& box, const std::vector<TPointD>& points) {
    const double mx = (box.xl + box.xh) / 2, my = (box.yl + box.yh) / 2;
    std::array<int, 5> count{};
    for (const TPointD& p : points) {
        if (ClassifyValue(p.x, box.xl, box.xh) != 0 || ClassifyValue(p.y, box.yl, box.yh) != 0)
            continue;
        const bool top = p.y >= my, left = p.x < mx;
        ++count[static_cast<size_t>(top ? (left ? keycorner::TopLeft : keycorner::TopRight)
                                        : (left ? keycorner::BottomLeft : keycorner::BottomRight))];
    }
    int best = keycorner::TopRight;
    for (int c : {keycorner::TopLeft, keycorner::BottomRight, keycorner::BottomLeft})
        if (count[static_cast<size_t>(c)] < count[static_cast<size_t>(best)]) best = c;
    return best;
}

double ReadableTextSize(double asked) {
    return std::max(asked, 9.0);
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
        for (int r = 0; r < DataRowCount; ++r) {
            if (!DataTable::Contains(d.XColumn, r) || !DataTable::Contains(d.YColumn, r)) break;
            const TDataCell& x = t.At(d.XColumn, r);
            const TDataCell& y = t.At(d.YColumn, r);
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
            !gs.dataSets[static_cast<size_t>(n)].Name.empty())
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
        if (!MeasureText(s, gs.dataSets[static_cast<size_t>(n)].Name, w, h))
            w = size * static_cast<double>(gs.dataSets[static_cast<size_t>(n)].Name.size());
        widest = std::max(widest, w / ppc);
    }
    const double width = pad + sample + pad + widest + pad;
    const double height = pad + row * static_cast<double>(sets.size()) + pad;
    const double inset = 0.2; // from the plot box's edges
    const int corner = gs.settings.KeyCorner != keycorner::Fewest
                           ? gs.settings.KeyCorner
                           : FewestPointsCorner(box, NamedSetPoints(s, sets));
    const bool left = corner == keycorner::TopLeft || corner == keycorner::BottomLeft;
    const bool top = corner == keycorner::TopLeft || corner == keycorner::TopRight;
    const double x0 = left ? box.xl + inset : box.xh - inset - width;
    const double y0 = top ? box.yh - inset - height : box.yl + inset;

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
        // Text hangs below its point: the cell's top is half a row above the middle.
        AMove(s, xs + sample + pad, y + row / 2);
        PlaceText(s, d.Name, s.gfx.textAngle);
        y -= row;
    }
    RestoreGraphFont(s);
    gs.dataMapping = kept;
}

} // namespace tavrix
