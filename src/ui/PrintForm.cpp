/*
 * Builds a small settings form whose number boxes keep a clamped value apart from the text on
 * show. Typing updates only the value, while the arrows step the value and rewrite the text from
 * it. The form hands its values on only when they are accepted, copying them into the layout that
 * printing reads. Until then edits stay in the fields and a print uses the last accepted layout.
 */
#include "ui/PrintForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "expr/NumberText.h"

namespace tavrix::ui {

// The text and the value come in separately and neither is checked against the other or the range,
// so a caller must pass a pair that agrees, such as "  2.50" with 2.5.
SpinField::SpinField(const QString& text, double value, double min, double max, QWidget* parent)
    : QWidget(parent), value_(value), min_(min), max_(max) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    valueBox_ = new QLineEdit(text, this);
    valueBox_->setFixedWidth(70);
    row->addWidget(valueBox_);
    // The two arrows stacked right against the box, as high together as it is,
    // and whatever room the field has left after them.
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    // Each arrow takes half the box's height, so a 24 pixel box gives two of 12; the floor of 8
    // keeps them clickable.
    const int half = std::max(8, valueBox_->sizeHint().height() / 2);
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setFixedSize(18, half);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setFixedSize(18, half);
    arrows->addWidget(up);
    arrows->addWidget(down);
    row->addLayout(arrows);
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(up, &QToolButton::clicked, this, [this] { Up(); });
    connect(down, &QToolButton::clicked, this, [this] { Down(); });
    // textEdited fires for the user's typing but not for setText, so the rounded text that Step
    // writes is never read back into the value.
    connect(valueBox_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Text that is not a number counts as 0, which the clamp lifts to the minimum.
        double v = 0;
        size_t failPos = 0;
        if (ConvertDecimal(typed.trimmed().toLatin1().toStdString(), v, failPos) != DecimalStatus::Ok) v = 0;
        // With a range of 0.2 to 30, typing 50 stores 30 while the box still reads 50.
        value_ = Clamp(v);
    });
}

QString SpinField::Text() const { return valueBox_->text(); }

// std::clamp requires min_ not to exceed max_.
double SpinField::Clamp(double v) const { return std::clamp(v, min_, max_); }

void SpinField::Step(double by) {
    // Steps from the stored value, not the text: after 50 was typed into a margin, Down gives
    // 29.9. Digits beyond the two shown are kept, so 1.234 steps up to 1.334 and shows 1.33.
    value_ = Clamp(value_ + by);
    valueBox_->setText(QString::fromStdString(FormatNumber(value_, 6, 2)));
}

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Printer Page Settings");
    setGeometry(478, 194, 511, 245);
    // Printing can be asked for while this dialog is open, which is why the accepted layout is
    // held apart from the fields.
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 224)); // parchment
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel("Margins", this), 0, 0);
    grid->addWidget(new QLabel("Top  cm.", this), 1, 0);
    topMarginField_ = new SpinField("  2.50", 2.5, 0.2, 30, this);
    grid->addWidget(topMarginField_, 1, 1);
    grid->addWidget(new QLabel("Left cm", this), 2, 0);
    leftMarginField_ = new SpinField("  1.20", 1.2, 0.2, 30, this);
    grid->addWidget(leftMarginField_, 2, 1);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::VLine);
    grid->addWidget(panel, 0, 2, 3, 1);
    grid->addWidget(new QLabel("Image", this), 0, 3);
    grid->addWidget(new QLabel("Scale", this), 1, 3);
    scaleField_ = new SpinField("  1.00", 1.0, 0.2, 5, this);
    grid->addWidget(scaleField_, 1, 4);
    grid->addWidget(new QLabel("Size to page", this), 2, 3);
    fullPageBox_ = new QCheckBox("Full Page", this);
    grid->addWidget(fullPageBox_, 2, 4);
    // The buttons in the dialog's own button row under all the fields.
    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName("Buttons");
    auto* accept = buttons->addButton("Accept", QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    accept->setAutoDefault(false);
    cancel->setAutoDefault(false);
    outer->addStretch(1);
    outer->addWidget(buttons);
    // As high as the fields and the buttons need: no empty band between them.
    resize(width(), std::max(sizeHint().height(), minimumSizeHint().height()));
    connect(accept, &QPushButton::clicked, this, [this] { AcceptClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

// The values need no check here because each field has already clamped its own.
void TPrintForm::AcceptClick() {
    accepted_.topCm = topMarginField_->Value();
    accepted_.leftCm = leftMarginField_->Value();
    accepted_.scale = scaleField_->Value();
    accepted_.fullPage = fullPageBox_->isChecked();
    hide();
}

// Nothing has to be undone, since only AcceptClick writes accepted_; the fields keep their
// unaccepted values.
void TPrintForm::CancelClick() { hide(); }

} // namespace tavrix::ui
