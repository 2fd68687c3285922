// Files in UTF-8 and Windows-1252 as the 8-bit text inside, and back.

#include <gtest/gtest.h>

#include <string>

#include "core/TextEncoding.h"

namespace tavrix {
namespace {

// Checks reading a file's bytes into Windows-1252 text and writing that text back. The table rows
// go through DecodeFile, which returns the text, the detected encoding, a byte order mark flag and
// the first line that lost a character; rows that lost nothing must then come back byte for byte
// from EncodeFile. The tests after the table cover the 256 byte values in four encodings, the NUL
// test for binary files, and the two conversions between bytes and QString.
struct DecodeCase {
    const char* name;
    // Rows holding NUL bytes pass a pointer and a length, because a plain literal would end at its
    // first NUL.
    std::string bytes;
    // The encoding DecodeFile must detect. Pure ASCII and an empty file count as UTF-8; bytes that
    // break the UTF-8 rules fall back to Windows-1252.
    FileEncoding encoding;
    std::string text; // Windows-1252
    int firstLossyLine;
};

// Written with escapes so that the source file's own encoding does not matter.
const DecodeCase DecodeCases[] = {
    {"ascii", "! TAVRIX\n Size 15 12\n", FileEncoding::Utf8, "! TAVRIX\n Size 15 12\n", -1},
    {"empty", "", FileEncoding::Utf8, "", -1},
    {"utf8_accents", "a$ = \"\xC3\xA9t\xC3\xA9\"", FileEncoding::Utf8, "a$ = \"\xE9t\xE9\"", -1},
    {"utf8_euro", "\xE2\x82\xAC 5", FileEncoding::Utf8, "\x80 5", -1},
    {"utf8_high_range", "\xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8 \xE2\x84\xA2", FileEncoding::Utf8,
     "\x93q\x94 \x9F \x99", -1},
    {"utf8_bom_dropped", "\xEF\xBB\xBFx\xC3\xA9", FileEncoding::Utf8, "x\xE9", -1},
    {"utf8_beyond_8_bits_line_2", "a\nb\nc \xE4\xB8\xAD d\n\xF0\x9F\x98\x80", FileEncoding::Utf8,
     "a\nb\nc ? d\n?", 2},
    {"cp1252_accents", "a$ = \"\xE9t\xE9\"", FileEncoding::Windows1252, "a$ = \"\xE9t\xE9\"", -1},
    {"cp1252_euro_and_quotes", "\x80 \x93q\x94", FileEncoding::Windows1252, "\x80 \x93q\x94", -1},
    {"overlong_is_not_utf8", "\xC0\xAF", FileEncoding::Windows1252, "\xC0\xAF", -1},
    {"surrogate_is_not_utf8", "\xED\xA0\x80", FileEncoding::Windows1252, "\xED\xA0\x80", -1},
    {"cut_sequence_is_not_utf8", "ok \xC3", FileEncoding::Windows1252, "ok \xC3", -1},
    {"beyond_unicode_is_not_utf8", "\xF4\x90\x80\x80", FileEncoding::Windows1252,
     "\xF4\x90\x80\x80", -1},
    {"nul_bytes_kept", std::string("a\0b\n\0", 5), FileEncoding::Utf8, std::string("a\0b\n\0", 5), -1},
    {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), FileEncoding::Windows1252,
     std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), -1},
    {"utf16le_bom", std::string("\xFF\xFE!\0 \0\xE9\0\n\0\xAC\x20", 12), FileEncoding::Utf16LE, "! \xE9\n\x80", -1},
    {"utf16be_bom", std::string("\xFE\xFF\0!\0 \0\xE9", 8), FileEncoding::Utf16BE, "! \xE9", -1},
    {"utf16_pair_beyond_8_bits_line_1", std::string("\xFF\xFE" "a\0\n\0\x3D\xD8\x00\xDE" "b\0", 12),
     FileEncoding::Utf16LE, "a\n?b", 1},
    {"utf16_lone_surrogate_and_odd_byte", std::string("\xFE\xFF\xD8\x00\0a\0", 7), FileEncoding::Utf16BE, "?a?",
     0},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheEightBitTextAndTheEncoding) {
    const DecodeCase& c = GetParam();
    const DecodedText d = DecodeFile(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(d.firstLossyLine, c.firstLossyLine);
    // Written back in its own encoding, a file without lost characters is unchanged.
    if (c.firstLossyLine < 0) {
        // The flag from decoding is passed on because d.text no longer holds the mark; without it
        // utf8_bom_dropped would come back three bytes short.
        EXPECT_EQ(EncodeFile(d.text, d.encoding, d.byteOrderMark), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(TextEncoding, Decode, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(TextEncoding, EveryByteSurvivesBothEncodingsAndTheCharacters) {
    std::string all;
    // The string runs from 0x00 to 0xFF. Its 0x80 follows an ASCII byte, which is invalid in
    // UTF-8, so the Windows-1252 form can't be mistaken for UTF-8.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (FileEncoding e : {FileEncoding::Utf8, FileEncoding::Windows1252, FileEncoding::Utf16LE,
                           FileEncoding::Utf16BE}) {
        const DecodedText back = DecodeFile(EncodeFile(all, e));
        EXPECT_EQ(back.text, all);
        EXPECT_EQ(back.encoding, e);
        EXPECT_EQ(back.firstLossyLine, -1);
    }
    // Starts at 0, a valid line number, so the -1 below must have been written by the call.
    int lossy = 0;
    EXPECT_EQ(ToWindows1252(FromWindows1252(all), &lossy), all);
    EXPECT_EQ(lossy, -1);
}

TEST(TextEncoding, NulBytesMarkABinaryFileButUtf16IsText) {
    struct Case {
        std::string bytes;
        bool binary;
    };
    for (const Case& c : {Case{std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), true},
                          Case{std::string("\xFF\xFE!\0\n\0", 6), false}, Case{std::string("ok\0", 3), true},
                          Case{"! listing\nsize 15 12\n", false}}) {
        SCOPED_TRACE(c.bytes);
        // The NUL test is applied to the decoded text, not to the file: "!\n" in UTF-16 has a zero
        // byte beside each character, yet none is left after decoding.
        EXPECT_EQ(LooksBinary(DecodeFile(c.bytes).text), c.binary);
    }
}

TEST(TextEncoding, CharactersShowAsWindows1252) {
    const QString shown = FromWindows1252("\x80\xE9\x9F\x81");
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].unicode(), 0x20AC); // the euro sign
    EXPECT_EQ(shown[1].unicode(), 0x00E9);
    EXPECT_EQ(shown[2].unicode(), 0x0178);
    EXPECT_EQ(shown[3].unicode(), 0x0081); // unassigned: its own control character
}

