#include "engine/PictureExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QBuffer>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>

#include "core/Canvas.h"
#include "core/FileWrite.h"
#include "core/PictureEncoding.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// One family of hatch lines: the points p with normal . p = c, c = offset
// (mod 8), running along `along`.
struct HatchFamily {
    // A bit tested against HatchLines, so that one brush style can select several families.
    int line;
    // The normal (nx, ny) and the direction (ax, ay) must be perpendicular and equally long. They
    // need not be unit vectors: those of the diagonals have squared length 2, which HatchPolygon
    // divides out.
    double nx, ny, ax, ay, offset;
};
// With y growing downward, x - y = c falls to the right and x + y = c rises. The offset 7 runs a
// rising line through pixels (0, 7) and (7, 0), the corners of an 8 by 8 tile.
constexpr HatchFamily HatchFamilies[] = {
    {HatchRows, 0, 1, 1, 0, 0},
    {HatchColumns, 1, 0, 0, 1, 0},
    {HatchFalling, 1, -1, 1, 1, 0},
    {HatchRising, 1, 1, 1, -1, 7},
};

// The hatch lines inside the polygon (alternate rule), drawn as one-pixel lines
// through the centres of the pixels the canvas would paint.
void HatchPolygon(QPainter& painter, const TPointD* p, int n, const Brush& brush, const PixelScale& m) {
    const int lines = HatchLines(brush.style);
    // The hatch takes its colour from the brush and the default pen's other settings, whatever pen
    // outlines the shape.
    Pen pen;
    pen.colour = brush.colour;
    painter.setPen(PainterPen(pen, m.unit));
    painter.setBrush(Qt::NoBrush);
    std::vector<double> cuts;
    for (const HatchFamily& f : HatchFamilies) {
        if (!(lines & f.line)) continue;
        const double norm = f.nx * f.nx + f.ny * f.ny;
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < n; ++i) {
            const double v = f.nx * p[i].x + f.ny * p[i].y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Starts at the first family line not below lo: with offset 7, lo = 10 gives ceil(3 / 8) *
        // 8 + 7 = 15. The lines are counted from coordinate 0 rather than from the polygon, so
        // hatches of neighbouring shapes line up.
        for (double c = std::ceil((lo - f.offset) / 8) * 8 + f.offset; c <= hi; c += 8) {
            cuts.clear();
            for (int i = 0; i < n; ++i) {
                const TPointD a = p[i], b = p[(i + 1) % n];
                const double fa = f.nx * a.x + f.ny * a.y, fb = f.nx * b.x + f.ny * b.y;
                // Each edge holds its lower end but not its upper one, so a line through a vertex
                // where the outline crosses it is cut once, and a peak or valley gives none or two
                // cuts. The number of cuts therefore stays even. Edges parallel to the line are
                // skipped, which also keeps the division below from dividing by zero.
                if (fa == fb || c < std::min(fa, fb) || c >= std::max(fa, fb)) continue;
                const double t = (c - fa) / (fb - fa);
                cuts.push_back(f.ax * (a.x + t * (b.x - a.x)) + f.ay * (a.y + t * (b.y - a.y)));
            }
            // Edges are met in outline order; once sorted, the cuts pair up as entry and exit,
            // which is the alternate rule.
            std::sort(cuts.begin(), cuts.end());
            for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
                // Rebuilds a point from its two projections. For the falling family, c = 8 and
                // along = 12 give x = (8 + 12) / 2 = 10 and y = (-8 + 12) / 2 = 2, and indeed x -
                // y = 8.
                auto point = [&](double along) {
                    return m.At((f.nx * c + f.ax * along) / norm, (f.ny * c + f.ay * along) / norm);
                };
                painter.drawLine(point(cuts[k]), point(cuts[k + 1]));
            }
        }
    }
}

