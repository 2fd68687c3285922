/*
 * Maps colour numbers, hatch styles and pens to Qt's terms and strokes outlines. StrokeOutline
 * takes a solid Qt pen from PainterPen and cuts dashes itself: PenDashRuns gives the runs, and one
 * DashCursor carries the place in them across the whole outline. Points are interpolated in canvas
 * pixels and only then placed by PixelScale, so the dash pattern does not depend on the painter's
 * unit.
 */
#include "core/PenBrush.h"

#include <algorithm>
#include <cmath>

#include <QPolygonF>

#include "core/Transform.h"

namespace tavrix {
namespace {

// Each table holds an even number of runs, because DashCursor tells on from off by the run index's
// parity, even after wrapping.
constexpr int DashOn[] = {18, 6};
constexpr int DotOn[] = {3, 3};
constexpr int DashDotOn[] = {9, 6, 3, 6};
constexpr int DashDotDotOn[] = {9, 3, 3, 3, 3, 3};

} // namespace

// Red sits in the low byte: 255 is pure red, 0xFF0000 pure blue. The top byte is dropped.
QRgb ToRgb(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return qRgb(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255),
                static_cast<int>((c >> 16) & 255));
}

int32_t FromRgb(QRgb rgb) {
    return qRed(rgb) + 256 * qGreen(rgb) + 65536 * qBlue(rgb);
}

constexpr int Period(const int* runs, int count) {
    int period = 0;
    for (int k = 0; k < count; ++k)
        period += runs[k];
    return period;
}

DashRuns PenDashRuns(PenStyle style) {
    switch (style) {
    case PenStyle::Dash: return {DashOn, 2, Period(DashOn, 2)};
    case PenStyle::Dot: return {DotOn, 2, Period(DotOn, 2)};
    case PenStyle::DashDot: return {DashDotOn, 4, Period(DashDotOn, 4)};
    case PenStyle::DashDotDot: return {DashDotDotOn, 6, Period(DashDotDotOn, 6)};
    // Zero runs mark a solid line for StrokeOutline and DashCursor.
    default: return {};
    }
}

int HatchLines(BrushStyle style) {
    switch (style) {
    case BrushStyle::Horizontal: return HatchRows;
    case BrushStyle::Vertical: return HatchColumns;
    case BrushStyle::FDiagonal: return HatchFalling;
    case BrushStyle::BDiagonal: return HatchRising;
    case BrushStyle::Cross: return HatchRows | HatchColumns;
    case BrushStyle::DiagCross: return HatchFalling | HatchRising;
    default: return 0;
    }
}

QPen PainterPen(const Pen& pen, double unit) {
    if (pen.style == PenStyle::Clear) return QPen(Qt::NoPen);
    const bool wide = pen.width > 1;
    QPen q(QColor(ToRgb(pen.colour)), std::max(1, pen.width) * unit, Qt::SolidLine,
           wide ? Qt::RoundCap : Qt::FlatCap, wide ? Qt::RoundJoin : Qt::MiterJoin);
    return q;
}

void StrokeOutline(QPainter& painter, const TPointD* p, int n, bool closed, const Pen& pen,
                   const PixelScale& scale) {
    if (pen.style == PenStyle::Clear || n < 2) return;
    painter.setPen(PainterPen(pen, scale.unit));
    painter.setBrush(Qt::NoBrush);
    auto at = [&scale](TPointD a, TPointD b, double t) {
        return scale.At(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    // A wide pen draws solid whatever its style.
    const DashRuns dashes = pen.width > 1 ? DashRuns{} : PenDashRuns(pen.style);
    if (dashes.count == 0) {
        QPolygonF line;
        line.reserve(n);
        for (int i = 0; i < n; ++i)
            line << at(p[i], p[i], 0);
        if (closed)
            painter.drawPolygon(line);
        else
            painter.drawPolyline(line);
        return;
    }
    // The runs go on from line to line.
    DashCursor dash(dashes, 0);
    const int lines = closed ? n : n - 1;
    for (int i = 0; i < lines; ++i) {
        // In a closed outline the remainder leads the last line back to the first point.
        const TPointD a = p[i], b = p[(i + 1) % n];
        // Pixels along the line, counted on its longer axis.
        const long long steps = std::llround(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        long long k = 0;
        // A line that rounds to zero steps is skipped, so nothing divides by zero and the dash
        // stays put.
        while (k < steps) {
            // From a fresh pattern, a dotted line of 10 steps draws 0 to 3 and 6 to 9; its last
            // step uses one pixel of a gap, and the next line starts with the two left.
            const long long end = std::min(steps, k + dash.Left());
            if (dash.On())
                painter.drawLine(at(a, b, double(k) / double(steps)), at(a, b, double(end) / double(steps)));
            dash.Advance(static_cast<int>(end - k));
            k = end;
        }
    }
}

} // namespace tavrix
