#pragma once
// Find and Replace for the listing: a small window beside the editor that finds
// the next (or previous) occurrence, replaces the one selected, or replaces every
// occurrence in one step that one Undo takes back.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavrix::ui {

class FindReplace : public QDialog {
public:
    FindReplace(QPlainTextEdit* editor, QWidget* parent);

    // Shows the window with the replace row or without it, preset with the
    // selected text when there is one.
    void Open(bool replace);

    QLineEdit* FindEdit() const { return findBox_; }
    QLineEdit* ReplaceEdit() const { return replaceBox_; }
    QCheckBox* MatchCase() const { return matchCaseBox_; }
    QString Note() const; // what the last command found

    // From the caret on, wrapping round at the end; false when there is none.
    bool FindNext(bool backwards = false);
    // Replaces the selection when it is an occurrence, then finds the next one.
    bool ReplaceOne();
    // Replaces every occurrence; returns how many.
    int ReplaceAll();

private:
    // The match scrolled out from under this window, or, when the listing cannot
    // scroll far enough, this window moved off the match.
    void KeepMatchClear();
    QRect MatchOnScreen() const;
    QPlainTextEdit* editor_;
    QLineEdit* findBox_;
    QLineEdit* replaceBox_;
    QCheckBox* matchCaseBox_;
    QLabel* noteLabel_;
    QWidget* replaceRow_;
};

} // namespace tavrix::ui
