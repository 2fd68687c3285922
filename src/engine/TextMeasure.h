#pragma once
// The size of a text in the picture's current text font.

#include <string_view>

namespace tavrix {

struct Session;

// Width and height in pixels of `text` (8-bit bytes, read as Latin-1) written in
// the current text font: its name, its size in pixels (at least 1) and its width
// factor. Returns false, without a message, when no font can be measured (no
// QGuiApplication exists); the caller reports it.
bool MeasureText(Session& s, std::string_view text, double& widthPx, double& heightPx);

} // namespace tavrix
