#include "ui/DisplayForm.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/ImageOps.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Surface.h"
#include "expr/Angles.h"
#include "graphs/GraphDrawing.h"
#include "expr/NumberText.h"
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
constexpr double ZoomIn = 1.414213562373, ZoomOut = 0.7071067811865;
constexpr double MaxZoom = 8, MinZoom = 0.03125;
constexpr auto ResizeSettleTime = std::chrono::milliseconds(150);
constexpr auto OwnResizeTime = std::chrono::milliseconds(600);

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
constexpr std::array<const char*, 7> StyleItems = {"&Clear", "&Solid", "&Dash", "D&ot",
                                                   "D&ashdot", "Das&hdotdot", "&Insideframe"};

// ZCursor: a 32 x 32 monochrome arrow with a small Z, its hot spot at the top left.
QCursor ZCursor() {
    QBitmap shape(32, 32), mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
    const QPolygon zed({{14, 18}, {24, 18}, {24, 20}, {17, 28}, {24, 28}, {24, 30}, {14, 30}, {14, 28},
                        {21, 20}, {14, 20}});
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

QString Value(double v) {
    return QString::fromLatin1(" " + QByteArray::fromStdString(FormatNumber(v, 8, 3)));
}

} // namespace

// ---- Image1 ----

PictureView::PictureView(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName("Image1");
    setMouseTracking(true);
    setCursor(ZCursor());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Refresh() {
    const GraphicsState& g = program_.session().gfx;
    const QSize size(std::max(g.bitmapWidth, 1), std::max(g.bitmapHeight, 1));
    if (this->size() != size) setFixedSize(size);
    update();
}

void PictureView::SetOverlay(QImage overlay) {
    if (overlay.isNull() && overlay_.isNull()) return;
    overlay_ = std::move(overlay);
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(0, 0, program_.session().gfx.picture.Image());
    // A tool's figure in progress lies over the picture, never on it.
    if (!overlay_.isNull()) p.drawImage(0, 0, overlay_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        emit StatementWanted(event->position().toPoint());
        return;
    }
    emit Pressed(event->position().toPoint(), event->button());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) { emit Moved(event->position().toPoint()); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position().toPoint(), event->button());
}

// ---- The window ----

// A command of this window: the boxes and dialogs it raises are this window's.
template <class Command> auto TDisplayForm::Own(Command command) {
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
        if (tools_.Selected() == Tool::Zoom) ZoomClick(p, b);
        else if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) ToolPress(p, b);
    }));
    connect(picture_, &PictureView::Moved, this, [this](QPoint p) {
        ToolMove(p);
        UpdateReadout(p);
    });
    connect(picture_, &PictureView::Released, this, Own([this](QPoint p, Qt::MouseButton) { ToolRelease(p); }));
    connect(picture_, &PictureView::DoubleClicked, this, Own([this] { AxisTestDrawing(); }));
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
    QFont small = font();
    small.setPixelSize(11);
    panel->setFont(small);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 1, 2, 1);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);

    auto* readout = new QHBoxLayout;
    readoutTitle_ = new QLabel("Screen Position", panel);
    readoutTitle_->setObjectName("PosnLabel");
    readoutTitle_->setMinimumWidth(92);
    readout->addWidget(readoutTitle_);
    auto valuePanel = [&](QLabel*& name, const char* caption, QLabel*& value, const char* objectName) {
        name = new QLabel(caption, panel);
        readout->addWidget(name);
        value = new QLabel("  0", panel);
        value->setObjectName(objectName);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(62);
        readout->addWidget(value);
    };
    valuePanel(xNameLabel_, "x", xValueLabel_, "xLabel");
    valuePanel(yNameLabel_, "y", yValueLabel_, "yLabel");
    unitLabel_ = new QLabel(" cm", panel);
    readout->addWidget(unitLabel_);
    statementLineLabel_ = new QLabel(panel);
    statementLineLabel_->setObjectName("LineReadout");
    statementLineLabel_->setMinimumWidth(64);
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
    runButtons_ = {save, print, redraw, clear, copyButton_, pasteButton_};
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
        connect(b, &QPushButton::clicked, this, [this, i] { SelectTool(ButtonTools[i]); });
        tools->addWidget(b);
        toolButtons_[i] = b;
        runButtons_.push_back(b);
    }
    toolTextBox_ = new QLineEdit(panel);
    toolTextBox_->setObjectName("TextEdit");
    toolTextBox_->setMinimumWidth(120);
    toolTextBox_->hide();
    connect(toolTextBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { tools_.SetText(ToWindows1252(text)); });
    tools->addWidget(toolTextBox_);
    tools->addStretch(1);
    grid->addLayout(tools, 1, 0, 1, 2);
    // Buttons as narrow as their captions, so that the panel fits small screens.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->maximumWidth() == QWIDGETSIZE_MAX)
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 14);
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
    QMenu* image = bar->addMenu("I&mage");
    connect(image->addAction("&Load"), &QAction::triggered, this, Own([this] { LoadClick(); }));
    connect(image->addAction("&Save"), &QAction::triggered, this, Own([this] { SaveButtonClick(); }));
    QAction* smooth = image->addAction("S&mooth Drawing");
    smooth->setCheckable(true);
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
    picture_->setFixedSize(width, height);
    // The client area: the menu bar, the picture and the panel, nothing else; but
    // never narrower than the panel, and never larger than the screen's free
    // area, where the picture scrolls and the panel stays in view.
    QSize wanted(std::max(width, bottomPanel_->minimumSizeHint().width()),
                 menuBar()->sizeHint().height() + height + PanelHeight);
    const QRect room = ScreenRoom();
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // A scroll bar one way takes room the other way.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (wanted.width() > room.width()) wanted.rheight() += bar;
        if (wanted.height() > room.height()) wanted.rwidth() += bar;
        wanted = wanted.boundedTo(room.size());
    }
    if (size() != wanted) {
        ownResizeUntil_ = std::chrono::steady_clock::now() + OwnResizeTime;
        resize(wanted);
    }
    // A window grown past the screen's edge comes back onto it.
    const QSize frame = FrameExtra();
    const int lastX = room.right() + 1 - wanted.width() - frame.width();
    const int lastY = room.bottom() + 1 - wanted.height() - frame.height();
    const int x = std::clamp(pos().x(), room.left(), std::max(room.left(), lastX));
    const int y = std::clamp(pos().y(), room.top(), std::max(room.top(), lastY));
    if (QPoint(x, y) != pos()) move(x, y);
}

