// The recording of a run's drawing and the pictures made from it: drawn again on
// a raster, at a larger scale, as SVG and as PDF; and smooth drawing.

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "engine/ImageOps.h"
#include "engine/PictureExport.h"
#include "support/ListingScript.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

std::vector<std::string> ReadListing(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return SplitLines(bytes.str());
}

// Pixels that differ between two pictures of the same size.
long Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// Every example and every test listing: the recording drawn again at scale 1 is
// the run's own picture, pixel for pixel.
TEST(PictureRecording, ReplaysEveryListingPixelForPixel) {
    std::vector<std::string> listings = FindListings(TAVRIX_SOURCE_DIR "/examples");
    const std::vector<std::string> tests = FindListings(TAVRIX_SOURCE_DIR "/tests/listings");
    listings.insert(listings.end(), tests.begin(), tests.end());
    ASSERT_GT(listings.size(), 50u);
    for (const std::string& path : listings) {
        TestRun t(ReadListing(path));
        t.host.listingFolder = std::filesystem::path(path).parent_path().string() + "/";
        t.Draw();
        const QImage& picture = t.s.gfx.picture.Image();
        const QImage again = RenderRecording(t.s.gfx.picture.recording(), 1, false);
        EXPECT_EQ(Differences(picture, again), 0) << path;
    }
}

// A run that draws without end keeps a recording of bounded size that still
// draws its picture. The fold takes the picture as it stands before the next
// line is painted: lines drawn in XOR mode would show one painted twice.
TEST(PictureRecording, FoldsIntoAnImageWhenFull) {
    Canvas canvas;
    canvas.Reset(64, 48);
    const int lines = static_cast<int>(Recording::MaxEntries) + 5;
    for (int i = 0; i < lines; ++i) {
        canvas.pen.mode = PenMode::Xor;
        canvas.pen.colour = static_cast<int32_t>(i * 7919LL % 0xFFFFFF);
        canvas.MoveTo({i % 64, i % 47});
        canvas.LineTo({(i * 5) % 64, (i * 3) % 48});
    }
    const Recording& r = canvas.recording();
    ASSERT_LT(r.Entries().size(), 10u);
    EXPECT_EQ(r.Entries()[0].op, Recording::Op::Pixels);
    EXPECT_EQ(Differences(canvas.Image(), RenderRecording(r, 1, false)), 0);
}

// Shapes drawn about pixel (0, 0) on a scratch canvas: a filled circle, a dashed
// square, a cross and a word.
std::shared_ptr<const Recording> StampDrawing() {
    Canvas scratch;
    scratch.Reset(64, 64);
    scratch.SetBrushColour(0x0000FF);
    scratch.Ellipse(-5, -5, 6, 6);
    scratch.pen.style = PenStyle::Dash;
    scratch.brush.style = BrushStyle::Cross;
    scratch.Rectangle(-9, -9, 10, 10);
    scratch.pen = Pen{0x00FF00, PenStyle::Solid, 3, PenMode::Copy};
    scratch.MoveTo({-7, 7});
    scratch.LineTo({7, -7});
    scratch.DrawText({"m", QFont("Liberation Sans", 8), {1, 1}, 30, 1, 10, 0, true, 0xFFFF00});
    auto drawing = std::make_shared<Recording>();
    drawing->Append(scratch.recording(), 0, 0);
    return drawing;
}

