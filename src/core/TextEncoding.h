#pragma once
// Files on disk and the 8-bit text inside. The listing, data files and strings
// are Windows-1252 bytes; files come in two encodings:
//
// - valid UTF-8 that holds non-ASCII bytes is read as UTF-8 (today's editors);
// - anything else is read as Windows-1252 (older files, and every byte string
//   that is not valid UTF-8, binary files included).
//
// A file is written back in the encoding it was read in. Pure ASCII reads the same
// either way; it is remembered as UTF-8, so that accented letters added later are
// saved the way today's editors read them.
//
// A character that 8-bit text cannot hold becomes "?"; the functions that can
// meet one report the first line holding one (0-based, lines split at '\n'), so
// that the caller can warn about it. Every function here is linear in its input:
// NUL bytes and a 10 MB line are ordinary text.

#include <string>
#include <string_view>

#include <QString>

namespace tavrix {

enum class FileEncoding { Utf8, Windows1252 };

struct DecodedText {
    std::string text; // Windows-1252 bytes
    FileEncoding encoding = FileEncoding::Utf8;
    bool byteOrderMark = false; // a UTF-8 file that began with EF BB BF (dropped from text)
    int firstLossyLine = -1;    // first line where a character became "?"; -1: none
};

// Which encoding a file's bytes are read in (see above).
FileEncoding DetectEncoding(std::string_view bytes);

// A file's bytes as 8-bit text.
DecodedText DecodeFile(std::string_view bytes);

// 8-bit text as the bytes of a file in the given encoding. Never loses a
// character: every Windows-1252 byte has a Unicode character.
std::string EncodeFile(std::string_view text, FileEncoding encoding, bool byteOrderMark = false);

// 8-bit text as the characters it stands for (0x80 is the euro sign). The five
// bytes Windows-1252 leaves unassigned stand for the control characters of the
// same number, so that every byte comes back unchanged.
QString FromWindows1252(std::string_view text);

// Characters as 8-bit text; those it cannot hold become "?" and `firstLossyLine`
// (when given) receives the first line holding one, or -1.
std::string ToWindows1252(const QString& text, int* firstLossyLine = nullptr);

// The warning about characters that became "?", naming the first line holding one
// as the editor numbers its lines.
std::string LostCharactersMessage(int firstLossyLine);

} // namespace tavrix
