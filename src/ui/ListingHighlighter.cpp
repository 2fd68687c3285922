/*
 * Splits a listing line into pieces by role and lays their colours, and wavy underlines for
 * warnings, on the block's layout. ScanLine does the splitting for both rehighlightBlock and
 * RoleAt, so a role asked for is the one shown. A block's user state says whether its colours
 * still hold: TextChanged takes it away after an edit, and rehighlightBlock sets it again. While
 * it does so, colouring_ is set, so that its own change notice is not taken for an edit.
 */
#include "ui/ListingHighlighter.h"

#include <string_view>

#include <QTextDocument>
#include <QTextLayout>

#include "core/KeywordTables.h"
#include "ui/RunLines.h"

namespace tavrix::ui {
namespace {

using Role = ListingHighlighter::Role;

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsWordChar(QChar c) { return IsLetter(c) || IsDigit(c) || c == u'$' || c == u'_'; }
bool IsHexDigit(QChar c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Table entries spelled like "x1x" or "xxxxx" only hold later entries in place.
bool IsPlaceholder(std::string_view word) {
    return word.size() >= 3 && word.front() == 'x' && word.back() == 'x';
}

// The role of a word of the keyword tables; the first word of a statement is a
// command or a control word, the later ones control words or set keywords.
Role WordRole(QStringView word, bool first) {
    char lowered[24];
    // A longer word is given up before anything is copied, so the buffer cannot overflow.
    if (word.size() > qsizetype(sizeof lowered)) return Role::Plain;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        // Only A to Z need lowering, and the cast loses nothing: ScanLine passes words of ASCII
        // letters, digits, '$' and '_' only.
        lowered[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    const std::string_view key(lowered, static_cast<size_t>(word.size()));
    const WordEntry* entry = LookupWord(key);
    if (entry == nullptr || IsPlaceholder(key)) return Role::Plain;
    // The order decides for a word that stands in several tables: a control word is one in any
    // place. A set keyword in first place stays plain unless it is also a command.
    if (entry->controlWord >= 0) return Role::ControlWord;
    if (first) return entry->command >= 0 || entry->graphCommand >= 0 || entry->polarCommand >= 0
                          ? Role::Command
                          : Role::Plain;
    return entry->setKeyword >= 0 ? Role::SetKeyword : Role::Plain;
}

// Calls mark(start, length, role) for the coloured pieces of one line, left to right.
template <class Mark> void ScanLine(QStringView line, bool runLine, Mark mark) {
    const qsizetype n = line.size();
    if (runLine) {
        mark(0, n, Role::RunLine);
        return;
    }
    // The mark makes a comment only as the line's very first character; after a blank it is
    // skipped like any other sign.
    if (n > 0 && line[0] == u'!') {
        mark(0, n, Role::Comment);
        return;
    }
    qsizetype i = n > 0 && line[0] == u'&' ? 1 : 0; // a continuation goes on a statement
    // Words on a continuation line are later words of the statement above, so none of them is
    // taken for a command.
    bool first = i == 0;
    while (i < n) {
        const QChar c = line[i];
        const qsizetype start = i;
        if (c == u'"') { // a literal; a doubled quotation mark stands inside it
            // In "a""b" the scan steps over the doubled mark in one go and stops at the last one,
            // so the whole is a single literal.
            ++i;
            while (i < n && !(line[i] == u'"' && !(i + 1 < n && line[i + 1] == u'"'))) i += line[i] == u'"' ? 2 : 1;
            // A literal that is never closed runs to the line's end; the limit keeps its length
            // within the line.
            i = std::min(i + 1, n);
            mark(start, i - start, Role::String);
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(line[i + 1]))) {
            while (i < n && (IsDigit(line[i]) || line[i] == u'.')) ++i;
            if (i < n && (line[i] == u'e' || line[i] == u'E')) {
                // The exponent is taken only when a digit follows: "2e-3" is one number, but "2em"
                // is the number 2 and then the word "em".
                qsizetype k = i + 1;
                if (k < n && (line[k] == u'+' || line[k] == u'-')) ++k;
                if (k < n && IsDigit(line[k])) {
                    i = k;
                    while (i < n && IsDigit(line[i])) ++i;
                }
            }
            mark(start, i - start, Role::Number);
        } else if (c == u'$' && i + 1 < n && IsHexDigit(line[i + 1])) { // a colour number
            ++i;
            while (i < n && IsHexDigit(line[i])) ++i;
            mark(start, i - start, Role::Number);
        } else if (IsLetter(c) || c == u'@') {
            ++i;
            while (i < n && IsWordChar(line[i])) ++i;
            const Role role = c == u'@' ? Role::ControlWord : WordRole(line.mid(start, i - start), first);
            if (role != Role::Plain) mark(start, i - start, role);
            // Any word ends the first place, even a plain one; numbers, literals and signs before
            // it do not.
            first = false;
        } else {
            ++i;
        }
    }
}

} // namespace

ListingHighlighter::ListingHighlighter(QTextDocument* document) : QObject(document), document_(document) {
    // A role's number is its index here and in rehighlightBlock, so the array's size must keep
    // step with the Role enumeration.
    for (size_t r = 0; r < formats_.size(); ++r) formats_[r] = FormatFor(static_cast<Role>(r));
    warningFormat_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    warningFormat_.setUnderlineColor(QColor(0xE0, 0x00, 0x00));
    connect(document, &QTextDocument::contentsChange, this, &ListingHighlighter::TextChanged);
}

void ListingHighlighter::TextChanged(int position, int, int added) {
    // Marking a block dirty while colouring makes the document report a change; without this check
    // the state just set would be taken away again.
    if (colouring_) return;
    // The blocks the change touched lose their colours' claim; they are coloured
    // again when next shown. So does the one above: whether its statement goes
    // on below decides its marks.
    const QTextBlock last = document_->findBlock(position + added);
    QTextBlock first = document_->findBlock(position);
    if (first.previous().isValid()) first = first.previous();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        // This is also the state Qt gives a block that was never set, so new and changed blocks
        // look alike to ColourShown.
        b.setUserState(-1);
        if (b == last) break;
    }
}

void ListingHighlighter::rehighlightBlock(const QTextBlock& block) {
    if (!block.isValid()) return;
    QList<QTextLayout::FormatRange> ranges;
    ScanLine(block.text(), IsRunLine(block), [&](qsizetype start, qsizetype length, Role role) {
        ranges.append({static_cast<int>(start), static_cast<int>(length), formats_[static_cast<size_t>(role)]});
    });
    // Warnings come after the colours, and their format sets only the underline, so the text keeps
    // its colour beneath.
    for (const LineWarning& w : WarningsOf(block))
        ranges.append({static_cast<int>(w.start), static_cast<int>(w.length), warningFormat_});
    // A block is a light handle to the document's own data; the copy is needed only because
    // `block` is const.
    QTextBlock b = block;
    colouring_ = true;
    b.setUserState(Coloured);
    // Unchanged formats are not set again, which spares a new layout and repaint. When they
    // differ, the document must be told, as setting them on the layout alone does not redraw the
    // line.
    if (ranges != b.layout()->formats()) {
        b.layout()->setFormats(ranges);
        document_->markContentsDirty(b.position(), b.length());
    }
    colouring_ = false;
}

std::vector<LineWarning> ListingHighlighter::WarningsOf(const QTextBlock& block) {
    if (!block.isValid() || IsRunLine(block)) return {};
    // One byte a character, so that the places are the block's columns.
    const QString text = block.text();
    // A character above 0xFF has no single byte and stays '?', still taking one place, so later
    // warnings keep their columns.
    std::string bytes(static_cast<size_t>(text.size()), '?');
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() < 0x100) bytes[static_cast<size_t>(i)] = static_cast<char>(text[i].unicode());
    const QTextBlock next = block.next();
    // Only the next block's text shows that this statement goes on, which is why TextChanged also
    // resets the block above an edit.
    const bool continued = next.isValid() && next.text().startsWith(u'&');
    return WarningsOfLineText(bytes, continued);
}