QSize TDisplayForm::FrameExtra() const {
    const QSize extra = frameGeometry().size() - geometry().size();
    // Before the window is first shown its frame is not known: allow for a
    // title bar and thin borders.
    return extra.isEmpty() ? QSize(8, 32) : extra;
}

QRect TDisplayForm::ScreenRoom() const {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect free = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize frame = FrameExtra();
    return {free.topLeft(), free.size() - frame};
}

void TDisplayForm::PictureChanged() { picture_->Refresh(); }

void TDisplayForm::ZoomBtnClick() {
    SelectTool(Tool::Zoom);
}

QPushButton* TDisplayForm::ToolButton(Tool tool) const {
    if (tool == Tool::Copy) return copyButton_;
    if (tool == Tool::Paste) return pasteButton_;
    for (size_t i = 0; i < ButtonTools.size(); ++i)
        if (ButtonTools[i] == tool) return toolButtons_[i];
    return nullptr;
}

void TDisplayForm::SelectTool(Tool tool) {
    CancelGesture();
    if (QPushButton* old = ToolButton(tools_.Selected())) old->setStyleSheet(ToolStyle);
    tools_.Select(tool);
    toolTextBox_->setVisible(tool == Tool::Text);
    if (tool != Tool::Zoom) {
        if (QPushButton* chosen = ToolButton(tool)) chosen->setStyleSheet(ChosenToolStyle);
        zoomButton_->setText("&D");
        zoomButton_->setStyleSheet("color: #00FFFF; background: gray;");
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
    Session& s = program_.session();
    GraphicsState& g = s.gfx;
    const TPointD w = PixelToWorld(s, {pixel.x(), pixel.y()});
    if (button == Qt::RightButton || button == Qt::LeftButton) {
        g.zoom = button == Qt::RightButton ? std::min(g.zoom * ZoomIn, MaxZoom)
                                           : std::max(g.zoom * ZoomOut, MinZoom);
        // The clicked point becomes the centre of the view.
        g.panOffsetX = g.pageWidthCm / (2 * g.zoom) - w.x;
        g.panOffsetY = g.pageHeightCm / (2 * g.zoom) - w.y;
    } else if (button != Qt::MiddleButton) {
        return;
    }
    program_.Redraw();
}

void TDisplayForm::ShowPreview() { picture_->SetOverlay(tools_.Preview(program_.session())); }

void TDisplayForm::AppendFigure(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) program_.AppendLine(line);
    PictureChanged();
    // Copy and paste go back to zoom mode once done.
    if (tools_.Selected() == Tool::Zoom) SelectTool(Tool::Zoom);
}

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

void TDisplayForm::ToolRelease(QPoint pixel) {
    if (!tools_.Dragging() || program_.Running()) return;
    const std::vector<std::string> lines = tools_.Release(program_.session(), {pixel.x(), pixel.y()});
    ShowPreview();
    AppendFigure(lines);
}

void TDisplayForm::InsertKey() {
    const std::vector<std::string> lines = tools_.Insert(program_.session());
    ShowPreview();
    AppendFigure(lines);
}

void TDisplayForm::CancelGesture() {
    tools_.Cancel();
    picture_->SetOverlay(QImage());
}

void TDisplayForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && !program_.Running()) {
        InsertKey();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TDisplayForm::SetReadoutNames(const char* title, const char* x, const char* y, const char* unit) {
    readoutTitle_->setText(title);
    if (x != nullptr) xNameLabel_->setText(x);
    if (y != nullptr) yNameLabel_->setText(y);
    unitLabel_->setText(unit);
}

void TDisplayForm::ModeButtonClick() {
    readoutMode_ = (readoutMode_ + 1) % 7;
    const bool degrees = program_.session().expr.angleUnit > 50;
    switch (readoutMode_) {
    case 0: SetReadoutNames("Window Position", "x", "y", " cm"); break;
    case 1: SetReadoutNames("Abs. Position", "x", "y", "cm"); break;
    case 2: SetReadoutNames("Local x,y", nullptr, nullptr, "cm"); break;
    case 3: SetReadoutNames("Local Polar", "r", "a", degrees ? "Deg" : "Rad"); break;
    case 4: SetReadoutNames("Scale Factor", "x", "y", "cm"); break;
    case 5: SetReadoutNames("Current Origin", " ", " ", "cm"); break;
    default: SetReadoutNames("Current Zoom", nullptr, nullptr, " "); break;
    }
}

void TDisplayForm::UpdateReadout(QPoint pixel) {
    const Session& s = program_.session();
    const GraphicsState& g = s.gfx;
    const TPointD w = PixelToWorld(s, {pixel.x(), pixel.y()});
    double x = 0, y = 0;
    switch (readoutMode_) {
    case 0: x = w.x + g.panOffsetX; y = w.y + g.panOffsetY; break;
    case 1: x = w.x + g.windowOriginX; y = w.y + g.windowOriginY; break;
    case 2: {
        const TPointD local = ApplyTransform(g.inverseTransform, w);
        x = local.x;
        y = local.y;
        break;
    }
    case 3: {
        const TPointD local = ApplyTransform(g.inverseTransform, w);
        x = std::hypot(local.x, local.y);
        y = FromRadians(s, DirectionAngle(local.x, local.y));
        unitLabel_->setText(s.expr.angleUnit > 50 ? "Deg" : "Rad");
        break;
    }
    case 4: x = g.currentTransform.ScaleX; y = g.currentTransform.ScaleY; break;
    case 5: x = g.windowOriginX; y = g.windowOriginY; break;
    default: x = g.zoom; y = 0; break;
    }
    xValueLabel_->setText(Value(x));
    yValueLabel_->setText(Value(y));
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

void TDisplayForm::ClearClick() {
    if (program_.Running()) return;
    ClearPicture(program_.session());
    PictureChanged();
}

void TDisplayForm::SaveButtonClick() {
    if (program_.Running()) return;
    PictureOutput output;
    const std::optional<QString> name = program_.dialogs().SaveImage(this, BitmapFilter, "bmp", output.scale);
    if (!name) return;
    QString error;
    if (!SavePicture(program_.session(), *name, error, output))
        program_.Ask(BoxKind::Error, "Cannot save the picture as \"" + *name + "\": " + error, BoxButtons::OK);
}

void TDisplayForm::LoadClick() {
    if (program_.Running()) return;
    const std::optional<QString> name = program_.dialogs().OpenFile(this, BitmapOpenFilter, QString());
    if (!name) return;
    Session& s = program_.session();
    const std::string file = name->toLatin1().toStdString();
    const TPointD at = s.gfx.currentPoint;
    const bool drawn = DisplayPicture(s, file, at.x, at.y);
    s.run.end = RunEnd::Running; // a box has told of a file that cannot be read; no run is going
    PictureChanged();
    if (drawn)
        program_.AppendLine(DisplayAtStatement(at.x, at.y, s.expr.numberWidth, s.expr.numberDecimals, file));
}

void TDisplayForm::HandResized() {
    if (program_.Running() || !isVisible() || std::chrono::steady_clock::now() < ownResizeUntil_) return;
    Session& s = program_.session();
    GraphicsState& g = s.gfx;
    if (g.bitmapWidth == 0) return; // nothing drawn yet: the first Draw sizes the page
    const QSize area = pictureArea_->size(); // the picture will fill it without scroll bars
    if (area.width() < 2 || area.height() < 2) return;
    if (area.width() == g.bitmapWidth && area.height() == g.bitmapHeight) return;
    // The page takes the picture area; both page edges stay on the picture.
    g.pageWidthCm = (area.width() - 1) / g.pixelsPerCm;
    g.pageHeightCm = (area.height() - 1) / g.pixelsPerCm;
    CreateDisplayBitmaps(s, area.width(), area.height());
    program_.Redraw();
}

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
    if (event->type() == QEvent::ActivationChange) CancelGesture();
    QMainWindow::changeEvent(event);
}

void TDisplayForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    resizeSettle_.start();
}

} // namespace tavrix::ui
