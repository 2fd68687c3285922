#include "ui/Program.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QEvent>

#include "core/TextEncoding.h"
#include "run/AllFunctions.h"
#include "run/RunLoop.h"
#include "tools/View.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/HelpWindow.h"
#include "ui/PicturePrinting.h"
#include "ui/PrintForm.h"
#include "ui/RunLines.h"
#include "ui/CodeEditor.h"
#include "ui/ListingHighlighter.h"
#include "ui/WindowForm.h"
#include "ui/WindowParts.h"

// The help documents and their pictures are compiled into this static library;
// the resources must be registered by name from outside any namespace.
static void RegisterHelpDocuments() {
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(help_pictures);
}

namespace tavrix::ui {
namespace {

// How often a run lets the event loop have a moment.
constexpr auto PumpInterval = std::chrono::milliseconds(50);
// How long after a window's last move or resize its place is written.
constexpr auto PlacesSaveDelay = std::chrono::milliseconds(500);

} // namespace

Program::Program() : dialogs_(std::make_unique<QtDialogs>()), session_(*this, AllFunctions()) {
    RegisterHelpDocuments();
    // Every window shows the program's icon, the one the desktop entry names.
    QApplication::setWindowIcon(QIcon(":/icons/tavrix.svg"));
    // The windows in their order of creation: the editor (the main window), the
    // display window, the fill style dialog, the printer page settings dialog,
    // the graphics window settings dialog; and the help window.
    edit_ = std::make_unique<TEditForm>(*this);
    display_ = std::make_unique<TDisplayForm>(*this);
    display_->setAttribute(Qt::WA_QuitOnClose, false);
    fills_ = std::make_unique<TFillsForm>(*this);
    fills_->setAttribute(Qt::WA_QuitOnClose, false);
    print_ = std::make_unique<TPrintForm>();
    print_->setAttribute(Qt::WA_QuitOnClose, false);
    window_ = std::make_unique<TWindowForm>(*this);
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    help_ = std::make_unique<HelpWindow>();
    for (QWidget* w : std::initializer_list<QWidget*>{fills_.get(), print_.get(), window_.get(), help_.get()})
        KeepOnScreenWhenShown(w);
    QTextDocument* doc = edit_->EditMemo()->document();
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        if (!writingListing_) linesStale_ = true;
    });
    blockCount_ = doc->blockCount();
    connect(doc, &QTextDocument::contentsChange, this, [this](int position, int, int) { FollowLineCount(position); });
}

Program::~Program() = default;

void Program::ShowWindows() {
    // Before the first Draw the display shows the blank page of the header.
    if (session_.gfx.bitmapWidth == 0 && ShowHeaderPage(session_)) display_->PictureChanged();
    if (!windowsPlaced_) {
        display_->ExpectOwnResize();
        PlaceSideBySide(edit_.get(), display_.get());
    }
    display_->show();
    edit_->show();
    edit_->raise();
    edit_->activateWindow();
}

void Program::RememberSettings(QSettings* settings) {
    recent_.Remember(settings);
    const bool editor = recent_.RestoreWindow(edit_.get(), "editor");
    const bool display = recent_.RestoreWindow(display_.get(), "display");
    windowsPlaced_ = editor && display;
    // The places are written soon after every move or resize, not only at a
    // normal end: a program that crashes comes back where it was.
    placesToSave_.setSingleShot(true);
    placesToSave_.setInterval(PlacesSaveDelay);
    connect(&placesToSave_, &QTimer::timeout, this, [this] { SaveWindowPlaces(); });
    edit_->installEventFilter(this);
    display_->installEventFilter(this);
}

void Program::SaveWindowPlaces() {
    recent_.SaveWindow(edit_.get(), "editor");
    recent_.SaveWindow(display_.get(), "display");
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        (watched == edit_.get() || watched == display_.get()))
        placesToSave_.start();
    return QObject::eventFilter(watched, event);
}

void Program::CloseOtherWindows() {
    placesToSave_.stop();
    SaveWindowPlaces();
    display_->hide();
    fills_->hide();
    print_->hide();
    window_->hide();
    help_->hide();
}

QPlainTextEdit& Program::Memo() { return *edit_->EditMemo(); }

QWidget* Program::ActiveWindow() {
    if (commandWindow_ != nullptr) return commandWindow_;
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : edit_.get();
}

Program::CommandScope::CommandScope(Program& program, QWidget* window)
    : program_(program), previous_(program.commandWindow_) {
    program_.commandWindow_ = window;
}

Program::CommandScope::~CommandScope() { program_.commandWindow_ = previous_; }

QWidget* Program::DialogParent(QWidget* window) const {
    return commandWindow_ != nullptr ? commandWindow_ : window;
}

// ---- Runs ----

void Program::Draw() {
    if (running_) return;
    RemovePreviousReport();
    DrawRun(session_);
}

void Program::Redraw() {
    if (running_) return;
    RemovePreviousReport();
    RedrawRun(session_);
}

