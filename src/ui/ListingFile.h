#pragma once
// Listing files as the editor reads and writes them: the bytes decoded into the
// 8-bit text the language works on and shown as the characters it stands for,
// and written back in the encoding they were read in.

#include <QString>

#include "core/TextEncoding.h"

namespace tavrix::ui {

struct ListingFile {
    QString text; // lines joined by '\n', as the memo shows them
    FileEncoding encoding = FileEncoding::Utf8;
    bool byteOrderMark = false;
    int firstLossyLine = -1; // see DecodedText
};

// Reads and decodes a file; false with `error` set when it cannot be read.
bool ReadListingFile(const QString& path, ListingFile& file, QString& error);

// Writes the memo's text: a new file beside the old one, renamed over it, so that
// a failed save leaves the old file whole. `lostLine` receives the first line whose
// characters became "?", or -1. False with `error` set when it cannot be written.
bool WriteListingFile(const QString& path, const QString& text, FileEncoding encoding,
                      bool byteOrderMark, int& lostLine, QString& error);

} // namespace tavrix::ui
