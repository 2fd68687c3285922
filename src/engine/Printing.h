#pragma once
// Where the picture lands on a printed page. All sizes are in printer dots.

namespace tavrix {

// The accepted page settings: margins in cm, a scale factor, or fit to the page.
struct PrintLayout {
    double topCm = 2.5;
    double leftCm = 1.2;
    double scale = 1.0;
    bool fullPage = true;
};

struct PrintPlacement {
    bool fits = false; // false: the picture does not fit the paper (D42)
    int x = 0, y = 0, width = 0, height = 0;
};

// The destination of a picture of width x height pixels on a page whose printable
// area is pageWidth x pageHeight dots.
// Full page: the picture is scaled to the page's limiting dimension less a 4 cm
// border along it, and centred. Otherwise it is placed at the margins with
// dotsPerCm x scale / pixelsPerCm dots per pixel, and refused when it runs over
// the right or bottom edge.
PrintPlacement PlacePicture(int width, int height, int pageWidth, int pageHeight,
                            const PrintLayout& layout, double dotsPerCm, double pixelsPerCm);

inline constexpr const char* PictureTooBigMessage =
    "D42: Image is too big for paper. Rescale and try again";

} // namespace tavrix
