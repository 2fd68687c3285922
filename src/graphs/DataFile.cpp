#include "graphs/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/InputFile.h"
#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TextEncoding.h"
#include "expr/DateFunctions.h"
#include "expr/Evaluator.h"
#include "expr/NumberText.h"
#include "translate/Translator.h"

namespace tavrix {

namespace {

constexpr double MissingValue = 1e-50;
// Rows longer than this are refused: no real table has them, and a file without
// line ends must not be taken into memory whole.
constexpr size_t MostLineBytes = size_t{1} << 20;
// The most rows a graph's table holds, whatever memory is allowed.
constexpr int MostDataRows = 100'000'000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == ';';
}
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsLetter(char c) {
    c = LowerAscii(c);
    return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The words that stand for a missing value, in lower case.
constexpr std::string_view MissingWords[] = {"nan",      "-nan",      "na",       "n/a",
                                             "null",     "inf",       "-inf",     "+inf",
                                             "infinity", "-infinity", "+infinity"};

bool IsMissingWord(std::string_view text) {
    if (text.size() > 9) return false;
    char lowered[9];
    for (size_t i = 0; i < text.size(); ++i)
        lowered[i] = LowerAscii(text[i]);
    const std::string_view word(lowered, text.size());
    return std::find(std::begin(MissingWords), std::end(MissingWords), word) !=
           std::end(MissingWords);
}

// Reads exactly `count` digits at text[at...] into `number`.
bool Digits(std::string_view text, size_t at, size_t count, int& number) {
    if (at + count > text.size()) return false;
    number = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!IsDigitChar(text[i])) return false;
        number = number * 10 + (text[i] - '0');
    }
    return true;
}

// hh:mm, hh:mm:ss or hh:mm:ss.fff as a fraction of a day.
bool ReadTimeOfDay(std::string_view text, double& fraction) {
    int h = 0, m = 0, sec = 0;
    if (!Digits(text, 0, 2, h) || text.size() < 5 || text[2] != ':' || !Digits(text, 3, 2, m))
        return false;
    double seconds = 0;
    if (text.size() > 5) {
        if (text[5] != ':' || !Digits(text, 6, 2, sec)) return false;
        seconds = sec;
        if (text.size() > 8) {
            if (text[8] != '.' || text.size() == 9) return false;
            double part = 0, scale = 0.1;
            for (size_t i = 9; i < text.size(); ++i, scale /= 10) {
                if (!IsDigitChar(text[i])) return false;
                part += (text[i] - '0') * scale;
            }
            seconds += part;
        }
    }
    if (h > 24 || m > 59 || sec > 59 || (h == 24 && (m != 0 || seconds != 0))) return false;
    fraction = (h * 3600.0 + m * 60.0 + seconds) / 86400.0;
    return true;
}

// A number as the file writes it: with "decimal" "," the comma is the decimal mark.
bool ReadFileNumber(std::string_view t, const DataFileOptions& o, double& value) {
    size_t failPos = 0;
    if (!o.decimalComma || t.find(',') == std::string_view::npos || t.size() > 64)
        return ConvertDecimal(t, value, failPos) == DecimalStatus::Ok;
    char point[64];
    for (size_t i = 0; i < t.size(); ++i)
        point[i] = t[i] == ',' ? '.' : t[i];
    return ConvertDecimal(std::string_view(point, t.size()), value, failPos) == DecimalStatus::Ok;
}

// A number or a date the reader reads itself.
bool ReadValue(std::string_view t, const DataFileOptions& o, double& value) {
    if (!o.dateLayout.empty() && ReadLayoutDate(o.dateLayout, t, value)) return true;
    return ReadFileNumber(t, o, value) || ReadIsoDate(t, value);
}

