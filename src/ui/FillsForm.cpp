/*
 * Lets the user collect a fill style and three colours as pending values, and turns them into one
 * statement on Accept. Each showing loads the pending values from the session's graphics state;
 * the style picker and the colour buttons then change them without touching the session. Accept
 * builds the line, executes it, and only on success places it in the listing and tells the
 * display. The captions are kept apart from the pending values: "Unchanged" is a text on a panel,
 * not a value that Accept looks at.
 */
#include "ui/FillsForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Canvas.h"
#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Fills.h"
#include "tools/FigureLines.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/Program.h"
#include "ui/StatementLines.h"

namespace tavrix::ui {
namespace {

const char* const UnchangedStyle = "   Unchanged";
const char* const Unchanged = "Unchanged";

QString FillStyleName(int style) {
    // The style is clamped before it indexes the table, so a number outside 0..40 takes the name
    // at the nearer end.
    return QString::fromLatin1(
        FillStyleNames[static_cast<size_t>(std::clamp(style, 0, 40))].data());
}

void ShowColour(QLabel* panel, const QString& caption, QColor colour) {
    panel->setText(caption);
    panel->setStyleSheet(QString("background: %1; color: black;").arg(colour.name()));
}

} // namespace

std::string FillStatement(int style, int32_t colour, int32_t colour2, int32_t backColour,
                          bool appended) {
    return " Set FillColor " + HexColour(colour) + " Fill2Color " + HexColour(colour2) +
           " FillbColor " + HexColour(backColour) + (appended ? " Fillstyle " : " fillstyle ") +
           RightAligned(style, 2);
}

// Column 0 holds the buttons and column 1 the panels: row 0 for the style, rows 1 to 3 for the
// colours, row 4 for Accept and Cancel.
TFillsForm::TFillsForm(Program& program) : program_(program) {
    setWindowTitle("Set Fill Style and Colours");
    setObjectName("TFillsForm");
    auto* grid = new QGridLayout(this);
    auto button = [&](const char* caption, const char* name, int row, int column) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of these.
        b->setAutoDefault(false);
        grid->addWidget(b, row, column);
        return b;
    };
    auto panel = [&](const char* name, int row) {
        auto* p = new QLabel(this);
        p->setObjectName(name);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMinimumWidth(150);
        grid->addWidget(p, row, 1);
        return p;
    };
    connect(button("Set Fill St&yle", "Button1", 0, 0), &QPushButton::clicked, this,
            [this] { SetFillStyleClick(); });
    pickedStyleLabel_ = panel("Panel3", 0);
    const char* colourButtons[3] = {"Set Colour &1", "Set Colour &2", "Set Bc&kgd Colour"};
    const char* colourNames[3] = {"Panel4", "Panel5", "Panel6"};
    for (int i = 0; i < 3; ++i) {
        // i + 2 gives Button2 to Button4. The temporary byte array behind constData() lives until
        // the whole connect call ends, long enough for button() to read the name.
        connect(button(colourButtons[i], QString("Button%1").arg(i + 2).toLatin1().constData(),
                       i + 1, 0),
                &QPushButton::clicked, this, [this, i] { SetColourClick(i); });
        colourSwatches_[i] = panel(colourNames[i], i + 1);
    }
    // The picker lies over the style and first colour panels while it is shown.
    stylePicker_ = new QWidget(this);
    stylePicker_->setObjectName("Panel2");
    auto* picker = new QHBoxLayout(stylePicker_);
    picker->setContentsMargins(0, 0, 0, 0);
    styleNameLabel_ = new QLabel("Clear", stylePicker_);
    styleNameLabel_->setObjectName("Label1");
    styleNameLabel_->setMinimumWidth(150);
    styleNumberBox_ = new QSpinBox(stylePicker_);
    styleNumberBox_->setObjectName("SpinEdit1");
    styleNumberBox_->setRange(0, 40);
    styleSwatch_ = new QLabel(stylePicker_);
    styleSwatch_->setObjectName("StyleSwatch");
    styleSwatch_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    styleSwatch_->setFixedSize(SwatchSize + QSize(4, 4));
    picker->addWidget(styleSwatch_);
    picker->addWidget(styleNameLabel_);
    picker->addWidget(styleNumberBox_);
    auto* use = new QPushButton("&Use", stylePicker_);
    use->setObjectName("Button7");
    auto* reject = new QPushButton("&Reject", stylePicker_);
    reject->setObjectName("Button8");
    picker->addWidget(use);
    picker->addWidget(reject);
    // Row 0, column 1, two rows high: the same cells as the style panel and the first colour
    // panel, which is why those two are hidden while the picker is shown and shown again after it.
    grid->addWidget(stylePicker_, 0, 1, 2, 1);
    stylePicker_->hide();
    // Turning the spin box only previews a style; pendingStyle_ waits for UseClick.
    connect(styleNumberBox_, &QSpinBox::valueChanged, this,
            [this](int v) {
                styleNameLabel_->setText(FillStyleName(v));
                ShowSwatch(v);
            });
    connect(use, &QPushButton::clicked, this, [this] { UseClick(); });
    connect(reject, &QPushButton::clicked, this, [this] { RejectClick(); });
    connect(button("&Accept", "Button5", 4, 0), &QPushButton::clicked, this,
            [this] { AcceptClick(); });
    connect(button("&Cancell", "Button6", 4, 1), &QPushButton::clicked, this,
            [this] { CancelClick(); });
    ShowUnchanged();
}

