#include "core/PictureEncoding.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

namespace tavrix {
namespace {

// The image in a format whose rows the writers read directly: RGB32 or ARGB32
// (not premultiplied). Only another format is converted, once.
QImage ReadableRows(const QImage& image) {
    const QImage::Format f = image.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) return image; // shares the pixels
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// ---- PNG ----------------------------------------------------------------------

// Every row goes unfiltered: the filters that predict from neighbours scatter a
// plain area's one index or colour into many values and the files grow. A
// picture of at most 256 colours is written as indices into a palette, packed 1,
// 2, 4 or 8 to a byte, with zlib's fast level 3: a third of the bytes of RGB or
// less to compress, and files about half the size of the adaptive filter's at
// zlib's default level. A picture of more colours (smooth drawing) needs the
// lazy matching of level 5 to stay near that size.
constexpr int PngRowFilter = PNG_FILTER_NONE;
constexpr int PngPaletteZlibLevel = 3;
constexpr int PngColourZlibLevel = 5;

// How many rows go between two looks at the deadline.
constexpr int RowsBetweenLooks = 64;

bool DeadlinePassedAt(int y, const Deadline& deadline) {
    return y % RowsBetweenLooks == 0 && deadline.Passed();
}

// What the libpng callbacks share: where the bytes go and why a write failed.
// The message is a fixed buffer so that reporting an error allocates nothing.
struct PngTarget {
    const PictureSink* sink;
    QString* sinkError;
    char message[160];
};

[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
    auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
    std::snprintf(target->message, sizeof target->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWriteBytes(png_structp png, png_bytep data, size_t length) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    const bool taken = (*target->sink)(std::string_view(reinterpret_cast<const char*>(data), length),
                                       *target->sinkError);
    // png_error leaves this frame by longjmp; the sink's reason is kept apart.
    if (!taken) png_error(png, "");
}

void PngFlush(png_structp) {}

// Whether a row holds the same pixels as the one above it: large plain areas
// and repeated patterns are then passed over at the speed of memcmp.
bool SameAsRowAbove(const QImage& image, int y) {
    return y > 0 && std::memcmp(image.constScanLine(y), image.constScanLine(y - 1),
                                static_cast<size_t>(image.width()) * sizeof(QRgb)) == 0;
}

// The colours of an opaque picture of at most 256 of them, each with its index,
// in a small open-addressed table. Within a row, a run of one colour is looked up
// once. The alpha byte of an opaque picture means nothing and is set.
class Palette {
public:
    // False when the picture has more colours than a palette holds.
    bool Collect(const QImage& image) {
        const int width = image.width(), height = image.height();
        for (int y = 0; y < height; ++y) {
            if (SameAsRowAbove(image, y)) continue;
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QRgb last = ~row[0];
            for (int x = 0; x < width; ++x) {
                if (row[x] == last) continue;
                last = row[x];
                if (Find(last | Opaque) < 0) {
                    if (count_ == MaxColours) return false;
                    Insert(last | Opaque);
                }
            }
        }
        return true;
    }

    int Count() const { return count_; }
    QRgb Colour(int i) const { return colours_[static_cast<size_t>(i)]; }

    // The fewest bits a pixel's index needs: 1, 2, 4 or 8.
    int Bits() const { return count_ <= 2 ? 1 : count_ <= 4 ? 2 : count_ <= 16 ? 4 : 8; }

    // One row as indices of Bits() bits, the leftmost pixel in the high bits.
    void Indices(const QRgb* from, int width, png_bytep to) const {
        switch (Bits()) {
        case 1: return Pack<1>(from, width, to);
        case 2: return Pack<2>(from, width, to);
        case 4: return Pack<4>(from, width, to);
        default: return Pack<8>(from, width, to);
        }
    }

private:
    // A byte at a time, so that the loop over its pixels unrolls.
    template <int Bits>
    void Pack(const QRgb* from, int width, png_bytep to) const {
        constexpr int PerByte = 8 / Bits;
        QRgb last = ~from[0];
        unsigned index = 0;
        for (int x = 0; x < width; x += PerByte) {
            const int n = std::min(PerByte, width - x);
            unsigned byte = 0;
            for (int k = 0; k < n; ++k) {
                if (from[x + k] != last) {
                    last = from[x + k];
                    index = static_cast<unsigned>(Find(last | Opaque));
                }
                byte = (byte << Bits) | index;
            }
            *to++ = static_cast<png_byte>(byte << (Bits * (PerByte - n)));
        }
    }

    static constexpr int MaxColours = 256;
    static constexpr QRgb Opaque = 0xFF000000u;
    static constexpr QRgb Empty = 0; // never an opaque colour
    static constexpr size_t Slots = 1024;

    static size_t Slot(QRgb c) { return ((c * 0x9E3779B1u) >> 22) & (Slots - 1); }
    int Find(QRgb c) const {
        for (size_t i = Slot(c);; i = (i + 1) & (Slots - 1)) {
            if (keys_[i] == c) return indices_[i];
            if (keys_[i] == Empty) return -1;
        }
    }
    void Insert(QRgb c) {
        size_t i = Slot(c);
        while (keys_[i] != Empty) i = (i + 1) & (Slots - 1);
        keys_[i] = c;
        indices_[i] = static_cast<uint8_t>(count_);
        colours_[static_cast<size_t>(count_++)] = c;
    }

    std::array<QRgb, Slots> keys_{};
    std::array<uint8_t, Slots> indices_{};
    std::array<QRgb, MaxColours> colours_{};
    int count_ = 0;
};

// One row of the image as libpng's RGB or RGBA bytes.
void ColourRow(const QRgb* from, int width, bool alpha, png_bytep to) {
    if (alpha) {
        for (int x = 0; x < width; ++x, to += 4) {
            const QRgb p = from[x];
            to[0] = static_cast<png_byte>(qRed(p));
            to[1] = static_cast<png_byte>(qGreen(p));
            to[2] = static_cast<png_byte>(qBlue(p));
            to[3] = static_cast<png_byte>(qAlpha(p));
        }
    } else {
        for (int x = 0; x < width; ++x, to += 3) {
            const QRgb p = from[x];
            to[0] = static_cast<png_byte>(qRed(p));
            to[1] = static_cast<png_byte>(qGreen(p));
            to[2] = static_cast<png_byte>(qBlue(p));
        }
    }
}

// Writes the whole file, as indices into `palette` when it is given. A libpng
// error comes back here by longjmp, so nothing in this frame may need
// destroying: the palette and the row buffer belong to the caller.
bool WritePng(png_structp png, png_infop info, const QImage& image, const Palette* palette, png_bytep row,
              const Deadline& deadline) {
    if (setjmp(png_jmpbuf(png))) return false;
    const bool alpha = image.hasAlphaChannel();
    const int width = image.width(), height = image.height();
    const int colourType = palette ? PNG_COLOR_TYPE_PALETTE : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 palette ? palette->Bits() : 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_color colours[256];
        for (int i = 0; i < palette->Count(); ++i) {
            const QRgb c = palette->Colour(i);
            colours[i] = {static_cast<png_byte>(qRed(c)), static_cast<png_byte>(qGreen(c)),
                          static_cast<png_byte>(qBlue(c))};
        }
        png_set_PLTE(png, info, colours, palette->Count());
    }
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(std::max(0, image.dotsPerMeterX())),
                     static_cast<png_uint_32>(std::max(0, image.dotsPerMeterY())), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PngRowFilter);
    png_set_compression_level(png, palette ? PngPaletteZlibLevel : PngColourZlibLevel);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (DeadlinePassedAt(y, deadline)) png_error(png, DeadlinePassedReason);
        // A row like the one above leaves the buffer as it is.
        if (!SameAsRowAbove(image, y)) {
            const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            if (palette) palette->Indices(from, width, row);
            else ColourRow(from, width, alpha, row);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

bool EncodePng(const QImage& image, const PictureSink& sink, QString& error, const Deadline& deadline) {
    QString sinkError;
    PngTarget target{&sink, &sinkError, "Out of memory"};
    const bool alpha = image.hasAlphaChannel();
    Palette palette;
    const bool indexed = !alpha && palette.Collect(image);
    std::vector<png_byte> row(static_cast<size_t>(image.width()) * (alpha ? 4 : 3));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &target, PngWriteBytes, PngFlush);
        written = WritePng(png, info, image, indexed ? &palette : nullptr, row.data(), deadline);
    }
    png_destroy_write_struct(&png, &info);
    if (!written) error = !sinkError.isEmpty() ? sinkError : QString::fromLatin1(target.message);
    return written;
}

// ---- BMP ----------------------------------------------------------------------

constexpr uint32_t BmpFileHeaderSize = 14;
constexpr uint32_t BmpInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t BmpV4HeaderSize = 108;   // BITMAPV4HEADER: bit fields with alpha
constexpr uint32_t BmpPlainRgb = 0;         // BI_RGB
constexpr uint32_t BmpBitFields = 3;        // BI_BITFIELDS
constexpr uint32_t BmpSrgb = 0x73524742;    // LCS_sRGB, "sRGB"

void PutLe(char*& at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) *at++ = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool EncodeBmp(const QImage& image, const PictureSink& sink, QString& error, const Deadline& deadline) {
    const bool alpha = image.hasAlphaChannel();
    const uint64_t width = static_cast<uint64_t>(image.width()), height = static_cast<uint64_t>(image.height());
    const uint64_t rowBytes = alpha ? 4 * width : (3 * width + 3) / 4 * 4; // rows fill whole 32-bit words
    const uint32_t headers = BmpFileHeaderSize + (alpha ? BmpV4HeaderSize : BmpInfoHeaderSize);
    const uint64_t size = headers + rowBytes * height;
    if (size > UINT32_MAX) {
        error = "The picture is too large for a BMP file.";
        return false;
    }
    std::string buffer(headers, '\0');
    char* at = buffer.data();
    *at++ = 'B';
    *at++ = 'M';
    PutLe(at, static_cast<uint32_t>(size), 4);
    PutLe(at, 0, 4); // reserved
    PutLe(at, headers, 4);
    PutLe(at, alpha ? BmpV4HeaderSize : BmpInfoHeaderSize, 4);
    PutLe(at, static_cast<uint32_t>(width), 4);
    PutLe(at, static_cast<uint32_t>(height), 4); // positive: the bottom row comes first
    PutLe(at, 1, 2);                               // planes
    PutLe(at, alpha ? 32 : 24, 2);
    PutLe(at, alpha ? BmpBitFields : BmpPlainRgb, 4);
    PutLe(at, static_cast<uint32_t>(rowBytes * height), 4);
    PutLe(at, static_cast<uint32_t>(std::max(0, image.dotsPerMeterX())), 4);
    PutLe(at, static_cast<uint32_t>(std::max(0, image.dotsPerMeterY())), 4);
    PutLe(at, 0, 4); // colours used
    PutLe(at, 0, 4); // important colours
    if (alpha) {
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) PutLe(at, mask, 4);
        PutLe(at, BmpSrgb, 4);
        // colour end points and gammas: unused with sRGB, left zero
    }
    if (!sink(buffer, error)) return false;
    // The rows go out a few at a time through one buffer, never the whole file.
    const int columns = image.width();
    const int rowsAtOnce = static_cast<int>(std::max<uint64_t>(1, (uint64_t{1} << 20) / rowBytes));
    buffer.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(rowsAtOnce), '\0');
    for (int y = image.height() - 1; y >= 0;) {
        if (deadline.Passed()) {
            error = DeadlinePassedReason;
            return false;
        }
        const int rows = std::min(rowsAtOnce, y + 1);
        for (int r = 0; r < rows; ++r, --y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            char* to = buffer.data() + static_cast<size_t>(r) * rowBytes;
            for (int x = 0; x < columns; ++x) {
                const QRgb p = from[x];
                *to++ = static_cast<char>(qBlue(p));
                *to++ = static_cast<char>(qGreen(p));
                *to++ = static_cast<char>(qRed(p));
                if (alpha) *to++ = static_cast<char>(qAlpha(p));
            }
            // the padding stays zero
        }
        if (!sink(std::string_view(buffer.data(), static_cast<size_t>(rows) * rowBytes), error)) return false;
    }
    return true;
}

} // namespace

bool EncodePicture(const QImage& image, RasterFormat format, const PictureSink& sink, QString& error,
                   const Deadline& deadline) {
    if (image.isNull()) {
        error = "There is no picture to write.";
        return false;
    }
    const QImage rows = ReadableRows(image);
    return format == RasterFormat::Png ? EncodePng(rows, sink, error, deadline)
                                       : EncodeBmp(rows, sink, error, deadline);
}

bool EncodePicture(const QImage& image, RasterFormat format, std::string& bytes, QString& error) {
    bytes.clear();
    const PictureSink collect = [&bytes](std::string_view part, QString& why) {
        try {
            bytes.append(part);
        } catch (const std::bad_alloc&) {
            why = "Out of memory";
            return false;
        }
        return true;
    };
    return EncodePicture(image, format, collect, error, Deadline{});
}

} // namespace tavrix
