#include "ui/WindowForm.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/Session.h"
#include "core/TextEncoding.h"
#include "expr/NumberText.h"
#include "ui/Program.h"

namespace tavrix::ui {
namespace {

struct FieldRule {
    const char* label;
    double step; // added, or for the zoom a factor
    double min, max;
    int width, decimals;
    double reset; // the value after text that is not a number
    const char* resetText;
    const char* message;
};

// A quarter power of 2 each way.
constexpr double ZoomUp = 1.189207115003, ZoomDown = 0.8408964152537;

constexpr std::array<FieldRule, TWindowForm::FieldCount> Rules = {{
    /* OriginX */ {"x  cm.", 0.1, -300, 300, 6, 2, 0, "0.0",
                   "W1: Error in setting window x origin. Value reset to zero."},
    /* OriginY */
    {"y cm", 0.1, -300, 300, 6, 2, 0, "0.0",
     "W2: Error in setting window y origin. Value reset to zero."},
    /* Width */
    {"x cm.", 0.1, 0.1, 40, 6, 2, 10, "10.0",
     "W3: Error in setting window width. Value reset to 10 cm."},
    /* Height */
    {"y  cm.", 0.1, 0.1, 40, 6, 2, 10, "10.0",
     "W4: Error in setting window height. Value reset to 10.0 cm."},
    /* Zoom */
    {"", 0, 0.125, 8, 10, 5, 1, "1.0", "W5: Error in setting zoom factor. Value reset to 1.0."},
}};

} // namespace

TWindowForm::TWindowForm(Program& program) : program_(program) {
    setWindowTitle("Graphics Window Settings");
    setObjectName("TWindowForm");
    setStyleSheet("QDialog { background: #FFFFE0; }"); // 14745599, a pale yellow
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Window Origin", this), 0, 0, 1, 2);
    grid->addWidget(new QLabel("Size", this), 0, 2, 1, 2);
    grid->addWidget(new QLabel("Zoom Factor", this), 0, 4);
    for (int i = 0; i < FieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Edit%1").arg(i + 1));
        edit->setMaximumWidth(90);
        auto* up = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        up->setObjectName(QString("SpinButton%1Up").arg(i + 1));
        auto* down = new QToolButton(this);
        down->setArrowType(Qt::DownArrow);
        down->setObjectName(QString("SpinButton%1Down").arg(i + 1));
        connect(up, &QToolButton::clicked, this, [this, f] { Spin(f, true); });
        connect(down, &QToolButton::clicked, this, [this, f] { Spin(f, false); });
        connect(edit, &QLineEdit::editingFinished, this, [this, f] { EditFinished(f); });
        auto* spin = new QVBoxLayout;
        spin->setSpacing(0);
        spin->addWidget(up);
        spin->addWidget(down);
        const int row = i < 4 ? 1 + i % 2 : 1, column = i < 2 ? 0 : i < 4 ? 2 : 4;
        auto* cell = new QHBoxLayout;
        if (Rules[static_cast<size_t>(i)].label[0] != '\0')
            cell->addWidget(new QLabel(Rules[static_cast<size_t>(i)].label, this));
        cell->addWidget(edit);
        cell->addLayout(spin);
        grid->addLayout(cell, row, column, 1, 2);
        valueBoxes_[static_cast<size_t>(i)] = edit;
    }
    auto button = [&](const char* caption, int column, auto handler) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        grid->addWidget(b, 3, column);
    };
    button("Re&Set", 0, [this] { ResetClick(); });
    button("&Accept", 1, [this] { AcceptClick(); });
    button("&Restore", 2, [this] { RestoreClick(); });
    button("Set &Defaults", 3, [this] { DefaultsClick(); });
    button("&Cancel", 4, [this] { CancelClick(); });
    ShowAll();
}

double& TWindowForm::Slot(Field f) const {
    GraphicsState& g = program_.session().gfx;
    switch (f) {
    case OriginX: return g.viewOriginX;
    case OriginY: return g.viewOriginY;
    case Width: return g.viewWidthCm;
    case Height: return g.viewHeightCm;
    default: return g.zoom;
    }
}

double TWindowForm::Value(Field f) const {
    return Slot(f);
}

void TWindowForm::ShowValue(Field f) {
    const FieldRule& r = Rules[f];
    valueBoxes_[f]->setText(QString::fromLatin1(FormatNumber(Slot(f), r.width, r.decimals)));
}

void TWindowForm::ShowAll() {
    for (int i = 0; i < FieldCount; ++i)
        ShowValue(static_cast<Field>(i));
}

void TWindowForm::showEvent(QShowEvent* event) {
    GraphicsState& g = program_.session().gfx;
    // The origin actually in view, also after zoom clicks moved it.
    if (!program_.session().run.viewChanged) {
        g.viewOriginX = g.windowOriginX - g.panOffsetX;
        g.viewOriginY = g.windowOriginY - g.panOffsetY;
    }
    for (int i = 0; i < FieldCount; ++i)
        saved_[static_cast<size_t>(i)] = Slot(static_cast<Field>(i));
    ShowAll();
    QDialog::showEvent(event);
}

void TWindowForm::Spin(Field f, bool up) {
    const FieldRule& r = Rules[f];
    double& v = Slot(f);
    if (f == ZoomFactor)
        v *= up ? ZoomUp : ZoomDown;
    else
        v += up ? r.step : -r.step;
    v = std::clamp(v, r.min, r.max);
    ShowValue(f);
}

void TWindowForm::EditFinished(Field f) {
    const FieldRule& r = Rules[f];
    double value = 0;
    size_t failPos = 0;
    const std::string bytes = ToWindows1252(valueBoxes_[f]->text().trimmed());
    if (bytes.empty() || ConvertDecimal(bytes, value, failPos) != DecimalStatus::Ok) {
        Slot(f) = r.reset;
        valueBoxes_[f]->setText(r.resetText);
        program_.Ask(BoxKind::Error, r.message, BoxButtons::OK);
        return;
    }
    // Kept within the limits: a width or zoom of 0 would divide by zero.
    Slot(f) = std::clamp(value, r.min, r.max);
    if (Slot(f) != value) ShowValue(f);
}

void TWindowForm::ResetClick() {
    Slot(ZoomFactor) = 1;
    ShowValue(ZoomFactor);
}

void TWindowForm::AcceptClick() {
    program_.session().run.viewChanged = true;
    hide();
    program_.Redraw();
}

void TWindowForm::DefaultsClick() {
    const GraphicsState& g = program_.session().gfx;
    program_.session().run.viewChanged = false;
    const std::array<double, FieldCount> defaults = {g.homeOriginX, g.homeOriginY, g.homeWidthCm,
                                                     g.homeHeightCm, g.homeZoom};
    for (int i = 0; i < FieldCount; ++i)
        Slot(static_cast<Field>(i)) = defaults[static_cast<size_t>(i)];
    saved_ = defaults;
    ShowAll();
}

void TWindowForm::RestoreClick() {
    program_.session().run.viewChanged = false;
    for (int i = 0; i < FieldCount; ++i)
        Slot(static_cast<Field>(i)) = saved_[static_cast<size_t>(i)];
    ShowAll();
}

void TWindowForm::CancelClick() {
    RestoreClick();
    hide();
}

} // namespace tavrix::ui
