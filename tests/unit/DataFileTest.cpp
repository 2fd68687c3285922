// Data files as other programs write them: separators, quotes, missing values,
// dates, header rows, tables longer than 251 rows, and the files that are no
// data files at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "core/InputFile.h"
#include "expr/Variables.h"
#include "graphs/DataFile.h"
#include "graphs/GraphSettings.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// The entries of a row as "text" and [quoted text], joined by "|".
std::string Split(std::string_view row, RowSplit split = RowSplit::Listing) {
    std::vector<DataEntry> entries;
    std::vector<std::string> scratch;
    SplitDataRow(row, entries, scratch, 100, split);
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += '|';
        if (entries[i].quoted) out += '[';
        out += entries[i].text;
        if (entries[i].quoted) out += ']';
    }
    return out;
}

TEST(DataRows, EntriesEndAtSeparatorsOutsideQuotesAndBrackets) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 2  3", "1|2|3"},
        {"1,2,3", "1|2|3"},
        {"1, 2 ,3", "1|2|3"},
        {"1,,3", "1||3"},       // an empty entry between two commas
        {"1,2,", "1|2|"},       // and after a trailing comma
        {",2", "|2"},           // and before a leading one
        {"1;2\t3", "1|2|3"},    // a semicolon and a tab separate like a blank
        {"1;;2\t\t3", "1|2|3"}, // and a run of them counts once, as always
        {"\"a b\",2", "[a b]|2"},
        {"\"say \"\"hi\"\"\" 1", "[say \"hi\"]|1"},
        {"\" 2024-03-05 14:30 \",1", "[2024-03-05 14:30]|1"},
        {"(1 + 2) 3", "(1 + 2)|3"},
        {"max(1,2) 3", "max(1,2)|3"}, // a comma in brackets belongs to the entry
        {"2*3 2a", "2*3|2a"},
        {"1 2 ! a remark", "1|2"},
        {"! a comment row", ""},
        {"# a comment row too", ""},
        {"  # after blanks", ""},
        {"1 #2", "1|#2"}, // only a row's first entry makes it a comment
        {"  \t ", ""},
    };
    for (const auto& [row, want] : cases)
        EXPECT_EQ(Split(row), want) << row;
    // Split at commas alone, blanks stay inside an entry; a decimal comma separates nothing.
    const std::tuple<const char*, RowSplit, const char*> ways[] = {
        {"Date, Rain (mm) ,2nd run", RowSplit::Commas, "Date|Rain (mm)|2nd run"},
        {"New York,,\"a, b\";3", RowSplit::Commas, "New York||[a, b]|3"},
        {"max(1, 2),x", RowSplit::Commas, "max(1, 2)|x"},
        {"12,5;3;0,4", RowSplit::DecimalComma, "12,5|3|0,4"},
        {"12,5 -0,5\t\"1,5\"", RowSplit::DecimalComma, "12,5|-0,5|[1,5]"},
        {"# 1,5", RowSplit::DecimalComma, ""},
    };
    for (const auto& [row, way, want] : ways)
        EXPECT_EQ(Split(row, way), want) << row;
    std::vector<DataEntry> entries;
    std::vector<std::string> scratch;
    EXPECT_FALSE(SplitDataRow("1 2 3", entries, scratch, 2)); // more entries than room
}

TEST(DataRows, IsoDatesCountAsTheDateFunctionsDo) {
    TestRun run;
    // abdate takes day, month, year, so this is 5 March 2024. Dates are counted in days from
    // 1899-12-30, which is 0, and the time is the fraction of a day: 14:30 adds 14.5 / 24, about
    // 0.604.
    const double day = run.Eval("abdate(5,3,2024)");
    const std::pair<const char*, double> cases[] = {
        {"2024-03-05", day},
        {"2024-03-05T14:30", day + 14.5 / 24},
        {"2024-03-05t14:30:15", day + (14.5 * 3600 + 15) / 86400},
        {"2024-03-05 06:00", day + 0.25},
        {"14:30", 14.5 / 24},
        {"12:00:00.5", 0.5 + 0.5 / 86400},
        {"1899-12-30", 0},
        {"0001-01-01", run.Eval("abdate(1,1,1)")},
    };
    for (const auto& [text, want] : cases) {
        // No case expects -1, so a reader that reports success without storing a value fails the
        // comparison below.
        double got = -1;
        EXPECT_TRUE(ReadIsoDate(text, got)) << text;
        // 1e-9 of a day is less than a tenth of a millisecond, fine enough to tell the half second
        // of 12:00:00.5 from a whole one.
        EXPECT_NEAR(got, want, 1e-9) << text;
    }
    // Each text breaks one rule: a month, day, year, hour or minute out of range, too few digits,
    // a wrong character before the time, or a T or a point with nothing after it. The bare 1234
    // has to be refused too, as it is a plain number and not a date.
    for (const char* text : {"2024-13-01", "2024-02-30", "0000-01-01", "25:00", "14:60", "14:3",
                             "2024-3-5", "2024-03-05X14:30", "2024-03-05T", "12:00:00.", "1234"}) {
        double got = 0;
        EXPECT_FALSE(ReadIsoDate(text, got)) << text;
    }
}

