#include "ui/PicturePrinting.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "core/Messages.h"
#include "engine/PictureExport.h"
#include "core/Session.h"

namespace tavrix::ui {

PrintPlacement PlaceOnPrinter(QSize picture, QSize page, int dotsPerInch, const PrintLayout& layout,
                              double pixelsPerCm) {
    return PlacePicture(picture.width(), picture.height(), page.width(), page.height(), layout,
                        dotsPerInch / 2.54, pixelsPerCm);
}

bool PrintPicture(Session& s, QPrinter& printer, const PrintLayout& layout) {
    const GraphicsState& g = s.gfx;
    const QImage& picture = g.picture.Image();
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    // A PDF file prints at the resolution the listing assumes, within what a PDF
    // writer takes (a "dotspercm" far out of range would make it meaningless).
    if (pdf)
        printer.setResolution(static_cast<int>(std::clamp(std::nearbyint(g.dotsPerCm * 2.54), 72.0, 9600.0)));
    const int dotsPerInch = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(dotsPerInch);
    const PrintPlacement at = PlaceOnPrinter(picture.size(), page.size(), dotsPerInch, layout, g.pixelsPerCm);
    if (!at.fits) {
        Warn(s, PictureTooBigMessage);
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Without this hint a PDF gets the picture as a JPEG, which smears its lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (pdf) {
        // A PDF file gets lines, shapes and text as vectors, placed as the picture.
        painter.translate(at.x, at.y);
        PaintRecording(g.picture.recording(), painter, PixelScale{double(at.width) / picture.width(), 0.5}, false);
    } else {
        painter.drawImage(QRect(at.x, at.y, at.width, at.height), picture);
    }
    return painter.end();
}

bool PrintListing(QPrinter& printer, const QStringList& lines, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont printed = font;
    if (font.pixelSize() > 0) printed.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    painter.setFont(printed);
    const QFontMetrics metrics(printed, &printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int step = std::max(1, metrics.lineSpacing());
    int y = 0;
    for (const QString& line : lines) {
        if (y + step > page.height() && y > 0) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), line);
        y += step;
    }
    return painter.end();
}

} // namespace tavrix::ui
