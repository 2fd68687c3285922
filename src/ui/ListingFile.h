#pragma once
// Listing files as the editor reads and writes them: the bytes decoded into the
// 8-bit text the language works on and shown as the characters it stands for,
// and written back in the encoding they were read in.

#include <QString>

#include "core/TextEncoding.h"

namespace tavrix::ui {

// The longest line the editor takes: far beyond any statement, and short enough
// for the text layout (a line of megabytes would keep it busy for minutes).
inline constexpr int MaxEditorLine = 10000;

struct ListingFile {
    QString text; // lines joined by '\n', as the memo shows them
    FileEncoding encoding = FileEncoding::Utf8;
    bool byteOrderMark = false;
    int firstLossyLine = -1; // see DecodedText
    int firstCutLine = -1;   // the first line cut to MaxEditorLine characters; -1: none
};

// The warning for a file whose lines were cut.
QString CutLinesMessage(int firstCutLine);

// Reads and decodes a file, cutting lines longer than MaxEditorLine; false with
// `error` set when it cannot be read (only a regular file of at most
// MostListingBytes is read).
bool ReadListingFile(const QString& path, ListingFile& file, QString& error);

// Writes the memo's text: a new file beside the old one, renamed over it, so that
// a failed save leaves the old file whole. `lostLine` receives the first line whose
// characters became "?", or -1. False with `error` set when it cannot be written.
bool WriteListingFile(const QString& path, const QString& text, FileEncoding encoding,
                      bool byteOrderMark, int& lostLine, QString& error);

} // namespace tavrix::ui
