#include "engine/TextMeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cmath>

#include "run/Session.h"

namespace tavrix {

bool MeasureText(Session& s, std::string_view text, double& widthPx, double& heightPx) {
    if (!QGuiApplication::instance()) return false; // fonts need the application's font database
    const TextFontSpec& spec = s.gfx.textFont;
    QFont font(QString::fromStdString(spec.name));
    font.setPixelSize(std::max(spec.size, 1));
    const double stretch = std::clamp(std::round(100 * s.gfx.fontWidthFactor), 1.0, 4000.0);
    font.setStretch(
        static_cast<int>(stretch)); // NaN cannot reach here: the factor is set from checked values
    const QFontMetricsF metrics(font);
    widthPx = metrics.horizontalAdvance(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    heightPx = metrics.height();
    return true;
}

} // namespace tavrix
