#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include "core/LongWork.h"
#include "engine/Mapping.h"
#include "core/Session.h"
#include "core/TextEncoding.h"

namespace tavrix {
namespace {

constexpr double DefaultCellHeight = 16; // a cell height that rounds to 0 takes this
constexpr double MaxCellHeight = 8192;   // far beyond any picture
constexpr double ReferencePixelSize = 100;

} // namespace

TextCell MakeTextCell(const Session& s, double angle) {
    const GraphicsState& g = s.gfx;
    const TTransform& t = g.currentTransform;
    const double size = g.textFont.size;
    double height = std::fabs(std::nearbyint(2 * size * t.ScaleY * g.zoom));
    const double width = std::fabs(std::nearbyint(size * t.ScaleX * g.fontWidthFactor * g.zoom));
    if (!(height >= 1)) height = DefaultCellHeight;
    height = std::min(height, MaxCellHeight);

    QFont font(FromWindows1252(g.textFont.name));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The pixel size whose line height (ascent plus descent) is the cell height.
    font.setPixelSize(static_cast<int>(ReferencePixelSize));
    const double ratio = QFontMetricsF(font).height() / ReferencePixelSize;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / (ratio > 0 ? ratio : 1)))));

    double widthScale = 1;
    if (width >= 1) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) widthScale = std::clamp(width / natural, 0.01, 100.0);
    }
    const double escapement = std::nearbyint((t.Rotation + angle) * DegreesPerRadian * 10) / 10;
    return {font, height, widthScale, escapement};
}

void MeasureTextCell(const TextCell& cell, std::string_view text, double& width, double& height) {
    const QFontMetricsF metrics(cell.font);
    width = metrics.horizontalAdvance(FromWindows1252(text)) * cell.widthScale;
    height = metrics.height();
}

bool MeasureText(Session& s, std::string_view text, double& widthPx, double& heightPx) {
    // The caller's width and height stay untouched on this path.
    if (!QGuiApplication::instance()) return false; // fonts need the application's database
    MeasureTextCell(MakeTextCell(s, 0), text, widthPx, heightPx);
    return true;
}

void PlaceText(Session& s, std::string_view text, double angle) {
    GraphicsState& g = s.gfx;
    TextCell cell = MakeTextCell(s, angle);
    RecordedText drawn;
    drawn.text = FromWindows1252(text);
    // Long text is measured in pieces, so that a stop can come between two, and the
    // part that runs off the picture for good is never laid out or drawn.
    constexpr qsizetype Piece = 4096;
    if (drawn.text.size() > Piece) {
        const QFontMetricsF metrics(cell.font);
        const QImage& image = g.picture.Image();
        const double farthest =
            std::hypot(std::max(std::abs(g.currentPixel.x), std::abs(image.width() - g.currentPixel.x)),
                       std::max(std::abs(g.currentPixel.y), std::abs(image.height() - g.currentPixel.y)));
        const double reach = farthest / std::min(cell.widthScale, 1.0) + cell.cellHeight;
        double advance = 0;
        qsizetype kept = 0;
        while (kept < drawn.text.size() && advance <= reach) {
            if (!KeepWorking(s, Piece)) return;
            advance += metrics.horizontalAdvance(drawn.text.mid(kept, Piece));
            kept += Piece;
        }
        drawn.text.truncate(kept);
        drawn.text.squeeze(); // the recording keeps the text: not the whole text's room
    }
    drawn.font = std::move(cell.font);
    drawn.origin = g.currentPixel;
    drawn.escapement = cell.escapement;
    drawn.widthScale = cell.widthScale;
    drawn.cellHeight = cell.cellHeight;
    drawn.colour = g.textFont.colour;
    drawn.fillCell = g.picture.brush.style == BrushStyle::Solid;
    drawn.cellColour = g.picture.brush.colour;
    g.picture.DrawText(drawn);
}

} // namespace tavrix
