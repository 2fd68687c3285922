#include "graphs/Plotting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Markers.h"
#include "graphs/DataMapping.h"
#include "graphs/DataTable.h"
#include "graphs/ErrorBars.h"
#include "graphs/Groups.h"
#include "graphs/Key.h"
#include "graphs/SeriesBars.h"

namespace tavrix {

void SetDataLinePen(Session& s, const TDataSetSettings& d) {
    Pen& pen = s.gfx.picture.pen;
    pen.style = LineStyleToPen(s, d.LineStyle);
    pen.width = std::clamp(RoundToPixel(d.LineWidth * s.gfx.pixelsPerCm), 0, 10000);
    pen.colour = d.LineColor;
}

void SetMarkerPaint(Session& s, const TDataSetSettings& d) {
    Canvas& canvas = s.gfx.picture;
    const int k = d.MarkerIndex;
    // The filled and w markers have no outline unless the set asks for one.
    const bool pen = d.MarkerBorder == 1 || mark::Among(k, mark::Circle, mark::Star) ||
                     mark::Among(k, mark::Club, mark::DiamondZ) || mark::Among(k, mark::SqDot, mark::Plus);
    canvas.pen.style = pen ? PenStyle::Solid : PenStyle::Clear;
    canvas.pen.width = 1;
    canvas.pen.colour = d.MarkerLineColor;
    canvas.brush.colour = mark::Among(k, mark::WCircle, mark::WStar) ? 0xFFFFFF : d.MarkerFillColor;
    const bool solid = mark::Among(k, mark::FCircle, mark::FStar) || k == mark::Snake ||
                       mark::Among(k, mark::Asterisk, mark::DiamondZ);
    canvas.brush.style = solid ? BrushStyle::Solid : BrushStyle::Clear;
}

bool ClipSegment(TPointD& p, TPointD& q, const PlotBox& box) {
    const int a = ClassifyValue(p.x, box.xl, box.xh), b = ClassifyValue(q.x, box.xl, box.xh);
    const int c = ClassifyValue(p.y, box.yl, box.yh), d = ClassifyValue(q.y, box.yl, box.yh);
    if (a * b >= 1 || c * d >= 1) return false;
    // Moves `end` along the line from `other` onto y = edge or x = edge.
    auto toY = [](TPointD& end, const TPointD& other, double edge) {
        if (other.y != end.y) end.x += (edge - end.y) * (other.x - end.x) / (other.y - end.y);
        end.y = edge;
    };
    auto toX = [](TPointD& end, const TPointD& other, double edge) {
        if (other.x != end.x) end.y += (edge - end.x) * (other.y - end.y) / (other.x - end.x);
        end.x = edge;
    };
    auto clip = [&](TPointD& end, const TPointD& other, int yClass) {
        if (yClass == -1) toY(end, other, box.yl);
        if (yClass == 1) toY(end, other, box.yh);
        const int xClass = ClassifyValue(end.x, box.xl, box.xh);
        if (xClass == -1) toX(end, other, box.xl);
        if (xClass == 1) toX(end, other, box.xh);
    };
    clip(p, q, c);
    clip(q, p, d);
    return true;
}

namespace {

TPointD Plus(TPointD a, TPointD b) {
    return {a.x + b.x, a.y + b.y};
}
TPointD Minus(TPointD a, TPointD b) {
    return {a.x - b.x, a.y - b.y};
}
TPointD Times(TPointD a, double f) {
    return {a.x * f, a.y * f};
}

// The chord through an inner point: A and B toward its neighbours, moved to pass
// through the point.
void InnerPair(int mode, double d, TPointD before, TPointD p, TPointD after, TPointD& a,
               TPointD& b) {
    a = Plus(p, Times(Minus(before, p), 1 / d));
    b = Plus(p, Times(Minus(after, p), 1 / d));
    TPointD foot;
    if (a.y == b.y) {
        foot = {p.x, a.y};
    } else if (a.x == b.x) {
        foot = {a.x, p.y};
    } else if (mode <= 20) {
        const TPointD ab = Minus(b, a);
        const double t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
        foot = Plus(a, Times(ab, t));
    } else {
        foot = Times(Plus(a, b), 0.5);
    }
    const TPointD shift = Minus(p, foot);
    a = Plus(a, shift);
    b = Plus(b, shift);
    if (std::fabs(b.x - p.x) > std::fabs(b.x - a.x))
        a = Minus(Times(p, 2), a);
    else if (std::fabs(a.x - p.x) > std::fabs(b.x - a.x))
        b = Minus(Times(p, 2), b);
}

} // namespace

bool SmoothControlPoints(int mode, const std::vector<TPointD>& pts, std::vector<TPointD>& e) {
    e.clear();
    if (mode < 0) mode = 0;
    const size_t n = pts.size();
    if (n < 2) return true;
    const size_t last = n - 1;
    size_t needed = n;
    if (mode == 1) needed = n + 4;
    if (mode >= 2 && mode <= 10) needed = 2 * (n - 2) + 8;
    if (mode >= 11) needed = 3 * (n - 2) + 6;
    if (needed > MaxSmoothControlPoints) return false;
    if (mode == 0) {
        e = pts;
        return true;
    }
    const TPointD first = pts[0], end = pts[last];
    e.insert(e.end(), 3, first);
    if (mode == 1) {
        for (size_t i = 1; i < last; ++i)
            e.push_back(pts[i]);
    } else {
        const double d = mode <= 10 ? mode + 2 : (mode >= 21 ? mode - 18 : mode - 8);
        if (mode <= 10) e.push_back(Plus(first, Times(Minus(pts[1], first), 1 / d)));
        for (size_t i = 1; i < last; ++i) {
            TPointD a, b;
            InnerPair(mode, d, pts[i - 1], pts[i], pts[i + 1], a, b);
            e.push_back(a);
            if (mode >= 11) e.push_back(pts[i]);
            e.push_back(b);
        }
        if (mode <= 10) e.push_back(Minus(end, Times(Minus(end, pts[last - 1]), 1 / d)));
    }
    e.insert(e.end(), 3, end);
    return true;
}

std::vector<TPointD> SmoothSamples(const std::vector<TPointD>& e) {
    std::vector<TPointD> samples;
    if (e.size() < 4) return samples;
    for (size_t i = 1; i + 2 < e.size(); ++i)
        for (int step = 0; step < 20; ++step) {
            const double t = step * 0.05, t2 = t * t, t3 = t2 * t;
            const double b0 = (1 - t) * (1 - t) * (1 - t) / 6, b1 = 2.0 / 3 - t2 + t3 / 2;
            const double b2 = 1.0 / 6 + t / 2 + t2 / 2 - t3 / 2, b3 = t3 / 6;
            samples.push_back(Plus(Plus(Times(e[i - 1], b0), Times(e[i], b1)),
                                   Plus(Times(e[i + 1], b2), Times(e[i + 2], b3))));
        }
    return samples;
}

namespace {

// A marker drawn once into a scratch picture and then copied: its painted pixels
// as offsets from the marker's centre, and its drawing recorded about the centre.
struct MarkerStamp {
    int index = -1;
    double size = 0;
    Pen pen;
    Brush brush;
    bool usable = false;
    std::vector<Canvas::Dot> dots; // about the centre
    // A new one for every new stamp: the picture's recording keeps the old ones.
    std::shared_ptr<Recording> drawing;
};

constexpr int MostStampRadius = 160;

bool SameStamp(const MarkerStamp& m, int index, double size, const Canvas& c) {
    return m.index == index && m.size == size && m.pen.colour == c.pen.colour &&
           m.pen.style == c.pen.style && m.pen.width == c.pen.width && m.pen.mode == c.pen.mode &&
           m.brush.style == c.brush.style && m.brush.colour == c.brush.colour;
}

// Renders the marker on two scratch pictures, one white and one black: a pixel
// that comes out the same on both was painted by the marker.
void MakeStamp(Session& s, MarkerStamp& m, int index, double size) {
    Canvas& picture = s.gfx.picture;
    m.index = index;
    m.size = size;
    m.pen = picture.pen;
    m.brush = picture.brush;
    m.dots.clear();
    m.drawing = std::make_shared<Recording>();
    const double scale = std::max(std::fabs(s.gfx.currentTransform.ScaleX),
                                  std::fabs(s.gfx.currentTransform.ScaleY));
    const double reach = 4 * size * s.gfx.zoom * std::max(1.0, scale) + picture.pen.width + 8;
    m.usable = picture.pen.mode == PenMode::Copy && picture.brush.style != BrushStyle::Pattern &&
               reach <= MostStampRadius;
    if (!m.usable) return;
    const int r = static_cast<int>(std::ceil(reach));
    QImage renders[2];
    for (int k = 0; k < 2; ++k) {
        Canvas scratch;
        scratch.Reset(2 * r + 1, 2 * r + 1);
        if (k == 1) scratch.Image().fill(QColor(0, 0, 0));
        scratch.pen = m.pen;
        scratch.brush = m.brush;
        DrawMarker(s, scratch, index, r, r, size);
        renders[k] = scratch.Image();
        if (k == 0) m.drawing->Append(scratch.recording(), -r, -r);
    }
    for (int y = 0; y < renders[0].height(); ++y) {
        const QRgb* white = reinterpret_cast<const QRgb*>(renders[0].constScanLine(y));
        const QRgb* black = reinterpret_cast<const QRgb*>(renders[1].constScanLine(y));
        for (int x = 0; x < renders[0].width(); ++x)
            if (white[x] == black[x]) m.dots.push_back({x - r, y - r, FromRgb(white[x])});
    }
}

void StampMarker(Session& s, MarkerStamp& m, int index, int x, int y, double size) {
    Canvas& picture = s.gfx.picture;
    if (!SameStamp(m, index, size, picture)) MakeStamp(s, m, index, size);
    // Smooth edges are blended with what lies below: they cannot be copied.
    if (!m.usable || picture.antialias) {
        DrawMarker(s, index, x, y, size);
        return;
    }
    // The recording gets the marker's shapes rather than its pixels.
    if (picture.record) picture.RecordStamp(m.drawing, {x, y});
    picture.SetPixels(m.dots, x, y);
    picture.MoveTo({x, y});
}

// Calls point(row, breakBefore) for the rows r0 .. rEnd of a set's run that it
// plots: a "*" in the y column is bridged (with "gaps" it breaks the line), a
// "_" .. "_" pair in it and a "*" in the x column break the line; a row that
// "where" did not keep is passed over.
template <class Point>
void ForRunPoints(const DataTable& t, const TDataSetSettings& d, const std::vector<bool>& kept,
                  int r0, int rEnd, Point&& point) {
    const int xColumn = d.XColumn, yColumn = d.YColumn;
    bool gap = true; // the first point drawn begins the line
    int r = r0;
    while (r <= rEnd) {
        const char mark = t.At(yColumn, r).Mark;
        if (t.At(xColumn, r).Mark == '*') {
            gap = true;
            ++r;
        } else if (mark == '_') {
            int close = r + 1;
            while (close <= rEnd && t.At(yColumn, close).Mark != '_')
                ++close;
            gap = true;
            r = close + 1;
        } else {
            if (mark != '*' && RowKept(kept, r)) {
                point(r, gap);
                gap = false;
            } else if (mark == '*' && d.Gaps) {
                gap = true;
            }
            ++r;
        }
    }
}

} // namespace

bool SetRun(const Session& s, const TDataSetSettings& d, int& r0, int& rEnd) {
    const DataTable& t = s.graph.dataValues;
    if (!DataTable::ColumnIn(d.XColumn) || !DataTable::ColumnIn(d.YColumn)) return false;
    // The run: from the first row with an x value on while the x values are
    // present or missing ("*").
    const int rows = t.FilledRows(d.XColumn);
    r0 = 0;
    while (r0 < rows && t.At(d.XColumn, r0).Mark != ' ')
        ++r0;
    if (r0 >= rows) return false; // no x value at all
    rEnd = r0;
    while (rEnd + 1 < rows && (t.At(d.XColumn, rEnd + 1).Mark == ' ' ||
                               t.At(d.XColumn, rEnd + 1).Mark == '*'))
        ++rEnd;
    bool filled = false; // a y column no file filled holds only row numbers
    for (int r = r0; r <= rEnd && !filled; ++r)
        filled = t.At(d.YColumn, r).Mark != 'x';
    return filled;
}

void SetPoints(const Session& s, int n, std::vector<SeriesPoint>& out) {
    out.clear();
    const GraphState& gs = s.graph;
    const size_t i = static_cast<size_t>(n);
    if (gs.series.worked[i]) {
        bool gap = true;
        for (const TSeriesState::Point& p : gs.series.points[i]) {
            if (!p.present) {
                gap = true;
                continue;
            }
            out.push_back({p.x, p.y, -1, gap});
            gap = false;
        }
        return;
    }
    if (!gs.settings.DataLoaded) return;
    const TDataSetSettings& d = gs.dataSets[i];
    int r0 = 0, rEnd = 0;
    if (!SetRun(s, d, r0, rEnd)) return;
    const DataTable& t = gs.dataValues;
    ForRunPoints(t, d, gs.series.kept[i], r0, rEnd, [&](int row, bool breakBefore) {
        out.push_back({t.At(d.XColumn, row).Value, t.At(d.YColumn, row).Value, row, breakBefore});
    });
}

namespace {

struct SetPlotter {
    Session& s;
    const PlotBox& box;
    bool polar;
    TPointD centre; // the polar centre