TEST(DataRows, DateLayoutsReadTheEntriesWrittenInThem) {
    TestRun run;
    const double day = run.Eval("abdate(29,3,1958)");
    const std::tuple<const char*, const char*, double> cases[] = {
        {"yyyymmdd", "19580329", day},
        {"dd/mm/yyyy", "29/03/1958", day},
        {"dd/mm/yyyy", "29/3/1958", day}, // a separator ends a field written short
        {"mm/dd/yyyy", "3/29/1958", day},
        {"MM/DD/YYYY", "03/29/1958", day},
        {"dd.mm.yyyy", "29.03.1958", day},
        {"yyyy-mm", "1958-03", day - 28},
        {"yyyy", "1958", day - 31 - 28 - 28},
        {"dd/mm/yyyy hh:mm", "29/03/1958 18:00", day + 0.75},
        {"dd/mm/yyyy hh:mm", "29/03/1958", day}, // the time may be left out
        {"yyyy-mm-ddThh:mm:ss", "1958-03-29T06:00:30", day + 0.25 + 30.0 / 86400},
        {"yyyymmddhhmm", "195803291200", day + 0.5},
    };
    for (const auto& [layout, text, want] : cases) {
        EXPECT_TRUE(IsDateLayout(layout)) << layout;
        double got = -1;
        EXPECT_TRUE(ReadLayoutDate(layout, text, got)) << layout << " " << text;
        EXPECT_NEAR(got, want, 1e-9) << layout << " " << text;
    }
    const std::pair<const char*, const char*> misfits[] = {
        {"yyyymmdd", "1958032"},    // a field run into the next has all its digits
        {"yyyymmdd", "195803290"},
        {"yyyymmdd", "19581329"},   // no 13th month
        {"dd/mm/yyyy", "30/02/1958"},
        {"dd/mm/yyyy", "29-03-1958"},
        {"dd/mm/yyyy", "29/03/58"}, // the year has four digits
        {"dd/mm/yyyy hh:mm", "29/03/1958 24:00"},
        {"dd/mm/yyyy hh:mm", "29/03/1958 12:60"},
        {"yyyy-mm", "315.7"},
    };
    for (const auto& [layout, text] : misfits) {
        double got = 0;
        EXPECT_FALSE(ReadLayoutDate(layout, text, got)) << layout << " " << text;
    }
    for (const char* layout : {"", "ddmm", "yyyydd", "yymmdd", "yyyy-m-d", "yyyy-mm-dd hh:mm x",
                               "yyyy-mm-mm", "dd/mm/yyyy/yyyy"})
        EXPECT_FALSE(IsDateLayout(layout)) << layout;
}

// A run stopped inside an open graph block, so that a test can hand data lines straight to
// ReadDataLines. Draw plays the one-line listing first; afterwards the graph settings are begun
// afresh and the run is set back to running inside the block, because Draw has already ended it.
// Tests that expect exactly one box rely on this set-up leaving none.
struct GraphRun : TestRun {
    GraphRun() : TestRun(WithHeader({"begin graph"})) {
        host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        Draw();
        BeginGraphSettings(s, false);
        s.run.end = RunEnd::Running;
        s.run.inGraphBlock = true;
        s.run.commandWordsOn = false;
    }
    // Column first, then row, both counted from 0.
    TDataCell At(int column, int row) const { return s.graph.dataValues.At(column, row); }
};