// The inside of the polygon painted with the brush, as the canvas paints it.
void FillArea(QPainter& painter, const TPointD* p, int n, const Brush& brush, const PixelScale& m) {
    // Fewer than three points enclose nothing, and the pattern branch reads p[0] without a further
    // check.
    if (n < 3) return;
    switch (brush.style) {
    case BrushStyle::Clear: return;
    case BrushStyle::Solid: {
        QPolygonF area;
        area.reserve(n);
        for (int i = 0; i < n; ++i)
            area << m.At(p[i].x, p[i].y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(ToRgb(brush.colour)));
        painter.drawPolygon(area, Qt::OddEvenFill);
        return;
    }
    case BrushStyle::Pattern: {
        // A tile of pixels: painted by the canvas into an image of the area.
        double left = p[0].x, top = p[0].y, right = p[0].x, bottom = p[0].y;
        for (int i = 1; i < n; ++i) {
            left = std::min(left, p[i].x);
            right = std::max(right, p[i].x);
            top = std::min(top, p[i].y);
            bottom = std::max(bottom, p[i].y);
        }
        // Corners on the tile's grid, so that the tile lies as on the picture.
        const int x0 = static_cast<int>(std::floor(left / 8)) * 8;
        // Floor rounds down for negative coordinates too: top = -3 gives -8, where truncation
        // would give 0 and cut off the upper rows.
        const int y0 = static_cast<int>(std::floor(top / 8)) * 8;
        // The last pixel is included: left = 10 and right = 20 give x0 = 8 and w = 13, for pixels
        // 8 to 20.
        const int w = static_cast<int>(std::ceil(right)) - x0 + 1;
        const int h = static_cast<int>(std::ceil(bottom)) - y0 + 1;
        // The product is taken in double because two large int sides could overflow. An area above
        // the limit is left unpainted.
        if (w <= 0 || h <= 0 || double(w) * h > MaxRenderedPixels) return;
        // The tile canvas is the area's size (its owner map too), then made
        // transparent where the brush does not paint.
        Canvas tile;
        tile.Reset(w, h);
        tile.record = false;
        tile.Image() = QImage(w, h, QImage::Format_ARGB32);
        tile.Image().fill(Qt::transparent);
        tile.brush = brush;
        // The tile canvas starts at (0, 0), so the polygon is moved by (x0, y0). Both are
        // multiples of 8, which keeps the pattern in phase.
        std::vector<TPointD> moved(p, p + n);
        for (TPointD& q : moved) {
            q.x -= x0;
            q.y -= y0;
        }
        tile.FillPolygon(moved.data(), n);
        painter.drawImage(QRectF(m.Corner(x0, y0), QSizeF(w * m.unit, h * m.unit)), tile.Image());
        return;
    }
    default: HatchPolygon(painter, p, n, brush, m); return;
    }
}

// The vertices of the canvas's ellipse, as the canvas draws it.
std::vector<TPointD> EllipseVertices(double cx, double cy, double rx, double ry) {
    std::vector<TPoint> outline;
    EllipseOutline(cx, cy, rx, ry, outline);
    std::vector<TPointD> points(outline.size());
    for (size_t i = 0; i < outline.size(); ++i)
        points[i] = {double(outline[i].x), double(outline[i].y)};
    return points;
}

// A solid or empty ellipse is drawn as a true curve. A dashed outline needs the canvas's vertices
// for its dash runs, and hatched or patterned fillings need them as a polygon, so those cases go
// on to the second half. Solid with a dashed pen uses both: the curve fills and the vertices are
// stroked.
void PaintEllipse(QPainter& painter, const Recording::Entry& e, const TPointD* p, const Brush& brush,
                  const PixelScale& m) {
    const double left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const double top = std::min(p[0].y, p[1].y), bottom = std::max(p[0].y, p[1].y);
    // The right and bottom of the box are exclusive. From 10 to 21 the radius is 5 and the centre
    // 15, which spans the pixel centres 10 to 20; an empty box gives -0.5 and is dropped.
    const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
    if (rx < 0 || ry < 0) return;
    const double cx = left + rx, cy = top + ry;
    const QRectF box(m.At(cx - rx, cy - ry), m.At(cx + rx, cy + ry));
    const bool dashed = e.pen.width <= 1 && PenDashRuns(e.pen.style).count > 0;
    if (brush.style == BrushStyle::Solid || (brush.style == BrushStyle::Clear && !dashed)) {
        // A true ellipse: the curve rather than the canvas's straight pieces.
        painter.setPen(dashed ? QPen(Qt::NoPen) : PainterPen(e.pen, m.unit));
        painter.setBrush(brush.style == BrushStyle::Solid ? QBrush(QColor(ToRgb(brush.colour)))
                                                          : QBrush(Qt::NoBrush));
        painter.drawEllipse(box);
        if (!dashed) return;
    }
    const std::vector<TPointD> vertices = EllipseVertices(cx, cy, rx, ry);
    // A solid filling was already painted as a curve above.
    if (brush.style != BrushStyle::Solid)
        FillArea(painter, vertices.data(), static_cast<int>(vertices.size()), brush, m);
    StrokeOutline(painter, vertices.data(), static_cast<int>(vertices.size()), true, e.pen, m);
}

