#include "core/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QPainter>
#include <QPolygonF>

namespace tavrix {
namespace {

// A pen's pixel over the picture's: the pen's colour, or in exclusive-or mode the
// two colours' exclusive or (the picture stays opaque).
template <PenMode Mode>
QRgb PenInk(QRgb under, QRgb pen) {
    if constexpr (Mode == PenMode::Xor)
        return 0xFF000000u | ((under ^ pen) & 0xFFFFFFu);
    else
        return pen;
}

// The 8 x 8 hatches, aligned with the picture's origin.
bool HatchBit(int lines, int x, int y) {
    const int u = x & 7, v = y & 7;
    return ((lines & HatchRows) && v == 0) || ((lines & HatchColumns) && u == 0) ||
           ((lines & HatchFalling) && u == v) || ((lines & HatchRising) && u + v == 7);
}

// floor(a / b) for b > 0.
long long FloorDiv(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A thin line's steps along its longer (major) axis, from step `first` to `last`.
// Step i lies at major start + i and at minor start + floor((2 i delta + steps) /
// (2 steps)) on the other axis (halves round up). That fraction is kept as its
// whole part and remainder, so that a step adds instead of dividing.
struct LineWalk {
    long long first = 0, last = -1;
    long long minor = 0, minorLimit = 0; // the minor coordinate at `first`; its largest inside the picture
    long long remainder = 0;             // of the fraction's numerator, 0 <= remainder < denominator
    long long denominator = 1, increment = 0; // 2 steps (1 for a line of no length); 2 delta
    long long index = 0;                 // y * width + x at `first`: read only while inside
    long long majorStride = 0, minorStride = 0; // the index's change per step on each axis
};

// Paints the walk's pixels that lie inside the picture with the pen's ink and
// writes their owner's mark. Stops once the minor coordinate has left the picture for good.
template <PenMode Mode, bool Dashed>
void PaintLineWalk(LineWalk w, QRgb* pixels, int32_t* owners, QRgb colour, int32_t mark,
                   DashCursor dash) {
    for (long long i = w.first; i <= w.last; ++i) {
        if (w.minor >= 0 && w.minor <= w.minorLimit) {
            if (!Dashed || dash.On()) {
                QRgb& p = pixels[w.index];
                p = PenInk<Mode>(p, colour);
                owners[w.index] = mark;
            }
        } else if (w.increment == 0 || (w.minor < 0) == (w.increment < 0)) {
            return;
        }
        if constexpr (Dashed) dash.Advance(1);
        w.index += w.majorStride;
        w.remainder += w.increment;
        if (w.remainder >= w.denominator) {
            w.remainder -= w.denominator;
            ++w.minor;
            w.index += w.minorStride;
        } else if (w.remainder < 0) {
            w.remainder += w.denominator;
            --w.minor;
            w.index -= w.minorStride;
        }
    }
}

// Calls span(y, x0, x1) for every run [x0, x1) of pixels inside the polygon on the
// rows 0..height-1, clipped to 0..width.
template <class Span>
void ScanPolygon(const TPointD* p, int n, int width, int height, std::vector<double>& crossings,
                 Span span) {
    if (n < 3) return;
    double ymin = p[0].y, ymax = p[0].y;
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, p[i].y);
        ymax = std::max(ymax, p[i].y);
    }
    if (!(ymax > ymin)) return;
    const int first = static_cast<int>(std::max(0.0, std::ceil(ymin)));
    const int last =
        static_cast<int>(std::min(static_cast<double>(height - 1), std::ceil(ymax) - 1));
    for (int y = first; y <= last; ++y) {
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            const TPointD a = p[i], b = p[(i + 1) % n];
            if (a.y == b.y) continue;
            const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            if (y < lo || y >= hi) continue;
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double x0 = std::max(0.0, std::ceil(crossings[k]));
            const double x1 = std::min(static_cast<double>(width), std::ceil(crossings[k + 1]));
            if (x1 > x0) span(y, static_cast<int>(x0), static_cast<int>(x1));
        }
    }
}

} // namespace

Canvas::Raster Canvas::Rows() {
    if (!image_.isNull() && image_.depth() != 32) image_ = image_.convertToFormat(QImage::Format_RGB32);
    Raster r;
    r.width = image_.width();
    r.height = image_.height();
    const size_t size = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    // An image put in from outside (Image() = ...) may have another size than the
    // owner map: its pixels start unowned.
    if (owners_.Size() != size) owners_.Clear(size);
    if (size == 0) return {};
    r.pixels = reinterpret_cast<QRgb*>(image_.bits()); // detaches from any copy
    Q_ASSERT(image_.bytesPerLine() == r.width * 4);
    r.owners = owners_.Cells();
    r.mark = OwnerMap::Mark(owner);
    return r;
}

