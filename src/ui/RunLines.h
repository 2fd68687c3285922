#pragma once
// The lines a run writes into the listing: the report lines after a stop, the
// fetcher's "Error Here" line and the diagnostics lines. Lines inserted while a
// run goes on carry a mark that follows them through later edits; a listing
// loaded from a file is recognised by the lines' own text.

#include <QString>
#include <QTextBlock>

class QPlainTextEdit;

namespace tavrix::ui {

// Marks a line as written by a run.
void MarkRunLine(QTextBlock block, bool mark = true);
bool IsMarkedRunLine(const QTextBlock& block);

// A report line or a diagnostics line by its text alone.
bool IsRunLineText(QStringView text);

// Either of the two above.
bool IsRunLine(const QTextBlock& block);

// Removes every run line in one step that one Undo takes back; returns how many.
// `markedOnly`: only the lines the runs of this session wrote and nobody changed since.
int RemoveRunLines(QPlainTextEdit* editor, bool markedOnly = false);

// The last physical line of the statement that starts at `first`: its
// continuation lines ("&" first) follow it, with comment lines between them.
QTextBlock StatementEnd(const QTextBlock& first);

// Selects the lines first..last whole, and scrolls them into view.
void SelectLines(QPlainTextEdit* editor, const QTextBlock& first, const QTextBlock& last);

} // namespace tavrix::ui
