#pragma once
// Printing through QPrinter: the picture as one image on one page, and the
// listing as text.

#include <QSize>
#include <QStringList>

#include "engine/Printing.h"

class QFont;
class QPrinter;

namespace tavrix {
struct Session;
}

namespace tavrix::ui {

// Where a picture of `picture` pixels lands on a printable area of `page` dots
// at `dotsPerInch`: margins and scale are worked out in the printer's own dots,
// so that a centimetre of the page prints as one at any resolution.
PrintPlacement PlaceOnPrinter(QSize picture, QSize page, int dotsPerInch, const PrintLayout& layout,
                              double pixelsPerCm);

// Prints the picture placed by the layout. A picture that does not fit shows D42
// (a warning with OK) and nothing is printed: no job is started, so no empty page
// comes out. False when nothing was printed. A PDF file takes the resolution
// DotsPerCm names; the picture goes into it unscaled and losslessly compressed.
bool PrintPicture(Session& s, QPrinter& printer, const PrintLayout& layout);

// Prints the lines, one printed line per listing line, in the font (its pixel
// size taken as points at 96 dots per inch), over as many pages as they need.
bool PrintListing(QPrinter& printer, const QStringList& lines, const QFont& font);

} // namespace tavrix::ui