// A letter of a word: ASCII or one of the letters of the upper half of 8-bit text
// (not the multiplication and division signs).
bool IsWordStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (LowerAscii(c) >= 'a' && LowerAscii(c) <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

// A name a listing reads as a value: a variable, a column or data-set reference,
// a named constant or one of the language's own colour names (the web's colour
// names, "orange" or "tan", are words in a data file).
bool IsValueWord(std::string_view t) {
    if (t.size() == 1) return true;
    if (t.size() == 2) return IsDigitChar(t[1]) || t[1] == '$';
    if (t.size() == 3 && IsDigitChar(t[1]) && IsDigitChar(t[2])) return true;
    if (t.size() > 16) return false;
    char lowered[16];
    for (size_t i = 0; i < t.size(); ++i)
        lowered[i] = LowerAscii(t[i]);
    const WordEntry* w = LookupWord(std::string_view(lowered, t.size()));
    return w && (w->constant >= 0 || (w->colour >= 0 && w->colour < FirstWebColour));
}

// Blanks outside brackets: only a row split at its commas gives them ("New York";
// "(4 + 1)" is an expression).
bool HoldsBlank(std::string_view t) {
    return t.find(' ') != std::string_view::npos && t.find('(') == std::string_view::npos;
}

// A word of text: an entry that holds blanks (split at commas), or a name of
// letters, digits and "_" that no listing reads as a value. An expression would
// read such a name as 0, and a word in a data file is never a number.
bool IsTextWord(std::string_view t) {
    if (HoldsBlank(t)) return true;
    if (t.empty() || !IsWordStart(t[0])) return false;
    for (char c : t)
        if (!IsDigitChar(c) && !IsWordStart(c) && c != '_' && static_cast<unsigned char>(c) < 0x80)
            return false;
    return !IsValueWord(t);
}

// What the reader tells an entry: a value it reads itself, a missing value, a
// word of text, or what the translator reads (numbers with marks of their own,
// expressions, variables).
enum class EntryKind { Number, Missing, Text, Translate };

struct ReadEntry {
    EntryKind kind = EntryKind::Translate;
    double value = 0;
};

ReadEntry ClassifyEntry(const DataEntry& e, const DataFileOptions& o) {
    const std::string_view t = e.text;
    if (t.empty() || IsMissingWord(t)) return {EntryKind::Missing, MissingValue};
    double value = 0;
    if (ReadValue(t, o, value)) return {EntryKind::Number, value};
    // A quoted entry that is no number is a name: not a value to plot.
    if (e.quoted || IsTextWord(t)) return {EntryKind::Text, MissingValue};
    return {EntryKind::Translate, 0};
}

// An entry no value could be written as: a mark with a name after it ("^GSPC"),
// blanks or 8-bit letters inside ("2nd run", "µg/m³"), a number run into letters
// ("2nd"), or signs no expression holds.
bool CouldBeNoValue(std::string_view t) {
    if (t.size() < 2) return false;
    if (t[0] == '^' || HoldsBlank(t)) return true;
    const bool startsWithDigit = IsDigitChar(t[0]);
    for (char c : t) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
        if (startsWithDigit && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'z') return true;
        if (std::string_view("%#@?[]{}~'`\\:;").find(c) != std::string_view::npos) return true;
    }
    return false;
}

// A name of a header row: quoted, or an entry that is no number, date, missing
// value or mark and begins with a letter or could be no value.
bool IsName(const DataEntry& e, const DataFileOptions& o) {
    double value = 0;
    if (e.quoted) return !ReadValue(e.text, o, value);
    if (e.text.empty() || IsMissingWord(e.text) || ReadValue(e.text, o, value)) return false;
    return IsLetter(e.text[0]) || CouldBeNoValue(e.text);
}

// A word of a header: an unquoted word of text, or an entry that could be no value.
bool IsHeaderWord(const DataEntry& e, const DataFileOptions& o) {
    return !e.quoted && IsName(e, o) && (IsTextWord(e.text) || CouldBeNoValue(e.text));
}

// A first row that names the columns when a row of data follows it.
bool MayBeHeader(const std::vector<DataEntry>& row, const DataFileOptions& o) {
    const auto name = [&](const DataEntry& e) { return IsName(e, o); };
    const auto word = [&](const DataEntry& e) { return IsHeaderWord(e, o); };
    return std::all_of(row.begin(), row.end(), name) || std::any_of(row.begin(), row.end(), word);
}

// A comma outside quotes: the row may also be split at its commas alone.
bool HoldsComma(std::string_view line) {
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) return true;
    }
    return false;
}

// Clears DataMode when reading ends, however it ends.
struct DataModeScope {
    explicit DataModeScope(Session& s) : s_(s) { s_.run.dataMode = true; }
    ~DataModeScope() { s_.run.dataMode = false; }
    DataModeScope(const DataModeScope&) = delete;
    DataModeScope& operator=(const DataModeScope&) = delete;
    Session& s_;
};

// Names the data file being read, and its line, for the messages of its rows
// while reading lasts.
struct DataPlaceScope {
    DataPlaceScope(Session& s, const std::string& file) : s_(s) {
        s_.run.dataPlace = {file, 0};
        s_.run.dataFilesRead.push_back(file);
    }
    ~DataPlaceScope() { s_.run.dataPlace = {}; }
    DataPlaceScope(const DataPlaceScope&) = delete;
    DataPlaceScope& operator=(const DataPlaceScope&) = delete;
    Session& s_;
};