// A stamp draws as its drawing drawn in its place: on the raster pixel for pixel,
// in the SVG as the same elements. The places are off the hatch's 8-pixel grid
// and one hangs over the picture's edge.
TEST(PictureRecording, AStampDrawsAsItsDrawingInItsPlace) {
    const std::shared_ptr<const Recording> drawing = StampDrawing();
    const TPoint places[] = {{20, 30}, {53, 11}, {3, 44}, {-2, 25}};
    Canvas stamped, direct;
    stamped.Reset(80, 60);
    direct.Reset(80, 60);
    for (const TPoint at : places) {
        stamped.recording().AddStamp(drawing, at);
        direct.recording().Append(*drawing, at.x, at.y);
    }
    ASSERT_EQ(stamped.recording().Entries().size(), 1u) << "places of one drawing in a row share an entry";
    EXPECT_EQ(stamped.recording().Entries()[0].op, Recording::Op::Stamp);
    EXPECT_EQ(stamped.recording().Entries()[0].count, std::size(places));
    const QImage picture = RenderRecording(direct.recording(), 1, false);
    EXPECT_EQ(Differences(RenderRecording(stamped.recording(), 1, false), picture), 0);
    QImage blank(picture.size(), picture.format());
    blank.fill(Qt::white);
    EXPECT_GT(Differences(picture, blank), 4 * 60) << "the stamps show";
    EXPECT_EQ(RecordingAsSvg(stamped.recording(), 10), RecordingAsSvg(direct.recording(), 10));
    EXPECT_EQ(Differences(RenderRecording(stamped.recording(), 3, true), RenderRecording(direct.recording(), 3, true)), 0);
}

// Stamps keep their order among other drawing: a line drawn between two places
// of one drawing splits their entry, and what is drawn later covers what lies below.
TEST(PictureRecording, StampsAndOtherDrawingKeepTheirOrder) {
    const std::shared_ptr<const Recording> drawing = StampDrawing();
    const TPoint places[] = {{20, 30}, {30, 30}, {40, 30}, {50, 30}};
    const TPoint across[] = {{10, 30}, {70, 30}};
    const Pen red{0x0000FF, PenStyle::Solid, 5, PenMode::Copy};
    Canvas stamped, direct;
    stamped.Reset(80, 60);
    direct.Reset(80, 60);
    for (size_t i = 0; i < std::size(places); ++i) {
        if (i == 2) {
            stamped.recording().Add(Recording::Op::Line, false, red, Brush{}, across, 2);
            direct.recording().Add(Recording::Op::Line, false, red, Brush{}, across, 2);
        }
        stamped.recording().AddStamp(drawing, places[i]);
        direct.recording().Append(*drawing, places[i].x, places[i].y);
    }
    const auto& entries = stamped.recording().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].count, 2u);
    EXPECT_EQ(entries[1].op, Recording::Op::Line);
    EXPECT_EQ(entries[2].count, 2u);
    EXPECT_EQ(Differences(RenderRecording(stamped.recording(), 1, false), RenderRecording(direct.recording(), 1, false)), 0);
    EXPECT_EQ(RecordingAsSvg(stamped.recording(), 10), RecordingAsSvg(direct.recording(), 10));
}

// The stamps' own drawings count against the recording's room: a run that makes
// ever new ones is folded into one image too.
TEST(PictureRecording, FoldsWhenTheStampsHoldTooMuch) {
    std::vector<TPoint> zigzag(Recording::MaxPoints / 2 + 1);
    for (size_t i = 0; i < zigzag.size(); ++i)
        zigzag[i] = {static_cast<int>(i % 7), static_cast<int>(i % 5)};
    Canvas canvas;
    canvas.Reset(40, 30);
    for (int k = 0; k < 2; ++k) {
        auto drawing = std::make_shared<Recording>();
        drawing->Add(Recording::Op::Polyline, false, Pen{}, Brush{}, zigzag.data(), static_cast<int>(zigzag.size()));
        canvas.recording().AddStamp(drawing, {10 * k, 10 * k});
    }
    const Recording& r = canvas.recording();
    ASSERT_EQ(r.Entries().size(), 2u);
    EXPECT_EQ(r.Entries()[0].op, Recording::Op::Pixels);
    EXPECT_EQ(r.Entries()[1].op, Recording::Op::Stamp);
    const QImage picture = RenderRecording(r, 1, false);
    EXPECT_EQ(qGray(picture.pixel(3, 3)), 0) << "the first stamp, folded";
    EXPECT_EQ(qGray(picture.pixel(13, 13)), 0) << "the second stamp";
}

