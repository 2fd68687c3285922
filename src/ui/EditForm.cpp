/*
 * Runs the editor window, where a listing of statements is typed, loaded, saved and handed to the
 * program to be drawn. Opening, New and closing pass through the save question first, then replace
 * the text together with its name, encoding, lock and watched file, so these have to change as one
 * set. A changed listing is also copied to a recovery file by a timer and before a draw, and that
 * copy is dropped once the text is saved or given up. Menu choices for lines and text become
 * statements that are carried out on the picture first and written into the listing only when they
 * succeed. Caret moves drive the line and column read-out and the warnings in the status bar.
 */
#include "ui/EditForm.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/Settings.h"
#include "engine/Surface.h"
#include "expr/MathFunctions.h"
#include "expr/NumberText.h"
#include "run/HeadlessHost.h"
#include "core/Messages.h"
#include "tools/FigureLines.h"
#include "ui/CodeEditor.h"
#include "ui/DisplayForm.h"
#include "ui/ListingHighlighter.h"
#include "ui/EditingCommands.h"
#include "ui/FindReplace.h"
#include "ui/RunLines.h"
#include "ui/ListingFile.h"
#include "ui/ListingWatcher.h"
#include "ui/PicturePrinting.h"
#include "ui/Recovery.h"
#include "ui/Program.h"
#include "ui/StatementLines.h"
#include "ui/WindowParts.h"
#include "core/Numbers.h"

namespace tavrix::ui {
namespace {

const char* const StartingText = "! TAVRIX\n"
                                 " Size          15  12\n"
                                 " WindowOrigin  0   0 \n"
                                 " PixelsPerCm   50\n"
                                 " Amove 0  0";

// Title and header only: HeaderEnd returns 4 here, which is also the line count, so a statement
// placed from within the header lands at the very end.
const char* const NewListingText = "! New TAVRIX Listing\n"
                                   "  Size         15 12\n"
                                   "  WindowOrigin 0  0\n"
                                   "  PixelsPerCm  50";

// Captions and patterns alternate, separated by '|'; an entry with several patterns joins them
// with ';'.
const char* const OpenFilter = "TAV Listing  (*.TAV)|*.TAV|Text File (*.TXT)|*.TXT|All Files (*.*)|*.*";
const char* const SaveFilter =
    "TAV Listings  (*.TAV)|*.TAV;*.TVB|Data Files      (*.DAT)|*.DAT|Text Files       (*.TXT)|*.TXT|"
    "All Files           (*.*)|*.*";

// The seven line styles of the Lines, Style menu, numbered 0..6.
constexpr std::array<const char*, 7> StyleItems = {"&Transparent", "&Solid", "&Dash", "D&ot",
                                                   "D&ashdot", "Das&hdotdot", "&Insideframe"};

// A number typed into a box: blanks around it are allowed.
bool TypedNumber(const QString& text, double& value) {
    size_t failPos = 0;
    const std::string bytes = ToWindows1252(text.trimmed());
    // An empty box is refused before the conversion is tried, so blanks alone never count as a
    // number.
    return !bytes.empty() && ConvertDecimal(bytes, value, failPos) == DecimalStatus::Ok;
}

QString AboutText() {
    return "TAVRIX  Version 1.00.2\n"
           "April 2000\n"
           "\n"
           "A listing of statements draws, in centimetres of a page,\n"
           "on the picture of the display window.\n"
           "Draw runs the listing; Esc or Stop ends a run.\n"
           "Help, Commands lists every statement.";
}

} // namespace

// The order matters: the button bar creates the caret labels that UpdatePosition writes to, and
// the starting text is set before the editor's signals are connected. The call to UpdatePosition
// at the end therefore gives the labels their first real values.
TEditForm::TEditForm(Program& program) : program_(program) {
    watcher_ = new ListingWatcher(*this, program_);
    setWindowTitle("TAV Editor");
    caption_ = windowTitle();
    setGeometry(100, 40, 500, 400);

    listingEditor_ = new CodeEditor(this);
    listingEditor_->setObjectName("EditMemo");
    QFont mono("Courier New");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(18);
    listingEditor_->setFont(mono);
    listingEditor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    listingEditor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BuildButtonBar(AddBottomPanel(this, listingEditor_, "SourceControls", 41));

    // Takes centralWidget() as its parent, so it is created after the call that lays out the
    // editor and the bottom panel. It floats over the editor and belongs to no layout; PlaceAbout
    // positions it.
    aboutPanel_ = new QTextEdit(centralWidget());
    aboutPanel_->setObjectName("About");
    aboutPanel_->setReadOnly(true);
    aboutPanel_->setStyleSheet("background-color: aqua;");
    aboutPanel_->setPlainText(AboutText());
    // Plain text carries no alignment, and each line of it is a block of its own, so the centring
    // has to be applied block by block.
    for (QTextBlock b = aboutPanel_->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(f);
    }
    // Mouse presses in a scrolling text widget arrive at its viewport, not at the widget itself,
    // so the filter must sit there for a click to close the panel.
    aboutPanel_->viewport()->installEventFilter(this);
    aboutPanel_->hide();

    BuildMenus();
    statusBar()->setObjectName("StatusBar");
    connect(listingEditor_, &CodeEditor::FileDropped, this, [this](const QString& path) { OpenFile(path); });
    SetListingText(StartingText);
    // The timer is a child of the window and keeps ticking for the window's life; SaveRecovery
    // decides at each tick whether there is anything to write.
    auto* recoveryTimer = new QTimer(this);
    connect(recoveryTimer, &QTimer::timeout, this, [this] { SaveRecovery(); });
    recoveryTimer->start(RecoveryInterval);
    listingEditor_->installEventFilter(this);
    connect(listingEditor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdatePosition(); });
    connect(listingEditor_, &QPlainTextEdit::selectionChanged, this, [this] { UpdatePosition(); });
    connect(listingEditor_, &QPlainTextEdit::textChanged, this, [this] { UpdatePosition(); });
    // Passes the stored caption back in, so that the title's star follows the document's flag, for
    // example when undo returns to the saved text.
    connect(listingEditor_->document(), &QTextDocument::modificationChanged, this, [this] { SetCaption(caption_); });
    UpdatePosition();
}

