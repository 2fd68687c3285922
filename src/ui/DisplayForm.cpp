#include "ui/DisplayForm.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/ImageOps.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/PictureExport.h"
#include "engine/Surface.h"
#include "graphs/GraphDrawing.h"
#include "core/TextEncoding.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/WindowForm.h"
#include "ui/WindowParts.h"
#include "ui/PrintForm.h"
#include "ui/Program.h"
#include "ui/StatementLines.h"

namespace tavrix::ui {
namespace {

constexpr int PanelHeight = 50;
// The least height of the picture worth keeping the window beside the editor for.
constexpr int LeastPictureHeight = 120;
// The quiet time after the last resize event before HandResized looks at the new size, so that
// dragging a window edge does not redraw at every step.
constexpr auto ResizeSettleTime = std::chrono::milliseconds(150);
// Must stay longer than ResizeSettleTime: the timer started by the program's own resize fires
// after about 150 ms and has to find this deadline still ahead, or the resize would be taken as
// the user's.
constexpr auto OwnResizeTime = std::chrono::milliseconds(600);

// Pairs of caption and pattern, all separated by '|'.
const char* const BitmapFilter =
    "Bit Map File (Default) (*.bmp)|*.bmp|PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg|"
    "PDF Document (*.pdf)|*.pdf|All Files (*.*)|*.*";
const char* const BitmapOpenFilter = "Bit Map Files (Default) (*.bmp)|*.bmp|All Files (*.*)|*.*";

constexpr std::array<const char*, 10> ToolCaptions = {"Li&ne", "Box",  "Circle", "Arc",     "Mark",
                                                      "Text",  "Square", "Ellipse", "Narc", "Bezier"};
constexpr std::array<Tool, 10> ButtonTools = {Tool::Line, Tool::Box,
                                               Tool::Circle, Tool::Arc, Tool::Marker, Tool::Text,
                                               Tool::Square, Tool::Ellipse, Tool::Narc, Tool::Bezier};
// Caption colours of the tool buttons: the chosen one pale yellow, the others navy.
const char* const ChosenToolStyle = "QPushButton { color: #FFFFCA; background: navy; }";
const char* const ToolStyle = "QPushButton:enabled { color: navy; }";
// "&D" on the zoom button while a tool draws: aqua on a dark grey, which reads
// well (a contrast of about 10 to 1; on mid grey it was 3 to 1).
const char* const DrawingModeStyle = "color: #00FFFF; background: #303030;";
// The position in this array is the number handed to the editor's LinesStyle, so the order
// matters.
constexpr std::array<const char*, 7> StyleItems = {"&Clear", "&Solid", "&Dash", "D&ot",
                                                   "D&ashdot", "Das&hdotdot", "&Insideframe"};

// ZCursor: a 32 x 32 monochrome arrow with a small Z, its hot spot at the top left.
QCursor ZCursor() {
    // In a QCursor pair, a pixel set in both bitmaps is black, one set in the mask alone is white,
    // and one set in neither is transparent. A new QBitmap has undefined content, hence the two
    // fills.
    QBitmap shape(32, 32), mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
    const QPolygon zed({{14, 18}, {24, 18}, {24, 20}, {17, 28}, {24, 28}, {24, 30}, {14, 30}, {14, 28},
                        {21, 20}, {14, 20}});
    // The mask gets both figures filled, so that everything drawn in the shape is covered. In the
    // shape the arrow is an outline and the Z is solid.
    for (QBitmap* b : {&mask, &shape}) {
        QPainter p(b);
        p.setPen(Qt::color1);
        p.setBrush(Qt::color1);
        if (b == &mask) {
            p.drawPolygon(arrow);
            p.drawPolygon(zed);
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(arrow); // a black outline, white inside
            p.setBrush(Qt::color1);
            p.drawPolygon(zed);
        }
    }
    return QCursor(shape, mask, 0, 0);
}

// Used to put the text of the value labels back into a Readout, whose values are Latin-1 strings.
std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

} // namespace

// ---- Image1 ----

PictureView::PictureView(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName("Image1");
    // Without tracking, Qt sends move events only while a button is held, and the read-out would
    // stand still under a free mouse.
    setMouseTracking(true);
    setCursor(ZCursor());
    // Tells Qt not to erase the background first, which holds because paintEvent fills its whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Refresh() {
    const GraphicsState& g = program_.session().gfx;
    const QSize size(std::max(g.bitmapWidth, 1), std::max(g.bitmapHeight, 1));
    if (this->size() != size) setFixedSize(size);
    sharp_ = QImage();
    update();
}

const QImage& PictureView::Shown() {
    const Canvas& picture = program_.session().gfx.picture;
    const qreal ratio = devicePixelRatioF();
    // On a screen of more than one device pixel per pixel the picture is drawn
    // again from its recording at the screen's ratio, as Save Image does at a
    // scale, so that lines and text are sharp; while a run goes on, the pixels
    // stand in for it. Page coordinates stay those of the picture's own pixels.
    if (ratio <= 1 || program_.Running()) return picture.Image();
    if (sharp_.isNull() || sharp_.devicePixelRatio() != ratio) {
        sharp_ = RenderRecording(picture.recording(), ratio, false);
        if (sharp_.isNull()) return picture.Image();
        sharp_.setDevicePixelRatio(ratio);
    }
    return sharp_;
}

// Clearing an overlay that is already clear returns at once. CancelGesture does this on many
// clicks and activations, and none of them then costs a repaint.
void PictureView::SetOverlay(QImage overlay) {
    if (overlay.isNull() && overlay_.isNull()) return;
    overlay_ = std::move(overlay);
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(0, 0, Shown());
    // A tool's figure in progress lies over the picture, never on it.
    if (!overlay_.isNull()) p.drawImage(0, 0, overlay_);
}

// Ctrl with the left button asks for the statement and sends no Pressed, so it can neither zoom
// nor start a figure. Ctrl with another button still goes out as Pressed.
void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        emit StatementWanted(event->position().toPoint());
        return;
    }
    emit Pressed(event->position().toPoint(), event->button());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) { emit Moved(event->position().toPoint()); }

