/*
 * Keeps drawn operations as a flat list of entries whose points, texts, images and stamps lie in
 * side arrays, found by index. An adder first asks Room for space, which may fold what is held
 * into one image and so empty those arrays; only then does it take its positions, append its data
 * and push the entry. Replay walks the entries in order, sets the canvas's pen, brush and
 * smoothing from each and repeats the call, with the canvas's own recording off meanwhile.
 */
#include "core/Recording.h"

#include <algorithm>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>

#include "core/Canvas.h"

namespace tavrix {

QRectF PaintTextCell(QPainter& painter, const RecordedText& text) {
    // QPainter turns clockwise for positive angles, hence the minus. The scale comes after the
    // turn, so it stretches along the text's own baseline and not along the page's x axis.
    painter.rotate(-text.escapement); // counter-clockwise on the page
    painter.scale(text.widthScale, 1);
    QFont font = text.font;
    if (painter.testRenderHint(QPainter::TextAntialiasing)) font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(text.text);
    // The cell is exactly its height, whatever the line height of the font's
    // nearest pixel size.
    if (text.fillCell) painter.fillRect(QRectF(0, 0, advance, text.cellHeight), QColor(ToRgb(text.cellColour)));
    painter.setPen(QColor(ToRgb(text.colour)));
    // drawText places the baseline, so the ascent moves the characters down until their line
    // starts at the cell's top.
    painter.drawText(QPointF(0, metrics.ascent()), text.text);
    return QRectF(0, 0, advance, metrics.height());
}

void Recording::Clear(int width, int height) {
    width_ = width;
    height_ = height;
    entries_.clear();
    points_.clear();
    texts_.clear();
    images_.clear();
    stamps_.clear();
    stampPoints_ = 0;
    imagePixels_ = 0;
    textChars_ = 0;
    lastPatternKey_ = 0;
    lastPattern_ = -1;
}

bool Recording::HasRoom(size_t points) const {
    // Entries are compared with less-than because the operation adds one. Image pixels and
    // characters are tested as already held, so the item that crosses a limit is still taken: with
    // 60e6 pixels held, an image of 8e6 goes in and the next operation folds.
    return entries_.size() < MaxEntries && points_.size() + stampPoints_ + points <= MaxPoints &&
           imagePixels_ <= MaxImagePixels && textChars_ <= MaxTextChars;
}

size_t Recording::StampRoom(const std::shared_ptr<const Recording>& drawing) const {
    // Only the last drawing is compared. Stamping it again costs one point, its place; a drawing
    // of 4 points and 1 entry stamped for the first time costs 1 + 4 + 1 = 6.
    const bool known = !stamps_.empty() && stamps_.back() == drawing;
    return known ? 1 : 1 + drawing->points_.size() + drawing->stampPoints_ + drawing->entries_.size();
}

void Recording::FoldInto(const QImage& picture) {
    const QImage folded = picture.copy(); // the picture goes on changing
    Clear(width_, height_);
    // Clear has just emptied the arrays, so the Room call inside AddImage finds space and does not
    // fold again.
    AddImage(Op::Pixels, {0, 0}, {width_, height_}, folded);
}

void Recording::Room(size_t points) {
    if (HasRoom(points)) return;
    // Without the picture at hand (a recording filled from outside a canvas),
    // it is drawn again.
    Canvas canvas;
    // The replay paints on a fresh canvas of the recorded size, and FoldInto copies its image
    // before this recording is cleared. The limits are not tested again afterwards: an operation
    // larger than MaxPoints is still taken whole.
    canvas.Reset(width_, height_);
    ReplayOnCanvas(*this, canvas);
    FoldInto(canvas.Image());
}

int32_t Recording::PatternIndex(const Brush& brush) {
    // -1 stands for no pattern, and Append and BrushOf rely on it. Call this after Room, since a
    // fold drops the images that an index found earlier would refer to.
    if (brush.style != BrushStyle::Pattern) return -1;
    // A run uses one tile for many shapes: it is kept once.
    if (lastPattern_ < 0 || brush.pattern.cacheKey() != lastPatternKey_) {
        lastPatternKey_ = brush.pattern.cacheKey();
        lastPattern_ = static_cast<int32_t>(images_.size());
        images_.push_back(brush.pattern);
    }
    return lastPattern_;
}

void Recording::Push(Op op, bool smooth, const Pen& pen, BrushStyle style, int32_t colour,
                     int32_t index, uint32_t first, uint32_t count) {
    entries_.push_back({op, smooth, pen, style, colour, index, first, count});
}

void Recording::Add(Op op, bool smooth, const Pen& pen, const Brush& brush, const TPoint* points,
                    int n) {
    Room(static_cast<size_t>(std::max(0, n)));
    // Taken after Room because a fold replaces the points: the folded image leaves its two
    // corners, so the next operation then starts at 2. A negative n counts as no points.
    const uint32_t first = static_cast<uint32_t>(points_.size());
    for (int i = 0; i < n; ++i)
        points_.push_back({double(points[i].x), double(points[i].y)});
    Push(op, smooth, pen, brush.style, brush.colour, PatternIndex(brush), first,
         static_cast<uint32_t>(std::max(0, n)));
}

void Recording::AddFill(const Brush& brush, const TPointD* points, int n) {
    Room(static_cast<size_t>(std::max(0, n)));
    const uint32_t first = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), points, points + std::max(0, n));
    Pen none;
    // A clear pen leaves the fill without an outline.
    none.style = PenStyle::Clear;
    Push(Op::FillPolygon, false, none, brush.style, brush.colour, PatternIndex(brush), first,
         static_cast<uint32_t>(std::max(0, n)));
}

