#pragma once
// Files on disk and the 8-bit text inside. The listing, data files and strings
// are Windows-1252 bytes; files come in two encodings:
//
// - valid UTF-8 that holds non-ASCII bytes is read as UTF-8 (today's editors);
// - anything else is read as Windows-1252 (older files, and every byte string
//   that is not valid UTF-8, binary files included).
//
// - a file that begins with a UTF-16 byte-order mark (either byte order) is read
//   as UTF-16, as Windows' editors save "Unicode" text.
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

enum class FileEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

struct DecodedText {
    std::string text; // Windows-1252 bytes
    FileEncoding encoding = FileEncoding::Utf8;
    bool byteOrderMark = false; // a file that began with a byte-order mark (dropped from text)
    int firstLossyLine = -1;    // first line where a character became "?"; -1: none
};

// Which encoding a file's bytes are read in (see above).
FileEncoding DetectEncoding(std::string_view bytes);

// A file's bytes as 8-bit text.
DecodedText DecodeFile(std::string_view bytes);

// Whether decoded text is the content of a binary file rather than of a listing:
// it holds NUL bytes, which no text editor writes into a line.
bool LooksBinary(std::string_view text);
inline constexpr const char* BinaryFileReason = "it holds binary data, not the text of a listing";

// 8-bit text as the bytes of a file in the given encoding (UTF-16 always with its
// byte-order mark). Never loses a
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

// Appends the UTF-8 bytes of one Unicode code point.
void AppendUtf8(std::string& out, char32_t c);

} // namespace tavrix
