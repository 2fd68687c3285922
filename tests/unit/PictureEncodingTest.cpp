// The raster encoder: every PNG and BMP it writes decodes, with Qt's own readers,
// to the very pixels of the picture, whichever way it chose to store them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "core/PictureEncoding.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

QImage Decoded(const std::string& bytes, const char* format) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), format);
    return image;
}

std::string Encoded(const QImage& image, RasterFormat format) {
    std::string bytes;
    QString error;
    EXPECT_TRUE(EncodePicture(image, format, bytes, error)) << error.toStdString();
    return bytes;
}

// The PNG header's bit depth and colour type (3 palette, 2 RGB, 6 RGBA).
struct PngKind {
    int bits, colourType;
    bool operator==(const PngKind&) const = default;
};
PngKind KindOf(const std::string& png) {
    if (png.size() < 26) return {0, -1};
    return {static_cast<unsigned char>(png[24]), static_cast<unsigned char>(png[25])};
}

// The image written as PNG and as BMP comes back pixel for pixel as `expected`
// (in `expected`'s format); returns the PNG's kind.
PngKind ExpectRoundTrip(const QImage& image, const QImage& expected) {
    const std::string png = Encoded(image, RasterFormat::Png);
    EXPECT_EQ(Decoded(png, "PNG").convertToFormat(expected.format()), expected) << "PNG";
    EXPECT_EQ(Decoded(Encoded(image, RasterFormat::Bmp), "BMP").convertToFormat(expected.format()), expected)
        << "BMP";
    return KindOf(png);
}

// An opaque picture cycling through `colours` colours, the cycle shifted on every
// other row, so that both repeated rows and changed rows occur.
QImage Cycling(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int k = (x + y / 2) % colours;
            row[x] = qRgb(k * 37 % 256, k / 256 * 100, 200);
        }
    }
    return image;
}

// The kind of PNG a picture should become: a palette of as few bits as its
// colours need, or RGB past 256 colours.
PngKind KindFor(const QImage& picture) {
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    const size_t n = colours.size();
    if (n > 256) return {8, 2};
    return {n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8, 3};
}

TEST(PictureEncoding, DrawnListingsComeBackPixelForPixel) {
    struct Case {
        const char* name;
        std::vector<std::string> listing;
        bool palette;
        int width = 751;
    };
    // A page of 15.03 cm is 753 pixels wide: rows that end inside a byte of
    // packed indices.
    const std::vector<Case> cases = {
        {"two colours", WithHeader({"amove 1 1", "aline 14 11", "amove 7.5 6", "circle 3"}), true},
        {"few colours, odd width",
         {"! odd width", "size 15.03 12", "windoworigin 0 0", "pixelspercm 50", "set fillstyle 1 fillcolor red", "amove 1 1", "box 4 4",
          "set fillstyle 22 fillcolor gold fill2color maroon", "amove 7 7", "box 5 3", "set color blue",
          "amove 2 9", "text Few colours", "amove 9 2", "marker fstar 0.3"},
         true, 753},
        {"many colours", WithHeader({"for i = 0 to 299", "c = i*4+65536*(i/2)", "set linecolor c", "amove 1 (1+i/30)",
                          "aline 14 (1+i/30)", "next"}),
         false},
        {"smooth drawing",
         WithHeader({"set antialias on", "set color red", "amove 1 1", "aline 14 7", "set color blue", "amove 7 6",
          "circle 4", "set color green", "set hei 1.5", "amove 2 9", "text Smooth"}),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun t(c.listing);
        t.Draw();
        ASSERT_TRUE(t.Boxes().empty()) << t.Boxes()[0];
        const QImage& picture = t.s.gfx.picture.Image();
        EXPECT_EQ(picture.width(), c.width);
        const PngKind kind = ExpectRoundTrip(picture, picture);
        EXPECT_EQ(kind, KindFor(picture));
        EXPECT_EQ(kind.colourType == 3, c.palette);
    }
}

TEST(PictureEncoding, PaletteIndicesPackAtEveryWidth) {
    struct Case {
        int colours, bits;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 4}, Case{16, 4}, Case{17, 8},
                         Case{256, 8}}) {
        for (int width : {1, 2, 3, 5, 7, 8, 9, 13, 17, 33, 300}) {
            SCOPED_TRACE(std::to_string(c.colours) + " colours, width " + std::to_string(width));
            const QImage image = Cycling(width, 5, c.colours);
            const PngKind kind = ExpectRoundTrip(image, image);
            // A narrow picture cannot show all the colours; its depth follows what it holds.
            if (width >= c.colours + 2) {
                EXPECT_EQ(kind, (PngKind{c.bits, 3}));
            }
        }
    }
    // One colour more than a palette holds: RGB.
    const QImage many = Cycling(300, 3, 257);
    EXPECT_EQ(ExpectRoundTrip(many, many), (PngKind{8, 2}));
}

TEST(PictureEncoding, AnOpaquePicturesAlphaByteIsIgnored) {
    // RGB32 pixels whose unused top byte is not 0xFF (as raw writes can leave
    // them) are still the colours of their low bytes; black with a zero top byte
    // is a colour like any other.
    QImage image(9, 2, QImage::Format_RGB32);
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(0));
    const QRgb raw[] = {0x00000000, 0xFF000000, 0x00FF0000, 0xFFFF0000, 0x120000FF, 0x00000000,
                        0xFFFFFFFF, 0x00FFFFFF, 0x0000FF00};
    std::copy(std::begin(raw), std::end(raw), row);
    std::copy(std::begin(raw), std::end(raw), reinterpret_cast<QRgb*>(image.scanLine(1)));
    QImage expected = image.copy();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) expected.setPixel(x, y, raw[x] | 0xFF000000);
    EXPECT_EQ(ExpectRoundTrip(image, expected), (PngKind{4, 3}));
}