TEST(DataRows, MissingValuesOfEveryKindAreMarkedMissing) {
    GraphRun g;
    // The message after << is evaluated only when the check fails, so Boxes()[0] is not touched on
    // the normal path, where the list is empty.
    ASSERT_TRUE(ReadDataLines(g.s, {"1,NaN,NA,N/A,null,inf,-inf,Infinity,,*,\"text\",2"}, "mem"))
        << g.Boxes()[0];
    EXPECT_EQ(g.At(0, 0).Mark, ' ');
    // Columns 1 to 10 are the words, the infinities, the empty entry, the star and the quoted
    // text. Each stores the same 1e-50 beside its '*', so the mark is what tells a missing value
    // from a number.
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(g.At(c, 0).Mark, '*') << c;
        EXPECT_EQ(g.At(c, 0).Value, 1e-50) << c;
    }
    // The number after the ten missing values still lands in column 11: a missing entry keeps its
    // place and does not shift the rest.
    EXPECT_EQ(g.At(11, 0).Value, 2);
}

TEST(DataRows, AHeaderRowNamesTheColumnsAndIsNoData) {
    GraphRun g;
    // The names are names even where one is also a variable's.
    double seven = 7;
    // With x set to 7 the first name could also be read as a value; the row must still be taken as
    // a header.
    SetVariable(g.s, "x", seven, {});
    ASSERT_TRUE(
        ReadDataLines(g.s, {"! made by hand", "x,\"Rain (mm)\",Temp", "1,2,3", "4,5,6"}, "mem"))
        << g.Boxes()[0];
    // A reference, so the checks after the second file see the same table with its new column.
    const DataTable& t = g.s.graph.dataValues;
    EXPECT_EQ(t.ColumnName(0), "x");
    EXPECT_EQ(t.ColumnName(1), "Rain (mm)");
    EXPECT_EQ(t.ColumnName(2), "Temp");
    EXPECT_EQ(t.ColumnName(3), "");
    // Neither the remark nor the header counts, so "1,2,3" is row 0 and "4,5,6" is row 1.
    EXPECT_EQ(g.s.graph.settings.RowCount, 2);
    EXPECT_EQ(g.At(0, 0).Value, 1);
    EXPECT_EQ(g.At(2, 1).Value, 6);
    // A second file's names go with the columns it fills.
    ASSERT_TRUE(ReadDataLines(g.s, {"Wind", "10", "20"}, "mem2")) << g.Boxes()[0];
    // The first file filled columns 0 to 2, so Wind goes to column 3, and its rows start again at
    // 0 beside the earlier ones: 20 is in row 1.
    EXPECT_EQ(t.ColumnName(3), "Wind");
    EXPECT_EQ(g.At(3, 1).Value, 20);
}

TEST(DataRows, HeaderNamesAreWhateverNoValueCouldBe) {
    // Each case: the file, the names of its columns, then the first data row's
    // first two values.
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> names;
        double first, second;
    };
    const Case cases[] = {
        {{"# Data source: a stock exchange", "Date,^GSPC", "2024-01-02,4742.83", "2024-01-03,4704.81"},
         {"Date", "^GSPC"}, 45293, 4742.83},
        {{"x,Rain (mm),2nd run,\xB5g/m\xB3", "1,2,3,4", "5,6,7,8"},
         {"x", "Rain (mm)", "2nd run", "\xB5g/m\xB3"}, 1, 2},
        {{"x Rain(mm) 2nd", "1 2 3"}, {"x", "Rain(mm)", "2nd"}, 1, 2},
        {{",setosa", "1,2", "3,4"}, {"", "setosa"}, 1, 2}, // a column without a name
        // Names and rows that blanks split as they always did stay so split.
        {{"x y, z", "1 2, 3", "4 5, 6"}, {"x", "y", "z"}, 1, 2},
        // A mixed first row, as scikit-learn writes its tables: a header.
        {{"150,4,setosa,versicolor,virginica", "5.1,3.5,1.4,0.2,0", "4.9,3.0,1.4,0.2,0"},
         {"150", "4", "setosa", "versicolor", "virginica"}, 5.1, 3.5},
        // Names with blanks between commas, in a file whose rows hold words with blanks.
        {{"City, Temp (C)", "New York,3", "Paris,4"}, {"City", "Temp (C)"}, 1e-50, 3},
    };
    for (const Case& c : cases) {
        GraphRun g;
        ASSERT_TRUE(ReadDataLines(g.s, c.lines, "mem")) << c.lines[1] << ": " << g.Boxes()[0];
        EXPECT_TRUE(g.Boxes().empty()) << g.Boxes()[0];
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(g.s.graph.dataValues.ColumnName(static_cast<int>(i)), c.names[i]) << i;
        EXPECT_EQ(g.s.graph.settings.RowCount, static_cast<int>(c.lines.size()) - 1 -
                                                   (c.lines[0][0] == '#' ? 1 : 0));
        EXPECT_DOUBLE_EQ(g.At(0, 0).Value, c.first) << c.lines[1];
        EXPECT_DOUBLE_EQ(g.At(1, 0).Value, c.second) << c.lines[1];
    }
}