void PaintRectangle(QPainter& painter, const Recording::Entry& e, const TPointD* p, const Brush& brush,
                    const PixelScale& m) {
    const double left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const double top = std::min(p[0].y, p[1].y), bottom = std::max(p[0].y, p[1].y);
    if (right - left < 1 || bottom - top < 1) return;
    // With its exclusive edges taken off, such a box has no inside and its corners would collapse
    // onto a line, so its pixels are filled whole in the pen's colour.
    if (right - left == 1 || bottom - top == 1) { // a line of pixels: all border
        if (e.pen.style != PenStyle::Clear)
            painter.fillRect(QRectF(m.Corner(left, top), m.Corner(right, bottom)), QColor(ToRgb(e.pen.colour)));
        return;
    }
    // The corners are pixel centres inside the exclusive edges: a box from (10, 10) to (20, 15)
    // has its last corner at (19, 14).
    const TPointD corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    FillArea(painter, corners, 4, brush, m);
    StrokeOutline(painter, corners, 4, true, e.pen, m);
}

void PaintText(QPainter& painter, const RecordedText& t, const PixelScale& m) {
    // The translation and scaling add to the painter's transform and must not reach the next
    // entry. Between them the text cell is laid out in plain pixels.
    painter.save();
    painter.translate(m.Corner(t.origin.x, t.origin.y));
    painter.scale(m.unit, m.unit);
    PaintTextCell(painter, t);
    painter.restore();
}

} // namespace

bool PaintRecording(const Recording& recording, QPainter& painter, const PixelScale& m, bool smooth,
                    const Deadline& deadline) {
    // Every so many entries a look at the clock; once the deadline has passed
    // the rest of the walk paints nothing.
    constexpr unsigned EntriesBetweenLooks = 32;
    unsigned sinceLook = 0;
    bool late = false;
    recording.Walk([&](const Recording& owner, const Recording::Entry& e, const TPointD* p,
                       const RecordedText* text) {
        if (late) return;
        if (++sinceLook >= EntriesBetweenLooks) {
            sinceLook = 0;
            if (deadline.Passed()) {
                late = true;
                return;
            }
        }
        const bool soft = smooth || e.smooth;
        painter.setRenderHint(QPainter::Antialiasing, soft);
        painter.setRenderHint(QPainter::TextAntialiasing, soft);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const int n = static_cast<int>(e.count);
        switch (e.op) {
        case Recording::Op::Line:
            if (!(p[0].x == p[1].x && p[0].y == p[1].y)) StrokeOutline(painter, p, 2, false, e.pen, m);
            break;
        case Recording::Op::Polyline: StrokeOutline(painter, p, n, false, e.pen, m); break;
        case Recording::Op::Polygon:
            FillArea(painter, p, n, owner.BrushOf(e), m);
            StrokeOutline(painter, p, n, true, e.pen, m);
            break;
        case Recording::Op::Rectangle: PaintRectangle(painter, e, p, owner.BrushOf(e), m); break;
        case Recording::Op::Ellipse: PaintEllipse(painter, e, p, owner.BrushOf(e), m); break;
        case Recording::Op::FillPolygon: FillArea(painter, p, n, owner.BrushOf(e), m); break;
        case Recording::Op::Dot:
            painter.fillRect(QRectF(m.Corner(p[0].x, p[0].y), m.Corner(p[0].x + 1, p[0].y + 1)),
                             QColor(ToRgb(e.pen.colour)));
            break;
        case Recording::Op::Text: PaintText(painter, *text, m); break;
        case Recording::Op::Stretch:
            painter.drawImage(QRectF(m.Corner(p[0].x, p[0].y), m.Corner(p[1].x, p[1].y)), owner.ImageOf(e));
            break;
        case Recording::Op::Pixels: {
            const QImage& image = owner.ImageOf(e);
            painter.drawImage(QRectF(m.Corner(p[0].x, p[0].y), QSizeF(image.width() * m.unit, image.height() * m.unit)),
                              image);
            break;
        }
        case Recording::Op::Stamp: break; // Walk hands out the stamp's own entries
        }
    });
    return !late && !deadline.Passed();
}

