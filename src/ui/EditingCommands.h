#pragma once
// Editing commands of the listing's editor that work on whole lines: each is one
// step for Undo. "The selected lines" are the lines the selection touches, or
// the caret's line when nothing is selected.

class QPlainTextEdit;

namespace tavrix::ui {

// Puts a copy of the selected lines below them; the copy is selected after, so
// that the command can be repeated.
void DuplicateLines(QPlainTextEdit* editor);

// Makes the selected lines comment lines ("!" before each), or, when every one of
// them that is not blank already is one, takes the first "!" of each away.
void ToggleComment(QPlainTextEdit* editor);

// Puts the caret at the start of line `line` (counted from 0, as the Line panel
// counts), the last line for a larger number, and scrolls it into view.
void GoToLine(QPlainTextEdit* editor, int line);

} // namespace tavrix::ui
