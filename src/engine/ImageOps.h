#pragma once
// Raster exchanges of the picture with bitmap files and the clipboard. Rectangles
// are given by two points of the current user space, P1 the lower-left and P2 the
// upper-right corner, mapped with the current transform; the pixel rectangle is
// [px(P1), px(P2)) x [py(P2), py(P1)).

#include <string>

#include "engine/PictureExport.h"

class QString;

namespace tavrix {

struct Session;

// Draws the bitmap file with its lower-left corner at (x, y): one file pixel
// covers one picture pixel at zoom 1 and unit scale (the rotation is ignored).
// The current point becomes (x, y). A file that cannot be read shows an error box
// with Abort and sets RunError; the picture keeps what was drawn. The name is
// 8-bit bytes (Latin-1).
bool DisplayPicture(Session& s, const std::string& file, double x, double y);

// Puts the pixels inside the rectangle on the clipboard. The corners may come in
// any order; an empty rectangle leaves the clipboard alone. The current point
// becomes P1.
void CopyRegion(Session& s, double x1, double y1, double x2, double y2);

// Stretches the clipboard's picture into the rectangle; corners given the other
// way round mirror it. Without a picture on the clipboard: D44 with OK and Abort
// (Abort sets RunError). In safe mode the clipboard is not read: D45, as D44.
// The current point becomes P1.
void PasteClipboardAt(Session& s, double x1, double y1, double x2, double y2);

// Writes the whole picture as a PNG, SVG or PDF file when the name ends in ".png",
// ".svg" or ".pdf" (any case), as a Windows bitmap file otherwise; a raster at
// the output's scale. The file is written beside
// its final name and renamed over it, so a failed save leaves an older file whole.
// False with the reason in `error`.
bool SavePicture(const Session& s, const QString& path, QString& error,
                 const PictureOutput& output = {});

} // namespace tavrix