void TEditForm::BuildButtonBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    QFont bold("Arial");
    bold.setBold(true);
    bold.setPixelSize(18);
    // Makes a caption and a sunken value box, and stores the box through the reference so that the
    // member can be updated later.
    auto valuePanel = [&](const char* caption, const char* name, QLabel*& value) {
        auto* label = new QLabel(caption, bar);
        label->setFont(bold);
        row->addWidget(label);
        value = new QLabel(" 0", bar);
        value->setObjectName(name);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAutoFillBackground(true);
        value->setStyleSheet("background-color: white;");
        value->setMinimumWidth(64);
        row->addWidget(value);
    };
    valuePanel("Line", "LineValLabel", caretLineLabel_);
    valuePanel("Col", "ColValLabel", caretColumnLabel_);
    row->addStretch(1);
    auto button = [&](const char* caption, const char* name) { return AddButton(row, bar, caption, name); };
    drawButton_ = button("&Draw", "DrawBtn");
    stopButton_ = button("Sto&p", "StopBtn");
    // Nothing runs at the start; from then on SetRunning switches Stop on and Draw and Clear off,
    // and back.
    stopButton_->setEnabled(false);
    stopButton_->setToolTip("Ends the running listing after its current line (Esc)");
    closeButton_ = button("Cl&ose", "HideBtn");
    graphButton_ = button("&Graph", "GraphBtn");
    clearButton_ = button("&Clear", "ClearBtn");
    // Buttons as narrow as their captions, so that the editor fits beside the
    // display on a small screen.
    for (QPushButton* b : {drawButton_, stopButton_, closeButton_, graphButton_, clearButton_})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 20);
    connect(drawButton_, &QPushButton::clicked, this, [this] { DrawBtnClick(); });
    // F5 and Ctrl+Enter draw too, also while typing in the listing.
    auto* drawKeys = new QAction(this);
    drawKeys->setObjectName("DrawKeys");
    // Return and the keypad's Enter are different keys to Qt, so Ctrl needs a sequence with each.
    drawKeys->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                            QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(drawKeys, &QAction::triggered, this, [this] { DrawBtnClick(); });
    // An action that stands in no menu answers its shortcuts only after it has been added to a
    // widget.
    addAction(drawKeys);
    drawButton_->setToolTip("Runs the listing (F5, Ctrl+Enter)");
    connect(stopButton_, &QPushButton::clicked, this, [this] { program_.RequestStop(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { HideBtnClick(); });
    connect(graphButton_, &QPushButton::clicked, this, [this] { GraphBtnClick(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
    AddStopShortcut(this, program_);
    AddHelpShortcut(this, program_);
}

void TEditForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu("&File");
    // Handlers take no argument: the checked flag that triggered carries is dropped. The action is
    // returned so that a caller can set it up further.
    auto item = [this](QMenu* menu, const char* caption, const QKeySequence& keys, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    item(file, "&New", QKeySequence::New, [this] { FileNew(); });
    item(file, "&Open", QKeySequence::Open, [this] { FileOpen(); });
    item(file, "&Save", QKeySequence::Save, [this] { FileSave(); });
    item(file, "Save &as", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { FileSaveAs(); });
    recentMenu_ = file->addMenu("&Recent Files");
    // The entries are built each time the menu opens rather than once here, so files opened or
    // saved in the meantime appear.
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
        program_.recentFiles().FillMenu(recentMenu_, [this](const QString& path) { OpenFile(path); });
    });
    // Safe mode, for listings from others: they read only the files of their own
    // folder, no clipboard, and run a minute at most.
    QAction* safe = file->addAction("Sa&fe Mode");
    safe->setCheckable(true);
    // toggled fires in both directions, so unticking the entry resets the flag and puts the time
    // limit back to 0.
    connect(safe, &QAction::toggled, this, [this](bool on) {
        RunState& run = program_.session().run;
        run.safe = on;
        run.maxSeconds = on ? SafeModeSeconds : 0;
    });
    connect(file->addAction("&Close"), &QAction::triggered, this, [this] { close(); });
    item(file, "&Print", QKeySequence::Print, [this] { FilePrint(); });
    // Exit, Close and the window's own close button all end in closeEvent, which holds the
    // questions and the check for a run.
    connect(file->addAction("E&xit"), &QAction::triggered, this, [this] { FileExit(); });

    QMenu* edit = bar->addMenu("&Edit");
    QAction* undo = edit->addAction("&Undo");
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, listingEditor_, &QPlainTextEdit::undo);
    QAction* redo = edit->addAction("&Redo");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, listingEditor_, &QPlainTextEdit::redo);
    edit->addSeparator();
    item(edit, "Cu&t", QKeySequence::Cut, [this] { listingEditor_->cut(); });
    item(edit, "&Copy", QKeySequence::Copy, [this] { listingEditor_->copy(); });
    item(edit, "&Paste", QKeySequence::Paste, [this] { listingEditor_->paste(); });
    connect(edit->addAction("&Delete"), &QAction::triggered, this,
            [this] { listingEditor_->textCursor().removeSelectedText(); });
    item(edit, "Select &All", QKeySequence::SelectAll, [this] { listingEditor_->selectAll(); });
    edit->addSeparator();
    item(edit, "Dup&licate Line", QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        if (!program_.Running()) DuplicateLines(listingEditor_);
    });
    item(edit, "Toggle Co&mment", QKeySequence(Qt::CTRL | Qt::Key_Slash), [this] {
        if (!program_.Running()) ToggleComment(listingEditor_);
    });
    item(edit, "&Go to Line...", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GoToLineAsked(); });
    edit->addSeparator();
    QAction* find = edit->addAction("&Find...");
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] { findReplace().Open(false); });
    QAction* findNext = edit->addAction("Find &Next");
    findNext->setShortcut(QKeySequence::FindNext);
    connect(findNext, &QAction::triggered, this, [this] { findReplace().FindNext(); });
    QAction* replace = edit->addAction("R&eplace...");
    replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(replace, &QAction::triggered, this, [this] { findReplace().Open(true); });
    edit->addSeparator();
    connect(edit->addAction("Remove Re&port Lines"), &QAction::triggered, this, [this] { RemoveRunLines(); });

    QMenu* lines = bar->addMenu("&Lines");
    QMenu* style = lines->addMenu("&Style");
    // The number is captured by value, because the handler runs long after the loop has ended. Its
    // position in StyleItems is the style number: choosing Dash calls LinesStyle(2).
    for (int n = 0; n < static_cast<int>(StyleItems.size()); ++n)
        connect(style->addAction(StyleItems[static_cast<size_t>(n)]), &QAction::triggered, this,
                [this, n] { LinesStyle(n); });
    connect(lines->addAction("&Colour"), &QAction::triggered, this, [this] { LinesColour(); });
    connect(lines->addAction("&Width"), &QAction::triggered, this, [this] { LinesWidth(); });

    connect(bar->addAction("F&ills"), &QAction::triggered, this, [this] { program_.ShowFills(); });

    QMenu* text = bar->addMenu("&Text");
    connect(text->addAction("&Font"), &QAction::triggered, this, [this] { TextFont(); });
    text->addSeparator();
    connect(text->addAction("Font &Name"), &QAction::triggered, this, [this] { TextFontName(); });
    connect(text->addAction("Font &Colour"), &QAction::triggered, this, [this] { TextFontColour(); });
    connect(text->addAction("Font &Height"), &QAction::triggered, this, [this] { TextFontHeight(); });

    connect(bar->addAction("&About"), &QAction::triggered, this, [this] { ToggleAbout(); });
    AddHelpMenu(bar, program_);
}