void EllipseOutline(double cx, double cy, double rx, double ry, std::vector<TPoint>& points) {
    const int n = static_cast<int>(std::clamp(4.0 * (rx + ry), 12.0, 360.0));
    points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = 2 * 3.141592653589793 * i / n;
        points[static_cast<size_t>(i)] = {static_cast<int>(std::lround(cx + rx * std::cos(t))),
                                          static_cast<int>(std::lround(cy + ry * std::sin(t)))};
    }
}

void Canvas::Reset(int width, int height) {
    image_ = QImage(); // the old picture's memory goes before the new one's is taken
    image_ = NewWhitePicture(std::max(1, width), std::max(1, height));
    owners_.Clear(static_cast<size_t>(image_.width()) * static_cast<size_t>(image_.height()));
    recording_.Clear(image_.width(), image_.height());
    owner = -1;
    pen = Pen{};
    brush.style = BrushStyle::Clear;
    brush.colour = 0xFFFFFF;
    penPosition = {0, 0};
}

void Canvas::SetBrushColour(int32_t colour) {
    brush.colour = colour;
    if (brush.style == BrushStyle::Clear) brush.style = BrushStyle::Solid;
}

Recording& Canvas::Recorder(int points) {
    const size_t room = static_cast<size_t>(std::max(0, points));
    if (!recording_.HasRoom(room)) recording_.FoldInto(image_);
    return recording_;
}

void Canvas::RecordStamp(const std::shared_ptr<const Recording>& drawing, TPoint at) {
    if (!recording_.HasRoom(recording_.StampRoom(drawing))) recording_.FoldInto(image_);
    recording_.AddStamp(drawing, at);
}

int32_t Canvas::Pixel(int x, int y) const {
    if (!Contains(x, y)) return -1;
    return FromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, int32_t colour) {
    if (!Contains(x, y)) return;
    if (record) Recorder(1).AddDot({x, y}, colour);
    const Raster r = Rows();
    r.pixels[r.At(x, y)] = ToRgb(colour);
    r.owners[r.At(x, y)] = r.mark;
}

void Canvas::SetPixels(const std::vector<Dot>& dots, int dx, int dy) {
    if (dots.empty()) return;
    const Raster r = Rows();
    int32_t colour = dots.front().colour; // a marker's dots are mostly of one colour
    QRgb rgb = ToRgb(colour);
    for (const Dot& d : dots) {
        const int x = d.x + dx, y = d.y + dy;
        if (x < 0 || y < 0 || x >= r.width || y >= r.height) continue;
        if (d.colour != colour) rgb = ToRgb(colour = d.colour);
        r.pixels[r.At(x, y)] = rgb;
        r.owners[r.At(x, y)] = r.mark;
    }
}

int32_t Canvas::OwnerAt(int x, int y) const {
    if (!Contains(x, y)) return -1;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x);
    return at < owners_.Size() ? owners_.LineAt(at) : -1;
}

void Canvas::ClaimPolygon(const TPointD* points, int n) {
    const Raster r = Rows();
    ScanPolygon(points, n, r.width, r.height, crossings_,
                [&](int y, int x0, int x1) { ClaimSpan(r, y, x0, x1); });
}

void Canvas::ShiftOwners(int first, int delta) {
    // A map nothing was painted on has no lines to shift (and its pages stay untouched).
    if (delta == 0 || !owners_.Written()) return;
    const int joinedEnd = first - delta; // delta < 0: lines first .. joinedEnd - 1 joined
    int32_t* const cells = owners_.Cells();
    for (size_t i = 0; i < owners_.Size(); ++i) {
        const int32_t line = owners_.LineAt(i);
        if (line < first) continue;
        if (delta > 0) cells[i] = OwnerMap::Mark(line + delta);
        else cells[i] = OwnerMap::Mark(line < joinedEnd ? first - 1 : line + delta);
    }
}