QImage RenderRecording(const Recording& recording, double scale, bool smooth, const Deadline& deadline) {
    if (recording.Width() < 1 || recording.Height() < 1) return {}; // no picture was made
    const int w = std::max(1, static_cast<int>(std::lround(recording.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(recording.Height() * scale)));
    if (scale == 1 && !smooth) { // the canvas's own rules, pixel for pixel
        Canvas canvas;
        canvas.Reset(w, h);
        ReplayOnCanvas(recording, canvas);
        return canvas.Image();
    }
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!PaintRecording(recording, painter, PixelScale{scale, 0.5}, smooth, deadline)) return {};
    return image;
}

namespace {

// The page of a vector picture: from the centre of the first pixel to the
// centre of the last, which is the listing's page when the picture has the page's
// pixels (both of its edges are on the picture).
QSizeF PageCm(const Recording& recording, double pixelsPerCm) {
    // 401 pixels at 40 per centimetre give 400 / 40 = 10 cm. The lower bound of 1 keeps a picture
    // one pixel wide from having a page without width.
    return {std::max(1, recording.Width() - 1) / pixelsPerCm, std::max(1, recording.Height() - 1) / pixelsPerCm};
}

} // namespace

QByteArray RecordingAsSvg(const Recording& recording, double pixelsPerCm) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteRecordingAsSvg(recording, pixelsPerCm, buffer, Deadline{});
    return buffer.data();
}

bool WriteRecordingAsSvg(const Recording& recording, double pixelsPerCm, QIODevice& device,
                         const Deadline& deadline) {
    // The size is given in hundredths of a millimetre; user units are centimetres.
    constexpr int HundredthsPerCm = 1000;
    const QSizeF page = PageCm(recording, pixelsPerCm);
    const double widthCm = page.width(), heightCm = page.height();
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(2540);
    svg.setSize(QSize(static_cast<int>(std::lround(widthCm * HundredthsPerCm)),
                      static_cast<int>(std::lround(heightCm * HundredthsPerCm))));
    svg.setViewBox(QRectF(0, 0, widthCm, heightCm));
    svg.setTitle("TAVRIX picture");
    QPainter painter(&svg);
    painter.fillRect(QRectF(0, 0, widthCm, heightCm), Qt::white);
    painter.setClipRect(QRectF(0, 0, widthCm, heightCm));
    const bool done = PaintRecording(recording, painter, PixelScale{1 / pixelsPerCm, 0}, false, deadline);
    return painter.end() && done;
}

bool WriteRecordingAsPdf(const Recording& recording, double pixelsPerCm, QIODevice& device,
                         const Deadline& deadline) {
    constexpr int DotsPerInch = 1200;
    const QSizeF page = PageCm(recording, pixelsPerCm);
    const double widthCm = page.width(), heightCm = page.height();
    QPdfWriter pdf(&device);
    pdf.setCreator("TAVRIX");
    pdf.setTitle("TAVRIX picture");
    pdf.setResolution(DotsPerInch);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!pdf.setPageSize(QPageSize(QSizeF(widthCm * 10, heightCm * 10), QPageSize::Millimeter, QString(),
                                   QPageSize::ExactMatch)))
        return false;
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const bool done =
        PaintRecording(recording, painter, PixelScale{DotsPerInch / 2.54 / pixelsPerCm, 0}, false, deadline);
    return painter.end() && done;
}