// Text counts against the room by its characters: long texts drawn again and
// again are folded too, and a text cut to the part that reaches the picture is
// kept at that size, not at the size of the string it was cut from.
TEST(PictureRecording, FoldsWhenTheTextsHoldTooMuch) {
    Canvas canvas;
    canvas.Reset(40, 30);
    const QString longText(static_cast<qsizetype>(Recording::MaxTextChars / 4 + 1), QChar('W'));
    for (int k = 0; k < 5; ++k)
        canvas.DrawText({longText, QFont("Liberation Sans", 8), {1, 1 + 5 * k}, 0, 1, 10, 0, false, 0});
    const Recording& r = canvas.recording();
    ASSERT_EQ(r.Entries().size(), 2u);
    EXPECT_EQ(r.Entries()[0].op, Recording::Op::Pixels);
    EXPECT_EQ(r.Entries()[1].op, Recording::Op::Text);
    EXPECT_EQ(Differences(canvas.Image(), RenderRecording(r, 1, false)), 0);

    TestRun run(WithHeader({"a$ = \"xxxxxxxxxxxxxxxx\"", "for i = 1 to 16", "a$ = a$+a$", "next", "amove 1 1",
                            "write a$"}));
    run.Draw();
    ASSERT_EQ(run.Str('a').size(), size_t{1} << 20);
    const Recording& written = run.s.gfx.picture.recording();
    ASSERT_FALSE(written.Entries().empty());
    const RecordedText& kept = written.TextOf(written.Entries().back());
    EXPECT_LT(kept.text.size(), 100000);
    EXPECT_LT(kept.text.capacity(), 100000);
}

// A graph's markers: each one is a stamp of the marker drawn once per data set.
TEST(PictureRecording, AGraphRecordsEachMarkerDrawingOnce) {
    TestRun t(ReadListing(TAVRIX_SOURCE_DIR "/examples/graph_lines.TAV"));
    t.host.listingFolder = TAVRIX_SOURCE_DIR "/examples/";
    t.Draw();
    const Recording& r = t.s.gfx.picture.recording();
    std::set<const Recording*> drawings;
    int stamps = 0;
    for (const Recording::Entry& e : r.Entries())
        if (e.op == Recording::Op::Stamp) {
            stamps += static_cast<int>(e.count);
            drawings.insert(&r.StampOf(e));
        }
    // 13 rows: two of the inside rise above the box, one outside value is missing.
    EXPECT_EQ(stamps, 11 + 12);
    EXPECT_EQ(drawings.size(), 2u) << "a filled circle and a filled square";
    for (const Recording* drawing : drawings)
        EXPECT_LE(drawing->Entries().size(), 2u);
}

struct Drawn : TestRun {
    explicit Drawn(std::initializer_list<std::string> body) : TestRun(WithHeader(body)) {
        Draw();
        EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
    }
    const Recording& Recorded() const { return s.gfx.picture.recording(); }
};

// A line, a filled circle, a dashed polygon and text; no work on pixels.
const std::initializer_list<std::string> SmallPicture = {
    "amove 1 1", "aline 4 3", "set fillstyle 1 fillcolor red", "amove 10 8", "circle 1.5",
    "set linestyle 2 fillstyle 0", "amove 6 2", "apline 3 0", "apline 3 90", "apline 3 180",
    "set linestyle 1", "amove 2 10", "set hei 0.6", "text Hello TAVRIX"};

struct SvgElements {
    std::map<QString, int> counts;
    QStringList texts;
    QStringList lines; // the points of every polyline
    QString width, height, viewBox;
};