// caption_ keeps the text without the star. The title can then be rebuilt from it any number of
// times without stars piling up, and the mark disappears as soon as Modified() turns false.
void TEditForm::SetCaption(const QString& caption) {
    caption_ = caption;
    // A changed listing is marked, as editors mark it: "*house.TAV".
    setWindowTitle(Modified() ? "*" + caption : caption);
}

// Lines count from 0, as in the read-out, and the box opens on the caret's line. Cancel, or text
// that is no whole number such as "12a", leaves the caret where it is without a message.
void TEditForm::GoToLineAsked() {
    const std::optional<QString> typed =
        program_.dialogs().AskText(program_.DialogParent(this), "Go to Line", "Line (from 0)",
                                   QString::number(listingEditor_->textCursor().blockNumber()));
    if (!typed) return;
    bool number = false;
    const int line = typed->trimmed().toInt(&number);
    if (!number) return;
    GoToLine(listingEditor_, line);
    // The question may have had another window as its parent, so the editor is brought forward
    // before the listing takes the focus.
    activateWindow();
    listingEditor_->setFocus();
}

QAction* TEditForm::MenuAction(const QString& path) const { return FindMenuAction(menuBar(), path); }

QString TEditForm::LineValue() const { return caretLineLabel_->text(); }
QString TEditForm::ColValue() const { return caretColumnLabel_->text(); }
bool TEditForm::Modified() const { return listingEditor_->document()->isModified(); }