TEST(DataRows, AWordIsATextCellAndNamesWithValuesKeepThem) {
    GraphRun g;
    double seven = 7;
    SetVariable(g.s, "x", seven, {});
    ASSERT_TRUE(ReadDataLines(g.s,
                              {"size,species,city,value", "1,setosa,New York,4",
                               "2,versicolor,Z\xFCrich,x", "3,virginica,\"so, so\",red", "4,yes,Rome,pie"},
                              "mem"))
        << g.Boxes()[0];
    EXPECT_TRUE(g.Boxes().empty()) << g.Boxes()[0]; // columns of words alone are no fault
    const DataTable& t = g.s.graph.dataValues;
    const std::pair<int, const char*> words[] = {{0, "setosa"}, {1, "versicolor"}, {3, "yes"}};
    for (const auto& [row, word] : words) {
        EXPECT_EQ(g.At(1, row).Mark, '*') << word;
        EXPECT_EQ(g.At(1, row).Value, 1e-50) << word;
        EXPECT_EQ(t.CellText(1, row), word);
    }
    EXPECT_EQ(t.CellText(2, 0), "New York");
    EXPECT_EQ(t.CellText(2, 1), "Z\xFCrich");
    EXPECT_EQ(t.CellText(2, 2), "so, so"); // a quoted word keeps its text too
    EXPECT_EQ(t.CellText(0, 0), "");       // a number has none
    // A variable, a colour name and a constant read as in a listing.
    EXPECT_EQ(g.At(3, 1).Value, 7);
    EXPECT_EQ(g.At(3, 2).Value, 255);
    EXPECT_NEAR(g.At(3, 3).Value, 3.14159265, 1e-8);
    EXPECT_EQ(t.CellText(3, 1), "");
    // A new graph forgets the words.
    BeginGraphSettings(g.s, false);
    EXPECT_EQ(t.CellText(1, 0), "");
}

TEST(DataRows, WordsInAColumnOfNumbersAreToldOnceAFileAndTheRestIsRead) {
    GraphRun g;
    // A row the translator reads (an expression in it) keeps its word too.
    const std::vector<std::string> lines = {"t level flow", "1 2 missing", "2 gone 2*2.5",
                                            "3 4 6",        "4 5 none",    "5 6 7"};
    ASSERT_TRUE(ReadDataLines(g.s, lines, "river.DAT")) << g.Boxes()[0];
    EXPECT_EQ(g.Boxes(),
              std::vector<std::string>{"G70: The datafile river.DAT has the word \"missing\" in "
                                       "a column of numbers, at row 0 column 2 - words there are "
                                       "missing values"});
    EXPECT_FALSE(g.s.run.Failed());
    EXPECT_EQ(g.s.graph.settings.RowCount, 5);
    EXPECT_EQ(g.At(1, 1).Mark, '*');
    EXPECT_EQ(g.s.graph.dataValues.CellText(1, 1), "gone");
    EXPECT_EQ(g.At(2, 1).Value, 5);
    EXPECT_EQ(g.At(2, 4).Value, 7);
    // A second file with the same fault says so again, for itself.
    ASSERT_TRUE(ReadDataLines(g.s, {"8", "9", "n0ne", "10", "11"}, "more.DAT"));
    ASSERT_EQ(g.Boxes().size(), 2u);
    EXPECT_EQ(g.Boxes()[1], "G70: The datafile more.DAT has the word \"n0ne\" in a column of "
                            "numbers, at row 2 column 0 - words there are missing values");
}

TEST(DataRows, AnAxisTakesItsNamesFromAColumnOfWords) {
    TestRun run(WithHeader({"begin graph", "data \"kinds.csv\"", "xaxis names from column 1",
                            "end graph"}));
    run.host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
    run.Draw();
    EXPECT_TRUE(run.Boxes().empty()) << run.Boxes()[0];
    const TAxisSettings& x = run.s.graph.axes[axis::X];
    EXPECT_EQ(x.NameCount, 3);
    const char* names[] = {"setosa", "versicolor", "virginica"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(x.Names[k], names[k]);
        EXPECT_TRUE(x.NameShown[k]) << k;
    }
    EXPECT_FALSE(x.NameShown[3]);
    // A column of numbers, one beyond the table, or a column no data line read yet.
    for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
             {"data \"kinds.csv\"", "xaxis names from column 2"},
             {"data \"kinds.csv\"", "xaxis names from column 100"},
             {"xaxis names from column 1", "data \"kinds.csv\""}}) {
        std::vector<std::string> body = {"begin graph"};
        body.insert(body.end(), lines.begin(), lines.end());
        body.push_back("end graph");
        TestRun bad(WithHeader(body));
        bad.host.listingFolder = TAVRIX_SOURCE_DIR "/tests/listings/graphs";
        bad.Draw();
        EXPECT_EQ(bad.Boxes(), std::vector<std::string>{
                                   "A50: names from column N takes the words of a data column 0 "
                                   "to 99 that a data line read before it"})
            << lines[1];
    }
}