TEST(TextEncoding, CharactersBeyondEightBitsBecomeQuestionMarksOnTheirLine) {
    struct Case {
        QString text;
        std::string bytes;
        int line;
    } const cases[] = {
        {QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80", -1},
        {QString::fromUtf8("one\ntwo\nthree \xE4\xB8\xAD\n\xE4\xB8\xAD"), "one\ntwo\nthree ?\n?", 2},
        {QString::fromUtf8("\xF0\x9F\x98\x80!"), "?!", 0}, // one character, two UTF-16 units
        {QString(QChar(0xD800)) + "x", "?x", 0},           // a lone surrogate
        {QString(QChar(0x0080)), "?", 0},                  // 0x80 is the euro sign's byte
    };
    for (const Case& c : cases) {
        // 99 is no row's expected line, so a call that leaves the argument alone fails.
        int line = 99;
        EXPECT_EQ(ToWindows1252(c.text, &line), c.bytes) << c.text.toStdString();
        EXPECT_EQ(line, c.line) << c.text.toStdString();
    }
}

TEST(TextEncoding, ANulByteAndATenMegabyteLineAreOrdinaryText) {
    std::string line(10 * 1024 * 1024, 'x');
    // An early NUL would cut the text to five characters if a step treated it as a C string.
    line[5] = '\0';
    line[line.size() - 1] = '\xE9'; // not UTF-8: Windows-1252, found at the very end
    const DecodedText d = DecodeFile(line);
    EXPECT_EQ(d.encoding, FileEncoding::Windows1252);
    EXPECT_EQ(d.text.size(), line.size());
    // One byte more: 0xE9 takes two bytes in UTF-8, while the x's and the NUL keep one each.
    EXPECT_EQ(EncodeFile(d.text, FileEncoding::Utf8).size(), line.size() + 1);
    EXPECT_EQ(ToWindows1252(FromWindows1252(d.text)), line);
}

} // namespace
} // namespace tavrix