// Both numbers count from 0: the caret before the first character of the listing shows 0 and 0.
// With a selection the function returns early, so the status bar and the remembered warning stay
// as they were.
void TEditForm::UpdatePosition() {
    const QTextCursor c = listingEditor_->textCursor();
    if (c.hasSelection()) {
        caretLineLabel_->setText(" Selectn");
        caretColumnLabel_->setText(" ");
        return;
    }
    caretLineLabel_->setText(" " + QString::number(c.blockNumber()));
    caretColumnLabel_->setText(" " + QString::number(c.positionInBlock()));
    // The reason of the caret line's marks stands in the status bar while the
    // caret is there; it leaves with the caret unless something else was said since.
    const QString warning = ListingHighlighter::WarningText(c.block());
    if (!warning.isEmpty()) ShowStatus(warning);
    else if (!warningShown_.isEmpty() && StatusText() == warningShown_) ShowStatus(QString());
    // An empty warning is remembered too. Once the caret has left a marked line, later moves find
    // warningShown_ empty and cannot clear a message that came from elsewhere.
    warningShown_ = warning;
}

// A press on the About panel closes it and is swallowed by returning true. The editor's events are
// only observed: after the read-out is refreshed they go on to the base class, so typing and
// clicking work as usual.
bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == aboutPanel_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        aboutPanel_->hide();
        return true;
    }
    if (watched == listingEditor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyRelease ||
                             event->type() == QEvent::MouseButtonRelease))
        UpdatePosition();
    return QMainWindow::eventFilter(watched, event);
}

void TEditForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The panel is placed even while hidden. PlaceAbout uses both the editor and the panel, so
    // both have to exist by the time a resize arrives.
    PlaceAbout();
}

