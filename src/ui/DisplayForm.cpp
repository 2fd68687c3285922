#include "ui/DisplayForm.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "engine/ImageOps.h"
#include "engine/Lines.h"
#include "engine/Mapping.h"
#include "engine/Surface.h"
#include "expr/Angles.h"
#include "graphs/GraphDrawing.h"
#include "expr/NumberText.h"
#include "ui/EditForm.h"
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

const char* const BitmapFilter = "Bit Map File (Default) (*.bmp)|*.bmp|All Files (*.*)|*.*";
const char* const BitmapOpenFilter = "Bit Map Files (Default) (*.bmp)|*.bmp|All Files (*.*)|*.*";

constexpr std::array<const char*, 10> ToolCaptions = {"Li&ne", "Box",  "Circle", "Arc",     "Mark",
                                                      "Text",  "Square", "Ellipse", "Narc", "Bezier"};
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

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(0, 0, program_.session().gfx.picture.Image());
}

void PictureView::mousePressEvent(QMouseEvent* event) { emit Pressed(event->position().toPoint(), event->button()); }

void PictureView::mouseMoveEvent(QMouseEvent* event) { emit Moved(event->position().toPoint()); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) { emit DoubleClicked(); }

// ---- The window ----

TDisplayForm::TDisplayForm(Program& program) : program_(program) {
    setWindowTitle("Tav Display");
    setGeometry(30, 40, 600, 400);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Dark);
    picture_ = new PictureView(program, scroll_);
    scroll_->setWidget(picture_);
    QWidget* panel = AddBottomPanel(this, scroll_, "DisplayPanel", PanelHeight);
    // The panel may be cut on the right rather than keep the window wider than
    // the picture.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    BuildPanel(panel);
    BuildMenus();

    connect(picture_, &PictureView::Pressed, this, [this](QPoint p, Qt::MouseButton b) { ZoomClick(p, b); });
    connect(picture_, &PictureView::DoubleClicked, this, [this] { AxisTestDrawing(); });
    connect(picture_, &PictureView::Moved, this, [this](QPoint p) { UpdateReadout(p); });
    resizeSettle_.setSingleShot(true);
    resizeSettle_.setInterval(ResizeSettleTime);
    connect(&resizeSettle_, &QTimer::timeout, this, [this] { HandResized(); });
    AddStopShortcut(this, program_);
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
    posnLabel_ = new QLabel("Screen Position", panel);
    posnLabel_->setObjectName("PosnLabel");
    posnLabel_->setMinimumWidth(92);
    readout->addWidget(posnLabel_);
    auto valuePanel = [&](QLabel*& name, const char* caption, QLabel*& value, const char* objectName) {
        name = new QLabel(caption, panel);
        readout->addWidget(name);
        value = new QLabel("  0", panel);
        value->setObjectName(objectName);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(62);
        readout->addWidget(value);
    };
    valuePanel(label1_, "x", xLabel_, "xLabel");
    valuePanel(label2_, "y", yLabel_, "yLabel");
    label4_ = new QLabel(" cm", panel);
    readout->addWidget(label4_);
    modeBtn_ = new QPushButton("&>", panel);
    modeBtn_->setObjectName("ModeButton");
    modeBtn_->setFixedWidth(24);
    connect(modeBtn_, &QPushButton::clicked, this, [this] { ModeButtonClick(); });
    readout->addWidget(modeBtn_);
    grid->addLayout(readout, 0, 0);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* caption, const char* name) { return AddButton(buttons, panel, caption, name); };
    QPushButton* copy = button("Cop&y", "CopyButton");
    QPushButton* paste = button("&Paste", "PasteButton");
    copy->setEnabled(false); // the copy and paste gestures come with the drawing tools
    paste->setEnabled(false);
    QPushButton* save = button("Sa&ve", "SaveButton");
    QPushButton* print = button("Prin&t", "PrintButton");
    QPushButton* redraw = button("Re&Draw", "ReDrawBitBtn1");
    QPushButton* clear = button("&Clear", "ClearBitBtn");
    QPushButton* edit = button("&Edit", "EditButton");
    zoomBtn_ = button("&Z", "ZoomBtn");
    zoomBtn_->setFixedWidth(28);
    connect(save, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(print, &QPushButton::clicked, this, [this] { program_.PrintPicture(this); });
    connect(redraw, &QPushButton::clicked, this, [this] { program_.Redraw(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(edit, &QPushButton::clicked, this, [this] {
        program_.editor().show();
        program_.editor().raise();
        program_.editor().activateWindow();
    });
    connect(zoomBtn_, &QPushButton::clicked, this, [this] { ZoomBtnClick(); });
    runButtons_ = {save, print, redraw, clear};
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1);

    auto* tools = new QHBoxLayout;
    for (size_t i = 0; i < ToolCaptions.size(); ++i) {
        auto* b = new QPushButton(ToolCaptions[i], panel);
        b->setObjectName(QString("BitBtn%1").arg(i + 1));
        b->setStyleSheet("QPushButton:enabled { color: navy; }");
        b->setEnabled(false); // the drawing tools come later
        tools->addWidget(b);
        toolButtons_[i] = b;
    }
    textEdit_ = new QLineEdit(panel);
    textEdit_->setObjectName("TextEdit");
    textEdit_->hide();
    tools->addWidget(textEdit_);
    tools->addStretch(1);
    grid->addLayout(tools, 1, 0, 1, 2);
}

void TDisplayForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* window = bar->addMenu("&Window");
    MarkLater(window->addAction("&Reset")); // the graphics window settings dialog
    MarkLater(window->addAction("Res&tore"));
    QMenu* image = bar->addMenu("&Image");
    connect(image->addAction("&Load"), &QAction::triggered, this, [this] { LoadClick(); });
    connect(image->addAction("&Save"), &QAction::triggered, this, [this] { SaveButtonClick(); });
    MarkLater(image->addAction("E&xit"));
    QMenu* printer = bar->addMenu("&Printer");
    connect(printer->addAction("Page Settings"), &QAction::triggered, this, [this] {
        program_.printForm().show();
        program_.printForm().raise();
    });
    connect(printer->addAction("Print"), &QAction::triggered, this, [this] { program_.PrintPicture(this); });
    QMenu* lines = bar->addMenu("&Lines");
    QMenu* style = lines->addMenu("&Style");
    for (int n = 0; n < static_cast<int>(StyleItems.size()); ++n)
        connect(style->addAction(StyleItems[static_cast<size_t>(n)]), &QAction::triggered, this,
                [this, n] { program_.editor().LinesStyle(n); });
    connect(lines->addAction("&Colour"), &QAction::triggered, this, [this] { program_.editor().LinesColour(); });
    connect(lines->addAction("&Width"), &QAction::triggered, this, [this] { program_.editor().LinesWidth(); });
    MarkLater(bar->addAction("F&ills"));
    QMenu* text = bar->addMenu("&Text");
    connect(text->addAction("&Font"), &QAction::triggered, this, [this] { program_.editor().TextFont(); });
    connect(text->addAction("Font &Name"), &QAction::triggered, this,
            [this] { program_.editor().TextFontName(); });
    connect(text->addAction("Font &Height"), &QAction::triggered, this,
            [this] { program_.editor().TextFontHeight(); });
    connect(text->addAction("Font &Colour"), &QAction::triggered, this,
            [this] { program_.editor().TextFontColour(); });
    AddHelpMenu(bar, program_);
}

QAction* TDisplayForm::MenuAction(const QString& path) const { return FindMenuAction(menuBar(), path); }

void TDisplayForm::SizePictureForPage(int width, int height) {
    picture_->setFixedSize(width, height);
    // The client area: the menu bar, the picture and the panel, nothing else.
    const QSize wanted(width, menuBar()->sizeHint().height() + height + PanelHeight);
    if (size() != wanted) {
        ownResizeUntil_ = std::chrono::steady_clock::now() + OwnResizeTime;
        resize(wanted);
    }
}

void TDisplayForm::PictureChanged() { picture_->Refresh(); }

void TDisplayForm::ZoomBtnClick() {
    zoomBtn_->setText("&Z");
    zoomBtn_->setStyleSheet("color: red;");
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

void TDisplayForm::SetReadoutNames(const char* title, const char* x, const char* y, const char* unit) {
    posnLabel_->setText(title);
    if (x != nullptr) label1_->setText(x);
    if (y != nullptr) label2_->setText(y);
    label4_->setText(unit);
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
        label4_->setText(s.expr.angleUnit > 50 ? "Deg" : "Rad");
        break;
    }
    case 4: x = g.currentTransform.ScaleX; y = g.currentTransform.ScaleY; break;
    case 5: x = g.windowOriginX; y = g.windowOriginY; break;
    default: x = g.zoom; y = 0; break;
    }
    xLabel_->setText(Value(x));
    yLabel_->setText(Value(y));
}

QString TDisplayForm::ReadoutTitle() const { return posnLabel_->text(); }
QString TDisplayForm::ReadoutX() const { return xLabel_->text(); }
QString TDisplayForm::ReadoutY() const { return yLabel_->text(); }
QString TDisplayForm::ReadoutNames() const {
    return label1_->text() + "|" + label2_->text() + "|" + label4_->text();
}

void TDisplayForm::ClearClick() {
    if (program_.Running()) return;
    ClearPicture(program_.session());
    PictureChanged();
}

void TDisplayForm::SaveButtonClick() {
    if (program_.Running()) return;
    const std::optional<QString> name = program_.dialogs().SaveFile(this, BitmapFilter, QString(), "bmp");
    if (!name) return;
    QString error;
    if (!SavePicture(program_.session(), *name, error))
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
    const QSize area = scroll_->size(); // the picture will fill it without scroll bars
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowTitle(program_.editor().windowTitle());
    QMainWindow::changeEvent(event);
}

void TDisplayForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    resizeSettle_.start();
}

} // namespace tavrix::ui
