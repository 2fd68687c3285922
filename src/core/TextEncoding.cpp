/*
 * Turns file bytes into one-byte-per-character text and back. DecodeFile lets DetectEncoding
 * choose the encoding, then breaks UTF-8 or UTF-16 into characters and passes each through
 * ByteFor; EncodeFile goes the other way through CharacterFor. Both directions, and the QString
 * conversions, read the same table, so any byte written out as a character comes back as the same
 * byte. Nothing is kept between calls: the line count and the first lossy line live in the
 * caller's variables or the returned DecodedText.
 */
#include "core/TextEncoding.h"

#include <array>
#include <cstdint>

namespace tavrix {
namespace {

// ORDER BYTE 0x80..0x9F: the characters of Windows-1252's upper control range. The
// five unassigned bytes keep the control character of their own number.
inline constexpr std::array<char16_t, 32> HighCharacters = {
    0x20AC /* 80 euro */, 0x0081,        0x201A,        0x0192,        0x201E, 0x2026,
    0x2020,               0x2021,        0x02C6,        0x2030,        0x0160, 0x2039,
    0x0152,               0x008D,        0x017D,        0x008F,        0x0090 /* 90 */,
    0x2018,               0x2019,        0x201C,        0x201D,        0x2022, 0x2013,
    0x2014,               0x02DC,        0x2122,        0x0161,        0x203A, 0x0153,
    0x009D,               0x017E,        0x0178 /* 9F */};
// An entry left out of the table would still compile, shifting the later ones and leaving a zero
// at the end; these checks pin both ends and two of the unassigned slots.
static_assert(HighCharacters[0] == 0x20AC && HighCharacters[0x1F] == 0x0178);
static_assert(HighCharacters[0x10] == 0x0090 && HighCharacters[0x1D] == 0x009D);

constexpr char Unknown = '?';

// The byte for a character, or -1 when 8-bit text cannot hold it.
int ByteFor(char32_t c) {
    // Characters 0x80..0x9F do not map to themselves: U+0081 is found in the table and gives 0x81,
    // while U+0080 is not there and gives -1, as byte 0x80 is the euro sign.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < HighCharacters.size(); ++i)
        if (HighCharacters[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// The inverse of ByteFor: byte 0x80 gives U+20AC, for which ByteFor returns 0x80 again.
char16_t CharacterFor(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? HighCharacters[byte - 0x80u] : char16_t{byte};
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at text[i] and its character, or 0 when the
// bytes there are not well-formed UTF-8 (overlong forms, surrogates and characters
// beyond U+10FFFF are not).
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& c) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    size_t length = 0;
    // The smallest character that needs this length; a smaller result is an overlong form.
    char32_t min = 0;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        c = b & 0x1Fu;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        c = b & 0x0Fu;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        c = b & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // is refused, not read past it.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(at(i + k))) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives
        // U+00E9.
        c = (c << 6) | (at(i + k) & 0x3Fu);
    }
    // C0 80 ends here: it decodes to 0, below the minimum of 0x80 for two bytes.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// Callers count lines upwards, so keeping the first value that arrives keeps the lowest line.
void NoteLoss(int line, int& firstLossyLine) {
    if (firstLossyLine < 0) firstLossyLine = line;
}


constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LittleEndianMark = "\xFF\xFE", BigEndianMark = "\xFE\xFF";

// UTF-16 code units, two bytes each in the file's order; a lone surrogate and an
// odd last byte are characters 8-bit text cannot hold.
void DecodeUtf16(std::string_view bytes, bool bigEndian, DecodedText& d) {
    // Reads two bytes, so the caller must make sure that i + 1 is inside the text.
    const auto unit = [&](size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char32_t(b0 << 8 | b1) : char32_t(b1 << 8 | b0);
    };
    d.text.reserve(bytes.size() / 2);
    int line = 0;
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // c keeps the high surrogate after the skip, so the test below yields -1 and the whole
        // pair becomes a single "?".
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF)
            i += 2; // a pair stands for one character beyond 8 bits
        if (c == '\n') ++line;
        const int byte = c >= 0xD800 && c <= 0xDFFF ? -1 : ByteFor(c);
        if (byte < 0) NoteLoss(line, d.firstLossyLine);
        d.text += byte < 0 ? Unknown : static_cast<char>(byte);
    }
    // The loop stops with i on the last byte when the length is odd.
    if (i < bytes.size()) {
        NoteLoss(line, d.firstLossyLine);
        d.text += Unknown;
    }
}

void AppendUtf16(std::string& out, char16_t c, bool bigEndian) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

} // namespace

// Takes a code point as given, without checking for surrogates or the upper limit. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}


// The UTF-16 marks come first because FF and FE never occur in UTF-8 and would end the scan as
// Windows-1252. A UTF-8 mark needs no test, being a well-formed sequence itself. Empty input
// passes the loop and counts as UTF-8.
FileEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.substr(0, 2) == LittleEndianMark) return FileEncoding::Utf16LE;
    if (bytes.substr(0, 2) == BigEndianMark) return FileEncoding::Utf16BE;
    char32_t c = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8Sequence(bytes, i, c);
        if (length == 0) return FileEncoding::Windows1252;
        i += length;
    }
    return FileEncoding::Utf8;
}