void Canvas::PaintBrushSpan(const Raster& r, int y, int x0, int x1) {
    QRgb* row = r.PixelRow(y);
    switch (brush.style) {
    case BrushStyle::Clear: return;
    case BrushStyle::Solid:
        std::fill(row + x0, row + x1, ToRgb(brush.colour));
        ClaimSpan(r, y, x0, x1);
        return;
    case BrushStyle::Pattern: {
        if (brush.pattern.width() < 8 || brush.pattern.height() < 8) return;
        QRgb tile[8]; // the pattern's row for y, repeating every 8 pixels
        for (int u = 0; u < 8; ++u)
            tile[u] = brush.pattern.pixel(u, y & 7) | 0xFF000000u;
        for (int x = x0; x < x1; ++x)
            row[x] = tile[x & 7];
        ClaimSpan(r, y, x0, x1);
        return;
    }
    default: {
        // A hatch paints only its lines; the pixels between keep their owner.
        const QRgb c = ToRgb(brush.colour);
        const int lines = HatchLines(brush.style);
        unsigned hatch = 0; // bit u: the hatch's row for y paints x = u (mod 8)
        for (int u = 0; u < 8; ++u)
            if (HatchBit(lines, u, y)) hatch |= 1u << u;
        if (hatch == 0) return;
        int32_t* owners = r.OwnerRow(y);
        for (int x = x0; x < x1; ++x)
            if ((hatch >> (x & 7)) & 1u) {
                row[x] = c;
                owners[x] = r.mark;
            }
        return;
    }
    }
}

// A one-pixel line from a towards b, b itself painted only when lastPixel is set.
// Only the pixels inside the picture are visited. `phase` is the position in the
// pen's dash pattern of the line's first pixel; it comes back advanced by the
// line's length, so that the next line of the same outline runs on with it.
void Canvas::ThinLine(TPoint a, TPoint b, bool lastPixel, const DashRuns& dashes, long long& phase) {
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady; // pixels a .. b exclusive
    const long long lastStep = lastPixel ? steps : steps - 1;
    const long long first = phase;
    phase += steps;
    if (lastStep < 0) return;
    const int sMajor = (xMajor ? dx : dy) >= 0 ? 1 : -1;
    const long long minorDelta = xMajor ? dy : dx;
    const long long start = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    const Raster r = Rows();
    const long long limit = xMajor ? r.width - 1 : r.height - 1;
    // The steps whose major coordinate lies inside the picture.
    LineWalk w;
    w.first = 0;
    w.last = lastStep;
    if (sMajor > 0) {
        w.first = std::max(w.first, -start);
        w.last = std::min(w.last, limit - start);
    } else {
        w.first = std::max(w.first, start - limit);
        w.last = std::min(w.last, start);
    }
    if (w.first > w.last) return;
    w.minorLimit = xMajor ? r.height - 1 : r.width - 1;
    w.denominator = steps == 0 ? 1 : 2 * steps;
    w.increment = 2 * minorDelta;
    const long long numerator = w.first * w.increment + steps;
    const long long whole = FloorDiv(numerator, w.denominator);
    w.minor = minorStart + whole;
    w.remainder = numerator - whole * w.denominator;
    const long long major = start + sMajor * w.first;
    const long long x = xMajor ? major : w.minor, y = xMajor ? w.minor : major;
    w.index = y * r.width + x;
    w.majorStride = xMajor ? sMajor : sMajor * static_cast<long long>(r.width);
    w.minorStride = xMajor ? r.width : 1;
    const QRgb colour = ToRgb(pen.colour);
    const DashCursor dash(dashes, first + w.first);
    if (dashes.count == 0) {
        if (pen.mode == PenMode::Xor)
            PaintLineWalk<PenMode::Xor, false>(w, r.pixels, r.owners, colour, r.mark, dash);
        else
            PaintLineWalk<PenMode::Copy, false>(w, r.pixels, r.owners, colour, r.mark, dash);
        return;
    }
    if (pen.mode == PenMode::Xor)
        PaintLineWalk<PenMode::Xor, true>(w, r.pixels, r.owners, colour, r.mark, dash);
    else
        PaintLineWalk<PenMode::Copy, true>(w, r.pixels, r.owners, colour, r.mark, dash);
}

void Canvas::Disc(const Raster& r, double cx, double cy, double radius, int32_t colour) {
    const int top = static_cast<int>(std::max(0.0, std::ceil(cy - radius)));
    const int bottom = static_cast<int>(std::min(r.height - 1.0, std::floor(cy + radius)));
    const QRgb c = ToRgb(colour);
    for (int y = top; y <= bottom; ++y) {
        const double d = y - cy;
        const double half = std::sqrt(std::max(0.0, radius * radius - d * d));
        const int x0 = static_cast<int>(std::max(0.0, std::ceil(cx - half)));
        const int x1 = static_cast<int>(std::min(r.width - 1.0, std::floor(cx + half)));
        if (x1 < x0) continue;
        std::fill(r.PixelRow(y) + x0, r.PixelRow(y) + x1 + 1, c);
        ClaimSpan(r, y, x0, x1 + 1);
    }
}