// Reads the rows of one data file into the table, one line at a time.
class DataReader {
  public:
    // `path`: the file as it was opened, which messages name with the line.
    DataReader(Session& s, const std::string& name, const std::string& path,
               const DataFileOptions& options)
        : s_(s), name_(name), options_(options), dataMode_(s), place_(s, path) {
        TGraphSettings& g = s.graph.settings;
        g.PrevLastColumn = g.NextColumn > 0 ? g.NextColumn - 1 : 0;
        g.FirstColumn = g.NextColumn;
        g.RowIndex = 0;
        // The row above a file's first row is empty, so that ditto marks there show.
        s.run.line.items.Clear();
        entries_.reserve(DataColumnCount + 1);
    }

    // One line of the file, without its line end. False after a message.
    bool Line(std::string_view line);
    bool LineTooLong() {
        ++s_.run.dataPlace.line; // the line being gathered
        return Fail(s_, "G53: A line of the datafile " + name_ + " is longer than 1 MB");
    }
    // After the last line. False after a message.
    bool Finish();
    // The file gives the reader a hint of how many rows are coming.
    void ExpectBytes(uint64_t bytes) { expectedBytes_ = bytes; }

  private:
    // Splits a row the way the file's options ask; false as SplitDataRow.
    bool Split(std::string_view line, RowSplit split, std::vector<DataEntry>& entries,
               std::vector<std::string>& scratch);
    RowSplit Plain() const { return options_.decimalComma ? RowSplit::DecimalComma : RowSplit::Listing; }
    bool HeaderAbove(std::string_view line, bool& fits);
    void KeepWords();
    void WarnOfStrayWords();
    bool Row(std::string_view line);
    bool StoreRow();
    bool TranslateRow();
    bool StoreItem(int i);
    // A row (or the header above it) with another number of entries.
    bool EntryCountFault() {
        return Fail(s_, "G35: Error in number of entries at row " +
                            std::to_string(s_.graph.settings.RowIndex) + " of " + name_);
    }
    bool EntryFault(int entry) {
        return Fail(s_, "G36: Error during data input from dataset " + name_ + "   Check line " +
                            RightAligned(s_.graph.settings.RowIndex, 4) + " at column " +
                            RightAligned(entry, 4));
    }
    void DataRow(int i, double v) {
        const size_t slot = static_cast<size_t>(i + DataRowOffset);
        if (slot < s_.vars.twoChar.size()) s_.vars.twoChar[slot] = v;
    }
    void Reserve();

    Session& s_;
    const std::string& name_;
    const DataFileOptions& options_;
    DataModeScope dataMode_;
    DataPlaceScope place_;
    std::vector<DataEntry> entries_;
    std::vector<std::string> scratch_;
    std::vector<ReadEntry> read_;
    std::string pendingHeader_; // a first row of names, until the row after it shows it is one
    bool firstRowSeen_ = false;
    int headerEntries_ = 0;
    // The last row was stored without the translator, so the item list does
    // not yet hold it as the row above the next.
    bool itemsBehind_ = false;
    std::string text_;
    ExprOutcome outcome_;
    uint64_t expectedBytes_ = 0, bytesSoFar_ = 0;
    bool reserved_ = false;
    // The numbers and words of each of the file's columns, and its first word.
    struct ColumnTally {
        int numbers = 0, words = 0, firstRow = -1;
        std::string firstWord;
    };
    std::vector<ColumnTally> tally_;
};

bool DataReader::Split(std::string_view line, RowSplit split, std::vector<DataEntry>& entries,
                       std::vector<std::string>& scratch) {
    const size_t most = static_cast<size_t>(DataColumnCount - s_.graph.settings.FirstColumn);
    const bool fits = SplitDataRow(line, entries, scratch, most, split);
    // A layout with a blank in it: a date and its time are one entry.
    const std::string& layout = options_.dateLayout;
    const size_t blank = layout.find(' ');
    if (blank == std::string::npos || entries.size() < 2) return fits;
    const std::string_view datePart = std::string_view(layout).substr(0, blank);
    double value = 0;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry e = entries[i];
        if (i + 1 < entries.size() && !e.quoted && !entries[i + 1].quoted &&
            ReadLayoutDate(datePart, e.text, value)) {
            const char* from = e.text.data();
            const char* to = entries[i + 1].text.data() + entries[i + 1].text.size();
            const std::string_view joined(from, static_cast<size_t>(to - from));
            const std::string_view between = joined.substr(
                e.text.size(), joined.size() - e.text.size() - entries[i + 1].text.size());
            if (from >= line.data() && to <= line.data() + line.size() &&
                between.find_first_not_of(' ') == std::string_view::npos &&
                ReadLayoutDate(layout, joined, value)) {
                e.text = joined;
                ++i;
            }
        }
        entries[kept++] = e;
    }
    entries.resize(kept);
    return fits;
}

