#include "engine/Text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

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
    const Brush& brush = g.picture.brush;
    // The cell is exactly its height, whatever the line height of the font's
    // nearest pixel size.
    if (brush.style == BrushStyle::Solid)
        painter.fillRect(QRectF(0, 0, metrics.horizontalAdvance(string), cell.cellHeight),
                         QColor(ToRgb(brush.colour)));
    painter.setPen(QColor(ToRgb(g.textFont.colour)));
    painter.drawText(QPointF(0, metrics.ascent()), string);
}

} // namespace tavrix