void Recording::AddDot(TPoint p, int32_t colour) {
    Pen pen;
    pen.colour = colour;
    Room(1);
    const uint32_t first = static_cast<uint32_t>(points_.size());
    points_.push_back({double(p.x), double(p.y)});
    Push(Op::Dot, false, pen, BrushStyle::Clear, 0, -1, first, 1);
}

void Recording::AddText(bool smooth, RecordedText text) {
    Room(0);
    const int32_t index = static_cast<int32_t>(texts_.size());
    // The length is read before the text is moved away on the next line.
    textChars_ += static_cast<size_t>(text.text.size());
    texts_.push_back(std::move(text));
    Push(Op::Text, smooth, Pen{}, BrushStyle::Clear, 0, index, 0, 0);
}

void Recording::AddImage(Op op, TPoint p0, TPoint p1, const QImage& image) {
    Room(2);
    // The product is formed in double, so a large image cannot overflow int.
    imagePixels_ += double(image.width()) * image.height();
    const int32_t index = static_cast<int32_t>(images_.size());
    images_.push_back(image);
    const uint32_t first = static_cast<uint32_t>(points_.size());
    points_.push_back({double(p0.x), double(p0.y)});
    points_.push_back({double(p1.x), double(p1.y)});
    Push(op, false, Pen{}, BrushStyle::Clear, 0, index, first, 2);
}

void Recording::AddStamp(const std::shared_ptr<const Recording>& drawing, TPoint at) {
    const size_t size = drawing->points_.size() + drawing->stampPoints_ + drawing->entries_.size();
    Room(StampRoom(drawing));
    if (stamps_.empty() || stamps_.back() != drawing) { // the recording may have been folded
        // Here the drawing's points and entries are counted once, however many places follow; each
        // place adds one point of its own.
        stamps_.push_back(drawing);
        stampPoints_ += size;
    }
    const uint32_t first = static_cast<uint32_t>(points_.size());
    points_.push_back({double(at.x), double(at.y)});
    const int32_t index = static_cast<int32_t>(stamps_.size() - 1);
    // The places of one drawing stamped one after another share an entry (a
    // graph's markers: one entry per data set rather than one per point).
    if (!entries_.empty()) {
        Entry& last = entries_.back();
        // Sharing needs the new place to follow the entry's points directly. Stamps at (5, 5) and
        // (9, 7) in an empty recording give one entry with first 0 and count 2, since 0 + 1 equals
        // the second place's index 1.
        if (last.op == Op::Stamp && last.index == index && last.first + last.count == first) {
            ++last.count;
            return;
        }
    }
    Push(Op::Stamp, false, Pen{}, BrushStyle::Clear, 0, index, first, 1);
}