SvgElements ReadSvg(const QByteArray& svg) {
    SvgElements e;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        ++e.counts[name];
        if (name == "svg") {
            e.width = xml.attributes().value("width").toString();
            e.height = xml.attributes().value("height").toString();
            e.viewBox = xml.attributes().value("viewBox").toString();
        } else if (name == "polyline") {
            e.lines << xml.attributes().value("points").toString().trimmed();
        } else if (name == "text") {
            e.texts << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return e;
}

TEST(SvgPicture, KeepsShapesAndTextInCentimetres) {
    Drawn d(SmallPicture);
    SvgElements e = ReadSvg(RecordingAsSvg(d.Recorded(), d.s.gfx.pixelsPerCm));
    // The page of the header, 15 x 12 cm; user units are centimetres.
    EXPECT_EQ(e.width, "150mm");
    EXPECT_EQ(e.height, "120mm");
    EXPECT_EQ(e.viewBox, "0 0 15 12");
    ASSERT_EQ(e.texts.size(), 1);
    EXPECT_EQ(e.texts[0].trimmed(), "Hello TAVRIX");
    // The page's white, the circle's fill and its outline.
    EXPECT_EQ(e.counts["polygon"] + e.counts["path"] + e.counts["rect"], 3);
    // The dashed sides are cut into dashes: many short lines after the first.
    EXPECT_GT(e.lines.size(), 10);
    // The first line: from (1, 1) to (4, 3) on the page, y measured from the top.
    ASSERT_FALSE(e.lines.isEmpty());
    const QStringList ends = e.lines[0].split(' ');
    ASSERT_EQ(ends.size(), 2) << e.lines[0].toStdString();
    const double expected[4] = {1, 12 - 1, 4, 12 - 3};
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(ends[k / 2].split(',')[k % 2].toDouble(), expected[k]) << e.lines[0].toStdString();
}

// Pixels of `a` that are dark with no dark pixel of `b` within `reach` pixels.
double UnmatchedShare(const QImage& a, const QImage& b, int reach) {
    auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    long painted = 0, unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y)) continue;
            ++painted;
            bool found = false;
            for (int v = std::max(0, y - reach); v <= std::min(b.height() - 1, y + reach) && !found; ++v)
                for (int u = std::max(0, x - reach); u <= std::min(b.width() - 1, x + reach) && !found; ++u)
                    found = dark(b, u, v);
            unmatched += !found;
        }
    return painted == 0 ? 1.0 : double(unmatched) / double(painted);
}