TEST(DataRows, RowsOfNamesWithoutDataAfterThemAreData) {
    // Two rows of words, or one alone, are rows of variables as they always were.
    for (const std::vector<std::string>& lines :
         std::vector<std::vector<std::string>>{{"a b", "c d"}, {"a b"}}) {
        GraphRun g;
        for (const char* v : {"a", "b", "c", "d"}) {
            // a is 1, b is 2, c is 3 and d is 4, so the cells show that the words were evaluated
            // as variables.
            double value = v[0] - 'a' + 1;
            SetVariable(g.s, v, value, {});
        }
        ASSERT_TRUE(ReadDataLines(g.s, lines, "mem")) << g.Boxes()[0];
        EXPECT_EQ(g.s.graph.settings.RowCount, static_cast<int>(lines.size()));
        EXPECT_EQ(g.At(0, 0).Value, 1);
        EXPECT_EQ(g.At(1, 0).Value, 2);
        EXPECT_EQ(g.s.graph.dataValues.ColumnName(0), "");
    }
    GraphRun g; // a header whose count differs from the rows'
    EXPECT_FALSE(ReadDataLines(g.s, {"a,b,c", "1,2"}, "mem"));
    EXPECT_EQ(g.Boxes(),
              std::vector<std::string>{"G35: Error in number of entries at row 0 of mem"});
}

TEST(DataRows, TheDecimalCommaAndDateLayoutsAreTheFilesOwn) {
    const std::vector<std::string> lines = {"Tag;Wert;Regen", "29.03.1958;12,5;0,4",
                                            "30.03.1958;3;-1,25"};
    GraphRun g;
    DataFileOptions european;
    european.decimalComma = true;
    european.dateLayout = "dd.mm.yyyy";
    ASSERT_TRUE(ReadDataLines(g.s, lines, "mem", european)) << g.Boxes()[0];
    EXPECT_EQ(g.At(0, 0).Value, g.Eval("abdate(29,3,1958)"));
    EXPECT_EQ(g.At(1, 0).Value, 12.5);
    EXPECT_EQ(g.At(2, 0).Value, 0.4);
    EXPECT_EQ(g.At(2, 1).Value, -1.25);
    EXPECT_EQ(g.s.graph.dataValues.ColumnName(1), "Wert");
    // Without the words the same file is refused, as it always was.
    GraphRun plain;
    EXPECT_FALSE(ReadDataLines(plain.s, lines, "mem"));
    // A date layout with a time joins the date and the time a blank splits.
    GraphRun timed;
    DataFileOptions withTime;
    withTime.dateLayout = "dd/mm/yyyy hh:mm";
    ASSERT_TRUE(ReadDataLines(timed.s, {"when,level", "29/03/1958 06:00,1", "29/03/1958 18:00,2"},
                              "mem", withTime))
        << timed.Boxes()[0];
    EXPECT_EQ(timed.s.graph.settings.EntriesPerRow, 2);
    EXPECT_DOUBLE_EQ(timed.At(0, 1).Value, timed.Eval("abdate(29,3,1958)") + 0.75);
    EXPECT_EQ(timed.At(1, 1).Value, 2);
}

