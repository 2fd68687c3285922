#pragma once
// The one way a raster picture becomes the bytes of a file: PNG through libpng,
// or a Windows bitmap. Rows are taken straight from the image, one at a time;
// the picture is not copied (an image in a format other than RGB32 or ARGB32 is
// converted once first, which the canvas never needs).
//
// PNG: an opaque picture of at most 256 colours as a palette and indices of 1,
// 2, 4 or 8 bits; any other as 8-bit RGB, or RGBA when the image has an alpha
// channel. Rows go unfiltered, with fast zlib levels (see the .cpp).
// BMP: 24 bits a pixel, bottom row first; an image with an alpha channel is
// written with 32 bits and bit fields that name the alpha. Both keep the image's
// dots per metre. A reader decodes the very pixels the image holds.

#include <functional>
#include <string>
#include <string_view>

#include <QImage>
#include <QString>

#include "core/LongWork.h"

namespace tavrix {

enum class RasterFormat { Png, Bmp };

// Takes the next bytes of the file, in order; false with the reason in the
// QString when they cannot be taken (the encoding then stops with that reason).
using PictureSink = std::function<bool(std::string_view, QString&)>;

// The picture encoded piece by piece into `sink`: the rows are read from the
// image as they are written, so that no copy of the file is held (a BMP goes
// out a megabyte at a time). The size limit is the format's own (a BMP file
// below 4 GB). False with `error` set as below, or when the deadline passes.
bool EncodePicture(const QImage& image, RasterFormat format, const PictureSink& sink, QString& error,
                   const Deadline& deadline);

// The picture as the bytes of a PNG or BMP file, replacing `bytes`. False with
// `error` set (the reason, for a message "cannot write FILE: REASON") when it
// cannot be encoded: an image with no pixels, one too large for the format, or
// a failure inside libpng.
bool EncodePicture(const QImage& image, RasterFormat format, std::string& bytes, QString& error);

} // namespace tavrix