// Qt delivers the second press of a double click here instead of to mousePressEvent, so a double
// click gives one Pressed, from its first press, and then DoubleClicked.
void PictureView::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position().toPoint(), event->button());
}

void PictureView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // A notch of an ordinary wheel is 120; touchpads send smaller turns.
    constexpr int Notch = 120;
    // Small turns add up until they make a full notch. Three turns of 50 give 50, 100 and 150: no
    // step twice, then one step with 30 left over for the next turn.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / Notch;
    // Division cuts towards zero, so the rest keeps its sign: -150 gives -1 step and leaves -30.
    wheelAngle_ -= steps * Notch;
    if (steps != 0) emit ZoomWheel(steps, event->position().toPoint());
    event->accept();
}

// ---- The window ----

// A command of this window: the boxes and dialogs it raises are this window's.
template <class Command> auto TDisplayForm::Own(Command command) {
    // Wraps a command in a slot that holds a CommandScope for as long as the command runs. The
    // command is copied into the slot, so it must capture by value whatever outlives the connect
    // call. A button's clicked(bool) cannot be passed to a command without parameters, so such a
    // command is called with none.
    return [this, command](auto... args) {
        Program::CommandScope scope(program_, this);
        // A command takes the signal's arguments, or none of them.
        if constexpr (std::is_invocable_v<Command, decltype(args)...>) command(args...);
        else command();
    };
}

TDisplayForm::TDisplayForm(Program& program) : program_(program) {
    setWindowTitle("Tav Display");
    setGeometry(30, 40, 600, 400);
    pictureArea_ = new QScrollArea(this);
    pictureArea_->setFrameShape(QFrame::NoFrame);
    pictureArea_->setWidgetResizable(false);
    pictureArea_->setBackgroundRole(QPalette::Dark);
    picture_ = new PictureView(program, pictureArea_);
    pictureArea_->setWidget(picture_);
    bottomPanel_ = AddBottomPanel(this, pictureArea_, "DisplayPanel", PanelHeight);
    BuildPanel(bottomPanel_);
    BuildMenus();

    connect(picture_, &PictureView::Pressed, this, Own([this](QPoint p, Qt::MouseButton b) {
        if (tools_.Selected() == Tool::Zoom) {
            // The middle button and Space with the left one pan; the middle
            // button's redraw waits for its release, which is a click only when
            // the mouse did not move.
            if (b == Qt::MiddleButton || (b == Qt::LeftButton && spaceHeld_)) StartPan(p, b);
            else ZoomClick(p, b);
        } else if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) {
            ToolPress(p, b);
        }
    }));
    connect(picture_, &PictureView::Moved, this, [this](QPoint p) {
        if (pan_.button != Qt::NoButton) {
            PanTo(p);
            return;
        }
        ToolMove(p);
        UpdateReadout(p);
    });
    connect(picture_, &PictureView::Released, this, Own([this](QPoint p, Qt::MouseButton b) {
        if (pan_.button != Qt::NoButton) {
            if (b == pan_.button) EndPan(p);
            return;
        }
        ToolRelease(p);
    }));
    // Space held over the picture turns the left button to panning.
    picture_->setFocusPolicy(Qt::ClickFocus);
    picture_->installEventFilter(this);
    connect(picture_, &PictureView::DoubleClicked, this, Own([this] { AxisTestDrawing(); }));
    connect(picture_, &PictureView::ZoomWheel, this, Own([this](int steps, QPoint p) { ZoomStep(steps, p); }));
    connect(picture_, &PictureView::StatementWanted, this, [this](QPoint p) { program_.ShowStatementAt(p); });
    resizeSettle_.setSingleShot(true);
    resizeSettle_.setInterval(ResizeSettleTime);
    connect(&resizeSettle_, &QTimer::timeout, this, Own([this] { HandResized(); }));
    // Esc stops a run, or else drops the gesture under way.
    connect(AddStopShortcut(this, program_), &QAction::triggered, this, [this] { CancelGesture(); });
    AddHelpShortcut(this, program_);
    connect(menuBar(), &QMenuBar::triggered, this, [this] { CancelGesture(); });
    ZoomBtnClick();
}