// The row after a first row that may be a header: it is one when this row is
// data. Its entries are split as this row's count asks (a header of names with
// blanks is split at its commas). False after a message.
bool DataReader::HeaderAbove(std::string_view line, bool& fits) {
    TGraphSettings& g = s_.graph.settings;
    const std::string first = std::move(pendingHeader_);
    pendingHeader_.clear();
    const auto name = [&](const DataEntry& e) { return IsName(e, options_); };
    const bool data = !fits || !std::all_of(entries_.begin(), entries_.end(), name);
    if (!data) { // two rows of names are data
        if (!Row(first)) return false;
        fits = Split(line, Plain(), entries_, scratch_);
        return true;
    }
    std::vector<std::string> plainScratch, commaScratch, rowScratch;
    std::vector<DataEntry> plain, commas, row;
    const bool plainHeader =
        Split(first, Plain(), plain, plainScratch) && MayBeHeader(plain, options_);
    const bool commaHeader = Plain() == RowSplit::Listing && HoldsComma(first) &&
                             Split(first, RowSplit::Commas, commas, commaScratch) &&
                             MayBeHeader(commas, options_);
    size_t rowByCommas = 0;
    if (Plain() == RowSplit::Listing && HoldsComma(line) &&
        Split(line, RowSplit::Commas, row, rowScratch))
        rowByCommas = row.size();
    // Names split at blanks as they always were stay so where they fit the row;
    // names with blanks inside are split at the commas.
    const bool plainFits = plainHeader && plain.size() == entries_.size();
    const bool commaFits =
        commaHeader && (commas.size() == rowByCommas || commas.size() == entries_.size());
    const auto lettered = [](const DataEntry& e) {
        return e.quoted || (!e.text.empty() && IsLetter(e.text[0]));
    };
    const std::vector<DataEntry>* names = plainHeader ? &plain : &commas;
    if (plainFits && (!commaFits || std::all_of(plain.begin(), plain.end(), lettered)))
        names = &plain;
    else if (commaFits)
        names = &commas;
    headerEntries_ = static_cast<int>(names->size());
    for (size_t i = 0; i < names->size(); ++i)
        s_.graph.dataValues.SetColumnName(g.FirstColumn + static_cast<int>(i),
                                          std::string((*names)[i].text));
    return true;
}

bool DataReader::Line(std::string_view line) {
    ++s_.run.dataPlace.line;
    if (line.size() > MostLineBytes) return LineTooLong();
    if (line.find('\0') != std::string_view::npos)
        return Fail(s_, "G39: The datafile " + name_ + " is not a text file");
    bytesSoFar_ += line.size() + 1;
    // Only the bytes beyond ASCII differ between the two encodings of a file.
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return Row(line);
    const std::string decoded = DecodeFile(line).text;
    return Row(decoded);
}