QImage FillSwatch(int style, int32_t colour, int32_t colour2, int32_t background, QSize size) {
    // Filled as the picture fills: the canvas's own brush, with the style's tile.
    Canvas swatch;
    swatch.record = false;
    swatch.Reset(size.width(), size.height());
    swatch.brush.style = BrushOfFillStyle(style);
    swatch.brush.colour = colour;
    // The second colour and the background matter for a Pattern brush alone, through its tile;
    // other brushes take just the first colour.
    if (swatch.brush.style == BrushStyle::Pattern) swatch.brush.pattern = PatternTile(style, colour, colour2, background);
    const double w = size.width(), h = size.height();
    const TPointD corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    swatch.FillPolygon(corners, 4);
    return swatch.Image();
}

void TFillsForm::ShowSwatch(int style) {
    styleSwatch_->setPixmap(QPixmap::fromImage(
        FillSwatch(style, pendingColours_[0], pendingColours_[1], pendingColours_[2], SwatchSize)));
}

// Resets captions and backgrounds only. The pending values stay as they are, so a caller that
// wants them reset must load them itself, as showEvent does.
void TFillsForm::ShowUnchanged() {
    pickedStyleLabel_->setText(UnchangedStyle);
    pickedStyleLabel_->setStyleSheet("background: white;");
    for (QLabel* p : colourSwatches_)
        ShowColour(p, Unchanged, Qt::white);
}

// Loads the state afresh on every showing, so picks left over from a cancelled round are dropped.
// The picker is closed too, and its two covered panels come back.
void TFillsForm::showEvent(QShowEvent* event) {
    const GraphicsState& g = program_.session().gfx;
    pendingStyle_ = g.fillStyle;
    pendingColours_[0] = g.fillColour;
    pendingColours_[1] = g.fill2Colour;
    pendingColours_[2] = g.fillBackColour;
    stylePicker_->hide();
    pickedStyleLabel_->show();
    colourSwatches_[0]->show();
    ShowUnchanged();
    QDialog::showEvent(event);
}

QString TFillsForm::StyleCaption() const {
    return pickedStyleLabel_->text();
}
QString TFillsForm::ColourCaption(int which) const {
    return colourSwatches_[which]->text();
}
bool TFillsForm::PickerShown() const {
    // isHidden() tells whether the picker itself was hidden, so the answer does not depend on the
    // dialog being on screen, as isVisible() would.
    return !stylePicker_->isHidden();
}

void TFillsForm::SetFillStyleClick() {
    // The pending style changes only when a style is used.
    styleNumberBox_->setValue(pendingStyle_);
    // Name and swatch are set here as well because valueChanged is not sent when the spin box
    // already holds the pending style, while the colours in the swatch may have changed since.
    styleNameLabel_->setText(FillStyleName(pendingStyle_));
    ShowSwatch(pendingStyle_);
    pickedStyleLabel_->hide();
    colourSwatches_[0]->hide();
    stylePicker_->show();
}

void TFillsForm::UseClick() {
    pendingStyle_ = styleNumberBox_->value();
    // The name label follows the spin box, so its text belongs to the value just taken.
    pickedStyleLabel_->setText(styleNameLabel_->text());
    HidePicker();
}

void TFillsForm::RejectClick() { HidePicker(); }

void TFillsForm::HidePicker() {
    stylePicker_->hide();
    pickedStyleLabel_->show();
    colourSwatches_[0]->show();
    // The dialog shrinks back to its size without the picker.
    adjustSize();
}

void TFillsForm::SetColourClick(int which) {
    const std::optional<int32_t> colour =
        program_.dialogs().ChooseColour(this, pendingColours_[which]);
    if (!colour) {
        ShowColour(colourSwatches_[which], Unchanged, Qt::white); // an earlier pick stays
        return;
    }
    pendingColours_[which] = *colour;
    // A picked colour is shown by the background alone, with an empty caption.
    ShowColour(colourSwatches_[which], QString(), QColor(ToRgb(*colour)));
}

// The pending values are not put back here; the next showEvent overwrites them.
void TFillsForm::CancelClick() {
    stylePicker_->hide();
    ShowUnchanged();
    hide();
}

void TFillsForm::AcceptClick() {
    hide();
    Session& s = program_.session();
    TEditForm& editor = program_.editor();
    // Asked before the line is built, since the answer decides how the style keyword is spelt in
    // it.
    const bool appended = editor.StatementAppended();
    const std::string line = FillStatement(pendingStyle_, pendingColours_[0], pendingColours_[1],
                                           pendingColours_[2], appended);
    // The line itself sets the fill: the picture takes what a run of it gives.
    if (!ExecuteLines(s, {line})) return;
    editor.PlaceStatement(line, line);
    program_.display().PictureChanged();
}

} // namespace tavrix::ui