TEST(PictureEncoding, AlphaAndOtherFormatsKeepTheirValues) {
    QImage translucent(7, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) translucent.setPixel(x, y, qRgba(30 * x, 80 * y, 90, x * 40 + y));
    EXPECT_EQ(ExpectRoundTrip(translucent, translucent), (PngKind{8, 6}));
    // Other formats are converted first: premultiplied alpha, 16-bit colour.
    const QImage premultiplied = translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ExpectRoundTrip(premultiplied, premultiplied.convertToFormat(QImage::Format_ARGB32));
    const QImage shallow = Cycling(11, 4, 6).convertToFormat(QImage::Format_RGB16);
    ExpectRoundTrip(shallow, shallow.convertToFormat(QImage::Format_RGB32));
}

TEST(PictureEncoding, KeepsTheDotsPerMetre) {
    QImage image = Cycling(4, 4, 2);
    image.setDotsPerMeterX(1969);
    image.setDotsPerMeterY(3937);
    for (const auto& [format, name] : {std::pair{RasterFormat::Png, "PNG"}, std::pair{RasterFormat::Bmp, "BMP"}}) {
        const QImage back = Decoded(Encoded(image, format), name);
        EXPECT_EQ(back.dotsPerMeterX(), 1969) << name;
        EXPECT_EQ(back.dotsPerMeterY(), 3937) << name;
    }
}

TEST(PictureEncoding, FailuresSayWhy) {
    std::string bytes = "old";
    QString error;
    EXPECT_FALSE(EncodePicture(QImage(), RasterFormat::Bmp, bytes, error));
    EXPECT_EQ(error.toStdString(), "There is no picture to write.");
    // libpng refuses a row wider than a million pixels; its words come back.
    error.clear();
    QImage wide(1000001, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EXPECT_FALSE(EncodePicture(wide, RasterFormat::Png, bytes, error));
    EXPECT_FALSE(error.isEmpty());
    // A good picture afterwards is written whole.
    const QImage small = Cycling(3, 3, 3);
    EXPECT_EQ(Decoded(Encoded(small, RasterFormat::Png), "PNG").convertToFormat(QImage::Format_RGB32), small);
}

// What a sink was handed: the pieces in order, refusing from piece `refuseAt` on.
struct Pieces {
    std::vector<std::string> parts;
    size_t refuseAt = SIZE_MAX;
    PictureSink Sink() {
        return [this](std::string_view part, QString& why) {
            if (parts.size() >= refuseAt) {
                why = "No space left on device";
                return false;
            }
            parts.emplace_back(part);
            return true;
        };
    }
    std::string Whole() const {
        std::string all;
        for (const std::string& p : parts) all += p;
        return all;
    }
    size_t Largest() const {
        size_t most = 0;
        for (const std::string& p : parts) most = std::max(most, p.size());
        return most;
    }
};

TEST(PictureEncoding, AFileGoesOutInPiecesNeverWhole) {
    // 2000 x 1000 pixels: a 6 MB bitmap, of many colours so that the PNG is
    // large too. Each format hands the sink the same bytes it makes in memory,
    // in pieces of at most a megabyte and a row.
    const QImage image = Cycling(2000, 1000, 100000);
    for (RasterFormat format : {RasterFormat::Bmp, RasterFormat::Png}) {
        SCOPED_TRACE(format == RasterFormat::Bmp ? "BMP" : "PNG");
        Pieces pieces;
        QString error;
        ASSERT_TRUE(EncodePicture(image, format, pieces.Sink(), error, Deadline{})) << error.toStdString();
        const std::string whole = pieces.Whole();
        EXPECT_EQ(whole, Encoded(image, format));
        EXPECT_GT(pieces.parts.size(), 4u);
        EXPECT_LE(pieces.Largest(), (size_t{1} << 20) + 3 * 2000u);
        EXPECT_EQ(Decoded(whole, format == RasterFormat::Bmp ? "BMP" : "PNG").convertToFormat(QImage::Format_RGB32),
                  image);
    }
}

TEST(PictureEncoding, ASinkThatRefusesOrAPassedDeadlineStopsTheEncoding) {
    const QImage image = Cycling(2000, 1000, 100000);
    Deadline passed;
    passed.at = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (RasterFormat format : {RasterFormat::Bmp, RasterFormat::Png}) {
        SCOPED_TRACE(format == RasterFormat::Bmp ? "BMP" : "PNG");
        Pieces refusing;
        refusing.refuseAt = 2;
        QString error;
        EXPECT_FALSE(EncodePicture(image, format, refusing.Sink(), error, Deadline{}));
        EXPECT_EQ(error.toStdString(), "No space left on device");
        EXPECT_EQ(refusing.parts.size(), 2u); // nothing after the refusal

        Pieces late;
        error.clear();
        EXPECT_FALSE(EncodePicture(image, format, late.Sink(), error, passed));
        EXPECT_EQ(error.toStdString(), DeadlinePassedReason);
        EXPECT_LT(late.Whole().size(), size_t{1} << 16); // at most the start of the file
    }
}

} // namespace
} // namespace tavrix::test