QString ListingHighlighter::WarningText(const QTextBlock& block) {
    QStringList texts;
    for (const LineWarning& w : WarningsOf(block)) texts << QString::fromLatin1(w.text);
    return texts.join("; ");
}

ListingHighlighter::Role ListingHighlighter::RoleAt(QStringView line, int column, bool runLine) {
    Role found = Role::Plain;
    // The whole line is scanned, since a character's role depends on what stands before it. A
    // piece holds its start but not its end; a column outside every piece is Plain.
    ScanLine(line, runLine, [&](qsizetype start, qsizetype length, Role role) {
        if (column >= start && column < start + length) found = role;
    });
    return found;
}

QTextCharFormat ListingHighlighter::FormatFor(Role role) {
    QTextCharFormat f;
    switch (role) {
    case Role::Plain: break;
    case Role::Comment: f.setForeground(QColor(0x2E, 0x7D, 0x32)); break;
    case Role::RunLine:
        f.setForeground(QColor(0xB0, 0x00, 0x20));
        f.setBackground(QColor(0xFF, 0xE8, 0xB0));
        break;
    case Role::String: f.setForeground(QColor(0x8E, 0x24, 0xAA)); break;
    case Role::Number: f.setForeground(QColor(0x00, 0x60, 0xA0)); break;
    case Role::Command:
        f.setForeground(QColor(0x00, 0x00, 0x80));
        f.setFontWeight(QFont::Bold);
        break;
    case Role::SetKeyword: f.setForeground(QColor(0x00, 0x79, 0x6B)); break;
    case Role::ControlWord:
        f.setForeground(QColor(0xA0, 0x40, 0x00));
        f.setFontWeight(QFont::Bold);
        break;
    }
    return f;
}

} // namespace tavrix::ui
