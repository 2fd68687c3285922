#pragma once
// The picture leaves the program from the canvas's recording: as PNG or BMP at
// any multiple of its pixels, as SVG, or as a vector PDF page the size of the
// picture in centimetres. Lines, shapes and text stay lines, shapes and text in
// the vector files; what was done to pixels goes in as images.

#include <string>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "core/LongWork.h"

class QPainter;
class QIODevice;

namespace tavrix {

class Recording;
struct PixelScale;
struct Session;

// Paints the recording with Qt, the picture's pixels placed by `scale`. Entries
// recorded smooth, or all of them with `smooth`, are anti-aliased on a raster.
// False when the deadline passed before the last entry was painted (the rest
// are then left out).
bool PaintRecording(const Recording& recording, QPainter& painter, const PixelScale& scale, bool smooth,
                    const Deadline& deadline = {});

// The picture `scale` times as many pixels wide and high. At scale 1 without
// smoothing it is the picture itself, pixel for pixel. A null image when the
// deadline passed.
QImage RenderRecording(const Recording& recording, double scale, bool smooth, const Deadline& deadline = {});

// The picture as an SVG document or a PDF page; `pixelsPerCm` gives its size.
// The page reaches from the centre of the picture's first pixel to the centre of
// its last: the listing's page when the picture holds both of its edges. The
// writers are false when the device or the page failed or the deadline passed.
QByteArray RecordingAsSvg(const Recording& recording, double pixelsPerCm);
bool WriteRecordingAsSvg(const Recording& recording, double pixelsPerCm, QIODevice& device,
                         const Deadline& deadline = {});
bool WriteRecordingAsPdf(const Recording& recording, double pixelsPerCm, QIODevice& device,
                         const Deadline& deadline = {});

struct PictureOutput {
    double scale = 1;      // rasters only
    bool antialias = false; // rasters only: every entry drawn smooth
    // PDFs: the creation date, in seconds since 1970 (UTC). Below 0 the page
    // holds no date, so that its bytes follow from the picture alone.
    long long pdfDate = -1;
};

// The format a file name asks for by its extension: "png", "bmp", "svg", "pdf",
// or empty.
QString PictureFormatOf(const QString& path);

// The session's picture written in `format` (as PictureFormatOf names them)
// into an open device as it is made; PNG and BMP through the one raster encoder
// (PictureEncoding.h). The run's time limit (RunDeadline) covers it all: past
// it the writing stops, false with DeadlinePassedReason. The picture as drawn
// goes out at any size the canvas holds; one drawn again at a scale or smooth
// is limited to MaxRenderedPixels.
bool WritePicture(const Session& s, const QString& format, const PictureOutput& output, QIODevice& out,
                  QString& error);

// The same into `bytes`, replacing them.
bool EncodePicture(const Session& s, const QString& format, const PictureOutput& output, std::string& bytes,
                   QString& error);

// The largest number of pixels a picture drawn again may have.
inline constexpr double MaxRenderedPixels = 100e6;

} // namespace tavrix