// A line of a wide pen: a band of the pen's width with round ends.
void Canvas::WideLine(TPoint a, TPoint b) {
    const double half = pen.width / 2.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const Raster r = Rows();
    if (length > 0) {
        const double nx = -dy / length * half, ny = dx / length * half;
        const TPointD band[4] = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        const QRgb c = ToRgb(pen.colour);
        ScanPolygon(band, 4, r.width, r.height, crossings_, [&](int y, int x0, int x1) {
            std::fill(r.PixelRow(y) + x0, r.PixelRow(y) + x1, c);
            ClaimSpan(r, y, x0, x1);
        });
    }
    Disc(r, a.x, a.y, half, pen.colour);
    Disc(r, b.x, b.y, half, pen.colour);
}

void Canvas::Segment(TPoint from, TPoint to, long long& phase) {
    if (pen.style == PenStyle::Clear) return;
    if (pen.width > 1) {
        if (!(from == to)) WideLine(from, to);
        return;
    }
    ThinLine(from, to, false, PenDashRuns(pen.style), phase);
}

void Canvas::SmoothOutline(const TPoint* points, int n, bool closed) {
    vertices_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        vertices_[static_cast<size_t>(i)] = {double(points[i].x), double(points[i].y)};
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    StrokeOutline(painter, vertices_.data(), n, closed, pen, PixelScale{});
}

void Canvas::LineTo(TPoint p) {
    const TPoint from = penPosition;
    penPosition = p;
    const TPoint ends[2] = {from, p};
    if (record) Recorder(2).Add(Recording::Op::Line, antialias, pen, brush, ends, 2);
    if (Smooth()) {
        SmoothOutline(ends, 2, false);
        return;
    }
    long long phase = 0;
    Segment(from, p, phase);
}

void Canvas::Polyline(const TPoint* points, int n) {
    if (record) Recorder(n).Add(Recording::Op::Polyline, antialias, pen, brush, points, n);
    if (Smooth()) {
        if (n >= 2) SmoothOutline(points, n, false);
        return;
    }
    long long phase = 0;
    for (int i = 0; i + 1 < n; ++i)
        Segment(points[i], points[i + 1], phase);
}

void Canvas::FillPolygon(const TPointD* points, int n) {
    if (record) Recorder(n).AddFill(brush, points, n);
    FillShape(points, n);
}

void Canvas::FillShape(const TPointD* points, int n) {
    if (brush.style == BrushStyle::Clear) return;
    const Raster r = Rows();
    ScanPolygon(points, n, r.width, r.height, crossings_,
                [&](int y, int x0, int x1) { PaintBrushSpan(r, y, x0, x1); });
}

void Canvas::Polygon(const TPoint* points, int n) {
    if (record) Recorder(n).Add(Recording::Op::Polygon, antialias, pen, brush, points, n);
    PolygonShape(points, n);
}