void TDisplayForm::BuildPanel(QWidget* panel) {
    // The labels are measured with this same font below; a different font on the panel would make
    // the fixed widths wrong.
    QFont small = font();
    small.setPixelSize(11);
    panel->setFont(small);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 1, 2, 1);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);

    // Every part of the read-out keeps the width of its longest text, so that the
    // row, and the buttons after it, stay in place in every mode.
    auto* readout = new QHBoxLayout;
    const QFontMetrics metrics(small);
    // Gives the width in pixels of the longest of the texts plus 6 to spare. A new text for a
    // label has to be added to its list here, or it may be cut off.
    auto widest = [&](std::initializer_list<const char*> texts) {
        int width = 0;
        for (const char* t : texts) width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(t)));
        return width + 6;
    };
    readoutTitle_ = new QLabel("Screen Position", panel);
    readoutTitle_->setObjectName("PosnLabel");
    readoutTitle_->setFixedWidth(widest({"Screen Position", "Window Position", "Abs. Position", "Local x,y",
                                         "Local Polar", "Scale Factor", "Current Origin", "Current Zoom"}));
    readout->addWidget(readoutTitle_);
    const int nameWidth = widest({"x", "y", "r", "a"});
    // Room for the widest number the read-out writes, and the frame.
    const int valueWidth = widest({" -99999.999"}) + 4;
    // Adds a name and a sunken value box to the row. The label pointers come in by reference, so
    // the call fills in the class members.
    auto valuePanel = [&](QLabel*& name, const char* caption, QLabel*& value, const char* objectName) {
        name = new QLabel(caption, panel);
        name->setFixedWidth(nameWidth);
        readout->addWidget(name);
        value = new QLabel("  0", panel);
        value->setObjectName(objectName);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setFixedWidth(valueWidth);
        readout->addWidget(value);
    };
    valuePanel(xNameLabel_, "x", xValueLabel_, "xLabel");
    valuePanel(yNameLabel_, "y", yValueLabel_, "yLabel");
    unitLabel_ = new QLabel(" cm", panel);
    unitLabel_->setFixedWidth(widest({" cm", "cm", "Deg", "Rad"}));
    readout->addWidget(unitLabel_);
    statementLineLabel_ = new QLabel(panel);
    statementLineLabel_->setObjectName("LineReadout");
    statementLineLabel_->setFixedWidth(widest({" line 99999"}));
    statementLineLabel_->setToolTip("The line of the statement that painted the pixel under the mouse (Ctrl+click selects it)");
    readout->addWidget(statementLineLabel_);
    readoutModeButton_ = new QPushButton("&>", panel);
    readoutModeButton_->setObjectName("ModeButton");
    readoutModeButton_->setFixedWidth(24);
    connect(readoutModeButton_, &QPushButton::clicked, this, [this] { ModeButtonClick(); });
    readout->addWidget(readoutModeButton_);
    grid->addLayout(readout, 0, 0);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* caption, const char* name) { return AddButton(buttons, panel, caption, name); };
    copyButton_ = button("Cop&y", "CopyButton");
    pasteButton_ = button("&Paste", "PasteButton");
    // Copy and paste are tools, not commands: the click merely chooses them and the work follows
    // on the picture. SelectTool drops an old gesture itself, so these two are left out of the
    // pressed list below.
    connect(copyButton_, &QPushButton::clicked, this, [this] { SelectTool(Tool::Copy); });
    connect(pasteButton_, &QPushButton::clicked, this, [this] { SelectTool(Tool::Paste); });
    QPushButton* save = button("Sa&ve", "SaveButton");
    QPushButton* print = button("Prin&t", "PrintButton");
    QPushButton* redraw = button("Re&Draw", "ReDrawBitBtn1");
    QPushButton* clear = button("&Clear", "ClearBitBtn");
    QPushButton* edit = button("&Edit", "EditButton");
    zoomButton_ = button("&Z", "ZoomBtn");
    zoomButton_->setFixedWidth(28);
    connect(save, &QPushButton::clicked, this, Own([this] { SaveButtonClick(); }));
    connect(print, &QPushButton::clicked, this, Own([this] { program_.PrintPicture(this); }));
    connect(redraw, &QPushButton::clicked, this, Own([this] { program_.Redraw(); }));
    connect(clear, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(edit, &QPushButton::clicked, this, [this] {
        program_.editor().show();
        program_.editor().raise();
        program_.editor().activateWindow();
    });
    connect(zoomButton_, &QPushButton::clicked, this, [this] { ZoomBtnClick(); });
    // The buttons SetRunning switches off, with the tool buttons added further down. Edit, the
    // zoom button and the read-out mode button are not among them and stay usable during a run.
    runButtons_ = {save, print, redraw, clear, copyButton_, pasteButton_};
    // Qt sends pressed before clicked, so a half-drawn figure is dropped before the button's
    // command acts.
    for (QPushButton* b : {save, print, redraw, clear, edit})
        connect(b, &QPushButton::pressed, this, [this] { CancelGesture(); });
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1);

    auto* tools = new QHBoxLayout;
    for (size_t i = 0; i < ToolCaptions.size(); ++i) {
        auto* b = new QPushButton(ToolCaptions[i], panel);
        b->setObjectName(QString("BitBtn%1").arg(i + 1));
        b->setStyleSheet(ToolStyle);
        b->setAutoDefault(false);
        // The index is captured by value, since the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] { SelectTool(ButtonTools[i]); });
        tools->addWidget(b);
        toolButtons_[i] = b;
        runButtons_.push_back(b);
    }
    toolTextBox_ = new QLineEdit(panel);
    toolTextBox_->setObjectName("TextEdit");
    toolTextBox_->setMinimumWidth(120);
    // Its room is kept while it is hidden, so that the buttons never move.
    QSizePolicy keepRoom = toolTextBox_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    toolTextBox_->setSizePolicy(keepRoom);
    toolTextBox_->hide();
    // The tool's text follows each keystroke, converted to Windows-1252, so there is nothing to
    // confirm before placing it.
    connect(toolTextBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { tools_.SetText(ToWindows1252(text)); });
    tools->addWidget(toolTextBox_);
    tools->addStretch(1);
    grid->addLayout(tools, 1, 0, 1, 2);
    // Buttons as narrow as their captions, so that the panel fits small screens,
    // and all of one height: the colours of a chosen tool or of "&Z" must not
    // make a button, and with it a whole row, grow.
    const int height = copyButton_->sizeHint().height();
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        // A fixed width also sets the maximum width, so this test skips the read-out mode button
        // and the zoom button, which keep their 24 and 28 pixels. For the others the '&' is taken
        // out before measuring because it is not shown.
        if (b->maximumWidth() == QWIDGETSIZE_MAX)
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 14);
        b->setFixedHeight(height);
        b->setFont(small); // its own, which a style sheet set later keeps
    }
}

void TDisplayForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* window = bar->addMenu("&Window");
    connect(window->addAction("&Reset"), &QAction::triggered, this, [this] {
        program_.windowForm().show();
        program_.windowForm().raise();
        program_.windowForm().activateWindow();
    });
    connect(window->addAction("Res&tore"), &QAction::triggered, this, Own([this] {
        program_.windowForm().DefaultsClick();
        program_.windowForm().AcceptClick();
    }));
    window->addSeparator();
    QAction* zoomIn = window->addAction("Zoom &In");
    // Ctrl+= is added because on many keyboards plus shares a key with = and would need Shift as
    // well.
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn, &QAction::triggered, this, Own([this] { ZoomStep(1); }));
    QAction* zoomOut = window->addAction("Zoom O&ut");
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, Own([this] { ZoomStep(-1); }));
    QAction* zoomHome = window->addAction("&Whole Page");
    zoomHome->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(zoomHome, &QAction::triggered, this, Own([this] { ZoomToHome(); }));
    QMenu* image = bar->addMenu("I&mage");
    connect(image->addAction("&Load"), &QAction::triggered, this, Own([this] { LoadClick(); }));
    connect(image->addAction("&Save"), &QAction::triggered, this, Own([this] { SaveButtonClick(); }));
    QAction* smooth = image->addAction("S&mooth Drawing");
    smooth->setCheckable(true);
    // Set before the toggled signal is connected, so that showing the starting state does not
    // write it back to the session.
    smooth->setChecked(program_.session().gfx.antialiasOption);
    connect(smooth, &QAction::toggled, this, [this](bool on) { program_.session().gfx.antialiasOption = on; });
    MarkLater(image->addAction("E&xit"));
    QMenu* printer = bar->addMenu("Printe&r");
    connect(printer->addAction("Page Settings"), &QAction::triggered, this, [this] {
        program_.printForm().show();
        program_.printForm().raise();
    });
    connect(printer->addAction("Print"), &QAction::triggered, this, Own([this] { program_.PrintPicture(this); }));
    QMenu* lines = bar->addMenu("&Lines");
    QMenu* style = lines->addMenu("&Style");
    // The item's position n, captured by value, is all the editor is told about the chosen style.
    for (int n = 0; n < static_cast<int>(StyleItems.size()); ++n)
        connect(style->addAction(StyleItems[static_cast<size_t>(n)]), &QAction::triggered, this,
                [this, n] { program_.editor().LinesStyle(n); });
    connect(lines->addAction("&Colour"), &QAction::triggered, this, Own([this] { program_.editor().LinesColour(); }));
    connect(lines->addAction("&Width"), &QAction::triggered, this, Own([this] { program_.editor().LinesWidth(); }));
    connect(bar->addAction("F&ills"), &QAction::triggered, this, [this] { program_.ShowFills(); });
    QMenu* text = bar->addMenu("Te&xt");
    connect(text->addAction("&Font"), &QAction::triggered, this, Own([this] { program_.editor().TextFont(); }));
    connect(text->addAction("Font &Name"), &QAction::triggered, this,
            Own([this] { program_.editor().TextFontName(); }));
    connect(text->addAction("Font &Height"), &QAction::triggered, this,
            Own([this] { program_.editor().TextFontHeight(); }));
    connect(text->addAction("Font &Colour"), &QAction::triggered, this,
            Own([this] { program_.editor().TextFontColour(); }));
    AddHelpMenu(bar, program_);
}

