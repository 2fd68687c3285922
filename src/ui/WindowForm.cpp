/*
 * Edits the view held in the session's graphics state directly: a spin click or a finished edit is
 * stored there at once, before any Accept. Accept sets viewChanged and redraws, while Restore,
 * Defaults and Cancel clear that flag and put a whole view back. The view they put back is saved_,
 * taken each time the dialog is shown and replaced by Defaults. One index, the Field order, ties
 * together the boxes, the Texts rows and the view's own fields.
 */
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
#include "tools/View.h"
#include "ui/Program.h"

namespace tavrix::ui {
namespace {

// The labels, the texts after a value that is not a number, and the messages;
// steps, limits and formats are the view's own (tools/View.h).
struct FieldText {
    const char* label;
    const char* resetText;
    const char* message;
};

// Indexed by Field, so the rows must stay in the order of that enum. The zoom's label is empty
// because its column heading already names it, and the constructor then adds no label.
constexpr std::array<FieldText, TWindowForm::FieldCount> Texts = {{
    /* OriginX */ {"x  cm.", "0.0", "W1: Error in setting window x origin. Value reset to zero."},
    /* OriginY */ {"y cm", "0.0", "W2: Error in setting window y origin. Value reset to zero."},
    /* Width */ {"x cm.", "10.0", "W3: Error in setting window width. Value reset to 10 cm."},
    /* Height */ {"y  cm.", "10.0", "W4: Error in setting window height. Value reset to 10.0 cm."},
    /* Zoom */ {"", "1.0", "W5: Error in setting zoom factor. Value reset to 1.0."},
}};

// A plain cast: ViewField must number its values as Field does, and a change of order in one enum
// has to be made in the other.
ViewField ViewFieldOf(TWindowForm::Field f) { return static_cast<ViewField>(f); }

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
        // The field is captured by value, so each button keeps its own while the loop goes on.
        connect(up, &QToolButton::clicked, this, [this, f] { Spin(f, true); });
        connect(down, &QToolButton::clicked, this, [this, f] { Spin(f, false); });
        connect(edit, &QLineEdit::editingFinished, this, [this, f] { EditFinished(f); });
        auto* spin = new QVBoxLayout;
        spin->setSpacing(0);
        spin->addWidget(up);
        spin->addWidget(down);
        // Origin and size each fill two rows of a column pair, and zoom stands alone: i = 1 gives
        // row 2, column 0; i = 2 gives row 1, column 2; i = 4 gives row 1, column 4.
        const int row = i < 4 ? 1 + i % 2 : 1, column = i < 2 ? 0 : i < 4 ? 2 : 4;
        auto* cell = new QHBoxLayout;
        if (Texts[static_cast<size_t>(i)].label[0] != '\0')
            cell->addWidget(new QLabel(Texts[static_cast<size_t>(i)].label, this));
        cell->addWidget(edit);
        cell->addLayout(spin);
        grid->addLayout(cell, row, column, 1, 2);
        valueBoxes_[static_cast<size_t>(i)] = edit;
    }
    auto button = [&](const char* caption, int column, auto handler) {
        auto* b = new QPushButton(caption, this);
        // In a dialog a push button is an auto-default one, and Enter in a value box would press
        // it; here Enter only finishes the edit.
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

GraphicsState& TWindowForm::Graphics() const { return program_.session().gfx; }

double TWindowForm::Value(Field f) const { return ViewValue(Graphics(), ViewFieldOf(f)); }

void TWindowForm::ShowValue(Field f) {
    valueBoxes_[f]->setText(QString::fromLatin1(ViewText(ViewFieldOf(f), Value(f))));
}

void TWindowForm::ShowAll() {
    for (int i = 0; i < FieldCount; ++i)
        ShowValue(static_cast<Field>(i));
}

void TWindowForm::showEvent(QShowEvent* event) {
    // Comes before saved_ is filled, so that Restore returns to the panned view and not to an
    // older one. With viewChanged set, the accepted view is kept as it stands.
    if (!program_.session().run.viewChanged) TakeViewFromPan(Graphics());
    saved_ = ViewOf(Graphics());
    ShowAll();
    QDialog::showEvent(event);
}

void TWindowForm::Spin(Field f, bool up) {
    // Steps from the stored value, not from the text in the box.
    SetViewValue(Graphics(), ViewFieldOf(f), SpunValue(ViewFieldOf(f), Value(f), up));
    ShowValue(f);
}

void TWindowForm::EditFinished(Field f) {
    const ViewFieldRule& r = RuleOf(ViewFieldOf(f));
    double value = 0;
    size_t failPos = 0;
    const std::string bytes = ToWindows1252(valueBoxes_[f]->text().trimmed());
    if (bytes.empty() || ConvertDecimal(bytes, value, failPos) != DecimalStatus::Ok) {
        // The state and the box are both put right before the message appears, so the reset value
        // already holds while the box waits for its OK.
        SetViewValue(Graphics(), ViewFieldOf(f), r.reset);
        valueBoxes_[f]->setText(Texts[f].resetText);
        program_.Ask(BoxKind::Error, Texts[f].message, BoxButtons::OK);
        return;
    }
    // Kept within the limits: a width or zoom of 0 would divide by zero.
    const double kept = std::clamp(value, r.min, r.max);
    // Text within the limits stays as the user typed it; the box is rewritten only when clamping
    // changed the value, so that it shows what was stored.
    SetViewValue(Graphics(), ViewFieldOf(f), kept);
    if (kept != value) ShowValue(f);
}

void TWindowForm::ResetClick() {
    // Resets the zoom alone; saved_ is untouched, so Restore can still bring the former zoom back.
    SetViewValue(Graphics(), ViewZoom, 1);
    ShowValue(ZoomFactor);
}

void TWindowForm::AcceptClick() {
    // Set before Redraw, so that the drawing it starts finds the view marked as changed.
    program_.session().run.viewChanged = true;
    hide();
    program_.Redraw();
}

void TWindowForm::DefaultsClick() {
    program_.session().run.viewChanged = false;
    // The home view also becomes the saved one: a Restore or Cancel after this returns to it, not
    // to the values the dialog opened with.
    saved_ = HomeView(Graphics());
    SetView(Graphics(), saved_);
    ShowAll();
}

void TWindowForm::RestoreClick() {
    program_.session().run.viewChanged = false;
    SetView(Graphics(), saved_);
    ShowAll();
}

void TWindowForm::CancelClick() {
    // Hiding alone would not cancel anything, since the edits are already in the graphics state.
    RestoreClick();
    hide();
}

} // namespace tavrix::ui
