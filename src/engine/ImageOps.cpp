#include "engine/ImageOps.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "core/FileWrite.h"
#include "engine/Mapping.h"
#include "engine/PictureExport.h"
#include "core/InputFile.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// The current point becomes the world point p; the pen follows it, so that the
// next line starts there.
TPoint MoveCurrentPoint(Session& s, TPointD p) {
    GraphicsState& g = s.gfx;
    g.currentPoint = p;
    g.currentPixel = UserToPixel(s, p);
    g.picture.MoveTo(g.currentPixel);
    return g.currentPixel;
}

// Draws `image` into [left, right) x [top, bottom); a rectangle given the other
// way round in x or y mirrors the image that way.
void DrawInto(Canvas& c, int left, int top, int right, int bottom, QImage image) {
    const bool mirrorX = right < left, mirrorY = bottom < top;
    if (mirrorX) std::swap(left, right);
    if (mirrorY) std::swap(top, bottom);
    if (mirrorX || mirrorY) image = image.mirrored(mirrorX, mirrorY);
    c.StretchDraw(left, top, right, bottom, image);
}

} // namespace

bool DisplayPicture(Session& s, const std::string& file, double x, double y) {
    s.gfx.previousPixel = s.gfx.currentPixel;
    const TPoint at = MoveCurrentPoint(s, {x, y});
    // Found and opened as data files are: beside the listing first, regular files
    // only, and no larger than a picture file may be.
    InputFile input;
    const InputStatus status = input.Open(s.host, file, ListingReadRule(s, MostImageBytes));
    std::string why = status == InputStatus::Missing      ? "File not found"
                      : status == InputStatus::Unreadable ? "Permission denied"
                                                          : InputRefusal(status, MostImageBytes);
    QImage image;
    if (status == InputStatus::Opened) {
        // Decoded from the file as it is read, never held whole beside the
        // picture it becomes; the reader refuses a picture whose pixels would
        // pass its allocation limit before it makes them.
        QFile device;
        QImageReader reader;
        if (device.open(input.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            reader.setDevice(&device);
            image = reader.read();
            if (image.isNull()) why = reader.errorString().toLatin1().toStdString();
        } else {
            why = "it cannot be read";
        }
    }
    if (image.isNull())
        return Fail(s, "Cannot read the picture file \"" + file + "\": " + why);
    const GraphicsState& g = s.gfx;
    const TTransform& t = g.currentTransform;
    const int right = at.x + RoundToPixel(image.width() * g.zoom * t.ScaleX);
    const int top = at.y - RoundToPixel(image.height() * g.zoom * t.ScaleY);
    DrawInto(s.gfx.picture, at.x, top, right, at.y, image);
    return true;
}

void CopyRegion(Session& s, double x1, double y1, double x2, double y2) {
    const TPoint p1 = UserToPixel(s, {x2, y2}); // upper-right first: only P1 stays current
    s.gfx.targetPixel = p1;
    const TPoint p0 = MoveCurrentPoint(s, {x1, y1});
    const int left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
    const int top = std::min(p0.y, p1.y), bottom = std::max(p0.y, p1.y);
    if (right == left || bottom == top) return;
    // Pixels outside the picture come out white, as the page around it.
    QImage region(right - left, bottom - top, QImage::Format_RGB32);
    region.fill(Qt::white);
    const QImage& picture = s.gfx.picture.Image();
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1e = std::min(right, picture.width()), y1e = std::min(bottom, picture.height());
    for (int y = y0; y < y1e; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(region.scanLine(y - top));
        std::copy(from + x0, from + std::max(x0, x1e), to + (x0 - left));
    }
    s.host.SetClipboardImage(region);
}

void PasteClipboardAt(Session& s, double x1, double y1, double x2, double y2) {
    const TPoint p1 = UserToPixel(s, {x2, y2});
    s.gfx.targetPixel = p1;
    const TPoint p0 = MoveCurrentPoint(s, {x1, y1});
    if (s.run.safe) {
        // A listing from a stranger could draw what the user last copied.
        AskOKAbort(s, "D45: Safe mode reads no clipboard: pasteat draws nothing.", BoxKind::Information);
        return;
    }
    QImage image;
    if (!s.host.ClipboardImage(image) || image.isNull()) {
        AskOKAbort(s, "D44: No picture on the Clipboard.", BoxKind::Information);
        return;
    }
    DrawInto(s.gfx.picture, p0.x, p1.y, p1.x, p0.y, image.convertToFormat(QImage::Format_RGB32));
}

bool SavePicture(const Session& s, const QString& path, QString& error, const PictureOutput& output) {
    // PNG, SVG or PDF when the name asks for it; the Windows bitmap format otherwise.
    QString format = PictureFormatOf(path);
    if (format.isEmpty()) format = "bmp";
    return WriteFileBy(
        path, [&](QIODevice& out, QString& why) { return WritePicture(s, format, output, out, why); }, error);
}

} // namespace tavrix
