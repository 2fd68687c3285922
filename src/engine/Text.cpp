#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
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
    const double escapement = std::nearbyint((t.Rotation + angle) * 57.29577951308232 * 10) / 10;
    return {font, height, widthScale, escapement};
}

void MeasureTextCell(const TextCell& cell, std::string_view text, double& width, double& height) {
    const QFontMetricsF metrics(cell.font);
    width = metrics.horizontalAdvance(FromWindows1252(text)) * cell.widthScale;
    height = metrics.height();
}

bool MeasureText(Session& s, std::string_view text, double& widthPx, double& heightPx) {
    if (!QGuiApplication::instance()) return false; // fonts need the application's database
    MeasureTextCell(MakeTextCell(s, 0), text, widthPx, heightPx);
    return true;
}

void PlaceText(Session& s, std::string_view text, double angle) {
    GraphicsState& g = s.gfx;
    const TextCell cell = MakeTextCell(s, angle);
    const QString string = FromWindows1252(text);
    const QFontMetricsF metrics(cell.font);
    QPainter painter(&g.picture.Image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(g.currentPixel.x, g.currentPixel.y);
    painter.rotate(-cell.escapement); // counter-clockwise on the page
    painter.scale(cell.widthScale, 1);
    painter.setFont(cell.font);
    // Long text goes in pieces, so that a stop can come between two and the part
    // that runs off the picture for good is never laid out. A text shorter than a
    // piece is drawn whole.
    constexpr qsizetype Piece = 4096;
    const QImage& image = g.picture.Image();
    const double farthest =
        std::hypot(std::max(std::abs(g.currentPixel.x), std::abs(image.width() - g.currentPixel.x)),
                   std::max(std::abs(g.currentPixel.y), std::abs(image.height() - g.currentPixel.y)));
    const double reach = farthest / std::min(cell.widthScale, 1.0) + cell.cellHeight;
    std::vector<double> starts{0};
    for (qsizetype from = 0; from < string.size() && starts.back() <= reach; from += Piece) {
        if (!KeepWorking(s, Piece)) return;
        starts.push_back(starts.back() + metrics.horizontalAdvance(string.mid(from, Piece)));
    }
    const double advance = starts.back();
    const Brush& brush = g.picture.brush;
    // The cell is exactly its height, whatever the line height of the font's
    // nearest pixel size.
    if (brush.style == BrushStyle::Solid)
        painter.fillRect(QRectF(0, 0, advance, cell.cellHeight), QColor(ToRgb(brush.colour)));
    painter.setPen(QColor(ToRgb(g.textFont.colour)));
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        if (!KeepWorking(s, Piece)) return;
        painter.drawText(QPointF(starts[i], metrics.ascent()), string.mid(static_cast<qsizetype>(i) * Piece, Piece));
    }
    // The whole text cell belongs to the statement, the gaps between letters too.
    const QPolygonF box = painter.transform().map(QPolygonF(QRectF(0, 0, advance, metrics.height())));
    const TPointD corners[4] = {{box[0].x(), box[0].y()}, {box[1].x(), box[1].y()},
                                {box[2].x(), box[2].y()}, {box[3].x(), box[3].y()}};
    g.picture.ClaimPolygon(corners, 4);
}

} // namespace tavrix
