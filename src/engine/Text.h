#pragma once
// Text with the system's outline fonts. A text size s gives a character cell 2 s
// pixels high at zoom 1 and unit scale, whose average character is s pixels wide
// (times the width factor); the cell turns with the user rotation. Text hangs
// below its reference point: CurrentPixel is the top-left corner of the first cell.

#include <string_view>

#include <QFont>

namespace tavrix {

struct Session;

// The font and geometry of text drawn now, as PlaceText would draw it.
struct TextCell {
    QFont font;        // the face of TextFont at the pixel size of the cell
    double cellHeight; // pixels
    double widthScale; // horizontal stretch that gives the average width asked for
    double escapement; // degrees, counter-clockwise
};
TextCell MakeTextCell(const Session& s, double angle);

// Draws the text (8-bit bytes) with its cell's top-left corner at CurrentPixel,
// turned by the user rotation plus `angle` (radians). A solid brush fills the
// cells behind the characters; any other brush leaves them transparent.
void PlaceText(Session& s, std::string_view text, double angle);

// The width and height in pixels of the text in the cell of MakeTextCell.
void MeasureTextCell(const TextCell& cell, std::string_view text, double& width, double& height);

// The width and height in pixels of the text as PlaceText would draw it now (with
// no extra angle). False, without a message, when no fonts can be measured
// because no GUI application exists; the caller reports it.
bool MeasureText(Session& s, std::string_view text, double& widthPx, double& heightPx);

} // namespace tavrix
