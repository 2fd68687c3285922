/*
 * Turns the bytes of a listing file into the editor's text and back. Reading decodes them to 8-bit
 * text, splits and cuts the lines there, and only then makes the QString; writing goes the
 * opposite way, with the encoding and byte order mark the caller passes in.
 */
#include "ui/ListingFile.h"

#include "core/FileWrite.h"
#include "core/InputFile.h"
#include "run/HeadlessHost.h"

namespace tavrix::ui {

bool ReadListingFile(const QString& path, ListingFile& file, QString& error) {
    std::string bytes, why;
    // The file is read before anything in `file` is set, so a failed read leaves it untouched.
    if (!ReadWholeFile(path.toLocal8Bit().toStdString(), MostListingBytes, bytes, why)) {
        error = QString::fromLocal8Bit(why.c_str());
        return false;
    }
    const DecodedText decoded = DecodeFile(bytes);
    // Line ends become '\n' (a lone CR at a line's end is dropped, as a run reads it).
    std::string joined;
    joined.reserve(decoded.text.size());
    const std::vector<std::string> lines = SplitLines(decoded.text);
    file.firstCutLine = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        // A line of exactly 10000 characters stays whole; one of 10001 loses its last. The first
        // such line is noted, counted from 0.
        joined.append(lines[i], 0, MaxEditorLine);
        if (lines[i].size() > size_t{MaxEditorLine} && file.firstCutLine < 0) file.firstCutLine = static_cast<int>(i);
    }
    file.text = FromWindows1252(joined);
    file.encoding = decoded.encoding;
    file.byteOrderMark = decoded.byteOrderMark;
    file.firstLossyLine = decoded.firstLossyLine;
    return true;
}

QString CutLinesMessage(int firstCutLine) {
    return "U5: Lines longer than " + QString::number(MaxEditorLine) +
           " characters were cut to that length - the first is line " + QString::number(firstCutLine);
}

bool WriteListingFile(const QString& path, const QString& text, FileEncoding encoding,
                      bool byteOrderMark, int& lostLine, QString& error) {
    if (path.isEmpty()) {
        error = "No file name is given.";
        return false;
    }
    std::string bytes = ToWindows1252(text, &lostLine);
    // The memo's text has '\n' only between lines, so the last line gets its own here; an empty
    // text gets none.
    if (!bytes.empty()) bytes += '\n';
    bytes = EncodeFile(bytes, encoding, byteOrderMark);
    return WriteFileWhole(path, bytes, error);
}

} // namespace tavrix::ui
