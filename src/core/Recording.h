#pragma once
// What a canvas drew, operation by operation and in order, so that the picture
// can be drawn again: on another canvas (pixel for pixel the same), or by Qt at
// any size and into vector files. Coordinates are the canvas's pixels; the page
// is the picture's rectangle, pixel (x, y) the square [x, x + 1) x [y, y + 1).
//
// Shapes keep their outline and the pen and brush they were drawn with. Work on
// pixels (flood fills, stamped pixels) keeps the image region it produced:
// transparent where it left the picture alone. A drawing repeated at many places
// (a graph's markers) is kept once and stamped: one entry per place.
//
// A run that draws without end would fill the memory: when the recording holds
// too much, what it holds is drawn into one image of the whole picture, which
// then stands first in it, and recording goes on after it.

#include <cstdint>
#include <memory>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "core/PenBrush.h"
#include "core/Transform.h"

class QPainter;

namespace tavrix {

class Canvas;

// Text as the canvas draws it: the cell's top-left corner at `origin`, turned
// counter-clockwise by `escapement` degrees and stretched by `widthScale`.
struct RecordedText {
    QString text;
    QFont font;
    TPoint origin;
    double escapement = 0;
    double widthScale = 1;
    double cellHeight = 0;
    int32_t colour = 0;
    bool fillCell = false; // the cell behind the characters painted in `cellColour`
    int32_t cellColour = 0xFFFFFF;
};

// Paints the text's cell (when filled) and its characters with the painter's
// origin at the cell's top-left corner, turned and stretched as the text asks,
// smooth when the painter's text anti-aliasing is on. The painter is left turned
// and stretched; the whole cell, the line height of the font, is returned in its
// coordinates.
QRectF PaintTextCell(QPainter& painter, const RecordedText& text);

class Recording {
  public:
    enum class Op : uint8_t {
        Line,        // points[0] to points[1], the end pixel not painted
        Polyline,    // open
        Polygon,     // brush inside, pen on the outline
        Rectangle,   // [p0.x, p1.x) x [p0.y, p1.y)
        Ellipse,     // inscribed in [p0.x, p1.x) x [p0.y, p1.y)
        FillPolygon, // brush only, fractional vertices
        Dot,         // one pixel in the pen's colour
        Text,        // texts[index]
        Stretch,     // images[index] stretched into [p0.x, p1.x) x [p0.y, p1.y)
        Pixels,      // images[index] laid with its top-left corner at p0
        Stamp,       // stamps[index]'s entries moved by each of its points in turn
    };
    struct Entry {
        Op op;
        bool smooth;          // drawn anti-aliased
        Pen pen;              // its colour is the dot's colour for Dot
        BrushStyle brushStyle;
        int32_t brushColour;
        int32_t index;        // the brush pattern in images, or the text or image
        uint32_t first;       // in points
        uint32_t count;
    };