QAction* TDisplayForm::MenuAction(const QString& path) const { return FindMenuAction(menuBar(), path); }

void TDisplayForm::SizePictureForPage(int width, int height) {
    // The same page again keeps the window as it was placed or sized.
    const bool samePage = picture_->size() == QSize(width, height) && isVisible();
    picture_->setFixedSize(width, height);
    if (samePage) return;
    // The client area: the menu bar, the picture and the panel, nothing else; but
    // never narrower than the panel, and never larger than the screen's free
    // area, where the picture scrolls and the panel stays in view.
    QSize wanted(std::max(width, bottomPanel_->minimumSizeHint().width()),
                 menuBar()->sizeHint().height() + height + PanelHeight);
    const QSize frame = Frame(this);
    // Beside the editor when the screen has room for the window's least size
    // there, over it only when it has not.
    QRect place = FreeArea(this);
    const TEditForm& editor = program_.editor();
    if (editor.isVisible() && editor.screen() == screen()) {
        const QRect beside = RoomBeside(place, editor.frameGeometry(), wanted + frame, frameGeometry().topLeft());
        const QSize least = QSize(bottomPanel_->minimumSizeHint().width(),
                                  menuBar()->sizeHint().height() + LeastPictureHeight + PanelHeight) + frame;
        if (beside.width() >= least.width() && beside.height() >= least.height()) place = beside;
    }
    const QRect room(place.topLeft(), place.size() - frame);
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // A scroll bar one way takes room the other way.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (wanted.width() > room.width()) wanted.rheight() += bar;
        if (wanted.height() > room.height()) wanted.rwidth() += bar;
        wanted = wanted.boundedTo(room.size());
    }
    if (size() != wanted) {
        ExpectOwnResize();
        resize(wanted);
    }
    // A window grown past the screen's edge, or over the editor, comes back into its room.
    MoveInto(this, wanted, place);
}

void TDisplayForm::PictureChanged() { picture_->Refresh(); }

// A steady clock, so that a change of the system time cannot stretch or cut the grace time.
void TDisplayForm::ExpectOwnResize() { ownResizeUntil_ = std::chrono::steady_clock::now() + OwnResizeTime; }

void TDisplayForm::ZoomBtnClick() {
    SelectTool(Tool::Zoom);
}

void TDisplayForm::ShowFinishedPicture() {
    SelectTool(Tool::Zoom);
    PictureChanged();
}

// Returns null for a tool without a button in these lists, such as Zoom, whose own button
// SelectTool styles separately.
QPushButton* TDisplayForm::ToolButton(Tool tool) const {
    if (tool == Tool::Copy) return copyButton_;
    if (tool == Tool::Paste) return pasteButton_;
    for (size_t i = 0; i < ButtonTools.size(); ++i)
        if (ButtonTools[i] == tool) return toolButtons_[i];
    return nullptr;
}