bool DataReader::Row(std::string_view line) {
    TGraphSettings& g = s_.graph.settings;
    bool fits = Split(line, Plain(), entries_, scratch_);
    if (entries_.empty() && fits) return true; // blanks only, or a comment
    if (!firstRowSeen_) {
        firstRowSeen_ = true;
        std::vector<DataEntry> commas;
        std::vector<std::string> scratch;
        if ((fits && MayBeHeader(entries_, options_)) ||
            (Plain() == RowSplit::Listing && HoldsComma(line) &&
             Split(line, RowSplit::Commas, commas, scratch) && MayBeHeader(commas, options_))) {
            pendingHeader_.assign(line);
            return true;
        }
    } else if (!pendingHeader_.empty()) {
        if (!HeaderAbove(line, fits)) return false;
    }
    // Entries with blanks inside, between commas: the commas alone split the row
    // when blanks splitting it gives it another count than the rows above, or
    // words that may be parts of one.
    const int expected = g.RowIndex == 0 ? headerEntries_ : g.EntriesPerRow;
    const auto word = [](const DataEntry& e) { return !e.quoted && IsTextWord(e.text); };
    if (expected != 0 && Plain() == RowSplit::Listing &&
        (static_cast<int>(entries_.size()) != expected ||
         std::any_of(entries_.begin(), entries_.end(), word)) &&
        HoldsComma(line)) {
        std::vector<DataEntry> commas;
        std::vector<std::string> scratch;
        if (Split(line, RowSplit::Commas, commas, scratch) &&
            static_cast<int>(commas.size()) == expected) {
            entries_.swap(commas);
            scratch_.swap(scratch);
            fits = true;
        }
    }
    const int n = static_cast<int>(entries_.size());
    if (g.RowIndex == 0) {
        g.EntriesPerRow = n;
        if (headerEntries_ != 0 && n != headerEntries_) return EntryCountFault();
    } else if (n != g.EntriesPerRow) {
        return EntryCountFault();
    }
    if (!fits || g.FirstColumn + n > DataColumnCount)
        return Fail(s_, "G45: Too many entries at row " + std::to_string(g.RowIndex) + " of " +
                            name_ + " - the data files of a graph hold at most 100 columns");
    if (g.RowIndex >= MostDataRows)
        return Fail(s_, "G44: Too many rows in " + name_ + " - a graph holds at most " +
                            std::to_string(MostDataRows) + " rows");
    if (!reserved_ && g.RowIndex == 64) Reserve();
    DataTable& table = s_.graph.dataValues;
    if (!table.MakeRoom(g.FirstColumn, n, g.RowIndex + 1, s_.graph.dataMemoryLimit))
        return Fail(s_, "G52: The datafile " + name_ +
                            " needs more memory than the data table may take (" +
                            std::to_string(s_.graph.dataMemoryLimit >> 20) +
                            " MB); reading stopped at row " + std::to_string(g.RowIndex));
    if (!StoreRow()) return false;
    KeepWords();
    ++g.RowIndex;
    return true;
}

// The words of the row just stored, kept beside their cells, and the tally of
// numbers and words of each column.
void DataReader::KeepWords() {
    const TGraphSettings& g = s_.graph.settings;
    DataTable& table = s_.graph.dataValues;
    if (tally_.size() < entries_.size()) tally_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const int column = g.FirstColumn + static_cast<int>(i);
        ColumnTally& t = tally_[i];
        if (read_[i].kind == EntryKind::Text) {
            table.SetCellText(column, g.RowIndex, std::string(entries_[i].text));
            if (t.words++ == 0) {
                t.firstRow = g.RowIndex;
                t.firstWord.assign(entries_[i].text);
            }
        } else if (table.At(column, g.RowIndex).Mark == ' ') {
            ++t.numbers;
        }
    }
}

// Words in a column that is mostly numbers are told once, at the first of them;
// they are missing values, and the graph is drawn.
void DataReader::WarnOfStrayWords() {
    const ColumnTally* first = nullptr;
    size_t column = 0;
    for (size_t i = 0; i < tally_.size(); ++i) {
        const ColumnTally& t = tally_[i];
        if (t.words == 0 || t.numbers < t.words) continue;
        if (!first || t.firstRow < first->firstRow) {
            first = &t;
            column = i;
        }
    }
    if (!first) return;
    Warn(s_, "G70: The datafile " + name_ + " has the word \"" + first->firstWord +
                 "\" in a column of numbers, at row " + std::to_string(first->firstRow) +
                 " column " + std::to_string(column) + " - words there are missing values");
}

// Room for the rows the file's size promises, so that the columns of a long file
// are not moved again and again as they grow.
void DataReader::Reserve() {
    reserved_ = true;
    const TGraphSettings& g = s_.graph.settings;
    if (expectedBytes_ == 0 || bytesSoFar_ == 0) return;
    const double rows =
        static_cast<double>(expectedBytes_) / static_cast<double>(bytesSoFar_) * g.RowIndex * 1.02 +
        16;
    if (rows > MostDataRows) return;
    s_.graph.dataValues.MakeRoom(
        g.FirstColumn, g.EntriesPerRow, static_cast<int>(rows),
        s_.graph.dataMemoryLimit); // may not fit: the rows then grow as read
}

bool DataReader::StoreRow() {
    const int n = static_cast<int>(entries_.size());
    read_.resize(entries_.size());
    bool plain = true;
    for (int i = 0; i < n; ++i) {
        read_[static_cast<size_t>(i)] = ClassifyEntry(entries_[static_cast<size_t>(i)], options_);
        plain = plain && read_[static_cast<size_t>(i)].kind != EntryKind::Translate;
    }
    if (!plain) return TranslateRow();
    TGraphSettings& g = s_.graph.settings;
    DataTable& table = s_.graph.dataValues;
    for (int i = 0; i < n; ++i) {
        const ReadEntry& e = read_[static_cast<size_t>(i)];
        const char mark = e.kind == EntryKind::Number ? ' ' : '*';
        g.CurrentColumn = g.FirstColumn + i;
        table.Set(g.CurrentColumn, g.RowIndex, {mark, e.value});
        DataRow(i + 1, e.value);
    }
    itemsBehind_ = true;
    return true;
}