// Rows and columns in the messages count from 0, so "3abc" on the second line is row 1, column 0.
// A null place in a case means that the count of entries is wrong, which gives G35 instead of G36.
TEST(DataRows, AnEntryThatIsNoNumberStopsAtItsRowAndColumn) {
    // Later rows never move up into a refused row's place.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"1 2", "3abc 4", "5 6"}, "   Check line    1 at column    0"},
        {{"1 2", "1.5.2 4"}, "   Check line    1 at column    0"},
        {{"1 2", "3 2a"}, "   Check line    1 at column    1"},
        {{"2a 1"}, "   Check line    0 at column    0"},
        {{"1 2", "2;3 4"}, nullptr}, // a semicolon separates: three entries, not two
    };
    for (const auto& [lines, where] : cases) {
        GraphRun g;
        EXPECT_FALSE(ReadDataLines(g.s, lines, "mem")) << lines.back();
        ASSERT_EQ(g.Boxes().size(), 1u);
        std::string want = "G35: Error in number of entries at row 1 of mem";
        if (where) {
            want = "G36: Error during data input from dataset mem";
            want += where;
        }
        EXPECT_EQ(g.Boxes()[0], want);
        EXPECT_TRUE(g.s.run.Failed());
    }
    GraphRun g; // an expression, and ditto marks after rows read without the translator
    ASSERT_TRUE(ReadDataLines(g.s, {"1 2*3 NaN", "4 ^ ^", "5 10 3", "6 + -"}, "mem"))
        << g.Boxes()[0];
    // Row 0 holds 1, 6 and a missing value. In row 1 each ^ repeats the cell above, the missing
    // mark included. In row 3, + and - step from row 2 by one: 10 becomes 11 and 3 becomes 2.
    EXPECT_EQ(g.At(1, 0).Value, 6);
    EXPECT_EQ(g.At(1, 1).Value, 6);
    EXPECT_EQ(g.At(2, 1).Mark, '*');
    EXPECT_EQ(g.At(1, 3).Value, 11);
    EXPECT_EQ(g.At(2, 3).Value, 2);
}

TEST(DataTableSize, AFileLongerThan251RowsIsReadWhole) {
    GraphRun g;
    std::vector<std::string> lines;
    for (int r = 0; r < 5000; ++r)
        lines.push_back(std::to_string(r) + "," + std::to_string(2 * r));
    ASSERT_TRUE(ReadDataLines(g.s, lines, "mem")) << g.Boxes()[0];
    EXPECT_EQ(g.s.graph.dataValues.Rows(), 5000);
    EXPECT_EQ(g.At(1, 4999).Value, 9998);
    // The table grows for every column at once, so column 2 has a row 4999 as well; its cell is
    // marked 'x' for unfilled and holds the row number as its value.
    EXPECT_EQ(g.At(2, 4999).Mark, 'x'); // a column no file filled
    EXPECT_EQ(g.At(2, 4999).Value, 4999);
    // A new graph begins with 251 empty rows again.
    BeginGraphSettings(g.s, false);
    EXPECT_EQ(g.s.graph.dataValues.Rows(), 251);
    // The file had put 20 in this cell; the mark shows that the old data are gone and not merely
    // hidden by a smaller row count.
    EXPECT_EQ(g.At(1, 10).Mark, 'x');
}

TEST(DataTableSize, AFileNeedingMoreMemoryThanAllowedStopsWithAMessage) {
    GraphRun g;
    // Lowered so that a short file can reach it. A row takes 18 bytes: 58254 rows need 1048572 of
    // the 1048576 bytes, and one more would need 1048590.
    g.s.graph.dataMemoryLimit = size_t{1} << 20;
    // Two columns of 9-byte cells: 58254 rows fit in a megabyte, the next does not.
    std::vector<std::string> lines;
    for (int r = 0; r < 60000; ++r)
        lines.push_back(std::to_string(r) + " 1");
    EXPECT_FALSE(ReadDataLines(g.s, lines, "big.DAT"));
    EXPECT_EQ(g.Boxes(), std::vector<std::string>{
                             "G52: The datafile big.DAT needs more memory than the data table may "
                             "take (1 MB); reading stopped at row 58254"});
    EXPECT_LE(g.s.graph.dataValues.Bytes(), g.s.graph.dataMemoryLimit);
    // The row named in the message, 58254, is the first that did not fit, so 58253 is the last one
    // stored.
    EXPECT_EQ(g.At(0, 58253).Value, 58253); // the rows before stay stored
}