TEST(SvgPicture, RendersLikeTheRaster) {
    Drawn d(SmallPicture);
    const QImage& picture = d.s.gfx.picture.Image();
    QSvgRenderer renderer(RecordingAsSvg(d.Recorded(), d.s.gfx.pixelsPerCm));
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(picture.size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    EXPECT_LT(UnmatchedShare(picture, rendered, 2), 0.05);
    EXPECT_LT(UnmatchedShare(rendered, picture, 2), 0.05);
}

QByteArray Pdf(const Drawn& d) {
    std::string bytes;
    QString error;
    EXPECT_TRUE(EncodePicture(d.s, "pdf", {}, bytes, error)) << error.toStdString();
    return QByteArray::fromStdString(bytes);
}

TEST(PdfPicture, IsVectorWithTextToExtract) {
    Drawn d(SmallPicture);
    const QByteArray pdf = Pdf(d);
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "no raster in a picture of shapes and text";
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 425.")) << "15 x 12 cm, whole points";
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    QProcess extract;
    extract.start(tool, {file, "-"});
    ASSERT_TRUE(extract.waitForFinished(20000));
    EXPECT_TRUE(extract.readAllStandardOutput().contains("Hello TAVRIX"));
}

TEST(PdfPicture, WorkOnPixelsGoesInAsAnImage) {
    Drawn d({"amove 7 6", "circle 2", "set fillcolor blue", "fillto black"});
    EXPECT_TRUE(d.Recorded().HasPixelWork());
    EXPECT_TRUE(Pdf(d).contains("/Subtype /Image"));
    // And the SVG shows the filled area: blue inside the circle.
    QSvgRenderer renderer(RecordingAsSvg(d.Recorded(), d.s.gfx.pixelsPerCm));
    QImage rendered(d.s.gfx.picture.Image().size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(rendered.pixel(7 * 50, (12 - 6) * 50) & 0xFFFFFF, 0x0000FFu);
}

// A pattern brush goes into the scaled and vector pictures as its tile of pixels,
// lying as on the picture. The box covers most of the page: the tile is made on a
// canvas of the area's size, owner map and all.
TEST(ScaledPicture, PatternFillsLieAsOnThePicture) {
    Drawn d({"set fillcolor gold fill2color maroon fillbcolor white fillstyle 22", "amove 0.5 0.5", "box 14 11"});
    const QImage& picture = d.s.gfx.picture.Image();
    const QImage big = RenderRecording(d.Recorded(), 2, false);
    ASSERT_EQ(big.size(), picture.size() * 2);
    long inside = 0, differing = 0, colours = 0;
    for (int y = 40; y < picture.height() - 40; ++y)
        for (int x = 40; x < picture.width() - 40; ++x) {
            ++inside;
            differing += (big.pixel(2 * x + 1, 2 * y + 1) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF);
            colours += (picture.pixel(x, y) & 0xFFFFFF) != (picture.pixel(40, 40) & 0xFFFFFF);
        }
    EXPECT_GT(colours, inside / 20) << "a pattern of two colours at least";
    EXPECT_EQ(differing, 0);
    QSvgRenderer renderer(RecordingAsSvg(d.Recorded(), d.s.gfx.pixelsPerCm));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_TRUE(Pdf(d).contains("/Subtype /Image"));
}

TEST(ScaledPicture, HasTheScaleTimesThePixels) {
    Drawn d({"amove 1 1", "aline 14 1", "amove 2 2", "set hei 1", "text Scaled"});
    const QImage& picture = d.s.gfx.picture.Image();
    std::string bytes;
    QString error;
    ASSERT_TRUE(EncodePicture(d.s, "png", {3, false}, bytes, error)) << error.toStdString();
    QImage big;
    ASSERT_TRUE(big.loadFromData(QByteArray::fromStdString(bytes), "PNG"));
    EXPECT_EQ(big.size(), picture.size() * 3);
    // The line lies on the scaled rows of the picture's line.
    const int row = (picture.height() - 1 - 50) * 3 + 1;
    EXPECT_EQ(qGray(big.pixel(7 * 150, row)), 0);
    EXPECT_LT(UnmatchedShare(big.scaled(picture.size()), picture, 2), 0.1);
    // A size beyond what memory holds is refused.
    EXPECT_FALSE(EncodePicture(d.s, "png", {1e4, false}, bytes, error));
    EXPECT_EQ(error.toStdString(), "the picture would be too large at that scale");
}

TEST(ScaledPicture, TheRunsTimeLimitCoversEveryWayOfWritingThePicture) {
    // Once the run's limit has passed, nothing is drawn again or written: the
    // scaled and smooth pictures, SVG, PDF, and the picture as drawn.
    Drawn d(SmallPicture);
    std::string bytes;
    QString error;
    ASSERT_TRUE(EncodePicture(d.s, "png", {2, true}, bytes, error)) << error.toStdString(); // no limit
    d.s.run.maxSeconds = 0.001;
    d.s.run.started = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const PictureOutput ways[] = {{2, false}, {1, true}, {1, false}};
    for (const char* format : {"png", "bmp", "svg", "pdf"}) {
        for (const PictureOutput& output : ways) {
            SCOPED_TRACE(std::string(format) + " at " + std::to_string(output.scale) +
                         (output.antialias ? " smooth" : ""));
            error.clear();
            EXPECT_FALSE(EncodePicture(d.s, format, output, bytes, error));
            EXPECT_EQ(error.toStdString(), DeadlinePassedReason);
            EXPECT_TRUE(bytes.empty());
        }
    }
    Deadline passed;
    passed.at = d.s.run.started;
    EXPECT_TRUE(RenderRecording(d.Recorded(), 2, true, passed).isNull());
    // A limit not yet reached leaves every way open.
    d.s.run.maxSeconds = 3600;
    for (const char* format : {"png", "bmp", "svg", "pdf"}) {
        EXPECT_TRUE(EncodePicture(d.s, format, {2, true}, bytes, error)) << format << error.toStdString();
        EXPECT_FALSE(bytes.empty());
    }
}

TEST(ScaledPicture, PatternFillsAreDrawnSmoothAndScaled) {
    // The pattern's tile is painted by a canvas of the area's size (which once
    // kept an owner map of one pixel and wrote past it).
    Drawn d({"set fillstyle 22 fillcolor gold fill2color maroon", "amove 2 2", "box 5 4"});
    // The colours along a row through the box, at `scale` pixels per picture pixel.
    auto rowColours = [](const QImage& image, double scale) {
        std::set<QRgb> colours;
        const int y = image.height() - 1 - static_cast<int>(2.5 * 50 * scale);
        for (int x = static_cast<int>(2.5 * 50 * scale); x < static_cast<int>(6.5 * 50 * scale); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000);
        return colours;
    };
    const std::set<QRgb> pattern = rowColours(d.s.gfx.picture.Image(), 1);
    ASSERT_GE(pattern.size(), 2u) << "the row crosses the pattern";
    for (const auto& [scale, smooth] : {std::pair{1.0, true}, std::pair{2.0, false}})
        EXPECT_EQ(rowColours(RenderRecording(d.Recorded(), scale, smooth), scale), pattern) << scale;
}

// Whether the picture holds colours other than black, white and red.
bool HasBlendedPixels(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
            if (p != 0 && p != 0xFFFFFF && p != 0xFF0000) return true;
        }
    return false;
}

TEST(SmoothDrawing, IsOffByDefaultAndBlendsWhenAsked) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"set antialias off", false}, {"set antialias on", true}, {"! nothing", false}};
    for (const auto& [setting, smooth] : cases) {
        Drawn d({setting, "amove 1 1", "aline 9 4", "amove 10 5", "circle 1", "amove 2 9", "text Smooth"});
        EXPECT_EQ(HasBlendedPixels(d.s.gfx.picture.Image()), smooth) << setting;
        // Smooth or not, the recording draws the same picture again.
        EXPECT_EQ(Differences(d.s.gfx.picture.Image(), RenderRecording(d.Recorded(), 1, false)), 0) << setting;
    }
    // The option starts every run smooth; the listing can still turn it off.
    TestRun t(WithHeader({"amove 1 1", "aline 9 4"}));
    t.s.gfx.antialiasOption = true;
    t.Draw();
    EXPECT_TRUE(HasBlendedPixels(t.s.gfx.picture.Image()));
    TestRun off(WithHeader({"set antialias off", "amove 1 1", "aline 9 4"}));
    off.s.gfx.antialiasOption = true;
    off.Draw();
    EXPECT_FALSE(HasBlendedPixels(off.s.gfx.picture.Image()));
}

TEST(SmoothDrawing, TakesOnlyOnOrOff) {
    for (const std::string& argument : {"1", "maybe", "", "red"}) {
        TestRun t(WithHeader({"set antialias " + argument}));
        t.Draw();
        ASSERT_EQ(t.Boxes().size(), 1u) << argument;
        EXPECT_EQ(t.Boxes()[0], "S26: Expecting on or off after antialias") << argument;
    }
}

TEST(SavedPicture, FormatFollowsTheName) {
    Drawn d(SmallPicture);
    QTemporaryDir dir;
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"p.svg", "<?xml"}, {"p.PDF", "%PDF"}, {"p.png", "\x89PNG"}, {"p.bmp", "BM"}, {"p.other", "BM"}};
    for (const auto& [name, start] : cases) {
        QString error;
        ASSERT_TRUE(SavePicture(d.s, dir.filePath(name), error)) << error.toStdString();
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(start)) << name.toStdString();
    }
}

} // namespace
} // namespace tavrix::test