// A row with entries only the translator reads: the row goes through it as a
// listing line of its entries, the ones read here written as numbers or "*".
bool DataReader::TranslateRow() {
    const int n = static_cast<int>(entries_.size());
    ItemList& it = s_.run.line.items;
    if (itemsBehind_) { // the row above, as the translator would have left it
        it.Clear();
        const TGraphSettings& g = s_.graph.settings;
        for (int i = 1; i <= n; ++i) {
            const TDataCell above = s_.graph.dataValues.At(g.FirstColumn + i - 1, g.RowIndex - 1);
            if (above.Mark == '*') {
                it.kind[static_cast<size_t>(i)] = ikDataMark;
                it.text[static_cast<size_t>(i)] = "*";
                it.value[static_cast<size_t>(i)] = 2;
            } else {
                it.kind[static_cast<size_t>(i)] = ikNumber;
                it.value[static_cast<size_t>(i)] = above.Value;
            }
        }
        itemsBehind_ = false;
    }
    text_.clear();
    for (int i = 0; i < n; ++i) {
        const ReadEntry& e = read_[static_cast<size_t>(i)];
        if (e.kind == EntryKind::Translate) {
            text_ += entries_[static_cast<size_t>(i)].text;
        } else if (e.kind != EntryKind::Number) {
            text_ += '*';
        } else {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", e.value);
            text_ += number;
        }
        text_ += ' ';
    }
    text_ += ' ';
    const int count = TranslateLine(s_, text_);
    if (count < 0 || s_.run.Failed()) return false;
    if (count - 1 != n || it.Kind(0) == ikLabel) { // an entry the translator read otherwise
        int at = 0;
        while (at < n && read_[static_cast<size_t>(at)].kind != EntryKind::Translate)
            ++at;
        return EntryFault(at);
    }
    for (int i = 1; i <= n; ++i)
        if (!StoreItem(i)) return false;
    return true;
}

// Stores item i (1-based) of the translated row into the table.
bool DataReader::StoreItem(int i) {
    TGraphSettings& g = s_.graph.settings;
    DataTable& table = s_.graph.dataValues;
    ItemList& it = s_.run.line.items;
    const int row = g.RowIndex;
    g.CurrentColumn = g.FirstColumn + i - 1;
    TDataCell cell;
    const int32_t kind = it.Kind(i);
    if (kind == ikDataMark) {
        const char mark = it.Text(i)[0];
        // A file's first row has no row above it to repeat.
        if (row == 0 && mark == '_') return EntryFault(i - 1);
        switch (mark) {
        case '*': cell = {'*', MissingValue}; break;
        case '>': cell = table.At(0, row); break;
        case '<': cell = table.At(g.PrevLastColumn, row); break;
        case '|': cell = table.At(i - 1, row); break;
        default: cell = {'_', it.Value(i)}; break;
        }
    } else {
        // "^", "+" and "-" on a first row copy an empty slot, which nothing else gives.
        if (kind == ikNone) return EntryFault(i - 1);
        if (kind == ikNumExpr) {
            EvaluateExpression(s_, it.Text(i), outcome_);
            if (outcome_.error != 0 || outcome_.isString || s_.run.Failed())
                return EntryFault(i - 1);
            it.value[static_cast<size_t>(i)] = outcome_.number;
        }
        cell = {' ', it.Value(i)};
    }
    table.Set(g.CurrentColumn, row, cell);
    DataRow(i, cell.Value);
    return true;
}

bool DataReader::Finish() {
    TGraphSettings& g = s_.graph.settings;
    if (!pendingHeader_.empty()) { // names and nothing after them: a row of data
        const std::string first = std::move(pendingHeader_);
        pendingHeader_.clear();
        if (!Row(first)) return false;
    }
    s_.run.dataPlace.line = 0; // what follows is the file's as a whole
    if (g.RowIndex == 0) return Fail(s_, "G38: The datafile " + name_ + " holds no data rows");
    if (g.NextColumn == 0) {
        g.RowCount = g.RowIndex;
    } else if (g.RowIndex != g.RowCount) {
        return Fail(s_, "G37 Number of rows in " + name_ + " differs from that of last data set.");
    }
    g.RowIndex = 0;
    g.NextColumn = g.FirstColumn + g.EntriesPerRow;
    WarnOfStrayWords();
    return true;
}

} // namespace