// A scratch folder with files made for one test.
struct Scratch {
    Scratch() {
        // The process number keeps test programs running side by side apart, and the clock
        // separates folders made within one process, as when a test holds two of them.
        folder = std::filesystem::temp_directory_path() /
                 ("tavrix-data-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
    }
    ~Scratch() { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is returned. Binary mode keeps zero bytes and \r\n as given, and
        // writing the same name again replaces the old text.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::filesystem::path folder;
};

TEST(InputFiles, ANameIsLookedForBesideTheListingThenInTheWorkingFolder) {
    Scratch beside, working;
    beside.Write("both.DAT", "1 2\n");
    working.Write("both.DAT", "3 4\n");
    working.Write("only.DAT", "5 6\n");
    const std::filesystem::path was = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it has to be put back before the test
    // ends.
    std::filesystem::current_path(working.folder);
    TestRun run;
    run.host.listingFolder = beside.folder.string();
    EXPECT_EQ(InputFilePlace(run.host, "both.DAT"), (beside.folder / "both.DAT").string());
    EXPECT_EQ(InputFilePlace(run.host, "only.DAT"), "only.DAT");
    // A name found in neither place gives the path beside the listing, not the bare name.
    EXPECT_EQ(InputFilePlace(run.host, "none.DAT"), (beside.folder / "none.DAT").string());
    InputFile file;
    EXPECT_EQ(file.Open(run.host, "only.DAT"), InputStatus::Opened);
    std::string bytes;
    EXPECT_TRUE(file.ReadAll(bytes));
    EXPECT_EQ(bytes, "5 6\n");
    // This must come before the scratch folders are destroyed, since one of them is the current
    // folder. The checks above do not leave the test when they fail, so this line is still
    // reached.
    std::filesystem::current_path(was);
}

TEST(InputFiles, OnlyRegularFilesAreRead) {
    Scratch scratch;
    const std::string fifo = (scratch.folder / "pipe").string();
    // Mode 0600 lets the owner read the pipe, so the refusal below comes from its kind and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TestRun run;
    InputFile file;
    // A pipe nobody writes to would hang an open for reading; it is refused at once.
    EXPECT_EQ(file.Open(run.host, fifo), InputStatus::NotRegular);
    EXPECT_EQ(file.Open(run.host, scratch.folder.string()), InputStatus::NotRegular);
    // A device that yields zeros without end; reading it to its end would not finish.
    EXPECT_EQ(file.Open(run.host, "/dev/zero"), InputStatus::NotRegular);
    EXPECT_EQ(file.Open(run.host, (scratch.folder / "none").string()), InputStatus::Missing);
    const std::string locked = scratch.Write("locked.DAT", "1 2\n");
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0) { // the superuser reads whatever the mode says
        EXPECT_EQ(file.Open(run.host, locked), InputStatus::Unreadable);
    }
}

TEST(InputFiles, EveryRefusalHasItsOwnMessage) {
    Scratch scratch;
    const std::string fifo = (scratch.folder / "pipe.DAT").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = scratch.Write("locked.DAT", "1 2\n");
    ::chmod(locked.c_str(), 0);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"pipe.DAT", "G50: The datafile pipe.DAT is not a file (a folder, a pipe or a device)"},
        {"none.DAT", "G1: Specified datafile does not exist!"},
    };
    // The superuser could open the locked file, so the case is left out for that user.
    if (::geteuid() != 0)
        cases.push_back({"locked.DAT", "G51: The datafile locked.DAT exists but may not be read"});
    for (const auto& [name, message] : cases) {
        // Each case goes through a whole listing, which checks that the refusal reaches the user
        // as a single box and ends the run early.
        TestRun run(WithHeader({"begin graph", "data \"" + name + "\"", "end graph"}));
        run.host.listingFolder = scratch.folder.string();
        run.Draw();
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{message}) << name;
        EXPECT_TRUE(run.s.run.EndedEarly()) << name;
    }
    // A picture is found and refused the same way.
    TestRun run(WithHeader({"displayat 1 1 \"pipe.DAT\""}));
    run.host.listingFolder = scratch.folder.string();
    run.Draw();
    ASSERT_EQ(run.Boxes().size(), 1u);
    EXPECT_EQ(run.Boxes()[0],
              "Cannot read the picture file \"pipe.DAT\": it is not a file (a folder, "
              "a pipe or a device)");
}

TEST(InputFiles, ReadingStopsWhereTheFileEndedWhenItWasOpened) {
    Scratch scratch;
    const std::string path = scratch.Write("grows.DAT", "1 2\n3 4\n");
    TestRun run;
    InputFile file;
    ASSERT_EQ(file.Open(run.host, path), InputStatus::Opened);
    // The appending stream is closed here, so the third row is already in the file when ReadAll
    // starts; the result still has the 8 bytes present at opening.
    std::ofstream(path, std::ios::app) << "5 6\n"; // written while it is read
    std::string bytes;
    EXPECT_TRUE(file.ReadAll(bytes));
    EXPECT_EQ(bytes, "1 2\n3 4\n");
}

