/*
 * Works out where the bars of a graph's data sets stand and draws them as filled polygons. LayBars
 * comes first: it reads the points of the sets with bars and returns a BarLayout, which BarExtent,
 * DrawBars and BarErrorPlace then take, so widths, offsets and stack tops are settled in one
 * place. Bars pair with points by index alone, so points handed in later must have the order
 * SetPoints gave when the layout was made. BarGroupsAt needs no layout and reads the points
 * afresh.
 */
#include "graphs/SeriesBars.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Session.h"
#include "engine/Mapping.h"
#include "graphs/DataMapping.h"

namespace tavrix {
namespace {

// Compared with the distance between a bar's left and right corners: at 3 pixels the outline takes
// the fill colour, at 4 it keeps its own.
constexpr int ThinBarPixels = 4;

// A set with both flags on is treated as a histogram below: Hist takes it out of the groups and
// the stack.
bool DrawsBars(const Session& s, int n) {
    const size_t i = static_cast<size_t>(n);
    const TDataSetSettings& d = s.graph.dataSets[i];
    return s.graph.dataSetUsed[i] && (d.Bars || d.Hist);
}

// The y value bars stand on: 0, or the minimum of a logarithmic y axis.
double AxisBase(const Session& s, const TDataSetSettings& d) {
    const int axis = d.YAxisSel == 2 ? axis::Y2 : axis::Y;
    const TAxisSettings& a = s.graph.axes[static_cast<size_t>(axis)];
    // The axis may run from high to low, so the smaller end is the base: limits 1000 and 1 give 1.
    return a.Scale == 2 ? std::min(a.Min, a.Max) : 0.0;
}

} // namespace

// Goes over the plain bar sets twice, since no width is known until the x values of all of them
// have been gathered; histograms are laid afterwards, on their own.
BarLayout LayBars(const Session& s) {
    BarLayout layout;
    const GraphState& gs = s.graph;
    std::vector<int> barSets;
    std::vector<double> xs;
    std::vector<SeriesPoint> points;
    for (int n = 0; n < DataSetCount; ++n) {
        if (!DrawsBars(s, n)) continue;
        const TDataSetSettings& d = gs.dataSets[static_cast<size_t>(n)];
        if (d.Hist) continue; // bins are as wide as they are
        barSets.push_back(n);
        SetPoints(s, n, points);
        for (const SeriesPoint& p : points)
            xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    double spacing = 0;
    // In sorted order the least gap lies between neighbours. Equal x values are passed over, and 0
    // means none found yet: 1, 1, 2, 4 gives 1.
    for (size_t k = 1; k < xs.size(); ++k)
        if (xs[k] > xs[k - 1] && (spacing == 0 || xs[k] - xs[k - 1] < spacing))
            spacing = xs[k] - xs[k - 1];
    if (spacing == 0) spacing = 1; // one x: bars of a unit's fraction
    const bool stack = gs.series.Stack;
    // On a stack each set takes the whole group width. With no bar sets the count is 0, but the
    // loop that divides by it then never runs.
    const double count = stack ? 1.0 : static_cast<double>(barSets.size());
    std::map<double, double> tops; // the stack's top at each x
    for (size_t k = 0; k < barSets.size(); ++k) {
        const size_t n = static_cast<size_t>(barSets[k]);
        const TDataSetSettings& d = gs.dataSets[n];
        const double group = d.BarWidth * spacing;
        layout.width[n] = group / count;
        // Centres the group on the point's x. Two sets with BarWidth 0.8 and spacing 1 get bars
        // 0.4 wide, at offsets -0.2 and 0.2.
        layout.offset[n] = stack ? 0 : -group / 2 + (static_cast<double>(k) + 0.5) * group / count;
        SetPoints(s, static_cast<int>(n), points);
        const double base = AxisBase(s, d);
        for (const SeriesPoint& p : points) {
            if (!stack) {
                layout.base[n].push_back(base);
                layout.top[n].push_back(p.y);
                continue;
            }
            // The first bar at an x starts its total at 0; later ones find the total there. Only x
            // values that compare equal share a stack. Heights 3 and then 2 give bars from 0 to 3
            // and from 3 to 5.
            double& top = tops.try_emplace(p.x, 0.0).first->second;
            // Zero has no place on a logarithmic axis, so the lowest bar starts at the axis
            // minimum while the total still counts from 0: with minimum 1 and y 5 it runs from 1
            // to 5.
            layout.base[n].push_back(top == 0 && base != 0 ? base : top);
            top += p.y;
            layout.top[n].push_back(top);
        }
    }
    for (int n = 0; n < DataSetCount; ++n) {
        if (!DrawsBars(s, n) || !gs.dataSets[static_cast<size_t>(n)].Hist) continue;
        // The offset stays 0 from the initialiser, so a bin is centred on its point's x.
        layout.width[static_cast<size_t>(n)] = gs.series.binWidth[static_cast<size_t>(n)];
        SetPoints(s, n, points);
        layout.base[static_cast<size_t>(n)].assign(points.size(),
                                                   AxisBase(s, gs.dataSets[static_cast<size_t>(n)]));
        for (const SeriesPoint& p : points)
            layout.top[static_cast<size_t>(n)].push_back(p.y);
    }
    return layout;
}

std::vector<double> BarGroupsAt(const Session& s, int xsel) {
    std::vector<double> xs;
    std::vector<SeriesPoint> points;
    for (int n = 0; n < DataSetCount; ++n) {
        const TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
        if (!DrawsBars(s, n) || d.Hist || d.XAxisSel != xsel) continue;
        SetPoints(s, n, points);
        for (const SeriesPoint& p : points)
            xs.push_back(p.x);
    }
    // The sort must come before unique, which drops only neighbouring repeats: sets at 1, 2 and 2,
    // 3 give the groups 1, 2, 3.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

bool BarExtent(const Session& s, int n, const BarLayout& bars, double& xlo, double& xhi,
               double& ylo, double& yhi) {
    if (!DrawsBars(s, n)) return false;
    std::vector<SeriesPoint> points;
    SetPoints(s, n, points);
    const size_t i = static_cast<size_t>(n);
    bool any = false;
    // The second bound keeps the index inside the layout if there are more points than it was made
    // for.
    for (size_t k = 0; k < points.size() && k < bars.base[i].size(); ++k) {
        const double x = points[k].x + bars.offset[i], half = bars.width[i] / 2;
        const double b = bars.base[i][k], top = bars.top[i][k];
        // The first bar sets all four limits, so the caller need not prepare them; when the result
        // is false they are left untouched.
        if (!any) {
            xlo = x - half, xhi = x + half, ylo = std::min(b, top), yhi = std::max(b, top);
            any = true;
            continue;
        }
        xlo = std::min(xlo, x - half);
        xhi = std::max(xhi, x + half);
        ylo = std::min({ylo, b, top});
        yhi = std::max({yhi, b, top});
    }
    return any;
}

void DrawBars(Session& s, int n, const std::vector<SeriesPoint>& points, const BarLayout& bars,
              const PlotBox& box) {
    const size_t i = static_cast<size_t>(n);
    const TDataSetSettings& d = s.graph.dataSets[i];
    const TDataMapping& m = s.graph.dataMapping;
    Canvas& canvas = s.gfx.picture;
    canvas.pen.style = PenStyle::Solid;
    canvas.pen.width = 1;
    canvas.pen.colour = d.MarkerLineColor;
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.colour = d.MarkerFillColor;
    for (size_t k = 0; k < points.size() && k < bars.base[i].size(); ++k) {
        const double x0 = points[k].x + bars.offset[i] - bars.width[i] / 2;
        const double x1 = x0 + bars.width[i];
        const double y0 = bars.base[i][k], y1 = bars.top[i][k];
        // A bar a logarithmic axis cannot show is left out: the point's own
        // message comes when its marker or line is drawn.
        if ((m.LogX && !(x0 > 0 && x1 > 0)) || (m.LogY && !(y0 > 0 && y1 > 0))) continue;
        TPointD a, b;
        if (!GraphToPage(s, m, x0, y0, a.x, a.y) || !GraphToPage(s, m, x1, y1, b.x, b.y)) continue;
        // A reversed axis swaps the corners on the page, so they are put in order before being cut
        // to the box.
        const double left = std::max(std::min(a.x, b.x), box.xl);
        const double right = std::min(std::max(a.x, b.x), box.xh);
        const double bottom = std::max(std::min(a.y, b.y), box.yl);
        const double top = std::min(std::max(a.y, b.y), box.yh);
        // A bar wholly to one side of the box ends with left not below right. Zero height is let
        // through, so a point lying on its base still gives a flat bar.
        if (!(left < right) || !(bottom <= top)) continue;
        const TPoint corners[4] = {UserToPixel(s, {left, bottom}), UserToPixel(s, {right, bottom}),
                                   UserToPixel(s, {right, top}), UserToPixel(s, {left, top})};
        // A bar a few pixels wide would be all outline: it is drawn in its fill alone.
        canvas.pen.colour =
            std::abs(corners[1].x - corners[0].x) < ThinBarPixels ? d.MarkerFillColor : d.MarkerLineColor;
        canvas.Polygon(corners, 4);
    }
    // The brush is left clear so that this set's fill does not carry over into later shapes; the
    // pen keeps its last colour.
    canvas.brush.style = BrushStyle::Clear;
}

void BarErrorPlace(Session& s, int n, const BarLayout& bars, ErrorBarPlace& place,
                   std::vector<double>& lift) {
    const size_t i = static_cast<size_t>(n);
    const TDataMapping& m = s.graph.dataMapping;
    // The offset is in data units and the error bars want a shift on the page, hence the factor.
    place.pageShift = bars.offset[i] * m.XFactor;
    if (!s.graph.series.Stack) return;
    std::vector<SeriesPoint> points;
    SetPoints(s, n, points);
    lift.clear();
    for (size_t k = 0; k < points.size() && k < bars.base[i].size(); ++k) {
        // Lifts are kept by table row, not by point index, so a point without a row has no entry.
        if (points[k].row < 0) continue;
        const size_t row = static_cast<size_t>(points[k].row);
        if (lift.size() <= row) lift.resize(row + 1, 0);
        // What remains is the height of the stack below the point: top 5 with y 2 gives 3. Rows
        // skipped by the resize keep a lift of 0.
        lift[row] = bars.top[i][k] - points[k].y;
    }
    // Only the address is kept, so the caller's vector must outlive its use through place.
    place.lift = &lift;
}

} // namespace tavrix