std::vector<std::string> DataFileLines(std::string_view fileBytes) {
    const std::string text = DecodeFile(fileBytes).text; // UTF-8 or Windows-1252 files alike
    const std::string_view bytes = text;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line)
            if (c == '\t') c = ' ';
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool SplitDataRow(std::string_view row, std::vector<DataEntry>& entries,
                  std::vector<std::string>& scratch, size_t most, RowSplit split) {
    entries.clear();
    scratch.clear();
    scratch.reserve(most + 1); // the views into it must not move
    size_t i = 0;
    const size_t n = row.size();
    bool due = false; // a comma was passed: an entry is due before the next comma
    auto add = [&](std::string_view text, bool quoted) {
        if (entries.size() >= most) return false;
        entries.push_back({text, quoted});
        return true;
    };
    // Split at commas alone, blanks only end an entry's text; with a decimal comma
    // a comma is part of its entry.
    const bool byCommas = split == RowSplit::Commas;
    const bool commaSeparates = split != RowSplit::DecimalComma;
    const auto separator = [&](char c) { return byCommas ? IsBlank(c) && c != ' ' : IsBlank(c); };
    const auto ends = [&](char c) { return separator(c) || (commaSeparates && c == ','); };
    while (true) {
        while (i < n && IsBlank(row[i]))
            ++i;
        if (i >= n) break;
        const char c = row[i];
        if (c == '#' && entries.empty() && !due) break; // a comment row
        if (c == ',' && commaSeparates) {
            if ((due || entries.empty()) && !add({}, false)) return false;
            due = true;
            ++i;
            continue;
        }
        if (c == '!') {
            due = false; // the rest of the row is a comment
            break;
        }
        due = false;
        if (c == '"') {
            // A quoted entry: "" inside is one quote; it ends at its closing quote.
            std::string text;
            size_t j = i + 1;
            bool doubled = false;
            while (j < n) {
                if (row[j] == '"') {
                    if (j + 1 < n && row[j + 1] == '"') {
                        text += '"';
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += row[j++];
            }
            std::string_view inner = row.substr(i + 1, std::min(j, n) - (i + 1));
            // Blanks inside the quotes at either end do not belong to the value.
            if (doubled) {
                scratch.push_back(std::move(text));
                inner = scratch.back();
            }
            while (!inner.empty() && inner.front() == ' ')
                inner.remove_prefix(1);
            while (!inner.empty() && inner.back() == ' ')
                inner.remove_suffix(1);
            if (!add(inner, true)) return false;
            i = j + 1;
            while (i < n && !ends(row[i])) // text after the closing quote is dropped
                ++i;
            continue;
        }
        // A token: it ends at a separator outside brackets.
        const size_t start = i;
        int depth = 0;
        while (i < n && (depth > 0 || !ends(row[i]))) {
            if (row[i] == '(')
                ++depth;
            else if (row[i] == ')' && depth > 0)
                --depth;
            ++i;
        }
        size_t end = i;
        while (byCommas && end > start && row[end - 1] == ' ')
            --end;
        if (!add(row.substr(start, end - start), false)) return false;
    }
    if (due && !add({}, false)) return false;
    return true;
}

bool ReadIsoDate(std::string_view text, double& number) {
    if (text.size() == 5 || (text.size() >= 8 && text.size() <= 15 && text[2] == ':'))
        return ReadTimeOfDay(text, number);
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return false;
    double day = 0;
    if (!CalendarDayNumber(y, m, d, day)) return false;
    if (text.size() == 10) {
        number = day;
        return true;
    }
    double fraction = 0;
    if ((text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !ReadTimeOfDay(text.substr(11), fraction))
        return false;
    number = day + fraction;
    return true;
}

namespace {

bool IsFieldLetter(char c) {
    c = LowerAscii(c);
    return c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's';
}

// The run of one field letter at layout[at...].
size_t FieldRun(std::string_view layout, size_t at) {
    size_t end = at;
    while (end < layout.size() && LowerAscii(layout[end]) == LowerAscii(layout[at]))
        ++end;
    return end - at;
}

} // namespace

bool IsDateLayout(std::string_view layout) {
    bool year = false, month = false, day = false, hours = false;
    for (size_t at = 0; at < layout.size();) {
        const char c = LowerAscii(layout[at]);
        if (!IsFieldLetter(c)) {
            if (c >= 'a' && c <= 'z' && c != 't') return false;
            ++at;
            continue;
        }
        const size_t run = FieldRun(layout, at);
        if (run != (c == 'y' ? 4u : 2u)) return false;
        if (c == 'y') {
            if (year) return false;
            year = true;
        } else if (c == 'm' && !hours) {
            if (month) return false;
            month = true;
        } else if (c == 'h') {
            hours = true;
        } else if (c == 'd') {
            day = true;
        }
        at += run;
    }
    return year && (month || !day);
}

bool ReadLayoutDate(std::string_view layout, std::string_view text, double& number) {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool hours = false;
    size_t at = 0, t = 0;
    while (at < layout.size()) {
        const char c = LowerAscii(layout[at]);
        if (!IsFieldLetter(c)) {
            // A layout with a time reads the date alone too.
            if (t == text.size() && at + 1 < layout.size() && LowerAscii(layout[at + 1]) == 'h')
                break;
            if (t >= text.size() || LowerAscii(text[t]) != c) return false;
            ++at;
            ++t;
            continue;
        }
        const size_t run = FieldRun(layout, at);
        // A field between separators may be written shorter (5/3/2024, 9:05).
        const bool fixed = c == 'y' || (at + run < layout.size() && IsFieldLetter(layout[at + run])) ||
                           (at > 0 && IsFieldLetter(layout[at - 1]));
        size_t digits = 0;
        int value = 0;
        while (digits < run && t + digits < text.size() && IsDigitChar(text[t + digits])) {
            value = value * 10 + (text[t + digits] - '0');
            ++digits;
        }
        if (digits == 0 || (fixed && digits < run)) return false;
        t += digits;
        switch (c) {
        case 'y': year = value; break;
        case 'm': (hours ? minute : month) = value; break;
        case 'd': day = value; break;
        case 'h':
            hour = value;
            hours = true;
            break;
        default: second = value; break;
        }
        at += run;
    }
    if (t != text.size() || hour > 23 || minute > 59 || second > 59) return false;
    double date = 0;
    if (!CalendarDayNumber(year, month, day, date)) return false;
    number = date + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return true;
}

bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name,
                   const DataFileOptions& options) {
    DataReader reader(s, name, name, options);
    for (const std::string& line : lines)
        if (!reader.Line(line)) return false;
    return reader.Finish();
}

bool ReadDataFile(Session& s, const std::string& name, const DataFileOptions& options) {
    InputFile file;
    // A file larger than the table may grow could never fit in it.
    const ReadRule rule = ListingReadRule(s, s.graph.dataMemoryLimit);
    const InputStatus status = file.Open(s.host, name, rule);
    switch (status) {
    case InputStatus::Opened: break;
    case InputStatus::Missing: return Fail(s, "G1: Specified datafile does not exist!");
    case InputStatus::NotRegular:
        return Fail(s,
                    "G50: The datafile " + name + " is not a file (a folder, a pipe or a device)");
    case InputStatus::Unreadable:
        return Fail(s, "G51: The datafile " + name + " exists but may not be read");
    case InputStatus::SymlinkLoop:
        return Fail(s, "G80: The datafile " + name + " names a loop of symbolic links");
    case InputStatus::TooLarge:
        return Fail(s, "G81: The datafile " + name + " is larger than the data table may grow (" +
                           std::to_string(rule.mostBytes >> 20) + " MB)");
    case InputStatus::NotRelative:
    case InputStatus::OutsideFolder:
        return Fail(s, "G82: Safe mode reads no datafile " + name + ": " +
                           InputRefusal(status, rule.mostBytes));
    }
    DataReader reader(s, name, file.Path(), options);
    reader.ExpectBytes(file.Size());
    std::vector<char> chunk(size_t{1} << 16);
    std::string line; // the part of a line the chunk before left over
    bool first = true;
    while (true) {
        const long got = file.Read(chunk.data(), chunk.size());
        if (got < 0) return Fail(s, "G51: The datafile " + name + " exists but may not be read");
        if (got == 0) break;
        std::string_view bytes(chunk.data(), static_cast<size_t>(got));
        if (first && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        first = false;
        while (!bytes.empty()) {
            const size_t end = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, end);
            if (end == std::string_view::npos) {
                if (line.size() + piece.size() > MostLineBytes) return reader.LineTooLong();
                line += piece;
                break;
            }
            bool ok;
            if (line.empty()) {
                ok = reader.Line(piece.empty() || piece.back() != '\r'
                                     ? piece
                                     : piece.substr(0, piece.size() - 1));
            } else {
                line += piece;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                ok = reader.Line(line);
                line.clear();
            }
            if (!ok) return false;
            bytes.remove_prefix(end + 1);
        }
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        if (!reader.Line(line)) return false;
    }
    return reader.Finish();
}

} // namespace tavrix