    // Forgets everything: a new picture of width x height pixels.
    void Clear(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Add(Op op, bool smooth, const Pen& pen, const Brush& brush, const TPoint* points, int n);
    void AddFill(const Brush& brush, const TPointD* points, int n);
    void AddDot(TPoint p, int32_t colour);
    void AddText(bool smooth, RecordedText text);
    void AddImage(Op op, TPoint p0, TPoint p1, const QImage& image);
    // Everything `other` recorded, moved by (dx, dy) pixels.
    void Append(const Recording& other, int dx, int dy);
    // `drawing` (recorded about pixel (0, 0)) moved by `at`. The drawing is kept,
    // not copied: it must not change afterwards.
    void AddStamp(const std::shared_ptr<const Recording>& drawing, TPoint at);

    const std::vector<Entry>& Entries() const { return entries_; }
    const TPointD* Points(const Entry& e) const { return points_.data() + e.first; }
    const RecordedText& TextOf(const Entry& e) const { return texts_[static_cast<size_t>(e.index)]; }
    const QImage& ImageOf(const Entry& e) const { return images_[static_cast<size_t>(e.index)]; }
    const Recording& StampOf(const Entry& e) const { return *stamps_[static_cast<size_t>(e.index)]; }
    // The brush the entry was drawn with.
    Brush BrushOf(const Entry& e) const;
    // Whether anything was recorded as pixels rather than as shapes or text.
    bool HasPixelWork() const;

    // Calls draw(owner, entry, points, text) for every entry but the stamps, in
    // the order drawn; a stamp's entries come in its place, their points and text
    // moved to where it stands. `owner` is the recording that holds the entry (for
    // BrushOf and ImageOf); `text` is null but for Text.
    template <class Draw> void Walk(Draw&& draw) const {
        std::vector<TPointD> moved;
        RecordedText text;
        WalkMoved(0, 0, draw, moved, text);
    }

    // Whether an operation of `points` more points (and one entry) fits without
    // a fold; the points a stamp of `drawing` takes.
    bool HasRoom(size_t points) const;
    size_t StampRoom(const std::shared_ptr<const Recording>& drawing) const;
    // Folds what the recording holds into `picture`, which must be what it draws
    // (the canvas's picture before its next operation is painted): a copy of it
    // then stands first, far quicker than drawing everything again.
    void FoldInto(const QImage& picture);

    // What the recording holds at most before it is drawn into one image.
    static constexpr size_t MaxEntries = size_t{1} << 20, MaxPoints = size_t{1} << 22;
    static constexpr double MaxImagePixels = 64e6;
    // Characters of text: a text of megabytes written again and again would
    // otherwise be kept whole each time.
    static constexpr size_t MaxTextChars = size_t{16} << 20;

  private:
    // Makes room for `points` more points, folding everything into one image
    // when the recording is full.
    void Room(size_t points);
    int32_t PatternIndex(const Brush& brush);
    template <class Draw>
    void WalkMoved(int dx, int dy, Draw& draw, std::vector<TPointD>& moved, RecordedText& text) const;
    void Push(Op op, bool smooth, const Pen& pen, BrushStyle style, int32_t colour, int32_t index,
              uint32_t first, uint32_t count);

    int width_ = 0, height_ = 0;
    std::vector<Entry> entries_;
    std::vector<TPointD> points_;
    std::vector<RecordedText> texts_;
    std::vector<QImage> images_;
    std::vector<std::shared_ptr<const Recording>> stamps_;
    size_t stampPoints_ = 0; // the points and entries the stamps hold, counted against MaxPoints
    double imagePixels_ = 0;
    size_t textChars_ = 0;
    qint64 lastPatternKey_ = 0;
    int32_t lastPattern_ = -1;
};

template <class Draw>
void Recording::WalkMoved(int dx, int dy, Draw& draw, std::vector<TPointD>& moved, RecordedText& text) const {
    for (const Entry& e : entries_) {
        const TPointD* p = Points(e);
        if (e.op == Op::Stamp) {
            for (uint32_t i = 0; i < e.count; ++i)
                StampOf(e).WalkMoved(dx + static_cast<int>(p[i].x), dy + static_cast<int>(p[i].y), draw, moved, text);
            continue;
        }
        const RecordedText* t = e.op == Op::Text ? &TextOf(e) : nullptr;
        if (dx != 0 || dy != 0) {
            moved.resize(e.count);
            for (uint32_t i = 0; i < e.count; ++i)
                moved[i] = {p[i].x + dx, p[i].y + dy};
            p = moved.data();
            if (t != nullptr) {
                text = *t;
                text.origin.x += dx;
                text.origin.y += dy;
                t = &text;
            }
        }
        draw(*this, e, p, t);
    }
}

// Draws the recording again on `canvas`, which must be as large as the picture
// was: at the same pixels, the same picture.
void ReplayOnCanvas(const Recording& recording, Canvas& canvas);

} // namespace tavrix