void Program::RemovePreviousReport() {
    // Report lines do not pile up: the ones the last runs wrote go before the
    // next run writes its own (one Undo brings them back). Lines the user has
    // changed, and those of a listing as it was opened, stay for Remove Report Lines.
    RemoveRunLines(&Memo(), true);
}

void Program::RequestStop() {
    if (running_) stopRequested_ = true;
}

void Program::RunStarting() {
    running_ = true;
    runWindow_ = QApplication::activeWindow();
    stopRequested_ = false;
    lastBox_ = RunBox{};
    edit_->ShowStatus(QString());
    lastPump_ = std::chrono::steady_clock::now();
    edit_->SetRunning(true);
    display_->SetRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Program::RunFinished() {
    QApplication::restoreOverrideCursor();
    running_ = false;
    edit_->SetRunning(false);
    // A run that ended on an error shows where: the last box spoke of it.
    if (session_.run.EndedEarly() && session_.run.end != RunEnd::Halted && !lastBox_.text.isEmpty()) {
        SelectLines(&Memo(), lastBox_.first.block(), lastBox_.last.block());
        QString status = lastBox_.text;
        if (!lastBox_.call.isNull())
            status += QString(" (in the subroutine called on line %1)").arg(lastBox_.call.block().blockNumber());
        edit_->ShowStatus(status);
    } else if (lostLine_ >= 0) {
        edit_->ShowStatus(QString::fromStdString(LostCharactersMessage(lostLine_)));
    }
    display_->SetRunning(false);
    display_->ShowFinishedPicture();
    display_->show();
    display_->raise();
    // The picture stays in view beside the editor, and the keyboard goes back
    // where the run was asked for: a Draw from the listing leaves the caret there
    // (a key letter typed into the display would fire its buttons), a zoom or
    // ReDraw of the display leaves the display active. A run that stopped on an
    // error always hands the keyboard to the listing, where the fix is typed.
    const bool toListing = edit_->isVisible() && (runWindow_ != display_.get() || session_.run.EndedEarly());
    if (toListing) {
        edit_->raise();
        edit_->activateWindow();
        edit_->EditMemo()->setFocus();
    } else {
        display_->activateWindow();
    }
}

bool Program::StopRequested() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ >= PumpInterval) {
        display_->PictureChanged();
        QApplication::processEvents();
        lastPump_ = std::chrono::steady_clock::now();
    }
    return stopRequested_;
}

// ---- The listing ----

void Program::SyncLines() {
    if (!linesStale_) return;
    lines_.clear();
    lostLine_ = -1;
    const QTextDocument* doc = Memo().document();
    if (!doc->isEmpty())
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            int lost = -1;
            lines_.push_back(ToWindows1252(b.text(), &lost));
            if (lost >= 0 && lostLine_ < 0) lostLine_ = b.blockNumber();
        }
    linesStale_ = false;
}

int Program::LineCount() {
    SyncLines();
    return static_cast<int>(lines_.size());
}

std::string_view Program::Line(int index) {
    SyncLines();
    return lines_[static_cast<size_t>(index)];
}

void Program::InsertLine(int index, std::string_view text) {
    SyncLines();
    const int count = static_cast<int>(lines_.size());
    if (index >= count) {
        AppendLine(text);
        return;
    }
    if (index < 0) index = 0;
    writingListing_ = true;
    const QTextBlock at = Memo().document()->findBlockByNumber(index);
    const bool atRunLine = IsMarkedRunLine(at);
    QTextCursor c(at);
    c.insertText(FromWindows1252(text) + "\n");
    writingListing_ = false;
    lines_.insert(lines_.begin() + index, std::string(text));
    // The mark goes to the new line when a run wrote it, and stays with the old one.
    const QTextBlock inserted = Memo().document()->findBlockByNumber(index);
    MarkNewLine(inserted);
    MarkRunLine(inserted.next(), atRunLine);
}

void Program::MarkNewLine(const QTextBlock& block) {
    MarkRunLine(block, running_);
    edit_->EditMemo()->highlighter().rehighlightBlock(block);
}

void Program::AppendLine(std::string_view text) {
    SyncLines();
    writingListing_ = true;
    QTextCursor c(Memo().document());
    c.movePosition(QTextCursor::End);
    c.insertText(lines_.empty() ? FromWindows1252(text) : "\n" + FromWindows1252(text));
    writingListing_ = false;
    lines_.emplace_back(text);
    MarkNewLine(Memo().document()->lastBlock());
}

void Program::AppendFigureLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // An edit block spans every cursor of the document.
    QTextCursor block(Memo().document());
    block.beginEditBlock();
    for (const std::string& line : lines) AppendLine(line);
    block.endEditBlock();
    QScrollBar* bar = Memo().verticalScrollBar();
    bar->setValue(bar->maximum());
}

// ---- The picture's statements ----