void TDisplayForm::SelectTool(Tool tool) {
    CancelGesture();
    // The button lit last, also when copy or paste went back to zoom by itself.
    if (chosenButton_ != nullptr) chosenButton_->setStyleSheet(chosenButtonStyle_);
    chosenButton_ = nullptr;
    tools_.Select(tool);
    toolTextBox_->setVisible(tool == Tool::Text);
    if (tool != Tool::Zoom) {
        chosenButton_ = ToolButton(tool);
        if (chosenButton_ != nullptr) {
            chosenButtonStyle_ = chosenButton_->styleSheet();
            chosenButton_->setStyleSheet(ChosenToolStyle);
        }
        zoomButton_->setText("&D");
        zoomButton_->setStyleSheet(DrawingModeStyle);
        picture_->setCursor(Qt::CrossCursor);
        if (tool == Tool::Text) toolTextBox_->setFocus();
        return;
    }
    zoomButton_->setText("&Z");
    zoomButton_->setStyleSheet("color: red;");
    picture_->setCursor(ZCursor());
    picture_->Refresh();
}

void TDisplayForm::AxisTestDrawing() {
    if (program_.Running()) return;
    DrawAxisTest(program_.session());
    PictureChanged();
}

void TDisplayForm::ZoomClick(QPoint pixel, Qt::MouseButton button) {
    if (program_.Running()) return;
    if (button == Qt::RightButton || button == Qt::LeftButton) {
        // The clicked point becomes the centre of the page; on a picture larger
        // than its window the view scrolls so that it stays under the mouse.
        const QPoint mouse = picture_->mapTo(pictureArea_->viewport(), pixel);
        // The tavrix:: prefix picks the free function; the bare name would find this method. The
        // pixel it returns is the one scrolled under the mouse after the redraw, and the mouse
        // position was noted before the view changed.
        const TPoint at = tavrix::ZoomClick(program_.session(), {pixel.x(), pixel.y()}, button == Qt::RightButton);
        program_.Redraw();
        ScrollPixelTo({at.x, at.y}, mouse);
    } else if (button == Qt::MiddleButton) {
        program_.Redraw();
    }
}

// The zoom factor is worked out first, the session is changed once and the listing is drawn once,
// however many steps there are.
void TDisplayForm::ZoomStep(int steps, std::optional<QPoint> pixel) {
    if (program_.Running()) return;
    const QWidget* viewport = pictureArea_->viewport();
    // The keys bring no pixel. The mouse position is used if it lies within the visible part, else
    // the middle of that part, and is then turned into a picture pixel.
    if (!pixel) {
        QPoint mouse = viewport->mapFromGlobal(QCursor::pos());
        if (!viewport->rect().contains(mouse)) mouse = viewport->rect().center();
        pixel = picture_->mapFrom(viewport, mouse);
    }
    const QPoint mouse = picture_->mapTo(viewport, *pixel);
    // The sign of steps gives the direction and its size the count: -2 steps the factor down
    // twice.
    double zoom = program_.session().gfx.zoom;
    for (int i = 0; i < std::abs(steps); ++i)
        zoom = SteppedZoom(zoom, steps > 0);
    ZoomKeepingPixel(program_.session(), {pixel->x(), pixel->y()}, zoom);
    program_.Redraw();
    ScrollPixelTo(*pixel, mouse);
}

void TDisplayForm::ZoomToHome() {
    if (program_.Running()) return;
    ZoomHome(program_.session());
    program_.Redraw();
}

void TDisplayForm::StartPan(QPoint pixel, Qt::MouseButton button) {
    pan_ = {button, false, picture_->mapToGlobal(pixel),
            QPoint(pictureArea_->horizontalScrollBar()->value(), pictureArea_->verticalScrollBar()->value())};
}

void TDisplayForm::PanTo(QPoint pixel) {
    // In screen coordinates: the picture moves under the mouse as it scrolls.
    constexpr int DragDistance = 3;
    const QPoint moved = picture_->mapToGlobal(pixel) - pan_.startMouse;
    if (!pan_.dragged && moved.manhattanLength() < DragDistance) return;
    pan_.dragged = true;
    pictureArea_->horizontalScrollBar()->setValue(pan_.startScroll.x() - moved.x());
    pictureArea_->verticalScrollBar()->setValue(pan_.startScroll.y() - moved.y());
}

void TDisplayForm::EndPan(QPoint pixel) {
    const Pan pan = pan_;
    pan_ = {};
    if (!pan.dragged && pan.button == Qt::MiddleButton) ZoomClick(pixel, Qt::MiddleButton);
}