void TEditForm::PlaceAbout() {
    const QRect area = listingEditor_->geometry();
    // Leaves at least 10 pixels on each side and stops growing at 360 by 220. An editor of 500 by
    // 300 gives a panel of 360 by 220, set 70 pixels in from the left and 40 down from the top.
    const int w = std::min(area.width() - 20, 360), h = std::min(area.height() - 20, 220);
    aboutPanel_->setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

void TEditForm::ToggleAbout() {
    if (aboutPanel_->isVisible()) {
        aboutPanel_->hide();
        return;
    }
    PlaceAbout();
    aboutPanel_->show();
    aboutPanel_->raise();
}

bool TEditForm::AboutShown() const { return aboutPanel_->isVisible(); }

// ---- The listing file ----

void TEditForm::SetListingText(const QString& text) {
    DropRecovery(); // the listing it kept was saved or given up at the save question
    listingEditor_->setPlainText(text);
    // A text put in by the program counts as saved. Clearing the flag also fires
    // modificationChanged, which takes the star off the title; OfferRecovery sets the flag again
    // afterwards for a restored listing.
    listingEditor_->document()->setModified(false);
}

// True means the caller may replace or close the listing. With nothing changed no question is
// asked.
bool TEditForm::AskToSave() {
    if (!Modified()) return true;
    const QString name = openName_.isEmpty() ? QString("The new listing") : openName_;
    switch (program_.Ask(BoxKind::Confirmation, name + " has been changed. Save new version?",
                         BoxButtons::SaveDiscardCancel)) {
    // A save that fails, or whose file dialog is cancelled, returns false and so stops the action
    // that asked, just as Cancel does.
    case BoxAnswer::Save: return FileSave();
    case BoxAnswer::Discard: return true;
    default: return false;
    }
}

// Writes the file and reports failure in a box, but changes neither the names nor the modified
// flag; callers do that once it returns true. Characters that the encoding could not hold bring a
// warning only, and the save still counts as done.
bool TEditForm::WriteListing(const QString& path) {
    QString error;
    int lostLine = -1;
    if (WriteListingFile(path, listingEditor_->toPlainText(), encoding_, byteOrderMark_, lostLine, error)) {
        program_.recentFiles().Add(path);
        if (lostLine >= 0) WarnLostCharacters(lostLine);
        return true;
    }
    program_.Ask(BoxKind::Error, "Cannot save the listing as \"" + path + "\": " + error +
                                     "\nThe listing is still in the editor.",
                 BoxButtons::OK);
    return false;
}

void TEditForm::WarnLostCharacters(int line) {
    program_.Ask(BoxKind::Warning, QString::fromStdString(LostCharactersMessage(line)), BoxButtons::OK);
}

// Does not ask about unsaved changes; OpenFile and FileOpen do so before calling. The file is read
// and the lock question answered before anything in the window changes, so each early return
// leaves the current listing intact.
bool TEditForm::LoadListing(const QString& path) {
    ListingFile file;
    QString error;
    if (!ReadListingFile(path, file, error)) {
        program_.Ask(BoxKind::Error, "Cannot open \"" + path + "\": " + error, BoxButtons::OK);
        return false;
    }
    bool readOnly = false;
    // A holder of 0 means that no other program has the listing; otherwise it is the process
    // number shown in the question.
    if (const qint64 holder = ListingLock::HolderOf(path); holder != 0) {
        const BoxAnswer answer = program_.Ask(
            BoxKind::Warning,
            "The listing \"" + path + "\" is open in another TAVRIX program (process " + QString::number(holder) +
                "). Changes saved in one would overwrite those of the other.",
            BoxButtons::ReadOnlyAnywayCancel);
        // In this box Yes stands for opening read-only and Ignore for opening anyway; with every
        // other answer the present listing stays.
        if (answer != BoxAnswer::Yes && answer != BoxAnswer::Ignore) return false;
        readOnly = answer == BoxAnswer::Yes;
    }
    // From here on the old listing is replaced. The text goes first because that clears the
    // modified flag, so the caption set below gets no star.
    SetListingText(file.text);
    encoding_ = file.encoding;
    byteOrderMark_ = file.byteOrderMark;
    openName_ = saveName_ = listingPath_ = path;
    watcher_->Follow(path);
    SetReadOnly(readOnly);
    // A read-only listing leaves the lock to the other program and gives up the one this window
    // held for its former file.
    if (readOnly) listingLock_.Release();
    else listingLock_.Hold(path);
    SetCaption(readOnly ? path + " (read-only)" : path);
    program_.recentFiles().Add(path);
    // The warnings wait until the text, names and lock belong together, since each opens a box
    // over the finished state. Lines count from 0, so a problem in the title line is reported too.
    if (file.firstLossyLine >= 0) WarnLostCharacters(file.firstLossyLine);
    if (file.firstCutLine >= 0) program_.Ask(BoxKind::Warning, CutLinesMessage(file.firstCutLine), BoxButtons::OK);
    return true;
}

bool TEditForm::OpenFile(const QString& path) {
    // A run is checked first, so no save question appears for an open that would be refused
    // anyway.
    if (program_.Running() || !AskToSave()) return false;
    return LoadListing(path);
}

int TEditForm::RemoveRunLines() {
    if (program_.Running()) return 0;
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function that edits the text.
    const int removed = ui::RemoveRunLines(listingEditor_);
    ShowStatus(QString("%1 report and diagnostics lines removed").arg(removed));
    return removed;
}

FindReplace& TEditForm::findReplace() {
    // Created at the first use and then kept, so all the find and replace menu entries share one
    // object.
    if (findReplace_ == nullptr) findReplace_ = new FindReplace(listingEditor_, this);
    return *findReplace_;
}

void TEditForm::ShowStatus(const QString& text) {
    // Messages are shown without a time limit: each stays until it is replaced or cleared with an
    // empty text.
    if (text.isEmpty()) statusBar()->clearMessage();
    else statusBar()->showMessage(text);
}

QString TEditForm::StatusText() const { return statusBar()->currentMessage(); }

bool TEditForm::FileNew() {
    if (!AskToSave()) return false;
    openName_ = saveName_ = "New.TAV";
    // Clearing the path detaches the window from the old file: recovery copies and the Save As
    // folder no longer follow it. The old recovery copy still goes, because DropRecovery works
    // from recoveryFile_ and not from this path.
    listingPath_.clear();
    watcher_->Follow(QString());
    listingLock_.Release();
    SetReadOnly(false);
    encoding_ = FileEncoding::Utf8;
    byteOrderMark_ = false;
    SetCaption("New.TAV");
    // After a Discard the document still counts as changed up to this point; setting the text
    // clears the flag, and the title loses its star.
    SetListingText(NewListingText);
    return true;
}

bool TEditForm::FileOpen() {
    if (!AskToSave()) return false;
    const std::optional<QString> name = program_.dialogs().OpenFile(this, OpenFilter, openName_);
    if (!name) return false;
    return LoadListing(*name);
}

bool TEditForm::FileSave() {
    // A listing that was never given a name asks for one, and so does one whose
    // file another program has open.
    if (openName_.isEmpty() || readOnly_) return FileSaveAs();
    saveName_ = openName_;
    // After a failed write the path, the caption, the modified flag and the recovery copy stay, so
    // the listing still counts as unsaved.
    if (!WriteListing(saveName_)) return false;
    listingPath_ = saveName_;
    watcher_->Follow(listingPath_);
    SetCaption("Save as " + saveName_);
    // The caption above was set while the flag was still up and so carried a star; clearing the
    // flag fires the signal that sets the title again without it.
    listingEditor_->document()->setModified(false);
    DropRecovery();
    return true;
}

bool TEditForm::FileSaveAs() {
    const std::optional<QString> name = program_.dialogs().SaveFile(this, SaveFilter, SaveAsPreset(), "TAV");
    if (!name) return false;
    if (!WriteListing(*name)) return false;
    // Save writes to this file from now on, and the questions name it: the file
    // the listing came from stays as it was.
    openName_ = saveName_ = listingPath_ = *name;
    watcher_->Follow(listingPath_);
    // The new file is this program's own, so a listing that was opened read-only can be edited
    // from here on, and its lock is taken below.
    SetReadOnly(false);
    listingLock_.Hold(*name);
    SetCaption("Saved as " + *name);
    listingEditor_->document()->setModified(false);
    DropRecovery();
    return true;
}

// Tries the listing's own folder, then Documents, then the home folder, moving on when a folder is
// unknown or no longer exists. The file name is fixed: a listing in C:/work/house.TAV gives
// C:/work/Temp.Tav.
QString TEditForm::SaveAsPreset() const {
    QString folder;
    if (!listingPath_.isEmpty()) folder = QFileInfo(listingPath_).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath("Temp.Tav");
}

void TEditForm::FilePrint() {
    QPrinter printer;
    if (!program_.dialogs().SetUpPrinter(this, printer)) return;
    QStringList lines;
    // The lines come from the editor's document, so changes not yet saved are printed as well.
    for (QTextBlock b = listingEditor_->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    if (!PrintListing(printer, lines, listingEditor_->font()))
        program_.Ask(BoxKind::Error, "The listing could not be printed.", BoxButtons::OK);
}

void TEditForm::FileExit() { close(); }

void TEditForm::closeEvent(QCloseEvent* event) {
    if (program_.Running()) {
        // A run must end before the program can: ask it to stop and stay open.
        program_.RequestStop();
        event->ignore();
        return;
    }
    // A changed listing asks one question, whose Cancel keeps the program open;
    // an unchanged one is confirmed.
    const bool confirmed = Modified() ? AskToSave()
                                      : program_.Ask(BoxKind::Confirmation, "Close TAVRIX ?",
                                                     BoxButtons::OKCancel) == BoxAnswer::OK;
    // Reached with false also when the user chose Save and the save did not succeed, so the window
    // stays open with the text still in it.
    if (!confirmed) {
        event->ignore();
        return;
    }
    closing_ = true;
    // After Discard the recovery copy still exists; left in place, it would be offered at the next
    // start although the user gave it up.
    DropRecovery();
    listingLock_.Release();
    event->accept();
    program_.CloseOtherWindows();
}

// ---- Buttons ----

void TEditForm::DrawBtnClick() {
    SaveRecovery(); // a run that brings the program down must not take the listing with it
    program_.Draw();
}

// ---- Crash recovery ----

void TEditForm::SaveRecovery() {
    // A listing opened read-only is the other program's to keep.
    if (!Modified() || readOnly_) return;
    // The name is derived from the listing's path, so the copy moves to another file when the path
    // has changed since the last one.
    const QString file = RecoveryFileFor(listingPath_);
    QString error;
    // The modified flag is left alone: a recovery copy does not count as a save, and the question
    // at closing still appears.
    if (!WriteRecovery(file, listingPath_, listingEditor_->toPlainText(), error)) {
        ShowStatus("The listing could not be kept for recovery: " + error);
        return;
    }
    // A copy under a former name is removed only after the new one has been written, so a failed
    // write leaves the earlier copy in place.
    if (!recoveryFile_.isEmpty() && recoveryFile_ != file) QFile::remove(recoveryFile_);
    recoveryFile_ = file;
}

// Does nothing when no copy was written. The name is cleared as well, so a later call cannot
// delete a file that this window has let go.
void TEditForm::DropRecovery() {
    if (!recoveryFile_.isEmpty()) QFile::remove(recoveryFile_);
    recoveryFile_.clear();
}

// Returns true once a listing has been restored, whatever happens to its file name afterwards, and
// false when the editor's text was left alone.
bool TEditForm::OfferRecovery() {
    const std::vector<RecoveredListing> found = FindRecoveries();
    if (found.empty()) return false;
    // One recovery is offered per call, the first found; others stay on disk. The reference points
    // into the local vector and is used down to the end of the function.
    const RecoveredListing& r = found.front();
    const QString which = r.listingPath.isEmpty() ? QString("A new listing") : "The listing \"" + r.listingPath + "\"";
    const BoxAnswer answer =
        program_.Ask(BoxKind::Confirmation,
                     which + " was not saved when TAVRIX last ended (changed " +
                         r.written.toString("yyyy-MM-dd hh:mm:ss") + ")." +
                         (r.savedSince ? " Its file was saved later, without these changes." : "") +
                         " Restore it?",
                     BoxButtons::RestoreDiscardLater);
    if (answer == BoxAnswer::No) QFile::remove(r.recoveryFile);
    // Discard has deleted the copy by now, while Later leaves it on disk to be found again.
    if (answer != BoxAnswer::Yes) return false;
    SetListingText(r.text);
    // SetListingText has just cleared the flag, but this text is in no saved listing. Without the
    // flag, closing would not offer to save it and SaveRecovery would skip it.
    listingEditor_->document()->setModified(true);
    SetReadOnly(false);
    // A restored listing is treated like a new one here: its next save is UTF-8 without a byte
    // order mark.
    encoding_ = FileEncoding::Utf8;
    byteOrderMark_ = false;
    // From now on the copy is this program's: written on, removed when saved.
    const QString mine = RecoveryFileFor(r.listingPath);
    if (mine != r.recoveryFile && !QFile::rename(r.recoveryFile, mine)) QFile::remove(r.recoveryFile);
    recoveryFile_ = mine;
    // An empty path means the listing never had a file. openName_ then stays empty, and that makes
    // Save ask for a name.
    if (r.listingPath.isEmpty() || QFileInfo::exists(r.listingPath)) {
        openName_ = saveName_ = listingPath_ = r.listingPath;
        if (!r.listingPath.isEmpty()) listingLock_.Hold(r.listingPath);
        watcher_->Follow(listingPath_);
        SetCaption(r.listingPath.isEmpty() ? QString("Recovered listing") : r.listingPath);
        return true;
    }
    // Its file is gone (moved, deleted, a folder renamed): a save to that name
    // could land anywhere, so the user says where it goes.
    openName_.clear();
    // With no open name and no path, Save keeps asking where to write even if the dialog below is
    // cancelled; saveName_ still holds the old name.
    listingPath_.clear();
    saveName_ = r.listingPath;
    SetCaption("Recovered listing");
    ShowStatus("The file \"" + r.listingPath + "\" no longer exists: choose where to save the listing.");
    const QString folder = QFileInfo(r.listingPath).absolutePath();
    // The old path is proposed while its folder still exists. Otherwise SaveAsPreset chooses, and
    // as the path was cleared above it begins with Documents.
    const QString preset = QFileInfo(folder).isDir() ? r.listingPath : SaveAsPreset();
    const std::optional<QString> name = program_.dialogs().SaveFile(this, SaveFilter, preset, "TAV");
    if (name && WriteListing(*name)) {
        openName_ = saveName_ = listingPath_ = *name;
        listingLock_.Hold(*name);
        watcher_->Follow(listingPath_);
        SetCaption("Saved as " + *name);
        listingEditor_->document()->setModified(false);
        DropRecovery();
    }
    // A cancelled dialog or a failed write changes nothing about the result: the restored text
    // stays in the editor, marked as changed and with its recovery copy kept.
    return true;
}

void TEditForm::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Two reasons can bar typing, a read-only listing and a run. Both are combined here and in
    // SetRunning, so ending one does not lift the other.
    listingEditor_->setReadOnly(readOnly || program_.Running());
}

void TEditForm::HideBtnClick() {
    // The window is only hidden, so no save question is asked and the listing stays loaded; the
    // display takes its place.
    hide();
    program_.display().show();
    program_.display().raise();
}

void TEditForm::GraphBtnClick() {
    program_.display().show();
    program_.display().raise();
    program_.display().activateWindow();
}

void TEditForm::ClearBtnClick() {
    // Clearing touches only the picture, never the listing, and is ignored while a run is drawing
    // on it.
    if (program_.Running()) return;
    ClearPicture(program_.session());
    program_.display().PictureChanged();
}

void TEditForm::SetRunning(bool running) {
    SetMenusEnabled(menuBar(), !running);
    for (QPushButton* b : {drawButton_, clearButton_}) b->setEnabled(!running);
    stopButton_->setEnabled(running);
    // The end of a run must not make a read-only listing editable, hence the second condition.
    listingEditor_->setReadOnly(running || readOnly_);
    // However the run ended, typing goes to the listing again, not to the button
    // that took the focus from a disabled Stop.
    if (!running) listingEditor_->setFocus();
}

// ---- Statement-inserting menus ----

int TEditForm::HeaderEnd() {
    // The title, then three header statements; comment lines among them belong
    // to the header.
    const int count = program_.LineCount();
    int statements = 0;
    for (int i = 1; i < count; ++i) {
        const std::string_view line = program_.Line(i);
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos || line[first] == '!') continue;
        if (++statements == 3) return i + 1;
    }
    return count;
}