TEST(InputFiles, BadFilesEndWithAMessage) {
    Scratch scratch;
    // The length 9 is given because a plain C string would end at the zero byte. The second case
    // is one line of 2 MB without a line end; the third is 3 MB of blanks, which counts as too
    // long although it holds no entry.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("1 2\n3\0 4\n", 9), "G39: The datafile bad.DAT is not a text file"},
        {std::string(2u << 20, '7'), "G53: A line of the datafile bad.DAT is longer than 1 MB"},
        {"1 2\n" + std::string(3u << 20, ' ') + "\n",
         "G53: A line of the datafile bad.DAT is longer than 1 MB"},
    };
    for (const auto& [bytes, message] : cases) {
        scratch.Write("bad.DAT", bytes);
        TestRun run(WithHeader({"begin graph", "data \"bad.DAT\"", "end graph"}));
        run.host.listingFolder = scratch.folder.string();
        run.Draw();
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{message});
    }
    // Line ends of any system, a byte-order mark and a last line without its end.
    scratch.Write("ok.DAT", "\xEF\xBB\xBFx,y\r\n1,2\r\n3,4");
    TestRun run(WithHeader({"begin graph", "data \"ok.DAT\"", "end graph", "getdata 1 0 1 a b"}));
    run.host.listingFolder = scratch.folder.string();
    run.Draw();
    EXPECT_TRUE(run.Boxes().empty()) << run.Boxes()[0];
    // The 4 stands in the last line, which has no line end, so that line was read too.
    EXPECT_EQ(run.Num("b"), 4);
    // A byte-order mark left in place would have become part of this first name.
    EXPECT_EQ(run.s.graph.dataValues.ColumnName(0), "x");
}

// A block <pre class="kind" title="..." data-words='...'>...</pre> of a help
// document: its title, its text as it reads, and the words a data file is read with.
struct HelpBlock {
    std::string title, text, words;
};

std::vector<HelpBlock> HelpBlocks(const std::string& kind) {
    std::ifstream in(TAVRIX_SOURCE_DIR "/src/ui/help/TAVRIXComs.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<HelpBlock> blocks;
    const std::string open = "<pre class=\"" + kind + "\" title=\"";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t titleEnd = html.find('"', at + open.size());
        const size_t textStart = html.find('>', titleEnd) + 1;
        std::string words;
        const size_t wordsAt = html.find("data-words='", titleEnd);
        if (wordsAt < textStart) {
            const size_t from = wordsAt + 12;
            words = html.substr(from, html.find('\'', from) - from);
        }
        std::string text = html.substr(textStart, html.find("</pre>", textStart) - textStart);
        for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                        {"&gt;", ">"},
                                        {"&quot;", "\""},
                                        {"&amp;", "&"}})
            for (size_t e = text.find(entity); e != std::string::npos; e = text.find(entity, e + 1))
                text.replace(e, entity.size(), c);
        blocks.push_back({html.substr(at + open.size(), titleEnd - at - open.size()), text, words});
    }
    return blocks;
}

TEST(HelpExamples, TheDataFileExamplesReadAsTheHelpSays) {
    const auto files = HelpBlocks("datafile");
    EXPECT_GE(files.size(), 3u);
    Scratch scratch;
    for (const auto& [title, text, words] : files) {
        // Each file is read by a data line with the words the help gives it.
        scratch.Write("example.DAT", text);
        TestRun run(WithHeader({"begin graph", "data \"example.DAT\" " + words, "end graph"}));
        run.host.listingFolder = scratch.folder.string();
        run.Draw();
        EXPECT_TRUE(run.Boxes().empty()) << title << ": " << run.Boxes()[0];
        EXPECT_GE(run.s.graph.settings.RowCount, 3) << title;
        // A file the examples hold is the one the help shows.
        std::ifstream example(TAVRIX_SOURCE_DIR "/examples/" + title, std::ios::binary);
        if (example) {
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(example), {}), text + "\n") << title;
        }
    }
    // The listings run on the example files they name.
    const auto listings = HelpBlocks("listing");
    EXPECT_GE(listings.size(), 3u);
    for (const auto& [file, text, words] : listings) {
        EXPECT_TRUE(std::filesystem::exists(TAVRIX_SOURCE_DIR "/examples/" + file)) << file;
        TestRun run(WithHeader(SplitLines(text)));
        run.host.listingFolder = TAVRIX_SOURCE_DIR "/examples";
        run.Draw();
        EXPECT_TRUE(run.Boxes().empty()) << file << ": " << run.Boxes()[0];
        EXPECT_EQ(run.s.run.end, RunEnd::EndOfListing) << file;
        EXPECT_TRUE(run.s.graph.settings.DataLoaded) << file;
    }
}

} // namespace
} // namespace tavrix::test
