#pragma once
// Data files: plain 8-bit text tables, one row per line, entries separated as in
// a listing, with data marks ("*" missing, ">" column 0, "<" the last column of
// the files before, "|" the first file's column, "_" a gap) and ditto marks ("^",
// "+", "-": the entry above, plus or minus one). Each file fills the columns
// after those of the files before it, row by row.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct Session;

// The lines of a data file's bytes: split at LF; a CR at a line's end is dropped
// and a tab counts as a blank, so files written on any system read the same.
std::vector<std::string> DataFileLines(std::string_view bytes);

// Where a data file named in a listing is looked up: a relative name beside the
// listing's file when the listing has one, else in the working folder.
std::string DataFilePath(Session& s, const std::string& name);

// Reads the bytes of the named file; false when it cannot be opened.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Reads the rows into the data table from the graph's NextColumn on and advances
// it; `name` is the file name the messages give. Every row is translated in data
// mode. False after the message (G35..G39, G44, G45, or a translation's own) with
// RunError set; the rows before the fault stay stored.
bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name);

// "data" "file": G1 when the file cannot be read, else ReadDataLines.
bool ReadDataFile(Session& s, const std::string& name);

} // namespace tavrix
