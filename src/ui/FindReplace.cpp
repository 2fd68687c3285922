#include "ui/FindReplace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace tavrix::ui {

FindReplace::FindReplace(QPlainTextEdit* editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName("FindReplace");
    setWindowTitle("Find and Replace");
    auto* grid = new QGridLayout(this);
    find_ = new QLineEdit(this);
    replace_ = new QLineEdit(this);
    matchCase_ = new QCheckBox("Match &case", this);
    note_ = new QLabel(this);
    grid->addWidget(new QLabel("Fi&nd:", this), 0, 0);
    grid->addWidget(find_, 0, 1);
    auto* next = new QPushButton("Find &Next", this);
    auto* previous = new QPushButton("Find &Previous", this);
    grid->addWidget(next, 0, 2);
    grid->addWidget(previous, 0, 3);

    replaceRow_ = new QWidget(this);
    auto* row = new QGridLayout(replaceRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Replace &with:", replaceRow_), 0, 0);
    row->addWidget(replace_, 0, 1);
    auto* one = new QPushButton("&Replace", replaceRow_);
    auto* all = new QPushButton("Replace &All", replaceRow_);
    row->addWidget(one, 0, 2);
    row->addWidget(all, 0, 3);
    grid->addWidget(replaceRow_, 1, 0, 1, 4);
    grid->addWidget(matchCase_, 2, 0, 1, 2);
    grid->addWidget(note_, 2, 2, 1, 2);
    next->setDefault(true);

    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(one, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    connect(all, &QPushButton::clicked, this, [this] { ReplaceAll(); });
}

void FindReplace::Open(bool replace) {
    const QString selected = editor_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) find_->setText(selected);
    replaceRow_->setVisible(replace);
    note_->clear();
    show();
    raise();
    activateWindow();
    find_->setFocus();
    find_->selectAll();
}

QString FindReplace::Note() const { return note_->text(); }

bool FindReplace::FindNext(bool backwards) {
    const QString text = find_->text();
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (backwards) flags |= QTextDocument::FindBackward;
    if (matchCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = editor_->document();
    QTextCursor found = doc->find(text, editor_->textCursor(), flags);
    if (found.isNull()) { // round from the other end
        QTextCursor from(doc);
        if (backwards) from.movePosition(QTextCursor::End);
        found = doc->find(text, from, flags);
    }
    if (found.isNull()) {
        note_->setText("Not found");
        return false;
    }
    note_->clear();
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    return true;
}

bool FindReplace::ReplaceOne() {
    QTextCursor c = editor_->textCursor();
    const Qt::CaseSensitivity cs = matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (c.hasSelection() && c.selectedText().compare(find_->text(), cs) == 0) {
        c.insertText(replace_->text());
        editor_->setTextCursor(c);
    }
    return FindNext();
}

int FindReplace::ReplaceAll() {
    const QString text = find_->text();
    if (text.isEmpty()) return 0;
    QTextDocument::FindFlags flags;
    if (matchCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* doc = editor_->document();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    int count = 0;
    for (QTextCursor found = doc->find(text, 0, flags); !found.isNull(); found = doc->find(text, found, flags)) {
        found.insertText(replace_->text());
        ++count;
    }
    edit.endEditBlock();
    note_->setText(QString("%1 replaced").arg(count));
    return count;
}

} // namespace tavrix::ui
