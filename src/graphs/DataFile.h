#pragma once
// Data files: plain 8-bit text tables, one row per line, entries separated as in
// a listing, with data marks ("*" missing, ">" column 0, "<" the last column of
// the files before, "|" the first file's column, "_" a gap) and ditto marks ("^",
// "+", "-": the entry above, plus or minus one). Each file fills the columns
// after those of the files before it, row by row.
//
// Files as spreadsheets and other programs write them read as they stand:
// - a row whose first entry begins with "!" or "#" is a comment;
// - a comma separates entries like a blank, and two commas with nothing between
//   them (or a comma at either end of a row) leave an empty entry; a tab and ";"
//   separate like a blank (runs of them count once, as they always have); where
//   blanks splitting a row would give it another number of entries than its
//   header or the rows before it, the commas alone split it, so that a name may
//   hold blanks ("Rain (mm)", "New York");
// - an entry in double quotes is one entry, blanks and separators included
//   ("" inside stands for one quote);
// - an empty entry and the words NaN, NA, N/A, null, inf, -inf and infinity (any
//   case) are missing values, like "*";
// - a word (a quoted entry that is neither a number nor a date, or a name that is
//   no variable, constant or colour name: "setosa", "Paris") is a text cell: a
//   missing value whose text the table keeps; a column of numbers with words in
//   it says so once per file (G70), and the rest is read;
// - dates and times in ISO form (2024-03-05, 2024-03-05T14:30, 2024-03-05 14:30:15,
//   14:30) are date numbers as abdate counts them, the time of day the fraction;
//   with a date layout ("dates" "yyyymmdd") entries of that layout are too;
// - a first row followed by a row of data is a header that names the columns
//   when all its entries are names (each begins with a letter, is quoted or could
//   be no value: "^GSPC", "2nd run", "µg/m³"), or when it holds a word (a mixed
//   row such as 150,4,setosa,versicolor,virginica).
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

// How a row is split into entries: as a listing's line is (blanks, tabs, ";" and
// "," separate); at "," (with ";" and tabs) only, the blanks inside an entry kept;
// or with "," as the decimal mark, when it separates nothing.
enum class RowSplit : unsigned char { Listing, Commas, DecimalComma };

// Splits one row of a data file (without its line end) into its entries;
// `scratch` keeps the texts of quoted entries that had to be rewritten. An
// entry that begins with "!" ends the row (a comment), and so does a "#" that
// begins the row. False when the row holds more than `most` entries (the rest
// is not split).
bool SplitDataRow(std::string_view row, std::vector<DataEntry>& entries,
                  std::vector<std::string>& scratch, size_t most,
                  RowSplit split = RowSplit::Listing);

// An ISO date, date and time, or time of day as a date number; false when the
// text is none of them.
bool ReadIsoDate(std::string_view text, double& number);

// A date layout: yyyy (the year), mm (the month, or the minutes after hh), dd,
// hh and ss, in either case, between any other characters but letters ("T" is
// one): "yyyymmdd", "dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm", "dd.mm.yyyy hh:mm".
// The year must be there, the month with a day, the minutes only after the hours;
// a field left out is the first (of the year, of the month).
bool IsDateLayout(std::string_view layout);
// `text` read by a date layout as a date number; false when it does not fit.
// Where a separator follows a field, the field may have fewer digits (5/3/2024);
// a layout with a time also reads the date alone, at midnight.
bool ReadLayoutDate(std::string_view layout, std::string_view text, double& number);

// How a graph's "data" line asks its file to be read.
struct DataFileOptions {
    std::string dateLayout; // "dates" "layout"; empty: ISO dates only
    bool decimalComma = false; // "decimal" ",": 12,5 is twelve and a half
};

// Reads the rows into the data table from the graph's NextColumn on and advances
// it; `name` is the file name the messages give. False after the message (G35..
// G39, G44, G45, G52, or a translation's own) with RunError set; the rows before
// the fault stay stored. G70, for words in a column of numbers, is a warning.
bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name,
                   const DataFileOptions& options = {});

// "data" "file": the file looked up beside the listing, then in the working
// folder; G1 when it is in neither, G50 when it is no regular file, G51 when it
// cannot be read, else its rows as ReadDataLines reads them, line by line.
bool ReadDataFile(Session& s, const std::string& name, const DataFileOptions& options = {});

} // namespace tavrix