// Tests the caret in the same way as PlaceStatement, so WriteSetting carries out the very form
// that is then written. A caret on the title line means that the statement goes to the end.
bool TEditForm::StatementAppended() const { return listingEditor_->textCursor().blockNumber() < 1; }

void TEditForm::PlaceStatement(const std::string& inserted, const std::string& appended) {
    const int caretLine = listingEditor_->textCursor().blockNumber();
    // Never inside the header: a caret there puts the line right after it.
    if (caretLine >= 1) program_.InsertLine(std::max(caretLine, HeaderEnd()), inserted);
    else program_.AppendLine(appended);
}

bool TEditForm::WriteSetting(const std::string& inserted, const std::string& appended) {
    // The line is carried out as the drawing tools carry out theirs, so that the
    // picture takes exactly what the next run will read; a line that fails has
    // shown its box and is not written.
    if (!ExecuteLines(program_.session(), {StatementAppended() ? appended : inserted})) return false;
    PlaceStatement(inserted, appended);
    return true;
}

// The only one of these menu commands whose inserted and appended forms are built separately; the
// others pass the same line twice.
void TEditForm::LinesStyle(int style) { WriteSetting(LineStyleStatement(style, false), LineStyleStatement(style, true)); }

void TEditForm::LinesColour() {
    Session& s = program_.session();
    const std::optional<int32_t> colour =
        program_.dialogs().ChooseColour(program_.DialogParent(this), s.gfx.picture.pen.colour);
    if (!colour) return;
    const std::string line = LineColourStatement(*colour);
    WriteSetting(line, line);
}

