#pragma once
// The editor window, the program's main window: the listing in EditMemo, the
// Draw, Close, Graph and Clear buttons with the caret's line and column, the
// file commands with their questions, and the menus that write "set" statements
// into the listing while applying them to the picture at once.

#include <array>
#include <string>

#include <QMainWindow>

#include "core/TextEncoding.h"
#include "ui/CodeEditor.h"
#include "ui/Recovery.h"

class QAction;
class QMenu;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace tavrix::ui {

class FindReplace;
class ListingWatcher;
class Program;

class TEditForm : public QMainWindow {
public:
    explicit TEditForm(Program& program);

    CodeEditor* EditMemo() const { return listingEditor_; }
    QString LineValue() const;
    QString ColValue() const;
    bool Modified() const;
    QString OpenName() const { return openName_; }
    QString SaveName() const { return saveName_; }

    // File menu. Each returns false when it did not go through (cancelled, or a
    // save that failed, which keeps the listing as it is).
    bool FileNew();
    bool FileOpen();
    // Save writes to the file the listing was last opened from or saved as.
    bool FileSave();
    bool FileSaveAs();
    // The name Save as offers: "Temp.Tav" in the listing's own folder, or in the
    // user's documents folder for a listing that has no file yet.
    QString SaveAsPreset() const;
    void FilePrint();
    void FileExit();
    // Loads a listing as Open does, without the dialog; false with a box when it
    // cannot be read. A listing another running program has open asks first:
    // Open read-only (the listing cannot be typed in and Save asks for another
    // name), Open anyway, or Cancel (nothing changes).
    bool LoadListing(const QString& path);
    // Whether the listing was opened read-only; Save then asks for a name.
    bool ReadOnlyListing() const { return readOnly_; }
    // A file dropped on the editor or chosen from the recent files: the modified
    // question first, then as Open.
    bool OpenFile(const QString& path);

    // Edit menu additions.
    // Removes every report and diagnostics line the runs have written, in one
    // step that one Undo takes back; returns how many.
    int RemoveRunLines();
    FindReplace& findReplace();

    // The status bar under the listing: run errors, notes of the picture's link.
    void ShowStatus(const QString& text);
    QString StatusText() const;

    // Statement-inserting menus.
    void LinesStyle(int style);
    void LinesColour();
    void LinesWidth();
    void TextFont();
    void TextFontName();
    void TextFontColour();
    void TextFontHeight();

    void DrawBtnClick();
    void HideBtnClick();
    void GraphBtnClick();
    void ClearBtnClick();
    void ToggleAbout();
    bool AboutShown() const;

    // Puts a statement line by the placement rule: above the caret's line, or at
    // the end when the caret is on the first line. `appended` is written instead
    // when the line goes to the end.
    void PlaceStatement(const std::string& inserted, const std::string& appended);
    // Carries out a "set" line and puts it into the listing by the placement
    // rule; false, with nothing written, when the line failed.
    bool WriteSetting(const std::string& inserted, const std::string& appended);
    // Whether PlaceStatement would put the line at the end.
    bool StatementAppended() const;
    // The index of the first line after the title and header lines.
    int HeaderEnd();

    // While a run goes on: only Stop and the help stay available.
    void SetRunning(bool running);

    // Crash recovery (ui/Recovery): writes the listing to its recovery file when
    // it has changes that are not saved (every RecoveryInterval and before every
    // Draw). A status line tells when the file cannot be written.
    void SaveRecovery();
    // At the start: offers the newest listing a program that did not end normally
    // left behind (Restore / Discard / Later). Restore puts it in the editor as a
    // changed listing of its own file (when that file no longer exists, the save
    // dialog asks where to keep it); Discard removes the recovery file; Later
    // keeps it for the next start. False when nothing was restored.
    bool OfferRecovery();
    static constexpr int RecoveryInterval = 30'000; // ms

    QPushButton* DrawButton() const { return drawButton_; }
    QPushButton* StopButton() const { return stopButton_; }
    QAction* MenuAction(const QString& path) const; // e.g. "&File/&New"
    // The file the listing was last opened from or saved to; empty for a new listing.
    const QString& ListingPath() const { return listingPath_; }
    ListingWatcher& watcher() { return *watcher_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    // The caption, with the changed listing's mark before it.
    void SetCaption(const QString& caption);
    // Edit, Go to Line: asks for the line's number.
    void GoToLineAsked();
    void BuildButtonBar(QWidget* bar);
    void UpdatePosition();
    // The modified question; false when the user wanted to save and the save failed.
    bool AskToSave();
    bool WriteListing(const QString& path);
    void WarnLostCharacters(int line);
    void SetListingText(const QString& text);
    void PlaceAbout();
    // Removes the recovery file: the listing was saved, closed or replaced.
    void DropRecovery();
    void SetReadOnly(bool readOnly);

    Program& program_;
    CodeEditor* listingEditor_;
    FindReplace* findReplace_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* caretLineLabel_;
    QString warningShown_; // the caret line's warnings the status bar was given
    QLabel* caretColumnLabel_;
    QPushButton* drawButton_;
    QPushButton* closeButton_;
    QPushButton* graphButton_;
    QPushButton* clearButton_;
    QPushButton* stopButton_;
    QTextEdit* aboutPanel_;
    QString openName_;
    QString saveName_;
    QString listingPath_;
    FileEncoding encoding_ = FileEncoding::Utf8; // the open file's, for saving
    bool byteOrderMark_ = false;
    bool closing_ = false;
    QString recoveryFile_; // the recovery file last written; empty: none
    ListingWatcher* watcher_; // the listing's file, for changes other programs make
    ListingLock listingLock_; // tells other programs which listing file is open here
    bool readOnly_ = false;   // opened read-only: another program has the file open
    QString caption_;      // the caption without the changed listing's mark
};

} // namespace tavrix::ui