void Canvas::PolygonShape(const TPoint* points, int n) {
    if (n < 2) return;
    if (brush.style != BrushStyle::Clear && n >= 3) {
        vertices_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            vertices_[static_cast<size_t>(i)] = {double(points[i].x), double(points[i].y)};
        FillShape(vertices_.data(), n);
    }
    if (Smooth()) {
        SmoothOutline(points, n, true);
        return;
    }
    long long phase = 0;
    for (int i = 0; i < n; ++i)
        Segment(points[i], points[(i + 1) % n], phase);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    if (record) {
        const TPoint corners[2] = {{left, top}, {right, bottom}};
        Recorder(2).Add(Recording::Op::Rectangle, antialias, pen, brush, corners, 2);
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    if (right - left == 1 || bottom - top == 1) { // a line of pixels: all border
        if (pen.style == PenStyle::Clear) return;
        // Every pixel of it, whatever the pen's width and dashes.
        long long phase = 0;
        ThinLine({left, top}, {right - 1, bottom - 1}, true, DashRuns{}, phase);
        return;
    }
    const TPoint corners[4] = {
        {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    PolygonShape(corners, 4);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (record) {
        const TPoint corners[2] = {{left, top}, {right, bottom}};
        Recorder(2).Add(Recording::Op::Ellipse, antialias, pen, brush, corners, 2);
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
    if (rx < 0 || ry < 0) return;
    EllipseOutline(left + rx, top + ry, rx, ry, ellipse_);
    PolygonShape(ellipse_.data(), static_cast<int>(ellipse_.size()));
}

void Canvas::StretchDraw(int left, int top, int right, int bottom, const QImage& source) {
    if (source.isNull() || right == left || bottom == top) return;
    if (record) Recorder(2).AddImage(Recording::Op::Stretch, {left, top}, {right, bottom}, source);
    QPainter painter(&image_);
    painter.drawImage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), source);
    const TPointD area[4] = {{double(left), double(top)}, {double(right), double(top)},
                             {double(right), double(bottom)}, {double(left), double(bottom)}};
    ClaimPolygon(area, 4);
}

} // namespace tavrix

namespace tavrix {

void Canvas::FloodFill(int x, int y, int32_t colour, FloodMode mode, const std::function<bool(long)>& keepGoing) {
    if (brush.style == BrushStyle::Clear || !Contains(x, y)) return;
    const int w = Width(), h = Height();
    const QRgb key = ToRgb(colour) & 0xFFFFFFu;
    const bool toBorder = mode == FloodMode::ToBorder;
    const QImage& picture = image_; // read without detaching
    auto row = [&](int py) { return reinterpret_cast<const QRgb*>(picture.constScanLine(py)); };
    auto fillable = [&](QRgb p) { return ((p & 0xFFFFFFu) == key) != toBorder; };
    if (!fillable(row(y)[x])) return;
    visited_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Span walk: each seed grows into its whole run on its row; the rows above
    // and below get one seed per run of fillable pixels under the span. Every
    // pixel is looked at a few times at most, so the fill is linear in its area.
    pending_.clear();
    spans_.clear();
    pending_.push_back({x, y});
    while (!pending_.empty()) {
        const TPoint seed = pending_.back();
        pending_.pop_back();
        const QRgb* pixels = row(seed.y);
        uint8_t* seen = visited_.data() + static_cast<size_t>(seed.y) * static_cast<size_t>(w);
        if (seen[seed.x] || !fillable(pixels[seed.x])) continue;
        int x0 = seed.x, x1 = seed.x;
        while (x0 > 0 && !seen[x0 - 1] && fillable(pixels[x0 - 1]))
            --x0;
        while (x1 < w - 1 && !seen[x1 + 1] && fillable(pixels[x1 + 1]))
            ++x1;
        std::fill(seen + x0, seen + x1 + 1, uint8_t{1});
        spans_.push_back({seed.y, x0, x1 + 1});
        if (keepGoing && !keepGoing(x1 - x0 + 1)) return; // stopped: nothing is painted
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const QRgb* next = row(ny);
            const uint8_t* nextSeen =
                visited_.data() + static_cast<size_t>(ny) * static_cast<size_t>(w);
            bool inRun = false;
            for (int px = x0; px <= x1; ++px) {
                const bool open = !nextSeen[px] && fillable(next[px]);
                if (open && !inRun) pending_.push_back({px, ny});
                inRun = open;
            }
        }
    }
    const Raster r = Rows();
    for (const Span& span : spans_)
        PaintBrushSpan(r, span.y, span.x0, span.x1);
    if (record) RecordSpans();
}

// The pixels the spans cover, as they stand now, with the rest of their bounding
// box transparent.
void Canvas::RecordSpans() {
    if (spans_.empty()) return;
    int left = Width(), right = 0, top = Height(), bottom = 0;
    for (const Span& span : spans_) {
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
        top = std::min(top, span.y);
        bottom = std::max(bottom, span.y + 1);
    }
    QImage region(right - left, bottom - top, QImage::Format_ARGB32);
    region.fill(Qt::transparent);
    for (const Span& span : spans_) {
        const QRgb* from = reinterpret_cast<const QRgb*>(image_.constScanLine(span.y));
        QRgb* to = reinterpret_cast<QRgb*>(region.scanLine(span.y - top));
        std::copy(from + span.x0, from + span.x1, to + (span.x0 - left));
    }
    Recorder(2).AddImage(Recording::Op::Pixels, {left, top}, {right, bottom}, region);
}

void Canvas::DrawText(const RecordedText& text) {
    if (record) Recorder(0).AddText(antialias, text);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    painter.translate(text.origin.x, text.origin.y);
    const QRectF cell = PaintTextCell(painter, text);
    // The whole text cell belongs to the statement, the gaps between letters too.
    const QPolygonF box = painter.transform().map(QPolygonF(cell));
    const TPointD corners[4] = {{box[0].x(), box[0].y()}, {box[1].x(), box[1].y()},
                                {box[2].x(), box[2].y()}, {box[3].x(), box[3].y()}};
    ClaimPolygon(corners, 4);
}

} // namespace tavrix