// Cancel therefore writes a line of width 0.01 just as OK on the untouched box does. An emptied
// box or text that is no number ends in the error below, and no line is written.
void TEditForm::LinesWidth() {
    Session& s = program_.session();
    // The input box gives back its default text when cancelled.
    const QString typed =
        program_.dialogs().AskText(program_.DialogParent(this), "Line width", "Width in cm", "0.01").value_or("0.01");
    double width = 0;
    if (!TypedNumber(typed, width)) {
        Fail(s, "U1: Error in entering line width");
        return;
    }
    // The typed text is passed on, and the converted width serves only as a check that it is a
    // number.
    const std::string line = LineWidthStatement(ToWindows1252(typed));
    WriteSetting(line, line);
}

void TEditForm::TextFont() {
    Session& s = program_.session();
    const TextFontSpec& font = s.gfx.textFont;
    // The dialog starts from the text font, its size given back as the points
    // the font line would write for it (height in cm = points / 28).
    const double pixelsPerCm = s.gfx.pixelsPerCm > 0 ? s.gfx.pixelsPerCm : 50;
    // Dividing the stored size by FontSizePerHeight and the scale gives the height in cm, and
    // PointsPerCm turns that into points: a height of 0.5 cm becomes 14. The dialog is given at
    // least 1 point, however small the font is.
    const int points = std::max(1, SaturatingInt(font.size * PointsPerCm / (FontSizePerHeight * pixelsPerCm)));
    const std::optional<FontChoice> choice = program_.dialogs().ChooseFont(
        program_.DialogParent(this), {FromWindows1252(font.name), points, font.colour});
    if (!choice) return;
    // Names are Windows-1252 in the session and in the statements but Unicode in the dialogs, so
    // they are converted on the way in and out.
    const std::string line = FontStatement(ToWindows1252(choice->name), choice->points, choice->colour);
    WriteSetting(line, line);
}

void TEditForm::TextFontName() {
    Session& s = program_.session();
    const std::optional<QString> name = program_.dialogs().AskText(
        program_.DialogParent(this), "Set Font", "Enter Font Name", FromWindows1252(s.gfx.textFont.name));
    if (!name) return;
    const std::string line = FontNameStatement(ToWindows1252(*name));
    WriteSetting(line, line);
}

void TEditForm::TextFontColour() {
    Session& s = program_.session();
    const std::optional<int32_t> colour =
        program_.dialogs().ChooseColour(program_.DialogParent(this), s.gfx.textFont.colour);
    if (!colour) return;
    const std::string line = FontColourStatement(*colour);
    WriteSetting(line, line);
}

void TEditForm::TextFontHeight() {
    const std::optional<QString> typed =
        program_.dialogs().AskText(program_.DialogParent(this), "Set Font Height", "Enter height 9cms)", QString());
    double height = 0;
    // Cancel and text that is no number both end here without a message or a statement, unlike the
    // line width, which reports an error.
    if (!typed || !TypedNumber(*typed, height)) return;
    const std::string line = FontHeightStatement(ToWindows1252(*typed));
    WriteSetting(line, line);
}

} // namespace tavrix::ui