namespace {

// Qt's PDF writer dates every document by the clock. The date is put right in
// place, as many bytes as before, so that the cross-reference table's offsets
// still hold: the date asked for, or blanks (which a dictionary may hold
// anywhere) for none.
void StampPdfDate(QByteArray& pdf, long long date) {
    const QByteArray entry = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(entry);
    const qsizetype close = at < 0 ? -1 : pdf.indexOf(')', at);
    if (close < 0) return;
    QByteArray replacement;
    if (date >= 0)
        replacement = entry + QDateTime::fromSecsSinceEpoch(date, Qt::UTC)
                                  .toString("yyyyMMddHHmmss")
                                  .toLatin1() +
                      "Z)";
    if (replacement.size() != close + 1 - at) replacement = QByteArray(close + 1 - at, ' ');
    pdf.replace(at, close + 1 - at, replacement);
}

} // namespace

// The suffix is matched in either case but returned in lower case, the form EncodePicture compares
// with. Another suffix gives an empty string, which EncodePicture reports as an unknown format.
QString PictureFormatOf(const QString& path) {
    for (const char* format : {"png", "bmp", "svg", "pdf"})
        if (path.endsWith(QString(".") + format, Qt::CaseInsensitive)) return format;
    return {};
}

bool WritePicture(const Session& s, const QString& format, const PictureOutput& output, QIODevice& out,
                  QString& error) {
    const Recording& recording = s.gfx.picture.recording();
    const Deadline deadline = RunDeadline(s);
    const auto late = [&] {
        if (!deadline.Passed()) return false;
        error = DeadlinePassedReason;
        return true;
    };
    if (format == "svg" || format == "pdf") {
        bool written = false;
        if (format == "svg") {
            written = WriteRecordingAsSvg(recording, s.gfx.pixelsPerCm, out, deadline);
        } else {
            // The page is made whole first: its date is stamped in place after.
            QByteArray pdf;
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            written = WriteRecordingAsPdf(recording, s.gfx.pixelsPerCm, buffer, deadline);
            if (written) {
                StampPdfDate(pdf, output.pdfDate);
                return WriteAllBytes(out, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())), error);
            }
        }
        if (written) return true;
        if (!late()) error = format == "svg" ? "the SVG picture cannot be made" : "the PDF page cannot be made";
        return false;
    }
    if (format != "png" && format != "bmp") {
        error = "unknown picture format " + format;
        return false;
    }
    const RasterFormat raster = format == "png" ? RasterFormat::Png : RasterFormat::Bmp;
    const PictureSink sink = [&out](std::string_view part, QString& why) { return WriteAllBytes(out, part, why); };
    const Canvas& picture = s.gfx.picture;
    // The canvas's own pixels go out as they are, whatever the page's size: only
    // a picture drawn again (at a scale, smooth) needs memory of its own.
    if (output.scale == 1 && !output.antialias) return EncodePicture(picture.Image(), raster, sink, error, deadline);
    if (!(output.scale > 0) ||
        double(picture.Width()) * picture.Height() * output.scale * output.scale > MaxRenderedPixels) {
        error = "the picture would be too large at that scale";
        return false;
    }
    const QImage drawn = RenderRecording(recording, output.scale, output.antialias, deadline);
    if (drawn.isNull() && late()) return false;
    return EncodePicture(drawn, raster, sink, error, deadline);
}

bool EncodePicture(const Session& s, const QString& format, const PictureOutput& output, std::string& bytes,
                   QString& error) {
    QByteArray collected;
    QBuffer buffer(&collected);
    buffer.open(QIODevice::WriteOnly);
    bytes.clear();
    if (!WritePicture(s, format, output, buffer, error)) return false;
    bytes.assign(collected.constData(), static_cast<size_t>(collected.size()));
    return true;
}

} // namespace tavrix