void Program::FollowLineCount(int position) {
    const QTextDocument* doc = Memo().document();
    const int delta = doc->blockCount() - blockCount_;
    blockCount_ = doc->blockCount();
    if (delta == 0) return;
    // Lines inserted at the very start of a line push that line down too.
    const QTextBlock at = doc->findBlock(position);
    const int line = at.blockNumber();
    session_.gfx.picture.ShiftOwners(delta > 0 && position == at.position() ? line : line + 1, delta);
}

int Program::LineAtPixel(QPoint pixel) const { return NearestOwner(session_.gfx.picture, {pixel.x(), pixel.y()}); }

void Program::ShowStatementAt(QPoint pixel) {
    const int line = LineAtPixel(pixel);
    const QTextDocument* doc = Memo().document();
    if (line < 0 || line >= doc->blockCount()) {
        edit_->ShowStatus("No statement has painted this pixel");
        return;
    }
    const QTextBlock first = doc->findBlockByNumber(line);
    SelectLines(&Memo(), first, StatementEnd(first));
    edit_->ShowStatus(QString("Line %1 painted this pixel").arg(line));
    edit_->show();
    edit_->raise();
}

// ---- Boxes, display, clipboard ----

BoxAnswer Program::Ask(BoxKind kind, const QString& text, BoxButtons buttons) {
    // The busy cursor of a run is not the box's.
    if (running_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const BoxAnswer answer = dialogs_->Message(ActiveWindow(), kind, text, buttons, boxKeepClear_);
    if (running_) QApplication::restoreOverrideCursor();
    return answer;
}

BoxAnswer Program::Message(BoxKind kind, std::string_view text, BoxButtons buttons) {
    // A message quoting a huge token is shown with its start only.
    constexpr size_t MaxShown = 400;
    QString shown = FromWindows1252(text.substr(0, MaxShown));
    if (text.size() > MaxShown) shown += "...";
    if (running_) {
        // The statement the box speaks of, held in the editor's text, so that the
        // lines the run inserts before the end do not lose it.
        const QTextBlock first = Memo().document()->findBlockByNumber(session_.run.statementLine);
        lastBox_ = {shown, QTextCursor(first), QTextCursor(StatementEnd(first)), QTextCursor()};
        // Inside a subroutine: the statement of the call that led there.
        const ControlState& c = session_.control;
        if (c.callDepth > 0) {
            const QTextBlock call =
                Memo().document()->findBlockByNumber(c.calls[static_cast<size_t>(c.callDepth - 1)].callLine);
            if (call.isValid()) lastBox_.call = QTextCursor(call);
        }
        // The box shows over windows brought up to date: the picture as far as
        // the run has drawn it, the statement selected and in view, and the box
        // itself off that statement.
        display_->PictureChanged();
        SelectLines(&Memo(), first, StatementEnd(first));
        boxKeepClear_ = StatementOnScreen(first, StatementEnd(first));
    }
    const BoxAnswer answer = Ask(kind, shown, buttons);
    boxKeepClear_ = QRect();
    return answer;
}

QRect Program::StatementOnScreen(const QTextBlock& first, const QTextBlock& last) {
    if (!edit_->isVisible() || !first.isValid() || !last.isValid()) return {};
    CodeEditor& memo = *edit_->EditMemo();
    const QRect top = memo.cursorRect(QTextCursor(first));
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect bottom = memo.cursorRect(end);
    // The lines across the editor's width, as far as they are in view.
    QRect lines(QPoint(0, top.top()), QPoint(memo.viewport()->width() - 1, bottom.bottom()));
    lines = lines.intersected(memo.viewport()->rect());
    if (lines.isEmpty()) return {};
    return QRect(memo.viewport()->mapToGlobal(lines.topLeft()), lines.size());
}

DisplayArea Program::SizeDisplayForPage(int pageWidthPx, int pageHeightPx) {
    // One pixel more each way, so that both edges of the page are on the picture.
    const DisplayArea area{pageWidthPx + 1, pageHeightPx + 1};
    display_->SizePictureForPage(area.width, area.height);
    return area;
}

bool Program::SetClipboardImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setImage(image);
    return true;
}

bool Program::ClipboardImage(QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    image = clipboard->image();
    return !image.isNull();
}

// ---- Printing and help ----

void Program::PrintPicture(QWidget* parent) {
    if (running_) return;
    // The printer's own resolution: at screen resolution the picture would be
    // placed in screen pixels on a page measured in them.
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs_->SetUpPrinter(parent, printer)) return;
    ui::PrintPicture(session_, printer, print_->Accepted());
}

void Program::ShowHelp(const QString& name) { help_->Open(name); }

void Program::ShowFills() {
    if (running_) return;
    fills_->show();
    fills_->raise();
    fills_->activateWindow();
}

// Data files with relative names lie beside the listing's file.
std::string Program::ListingFolder() {
    const QString& file = edit_->ListingPath();
    if (file.isEmpty()) return {};
    return QFileInfo(file).absolutePath().toLocal8Bit().toStdString();
}

} // namespace tavrix::ui