DecodedText DecodeFile(std::string_view bytes) {
    DecodedText d;
    d.encoding = DetectEncoding(bytes);
    if (d.encoding == FileEncoding::Windows1252) {
        // The bytes already are the internal text, so nothing can be lost and firstLossyLine stays
        // -1.
        d.text.assign(bytes);
        return d;
    }
    if (d.encoding == FileEncoding::Utf16LE || d.encoding == FileEncoding::Utf16BE) {
        d.byteOrderMark = true;
        DecodeUtf16(bytes.substr(2), d.encoding == FileEncoding::Utf16BE, d);
        return d;
    }
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        d.byteOrderMark = true;
        bytes.remove_prefix(ByteOrderMark.size());
    }
    d.text.reserve(bytes.size());
    int line = 0;
    char32_t c = 0;
    for (size_t i = 0; i < bytes.size();) {
        // A length of 0 would hold i in place forever. DetectEncoding has ruled that out, and
        // cutting off the mark removes one whole sequence, so the rest still splits cleanly.
        i += Utf8Sequence(bytes, i, c); // the whole text was checked above
        if (c == '\n') ++line;
        const int byte = ByteFor(c);
        if (byte < 0) NoteLoss(line, d.firstLossyLine);
        d.text += byte < 0 ? Unknown : static_cast<char>(byte);
    }
    return d;
}

// The byteOrderMark argument matters for UTF-8 only.
std::string EncodeFile(std::string_view text, FileEncoding encoding, bool byteOrderMark) {
    if (encoding == FileEncoding::Windows1252) return std::string(text);
    if (encoding == FileEncoding::Utf16LE || encoding == FileEncoding::Utf16BE) {
        const bool bigEndian = encoding == FileEncoding::Utf16BE;
        std::string out(bigEndian ? BigEndianMark : LittleEndianMark);
        // Two bytes for each character and two for the mark; no character in the table needs a
        // surrogate pair.
        out.reserve(2 * text.size() + 2);
        for (char b : text)
            AppendUtf16(out, CharacterFor(static_cast<unsigned char>(b)), bigEndian);
        return out;
    }
    std::string out;
    // An estimate that allows for some accented letters; a byte can take up to three, and the
    // string then grows by itself.
    out.reserve(text.size() + text.size() / 8 + ByteOrderMark.size());
    if (byteOrderMark) out += ByteOrderMark;
    for (char b : text)
        AppendUtf8(out, CharacterFor(static_cast<unsigned char>(b)));
    return out;
}

// Expects text that has been through DecodeFile: raw UTF-16 has a zero byte in every ASCII
// character and would be taken for binary.
bool LooksBinary(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

QString FromWindows1252(std::string_view text) {
    // The characters start out undefined; the loop below writes every one, as the length equals
    // the number of bytes.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (char b : text)
        *to++ = QChar(CharacterFor(static_cast<unsigned char>(b)));
    return out;
}

std::string ToWindows1252(const QString& text, int* firstLossyLine) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Collected in a local, so the caller may pass null and otherwise gets -1 when nothing was
    // lost.
    int line = 0, lossy = -1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is one character beyond 8 bits; a lone surrogate is none.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) ++i;
        if (c == '\n') ++line;
        const int byte = QChar::isSurrogate(c) ? -1 : ByteFor(c);
        if (byte < 0) NoteLoss(line, lossy);
        out += byte < 0 ? Unknown : static_cast<char>(byte);
    }
    if (firstLossyLine != nullptr) *firstLossyLine = lossy;
    return out;
}

std::string LostCharactersMessage(int firstLossyLine) {
    return "U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line " +
           std::to_string(firstLossyLine);
}

} // namespace tavrix