void Recording::Append(const Recording& other, int dx, int dy) {
    Room(other.points_.size() + other.stampPoints_);
    // The bases are the array sizes after a possible fold and before anything is appended. With 10
    // points held, an entry of the other recording with first 3 becomes 13.
    const uint32_t pointBase = static_cast<uint32_t>(points_.size());
    const int32_t textBase = static_cast<int32_t>(texts_.size());
    const int32_t imageBase = static_cast<int32_t>(images_.size());
    const int32_t stampBase = static_cast<int32_t>(stamps_.size());
    for (const TPointD& p : other.points_)
        points_.push_back({p.x + dx, p.y + dy});
    textChars_ += other.textChars_;
    for (RecordedText t : other.texts_) {
        // Texts carry their own origin outside the points and must be moved separately. Stamps
        // need no such step, as their places are points and were moved above.
        t.origin.x += dx;
        t.origin.y += dy;
        texts_.push_back(std::move(t));
    }
    images_.insert(images_.end(), other.images_.begin(), other.images_.end());
    stamps_.insert(stamps_.end(), other.stamps_.begin(), other.stamps_.end());
    stampPoints_ += other.stampPoints_;
    lastPattern_ = -1;
    for (Entry e : other.entries_) {
        e.first += pointBase;
        // The operation decides which array the index belongs to; for the remaining ones it is an
        // image or a brush pattern, and -1 stays as it is.
        if (e.op == Op::Text) e.index += textBase;
        else if (e.op == Op::Stamp) e.index += stampBase;
        else if (e.index >= 0) e.index += imageBase;
        entries_.push_back(e);
    }
}

Brush Recording::BrushOf(const Entry& e) const {
    Brush brush;
    brush.style = e.brushStyle;
    brush.colour = e.brushColour;
    // The style is tested as well because a Stretch or Pixels entry uses the same index for its
    // image, which is not a brush.
    if (e.brushStyle == BrushStyle::Pattern && e.index >= 0) brush.pattern = images_[static_cast<size_t>(e.index)];
    return brush;
}

bool Recording::HasPixelWork() const {
    // A stamp is searched through its own entries, so pixel work inside a repeated drawing counts
    // too.
    for (const Entry& e : entries_)
        if (e.op == Op::Dot || e.op == Op::Stretch || e.op == Op::Pixels || (e.op == Op::Stamp && StampOf(e).HasPixelWork()))
            return true;
    return false;
}

namespace {

TPoint Pixel(const TPointD& p) {
    // The cast cuts off fractions. Points recorded from whole pixels come back exactly; the
    // fractional vertices of a fill do not, so the replay passes those on unconverted.
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

} // namespace

void ReplayOnCanvas(const Recording& recording, Canvas& canvas) {
    const bool recordWas = canvas.record, antialiasWas = canvas.antialias;
    const Pen penWas = canvas.pen;
    const Brush brushWas = canvas.brush;
    // With recording left on, the replayed operations would be recorded a second time.
    canvas.record = false;
    std::vector<TPoint> points;
    recording.Walk([&](const Recording& owner, const Recording::Entry& e, const TPointD* p,
                       const RecordedText* text) {
        points.resize(e.count);
        for (uint32_t i = 0; i < e.count; ++i)
            points[i] = Pixel(p[i]);
        canvas.pen = e.pen;
        // The index refers to the images of the recording that holds the entry, which for a
        // stamped entry is the drawing and not the recording being replayed.
        canvas.brush = owner.BrushOf(e);
        canvas.antialias = e.smooth;
        switch (e.op) {
        case Recording::Op::Line:
            canvas.MoveTo(points[0]);
            canvas.LineTo(points[1]);
            break;
        case Recording::Op::Polyline: canvas.Polyline(points.data(), static_cast<int>(e.count)); break;
        case Recording::Op::Polygon: canvas.Polygon(points.data(), static_cast<int>(e.count)); break;
        case Recording::Op::Rectangle:
            canvas.Rectangle(points[0].x, points[0].y, points[1].x, points[1].y);
            break;
        case Recording::Op::Ellipse:
            canvas.Ellipse(points[0].x, points[0].y, points[1].x, points[1].y);
            break;
        case Recording::Op::FillPolygon: canvas.FillPolygon(p, static_cast<int>(e.count)); break;
        case Recording::Op::Dot: canvas.SetPixel(points[0].x, points[0].y, e.pen.colour); break;
        case Recording::Op::Text: canvas.DrawText(*text); break;
        case Recording::Op::Stretch:
            canvas.StretchDraw(points[0].x, points[0].y, points[1].x, points[1].y, owner.ImageOf(e));
            break;
        // The braces end the painter before the next operation, as an image can have one active
        // QPainter at a time. Only the first point is used; the image keeps its own size.
        case Recording::Op::Pixels: {
            QPainter painter(&canvas.Image());
            painter.drawImage(points[0].x, points[0].y, owner.ImageOf(e));
            break;
        }
        case Recording::Op::Stamp: break; // Walk hands out the stamp's own entries
        }
    });
    // The caller gets its pen, brush and both switches back as they were; the picture is what
    // changes.
    canvas.record = recordWas;
    canvas.antialias = antialiasWas;
    canvas.pen = penWas;
    canvas.brush = brushWas;
}

} // namespace tavrix