    // Page point of a mapped point: (x, y), or angle x (degrees) and radius y
    // about the polar centre.
    TPointD Page(TPointD p) const {
        if (!polar) return p;
        const double a = p.x / 57.29577951308232;
        return {centre.x + p.y * std::cos(a), centre.y + p.y * std::sin(a)};
    }
    // The pixels of the line being drawn: segments that meet are gathered into one
    // polyline, so that a dash pattern runs on along the series.
    std::vector<TPoint> line;
    TPointD lineEnd{};

    void Segment(TPointD p, TPointD q) {
        if (!ClipSegment(p, q, box)) return;
        const TPointD a = Page(p), b = Page(q);
        const GraphicsState& g = s.gfx;
        if (g.arrowAtStart || g.arrowAtEnd) { // every segment gets its heads
            AMove(s, a.x, a.y);
            ALine(s, b.x, b.y);
            return;
        }
        const TPoint pa = UserToPixel(s, a), pb = UserToPixel(s, b);
        if (line.empty() || line.back() != pa) {
            Flush();
            line.push_back(pa);
        }
        if (pb != line.back()) line.push_back(pb);
        lineEnd = b;
    }
    // Draws the gathered line; the current point ends where it ends.
    void Flush() {
        if (line.empty()) return;
        if (line.size() > 1) s.gfx.picture.Polyline(line.data(), static_cast<int>(line.size()));
        line.clear();
        AMove(s, lineEnd.x, lineEnd.y);
    }
    void Straight(const TPointD* points, size_t n) {
        for (size_t i = 1; i < n; ++i)
            Segment(points[i - 1], points[i]);
        Flush();
    }
    void Smooth(int mode, const TPointD* points, size_t n) {
        std::vector<TPointD> control;
        if (!SmoothControlPoints(mode, std::vector<TPointD>(points, points + n), control)) {
            Straight(points, n); // longer than the smoothing arrays hold
            return;
        }
        const std::vector<TPointD> samples = SmoothSamples(control);
        Straight(samples.data(), samples.size());
    }
};

void PlotOne(Session& s, SetPlotter& plotter, int n, MarkerStamp& stamp, const BarLayout& bars) {
    TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
    const bool worked = s.graph.series.worked[static_cast<size_t>(n)];
    int r0 = 0, rEnd = 0;
    if (!worked) {
        if (!SetRun(s, d, r0, rEnd)) return;
        d.PointSpan = rEnd - r0;
    }
    std::vector<SeriesPoint> points;
    SetPoints(s, n, points);
    if (points.empty() && !worked) return;

    TDataMapping& m = s.graph.dataMapping;
    SetupMapping(s, d.XAxisSel, d.YAxisSel, m, s.graph.settings.MarginX, s.graph.settings.MarginY);
    if (!plotter.polar && (d.Bars || d.Hist)) DrawBars(s, n, points, bars, plotter.box);
    // Mapped points, in pieces between gaps (piece k is mapped[starts[k] ..
    // starts[k + 1]]); a point the mapping refuses is left out.
    std::vector<TPointD> mapped;
    mapped.reserve(points.size());
    std::vector<size_t> starts;
    for (const SeriesPoint& sp : points) {
        if (sp.breakBefore || starts.empty()) starts.push_back(mapped.size());
        TPointD p;
        if (GraphToPage(s, m, sp.x, sp.y, p.x, p.y)) mapped.push_back(p);
    }
    const size_t pieces = starts.size();
    starts.push_back(mapped.size());
    Canvas& canvas = s.gfx.picture;
    if (!plotter.polar && !worked) {
        ErrorBarPlace place;
        place.kept = &s.graph.series.kept[static_cast<size_t>(n)];
        std::vector<double> lift;
        if (d.Bars) BarErrorPlace(s, n, bars, place, lift);
        DrawErrorBars(s, d, m, plotter.box, r0, rEnd, place);
    }
    if (d.LineOn) {
        SetDataLinePen(s, d);
        for (size_t i = 0; i < pieces; ++i) {
            const TPointD* first = mapped.data() + starts[i];
            const size_t count = starts[i + 1] - starts[i];
            if (!d.SmoothOn) {
                plotter.Straight(first, count);
            } else if (i + 1 < pieces || count > 2) {
                plotter.Smooth(d.Smoothing, first, count);
            }
        }
    }
    if (d.MarkerOn) {
        const int k = d.MarkerIndex;
        SetMarkerPaint(s, d);
        const double size = d.MarkerSize * s.gfx.currentTransform.ScaleX;
        for (const TPointD& p : mapped) {
            if (ClassifyValue(p.x, plotter.box.xl, plotter.box.xh) != 0 ||
                ClassifyValue(p.y, plotter.box.yl, plotter.box.yh) != 0)
                continue;
            const TPointD at = plotter.Page(p);
            AMove(s, at.x, at.y);
            StampMarker(s, stamp, k, s.gfx.currentPixel.x, s.gfx.currentPixel.y, size);
        }
        canvas.brush.style = BrushStyle::Clear;
    }
}

} // namespace

void PlotDataSets(Session& s, const PlotBox& box, bool polar, const TextFontSaver& graphFont) {
    GraphState& gs = s.graph;
    SetPlotter plotter{s, box, polar, {gs.settings.GraphOriginX, gs.settings.GraphOriginY}, {}, {}};
    MarkerStamp stamp;
    const BarLayout bars = LayBars(s);
    for (int n = 0; n < DataSetCount; ++n) {
        if (!gs.dataSetUsed[static_cast<size_t>(n)]) continue;
        if (!gs.settings.DataLoaded && !gs.series.worked[static_cast<size_t>(n)]) continue;
        if (gs.settings.DataLoaded && DataTable::ColumnIn(gs.dataSets[static_cast<size_t>(n)].ByColumn))
            PlotSeries(s, n, [&] { PlotOne(s, plotter, n, stamp, bars); });
        else
            PlotOne(s, plotter, n, stamp, bars);
    }
    if (gs.settings.KeyOn && !polar && !s.run.Failed()) DrawKey(s, box);
    graphFont.Restore();
    if (gs.settings.ShowData) ShowDataTable(s);
}

} // namespace tavrix
