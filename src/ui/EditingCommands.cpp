/*
 * Whole-line edits on a QPlainTextEdit through block and cursor positions. Duplicating and
 * toggling share one path: the selection becomes a first and last block, a separate cursor changes
 * the text inside one edit block, and that cursor is then handed to the editor as the new
 * selection. Going to a line changes no text.
 */
#include "ui/EditingCommands.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace tavrix::ui {
namespace {

struct LineRange {
    QTextBlock first, last;
};

// A selection that ends at the very start of a line does not take that line.
LineRange SelectedLines(const QPlainTextEdit* editor) {
    const QTextCursor c = editor->textCursor();
    const QTextDocument* doc = editor->document();
    const QTextBlock first = doc->findBlock(c.selectionStart());
    QTextBlock last = doc->findBlock(c.selectionEnd());
    if (c.hasSelection() && last != first && c.selectionEnd() == last.position()) last = last.previous();
    return {first, last};
}

// Where the "!" of a comment line is; -1 for a line that is no comment.
int CommentMark(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '!') return i;
        if (text[i] != ' ' && text[i] != '\t') return -1;
    }
    return -1;
}

} // namespace

void DuplicateLines(QPlainTextEdit* editor) {
    const LineRange lines = SelectedLines(editor);
    QTextCursor c(editor->document());
    c.setPosition(lines.first.position());
    // A block's length counts its line break, so position + length - 1 is the end of the text:
    // "abc" at 4 has length 4 and ends at 7.
    c.setPosition(lines.last.position() + lines.last.length() - 1, QTextCursor::KeepAnchor);
    const QString text = c.selectedText(); // lines joined by U+2029, which insertText breaks again
    c.beginEditBlock();
    c.setPosition(lines.last.position() + lines.last.length() - 1);
    c.insertText("\n" + text);
    c.endEditBlock();
    const int copyStart = lines.last.position() + lines.last.length();
    c.setPosition(copyStart);
    c.setPosition(copyStart + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->ensureCursorVisible();
}

void ToggleComment(QPlainTextEdit* editor) {
    const LineRange lines = SelectedLines(editor);
    bool allComments = true;
    for (QTextBlock b = lines.first;; b = b.next()) {
        // Blank lines have no vote, so one between two comment lines does not turn the toggle
        // round.
        if (!b.text().trimmed().isEmpty() && CommentMark(b.text()) < 0) allComments = false;
        if (b == lines.last) break;
    }
    QTextCursor c(editor->document());
    c.beginEditBlock();
    for (QTextBlock b = lines.first;; b = b.next()) {
        if (allComments) {
            const int mark = CommentMark(b.text());
            if (mark >= 0) {
                c.setPosition(b.position() + mark);
                c.deleteChar();
            }
        } else {
            // Lines that are comments already get a second "!", so taking the first of each away
            // later gives the mixture back.
            c.setPosition(b.position());
            c.insertText("!");
        }
        if (b == lines.last) break;
    }
    c.endEditBlock();
    // The lines stay selected, so that a second toggle takes the marks back.
    const LineRange after{lines.first, lines.last};
    c.setPosition(after.first.position());
    c.setPosition(after.last.position() + after.last.length() - 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

void GoToLine(QPlainTextEdit* editor, int line) {
    const QTextDocument* doc = editor->document();
    // A document has at least one block, so the clamp's upper bound is not below 0; a negative
    // line goes to the first.
    const QTextBlock block = doc->findBlockByNumber(std::clamp(line, 0, doc->blockCount() - 1));
    editor->setTextCursor(QTextCursor(block));
    editor->centerCursor();
}

} // namespace tavrix::ui
