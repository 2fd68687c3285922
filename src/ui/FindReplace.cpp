/*
 * Searches the editor's document and shows each match as the editor's own selection, so the
 * selection is the state that finding and replacing share. The next search starts from it, and a
 * single replacement acts on it when it equals the search text. After each find the window checks
 * whether it covers the match, and scrolls the listing or moves itself if so. Replacing all works
 * on the document directly and leaves the caret out of its search.
 */
#include "ui/FindReplace.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>

namespace tavrix::ui {

FindReplace::FindReplace(QPlainTextEdit* editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName("FindReplace");
    setWindowTitle("Find and Replace");
    auto* grid = new QGridLayout(this);
    findBox_ = new QLineEdit(this);
    replaceBox_ = new QLineEdit(this);
    matchCaseBox_ = new QCheckBox("Match &case", this);
    noteLabel_ = new QLabel(this);
    // Labels with a key letter need the box it leads to, or the '&' is shown.
    auto* findLabel = new QLabel("Fi&nd:", this);
    findLabel->setBuddy(findBox_);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(findBox_, 0, 1);
    auto* next = new QPushButton("Find &Next", this);
    auto* previous = new QPushButton("Find &Previous", this);
    grid->addWidget(next, 0, 2);
    grid->addWidget(previous, 0, 3);

    // The replace controls sit in a widget of their own, so Open can show or hide the whole row
    // with one call.
    replaceRow_ = new QWidget(this);
    auto* row = new QGridLayout(replaceRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* replaceLabel = new QLabel("Replace &with:", replaceRow_);
    replaceLabel->setBuddy(replaceBox_);
    row->addWidget(replaceLabel, 0, 0);
    row->addWidget(replaceBox_, 0, 1);
    auto* one = new QPushButton("&Replace", replaceRow_);
    auto* all = new QPushButton("Replace &All", replaceRow_);
    row->addWidget(one, 0, 2);
    row->addWidget(all, 0, 3);
    grid->addWidget(replaceRow_, 1, 0, 1, 4);
    grid->addWidget(matchCaseBox_, 2, 0, 1, 2);
    grid->addWidget(noteLabel_, 2, 2, 1, 2);
    next->setDefault(true);

    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(one, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    connect(all, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    // F3 and Shift+F3 go on finding while this window has the keyboard.
    auto* again = new QAction(this);
    again->setShortcut(QKeySequence::FindNext);
    connect(again, &QAction::triggered, this, [this] { FindNext(); });
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence::FindPrevious);
    connect(back, &QAction::triggered, this, [this] { FindNext(true); });
    addActions({again, back});
}

void FindReplace::Open(bool replace) {
    const QString selected = editor_->textCursor().selectedText();
    // selectedText() joins lines with the paragraph separator; a selection over several lines is
    // no search text, and the box keeps what it had.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findBox_->setText(selected);
    replaceRow_->setVisible(replace);
    noteLabel_->clear();
    show();
    raise();
    activateWindow();
    findBox_->setFocus();
    findBox_->selectAll();
}

QString FindReplace::Note() const { return noteLabel_->text(); }

bool FindReplace::FindNext(bool backwards) {
    const QString text = findBox_->text();
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (backwards) flags |= QTextDocument::FindBackward;
    if (matchCaseBox_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = editor_->document();
    // From a cursor with a selection the search goes on behind it, or before it when going
    // backwards, so the current match is not simply found again.
    QTextCursor found = doc->find(text, editor_->textCursor(), flags);
    if (found.isNull()) { // round from the other end
        // A new cursor stands at 0, right for searching forwards; backwards must start at the end.
        // This second search can cover the whole document, so a sole match is found again and
        // counts as success.
        QTextCursor from(doc);
        if (backwards) from.movePosition(QTextCursor::End);
        found = doc->find(text, from, flags);
    }
    if (found.isNull()) {
        noteLabel_->setText("Not found");
        return false;
    }
    noteLabel_->clear();
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    KeepMatchClear();
    return true;
}

// cursorRect() gives viewport coordinates. Mapping the union of both ends to the screen makes it
// comparable with the window's frame.
QRect FindReplace::MatchOnScreen() const {
    const QTextCursor c = editor_->textCursor();
    QTextCursor start(c), end(c);
    start.setPosition(c.selectionStart());
    end.setPosition(c.selectionEnd());
    const QRect r = editor_->cursorRect(start).united(editor_->cursorRect(end));
    return QRect(editor_->viewport()->mapToGlobal(r.topLeft()), r.size());
}

void FindReplace::KeepMatchClear() {
    if (!isVisible()) return;
    const QRect window = frameGeometry();
    QRect match = MatchOnScreen();
    if (!match.intersects(window)) return;
    const QRect view(editor_->viewport()->mapToGlobal(QPoint(0, 0)), editor_->viewport()->size());
    QScrollBar* bar = editor_->verticalScrollBar();
    // At least 1, as linesFor divides by it. The scroll bar of a QPlainTextEdit counts lines, so
    // pixels are rounded up to lines: 31 pixels at 16 a line give 46 / 16 = 2.
    const int line = std::max(1, editor_->fontMetrics().lineSpacing());
    auto linesFor = [line](int pixels) { return (pixels + line - 1) / line; };
    // Above the window when the view has room there, else below it.
    if (window.top() - view.top() >= match.height())
        bar->setValue(bar->value() + linesFor(match.bottom() - window.top() + 1));
    else if (view.bottom() - window.bottom() >= match.height())
        bar->setValue(bar->value() - linesFor(window.bottom() - match.top() + 1));
    // The bar stops at its range's ends, so the result is measured again instead of assumed. The
    // centre test also rejects a match that was scrolled out of the view.
    match = MatchOnScreen();
    if (!match.intersects(window) && view.contains(match.center())) return;
    // The listing's start or end: the window moves instead, below the match or above it.
    editor_->ensureCursorVisible();
    match = MatchOnScreen();
    const QRect free = screen() != nullptr ? screen()->availableGeometry() : view;
    // One line of space stays between match and window. If the window's lower edge would pass the
    // free area, it goes above the match instead.
    QPoint to(window.left(), match.bottom() + 1 + line);
    if (to.y() + window.height() > free.bottom() + 1) to.setY(match.top() - line - window.height());
    move(to); // a window's position is its frame's
}

// The result tells whether a further match was found, not whether anything was replaced. A
// selection that differs from the search text is left alone and the call merely finds.
bool FindReplace::ReplaceOne() {
    QTextCursor c = editor_->textCursor();
    const Qt::CaseSensitivity cs = matchCaseBox_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (c.hasSelection() && c.selectedText().compare(findBox_->text(), cs) == 0) {
        // The caret ends behind the inserted text, so the following search does not look into the
        // replacement.
        c.insertText(replaceBox_->text());
        editor_->setTextCursor(c);
    }
    return FindNext();
}

int FindReplace::ReplaceAll() {
    const QString text = findBox_->text();
    if (text.isEmpty()) return 0;
    QTextDocument::FindFlags flags;
    if (matchCaseBox_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = editor_->document();
    QTextCursor edit(doc);
    // An edit block belongs to the document, not to this cursor, so the insertions made through
    // `found` join it and form one step for Undo.
    edit.beginEditBlock();
    int count = 0;
    // Each search resumes behind the text just inserted; replacing "a" by "aa" therefore ends
    // instead of matching its own output.
    for (QTextCursor found = doc->find(text, 0, flags); !found.isNull(); found = doc->find(text, found, flags)) {
        found.insertText(replaceBox_->text());
        ++count;
    }
    edit.endEditBlock();
    noteLabel_->setText(QString("%1 replaced").arg(count));
    return count;
}

} // namespace tavrix::ui
