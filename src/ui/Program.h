#pragma once
// The desktop program: the one session, the windows, and the host interface the
// core reaches them through. The listing lives in the editor's memo (Windows-1252
// at this edge); message boxes go through the Dialogs object; the display window
// shows the session's picture.
//
// Runs stay on the user-interface thread. While one is going the windows refuse
// everything that would start a second run, edit the listing or close them, and
// StopRequested lets the event loop run for a moment at most every 50 ms, so that
// the picture repaints and Esc or the Stop button can end the run after the
// current line.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "engine/Printing.h"
#include "core/Host.h"
#include "core/Session.h"
#include "ui/Dialogs.h"
#include "ui/RecentFiles.h"

class QPlainTextEdit;
class QSettings;
class QWidget;

namespace tavrix::ui {

class TEditForm;
class TDisplayForm;
class TPrintForm;
class TFillsForm;
class TWindowForm;
class HelpWindow;

class Program : public QObject, public Host {
public:
    Program();
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Session& session() { return session_; }
    TEditForm& editor() { return *edit_; }
    TDisplayForm& display() { return *display_; }
    TPrintForm& printForm() { return *print_; }
    TFillsForm& fillsForm() { return *fills_; }
    TWindowForm& windowForm() { return *window_; }
    // F&ills in either window: the fill style dialog.
    void ShowFills();
    HelpWindow& help() { return *help_; }
    Dialogs& dialogs() { return *dialogs_; }
    // Puts another answerer in place of the real dialogs (tests, unattended runs).
    void SetDialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // Shows the editor and the display window as the program starts.
    void ShowWindows();
    // The editor closed: the other windows go with it.
    void CloseOtherWindows();

    // Draw: the header lines, a clear and the whole listing.
    void Draw();
    // Re&Draw, zoom and resize: a clear and the listing again without the header.
    void Redraw();
    bool Running() const { return running_; }
    // Esc and Stop: the run ends after the current line.
    void RequestStop();

    // Prints the picture with the accepted page settings (print dialog first).
    void PrintPicture(QWidget* parent);
    // Opens a help document by its name ("TAVRIXComs", "TAVRIX", "TAVRIXErr", "TAVRIXCnvrt").
    void ShowHelp(const QString& name);

    // The statement that last painted the pixel, or the nearest pixel a few pixels
    // round it (a thin line is hard to hit): its first line, or -1.
    int LineAtPixel(QPoint pixel) const;
    // Ctrl+click on the picture: the editor selects that statement.
    void ShowStatementAt(QPoint pixel);

    // The listings opened last and the window places, kept in `settings` (not
    // owned) from now on; the windows go where they were.
    void RememberSettings(QSettings* settings);
    RecentFiles& recentFiles() { return recent_; }

    // A box through the dialogs, outside the core (file errors and questions).
    BoxAnswer Ask(BoxKind kind, const QString& text, BoxButtons buttons);

    // While one lives, the boxes and dialogs raised belong to `window`: a command
    // of the display window keeps its boxes over the picture even when the system
    // still holds the editor active.
    class CommandScope {
    public:
        CommandScope(Program& program, QWidget* window);
        ~CommandScope();
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        Program& program_;
        QWidget* previous_;
    };
    // The window a dialog of the command under way belongs to: the window of the
    // innermost CommandScope, else `window`.
    QWidget* DialogParent(QWidget* window) const;

    // --- Host ---
    int LineCount() override;
    std::string_view Line(int index) override;
    void InsertLine(int index, std::string_view text) override;
    void AppendLine(std::string_view text) override;
    // A figure's lines at the end of the listing: one step for Undo, and the
    // editor scrolled to show them.
    void AppendFigureLines(const std::vector<std::string>& lines);
    BoxAnswer Message(BoxKind kind, std::string_view text, BoxButtons buttons) override;
    DisplayArea SizeDisplayForPage(int pageWidthPx, int pageHeightPx) override;
    void RunStarting() override;
    void RunFinished() override;
    bool StopRequested() override;
    std::string ListingFolder() override;
    bool SetClipboardImage(const QImage& image) override;
    bool ClipboardImage(QImage& image) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes out the report lines earlier runs wrote.
    void RemovePreviousReport();
    // Writes the editor's and the display's places into the settings.
    void SaveWindowPlaces();
    void SyncLines();
    // A line the listing gained: marked when a run wrote it.
    void MarkNewLine(const QTextBlock& block);
    // The picture's owners follow the lines when the listing gains or loses lines.
    void FollowLineCount(int position);
    QPlainTextEdit& Memo();
    QWidget* ActiveWindow();
    // The statement's lines as the editor shows them, in global coordinates;
    // empty when they are not in view.
    QRect StatementOnScreen(const QTextBlock& first, const QTextBlock& last);

    std::unique_ptr<Dialogs> dialogs_;
    Session session_;
    // The windows are top-level widgets owned here; deleted in reverse order.
    std::unique_ptr<TEditForm> edit_;
    std::unique_ptr<TDisplayForm> display_;
    std::unique_ptr<TFillsForm> fills_;
    std::unique_ptr<TPrintForm> print_;
    std::unique_ptr<TWindowForm> window_;
    std::unique_ptr<HelpWindow> help_;

    // The listing as bytes, rebuilt from the memo after the user changed it.
    std::vector<std::string> lines_;
    bool linesStale_ = true;
    bool writingListing_ = false;

    // The last box of the run, and the statement it spoke of: cursors at the start
    // of its first and last lines, which lines inserted above push down with them.
    struct RunBox {
        QString text;
        QTextCursor first, last;
        QTextCursor call; // inside a subroutine: the start of the call that led there; else null
    };
    RunBox lastBox_;
    int lostLine_ = -1; // the first line whose characters became "?" for the run
    int blockCount_ = 0;
    RecentFiles recent_;

    QWidget* commandWindow_ = nullptr; // see CommandScope
    QWidget* runWindow_ = nullptr;     // the window active when the run was asked for
    QRect boxKeepClear_;               // what the next box must not cover (global)
    bool windowsPlaced_ = false; // where they were last time
    QTimer placesToSave_;        // runs from a window's move or resize to the writing of the places
    bool running_ = false;
    bool stopRequested_ = false;
    std::chrono::steady_clock::time_point lastPump_;
};

} // namespace tavrix::ui
