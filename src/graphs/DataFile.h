#pragma once
// Data files: plain 8-bit text tables, one row per line, entries separated as in
// a listing, with data marks ("*" missing, ">" column 0, "<" the last column of
// the files before, "|" the first file's column, "_" a gap) and ditto marks ("^",
// "+", "-": the entry above, plus or minus one). Each file fills the columns
// after those of the files before it, row by row.
//
// Files as spreadsheets and other programs write them read as they stand:
// - a comma separates entries like a blank, and two commas with nothing between
//   them (or a comma at either end of a row) leave an empty entry; a tab and ";"
//   separate like a blank (runs of them count once, as they always have);
// - an entry in double quotes is one entry, blanks and separators included
//   ("" inside stands for one quote);
// - an empty entry and the words NaN, NA, N/A, null, inf, -inf and infinity (any
//   case) are missing values, like "*"; a quoted entry that is neither a number
//   nor a date is a missing value too;
// - dates and times in ISO form (2024-03-05, 2024-03-05T14:30, 2024-03-05 14:30:15,
//   14:30) are date numbers as abdate counts them, the time of day the fraction;
// - a first row whose entries are all names (each begins with a letter or is
//   quoted, none a number, date, missing value or mark) and which is followed by
//   a row of data names the columns instead of being read as data.
// An entry outside quotes ends at a blank, tab, ";" or "," outside brackets, and
// is read as one token of a listing is: "2*3" is 6, "2a" is an error at its row.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct Session;

// The lines of a data file's bytes as 8-bit text (the file decoded from UTF-8 or
// Windows-1252): split at LF; a CR at a line's end is dropped and a tab counts as
// a blank, so files written on any system read the same.
std::vector<std::string> DataFileLines(std::string_view bytes);

// One entry of a row as the row was split: its text, without the quotes (and
// with a doubled quote made one) when it was quoted.
struct DataEntry {
    std::string_view text;
    bool quoted = false;
};

// Splits one row of a data file (without its line end) into its entries;
// `scratch` keeps the texts of quoted entries that had to be rewritten. An
// entry that begins with "!" ends the row (a comment). False when the row holds
// more than `most` entries (the rest is not split).
bool SplitDataRow(std::string_view row, std::vector<DataEntry>& entries,
                  std::vector<std::string>& scratch, size_t most);

// An ISO date, date and time, or time of day as a date number; false when the
// text is none of them.
bool ReadIsoDate(std::string_view text, double& number);

// Reads the rows into the data table from the graph's NextColumn on and advances
// it; `name` is the file name the messages give. False after the message (G35..
// G39, G44, G45, G52, or a translation's own) with RunError set; the rows before
// the fault stay stored.
bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name);

// "data" "file": the file looked up beside the listing, then in the working
// folder; G1 when it is in neither, G50 when it is no regular file, G51 when it
// cannot be read, else its rows as ReadDataLines reads them, line by line.
bool ReadDataFile(Session& s, const std::string& name);

} // namespace tavrix