bool TDisplayForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            if (!key->isAutoRepeat()) spaceHeld_ = event->type() == QEvent::KeyPress;
            return true;
        }
    }
    if (watched == picture_ && event->type() == QEvent::FocusOut) spaceHeld_ = false;
    return QMainWindow::eventFilter(watched, event);
}

// Works out each direction by itself from the pixel, its wanted place, and the picture and
// viewport sizes. QScrollBar limits a value to its range, so near an edge the pixel ends up as
// close as scrolling allows.
void TDisplayForm::ScrollPixelTo(QPoint pixel, QPoint mouse) {
    const QSize picture = picture_->size(), viewport = pictureArea_->viewport()->size();
    pictureArea_->horizontalScrollBar()->setValue(
        ScrollToKeep(pixel.x(), mouse.x(), picture.width(), viewport.width()));
    pictureArea_->verticalScrollBar()->setValue(
        ScrollToKeep(pixel.y(), mouse.y(), picture.height(), viewport.height()));
}

void TDisplayForm::ShowPreview() { picture_->SetOverlay(tools_.Preview(program_.session())); }

// The tools may have gone back to Zoom by themselves after a copy or paste. Selecting Zoom again
// then brings the buttons and the cursor into line with them.
void TDisplayForm::AppendFigure(const std::vector<std::string>& lines) {
    program_.AppendFigureLines(lines);
    PictureChanged();
    // Copy and paste go back to zoom mode once done.
    if (tools_.Selected() == Tool::Zoom) SelectTool(Tool::Zoom);
}

// The right button is passed on as a flag; any other button counts as a plain press.
void TDisplayForm::ToolPress(QPoint pixel, Qt::MouseButton button) {
    if (program_.Running()) return;
    tools_.Press(program_.session(), {pixel.x(), pixel.y()}, button == Qt::RightButton);
    ShowPreview();
}

void TDisplayForm::ToolMove(QPoint pixel) {
    if (!tools_.Dragging()) return;
    tools_.Move({pixel.x(), pixel.y()});
    ShowPreview();
}

// A release without a drag, such as the one that ends a zoom click, does nothing.
void TDisplayForm::ToolRelease(QPoint pixel) {
    if (!tools_.Dragging() || program_.Running()) return;
    const std::vector<std::string> lines = tools_.Release(program_.session(), {pixel.x(), pixel.y()});
    // Comes after Release, so that the overlay shows the tool's state once the figure is done and
    // not the last drag position.
    ShowPreview();
    AppendFigure(lines);
}

// Does not test for a run itself; keyPressEvent does so before calling it, and another caller must
// do the same.
void TDisplayForm::InsertKey() {
    const std::vector<std::string> lines = tools_.Insert(program_.session());
    ShowPreview();
    AppendFigure(lines);
}

// Clears the tool's gesture and its preview together, and leaves the chosen tool as it is.
void TDisplayForm::CancelGesture() {
    tools_.Cancel();
    picture_->SetOverlay(QImage());
}

void TDisplayForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && !program_.Running()) {
        InsertKey();
        return;
    }
    // Z goes back to zooming (the text box of the Text tool takes its own letters).
    if (event->key() == Qt::Key_Z && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        ZoomBtnClick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// A null name leaves the label's earlier text standing, whereas title, unit and values are written
// every time.
void TDisplayForm::ShowReadout(const Readout& r) {
    readoutTitle_->setText(r.title);
    if (r.xName != nullptr) xNameLabel_->setText(r.xName);
    if (r.yName != nullptr) yNameLabel_->setText(r.yName);
    unitLabel_->setText(r.unit);
    xValueLabel_->setText(QString::fromLatin1(r.x));
    yValueLabel_->setText(QString::fromLatin1(r.y));
}

void TDisplayForm::ModeButtonClick() {
    // The remainder wraps the mode round: after ReadoutModeCount - 1 comes 0.
    readoutMode_ = static_cast<tavrix::ReadoutMode>((readoutMode_ + 1) % ReadoutModeCount);
    // Pixel 0,0 serves merely to get the title, names and unit of the new mode; its values are
    // thrown away and the shown ones are put back.
    const Readout r = ReadoutAt(program_.session(), readoutMode_, {0, 0});
    // The names change at once; the values when the mouse next moves.
    ShowReadout({r.title, r.xName, r.yName, r.unit, ToLatin1(xValueLabel_->text()), ToLatin1(yValueLabel_->text())});
}

void TDisplayForm::UpdateReadout(QPoint pixel) {
    ShowReadout(ReadoutAt(program_.session(), readoutMode_, {pixel.x(), pixel.y()}));
    // A negative line number means there is no statement to name, and the label is emptied. It
    // keeps its fixed width, so the row does not move.
    const int line = program_.LineAtPixel(pixel);
    statementLineLabel_->setText(line >= 0 ? QString(" line %1").arg(line) : QString());
}

QString TDisplayForm::ReadoutTitle() const { return readoutTitle_->text(); }
QString TDisplayForm::ReadoutX() const { return xValueLabel_->text(); }
QString TDisplayForm::ReadoutY() const { return yValueLabel_->text(); }
QString TDisplayForm::ReadoutLine() const { return statementLineLabel_->text(); }
QString TDisplayForm::ReadoutNames() const {
    return xNameLabel_->text() + "|" + yNameLabel_->text() + "|" + unitLabel_->text();
}

// Clears the picture and repaints; no line is appended to the listing here, unlike in LoadClick.
void TDisplayForm::ClearClick() {
    if (program_.Running()) return;
    ClearPicture(program_.session());
    PictureChanged();
}

void TDisplayForm::SaveButtonClick() {
    if (program_.Running()) return;
    PictureOutput output;
    const std::optional<QString> name =
        program_.dialogs().SaveImage(this, BitmapFilter, SaveImagePreset(), "bmp", output.scale);
    if (!name) return;
    QString error;
    if (!SavePicture(program_.session(), *name, error, output))
        program_.Ask(BoxKind::Error, "Cannot save the picture as \"" + *name + "\": " + error, BoxButtons::OK);
}

QString TDisplayForm::SaveImagePreset() const {
    // The listing's name as a PNG beside it; a listing without a file offers the
    // folder Save as would.
    const QString listing = program_.editor().ListingPath();
    QString folder = listing.isEmpty() ? QString() : QFileInfo(listing).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QFileInfo(program_.editor().SaveAsPreset()).absolutePath();
    const QString name = listing.isEmpty() ? QString("Picture") : QFileInfo(listing).completeBaseName();
    return QDir(folder).filePath(name + ".png");
}

void TDisplayForm::LoadClick() {
    if (program_.Running()) return;
    const std::optional<QString> name = program_.dialogs().OpenFile(this, BitmapOpenFilter, QString());
    if (!name) return;
    Session& s = program_.session();
    const std::string file = name->toLatin1().toStdString();
    // Copied before drawing, so that the appended statement names the point the picture was placed
    // at even if drawing moves the current point.
    const TPointD at = s.gfx.currentPoint;
    const bool drawn = DisplayPicture(s, file, at.x, at.y);
    s.run.end = RunEnd::Running; // a box has told of a file that cannot be read; no run is going
    PictureChanged();
    // The statement is added only after the picture was drawn, so a file that could not be shown
    // leaves no line behind.
    if (drawn)
        program_.AppendLine(DisplayAtStatement(at.x, at.y, s.expr.numberWidth, s.expr.numberDecimals, file));
}

void TDisplayForm::HandResized() {
    // Ignores the timer during a run, while hidden, or within the grace time. After the program's
    // own resize the timer fires at about 150 ms, before the 600 ms deadline, and stops here; a
    // resize that settles later passes.
    if (program_.Running() || !isVisible() || std::chrono::steady_clock::now() < ownResizeUntil_) return;
    // The page takes the picture area, which it fills without scroll bars.
    const QSize area = pictureArea_->size();
    if (ResizePageToArea(program_.session(), area.width(), area.height())) program_.Redraw();
}

// Menus and the listed buttons go off and on together. The key, wheel and mouse paths are not
// covered by this, which is why their handlers test Running themselves.
void TDisplayForm::SetRunning(bool running) {
    SetMenusEnabled(menuBar(), !running);
    for (QPushButton* b : runButtons_) b->setEnabled(!running);
}

void TDisplayForm::closeEvent(QCloseEvent* event) {
    TEditForm& editor = program_.editor();
    // The editor comes back when the listing has changes, and also when it was
    // hidden, so that the program never runs on without a window.
    if (editor.Modified() || !editor.isVisible()) {
        editor.show();
        editor.raise();
    }
    event->accept();
}

void TDisplayForm::changeEvent(QEvent* event) {
    // Qt sends this both when the window gains and when it loses activation, so a drag cut short
    // by another window does not go on afterwards.
    if (event->type() == QEvent::ActivationChange) CancelGesture();
    QMainWindow::changeEvent(event);
}

void TDisplayForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Starting a running timer begins its wait afresh, which is what puts HandResized off until
    // the resizing stops.
    resizeSettle_.start();
}

} // namespace tavrix::ui
