#include "engine/Printing.h"

#include <cmath>
#include <cstdint>

#include "engine/Mapping.h"

namespace tavrix {
namespace {

// a x b / c rounded to nearest, halves away from zero, as a multiply-divide does.
int MulDiv(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return 0;
    return static_cast<int>(std::llround(static_cast<double>(a) * static_cast<double>(b) /
                                         static_cast<double>(c)));
}

} // namespace

PrintPlacement PlacePicture(int width, int height, int pageWidth, int pageHeight,
                            const PrintLayout& layout, double dotsPerCm, double pixelsPerCm) {
    PrintPlacement p;
    if (width < 1 || height < 1 || pageWidth < 1 || pageHeight < 1) return p;
    if (layout.fullPage) {
        int m, l, limit;
        // Relatively wider than the page: the width limits.
        if (int64_t{width} * pageHeight > int64_t{pageWidth} * height) {
            m = pageWidth;
            l = MulDiv(height, pageWidth, width);
            limit = pageWidth;
        } else {
            m = MulDiv(width, pageHeight, height);
            l = pageHeight;
            limit = pageHeight;
        }
        const double u = 1 - 4 * dotsPerCm / limit;
        p.x = RoundToPixel((pageWidth - m * u) / 2);
        p.y = RoundToPixel((pageHeight - l * u) / 2);
        p.width = RoundToPixel(m * u);
        p.height = RoundToPixel(l * u);
        // A border wider than the page leaves nothing to print.
        p.fits = p.width >= 1 && p.height >= 1;
        return p;
    }
    p.x = RoundToPixel(layout.leftCm * dotsPerCm);
    p.y = RoundToPixel(layout.topCm * dotsPerCm);
    const double f = pixelsPerCm > 0 ? dotsPerCm * layout.scale / pixelsPerCm : 0;
    p.width = RoundToPixel(width * f);
    p.height = RoundToPixel(height * f);
    p.fits = p.width >= 1 && p.height >= 1 && int64_t{p.x} + p.width <= pageWidth &&
             int64_t{p.y} + p.height <= pageHeight;
    return p;
}

} // namespace tavrix
