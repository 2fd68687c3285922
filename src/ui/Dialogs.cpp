/*
 * Asks the user for answers, files, colours, fonts, text and printer settings, either through Qt's
 * modal dialogs or from queues filled beforehand. Both sets of methods report a cancelled choice
 * as an empty optional, or false for the printer, so callers handle them alike. Message boxes in
 * both draw on one ordered list of answers, whose first entry is the cautious fallback. The queued
 * versions also record what they were asked, and each call uses up the front of its queue. Boxes
 * and file dialogs are sized and placed before they are run.
 */
#include "ui/Dialogs.h"

#include "ui/WindowParts.h"

#include <algorithm>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QGuiApplication>
#include <QScreen>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix::ui {
namespace {

// Room for a title bar's icon and its minimise, maximise and close buttons.
constexpr int TitleButtonsWidth = 120;

// Red sits in the lowest byte, then green, then blue: 0xFF8000 is red 0, green 128, blue 255, and
// FromQColor gives back 256 * 128 + 65536 * 255 = 16744448, the same number. Bits above the lower
// 24 are ignored, and transparency is not carried.
QColor ToQColor(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
int32_t FromQColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// The answers a button set offers, the one that stops or declines first.
std::vector<BoxAnswer> Offered(BoxButtons buttons) {
    // The order has meaning for callers: the front answer goes to Esc and the close box, and the
    // back one becomes the default button. A new set must keep that order and hold at least one
    // answer.
    switch (buttons) {
    case BoxButtons::OK: return {BoxAnswer::OK};
    case BoxButtons::Abort: return {BoxAnswer::Abort};
    case BoxButtons::OKAbort: return {BoxAnswer::Abort, BoxAnswer::OK};
    case BoxButtons::AbortIgnore: return {BoxAnswer::Abort, BoxAnswer::Ignore};
    case BoxButtons::YesNo: return {BoxAnswer::No, BoxAnswer::Yes};
    case BoxButtons::OKCancel: return {BoxAnswer::Cancel, BoxAnswer::OK};
    // Here Cancel stands for Later, No for Discard and Yes for Restore; Message relabels the
    // buttons to match.
    case BoxButtons::RestoreDiscardLater: return {BoxAnswer::Cancel, BoxAnswer::No, BoxAnswer::Yes};
    case BoxButtons::SaveDiscardCancel: return {BoxAnswer::Cancel, BoxAnswer::Discard, BoxAnswer::Save};
    case BoxButtons::ReadOnlyAnywayCancel: return {BoxAnswer::Cancel, BoxAnswer::Ignore, BoxAnswer::Yes};
    }
    // Reached only by a value outside the enumeration; the list still is not empty, so front() and
    // back() stay valid.
    return {BoxAnswer::OK};
}

// Each answer has a button of its own, which lets Message turn the button pressed back into an
// answer by comparing.
QMessageBox::StandardButton ToButton(BoxAnswer a) {
    switch (a) {
    case BoxAnswer::OK: return QMessageBox::Ok;
    case BoxAnswer::Abort: return QMessageBox::Abort;
    case BoxAnswer::Ignore: return QMessageBox::Ignore;
    case BoxAnswer::Yes: return QMessageBox::Yes;
    case BoxAnswer::No: return QMessageBox::No;
    case BoxAnswer::Cancel: return QMessageBox::Cancel;
    case BoxAnswer::Save: return QMessageBox::Save;
    case BoxAnswer::Discard: return QMessageBox::Discard;
    }
    return QMessageBox::Ok;
}

// An exhausted queue and a queued empty value both give an empty result, which reads as a
// cancelled dialog. Only the queued one is used up.
template <typename T> std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    std::optional<T> v;
    if (!queue.empty()) {
        v.swap(queue.front());
        queue.pop_front();
    }
    return v;
}

// The font dialog with a colour button, as the toolkit's font dialog offers.
class FontColourDialog : public QDialog {
public:
    FontColourDialog(QWidget* parent, const FontChoice& initial) : QDialog(parent), colour_(initial.colour) {
        setWindowTitle("Font");
        auto* layout = new QVBoxLayout(this);
        fonts_ = new QFontDialog(this);
        // As a plain widget the font dialog lies inside this one's layout instead of opening as a
        // window; its own buttons are left out because the box below serves both font and colour.
        fonts_->setWindowFlags(Qt::Widget);
        fonts_->setOptions(QFontDialog::NoButtons);
        QFont font(initial.name);
        // Qt takes only sizes above zero, so a missing or negative size becomes 12 points.
        font.setPointSize(initial.points > 0 ? initial.points : 12);
        // A name this system lacks is drawn in a stand-in: the lists show that.
        if (!QFontDatabase::families().contains(initial.name, Qt::CaseInsensitive))
            font.setFamily(QFontInfo(font).family());
        fonts_->setCurrentFont(font);
        // Esc and Enter in the lists answer this dialog, not just the lists.
        connect(fonts_, &QDialog::rejected, this, &QDialog::reject);
        connect(fonts_, &QDialog::accepted, this, &QDialog::accept);
        layout->addWidget(fonts_);
        auto* colourButton = new QPushButton("&Colour...", this);
        connect(colourButton, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(ToQColor(colour_), this);
            // Cancelling the colour dialog gives an invalid colour, and the earlier choice then
            // stands.
            if (c.isValid()) colour_ = FromQColor(c);
        });
        layout->addWidget(colourButton);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(box);
    }
    // Reads the lists as they are now, so it must be called while the dialog still exists, after
    // exec() has returned.
    FontChoice Choice() const {
        const QFont f = fonts_->currentFont();
        return {f.family(), f.pointSize(), colour_};
    }

private:
    QFontDialog* fonts_;
    int32_t colour_;
};

} // namespace

// Turns name and pattern pairs split by bars into Qt's form. "Data (*.DAT)|*.DAT;*.txt" loses the
// bracketed part of its name, gains a lower-case pattern and becomes "Data (*.DAT *.txt *.dat)". A
// last part without a partner is dropped.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype paren = name.indexOf('(');
        if (paren >= 0) name.truncate(paren);
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        // The loop runs over a copy because the list grows inside it. Lower-case forms are added
        // for file systems that tell case apart.
        for (const QString& p : QStringList(patterns))
            if (p.toLower() != p) patterns << p.toLower();
        out << name.trimmed() + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

// Centres the box on a window and moves it only if it would cover the area to keep clear: below
// that area first, then above.
QPoint BoxPlace(QSize size, const QRect& over, const QRect& keepClear, const QRect& screen) {
    QRect box(QPoint(0, 0), size);
    box.moveCenter(over.center());
    box = MovedWithin(box, screen);
    if (keepClear.isEmpty() || !box.intersects(keepClear)) return box.topLeft();
    constexpr int Gap = 8;
    QRect below = box, above = box;
    // QRect's bottom is the last row inside it, hence the 1. An area on rows 100 to 149 puts the
    // box's top at 158, leaving rows 150 to 157 free; above, its bottom goes to 91, leaving 92 to
    // 99.
    below.moveTop(keepClear.bottom() + 1 + Gap);
    above.moveBottom(keepClear.top() - 1 - Gap);
    if (below.bottom() <= screen.bottom()) return MovedWithin(below, screen).topLeft();
    if (above.top() >= screen.top()) return MovedWithin(above, screen).topLeft();
    return box.topLeft(); // no room either way: where it was
}

BoxAnswer QtDialogs::Message(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons,
                             const QRect& keepClear) {
    QMessageBox box(parent);
    box.setWindowTitle("TAVRIX");
    box.setText(text);
    switch (kind) {
    case BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxKind::Information: box.setIcon(QMessageBox::Information); break;
    case BoxKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    const std::vector<BoxAnswer> offered = Offered(buttons);
    for (auto it = offered.rbegin(); it != offered.rend(); ++it) box.addButton(ToButton(*it));
    // Only the labels change. The standard buttons stay, so the result of exec() still matches an
    // offered answer.
    if (buttons == BoxButtons::RestoreDiscardLater) {
        box.button(QMessageBox::Yes)->setText("Restore");
        box.button(QMessageBox::No)->setText("Discard");
        box.button(QMessageBox::Cancel)->setText("Later");
    }
    if (buttons == BoxButtons::ReadOnlyAnywayCancel) {
        box.button(QMessageBox::Yes)->setText("Open read-only");
        box.button(QMessageBox::Ignore)->setText("Open anyway");
    }
    if (buttons == BoxButtons::SaveDiscardCancel) {
        // Alt+S saves, Alt+D discards, Esc cancels.
        box.button(QMessageBox::Save)->setText("&Save");
        box.button(QMessageBox::Discard)->setText("&Discard");
    }
    // Enter gives the last answer offered and Esc the first; with a single answer both give the
    // same.
    box.setDefaultButton(ToButton(offered.back()));
    box.setEscapeButton(ToButton(offered.front()));
    if (!keepClear.isEmpty()) {
        // Placed before it is shown, the box stays where it is put.
        box.adjustSize();
        const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                                 : QGuiApplication::primaryScreen();
        const QRect free = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QRect over = parent != nullptr && parent->isVisible() ? parent->window()->frameGeometry() : free;
        // move() places the outer frame, so the frame's size is added to the box's before the
        // place is worked out.
        box.move(BoxPlace(box.size() + Frame(&box), over, keepClear, free));
    }
    const int chosen = box.exec();
    for (BoxAnswer a : offered)
        if (chosen == ToButton(a)) return a;
    return offered.front(); // closed by the window's close box: the cautious answer
}

// A file dialog as large as it needs to show its Size, Type and Date columns
// whole, within the screen's free area and placed inside it.
static void FitFileDialog(QFileDialog& dialog, QWidget* parent) {
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                             : QGuiApplication::primaryScreen();
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize frame = Frame(&dialog);
    // The wanted size gives way on small screens: with 800 by 600 free and a frame of 10 by 30, it
    // becomes 774 by 554.
    const QSize size = QSize(900, 560).boundedTo(free.size() - frame - QSize(16, 16));
    dialog.resize(size);
    // A platform's native dialog may offer no such tree, and the columns are then left alone.
    // Otherwise the name column takes the spare width, and the last column must stop stretching so
    // that it fits its contents.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QRect over = parent != nullptr && parent->isVisible() ? parent->window()->frameGeometry() : free;
    QRect place(QPoint(0, 0), size + frame);
    place.moveCenter(over.center());
    dialog.move(MovedWithin(place, free).topLeft());
}

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const QString& filter, const QString& preset) {
    QFileDialog dialog(parent, "Open", preset, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A folder only says where to start; anything else is also put forward as the chosen file.
    if (!preset.isEmpty() && !QFileInfo(preset).isDir()) dialog.selectFile(preset);
    FitFileDialog(dialog, parent);
    // Accepting with nothing selected counts as cancelling, which also keeps front() off an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const QString& filter, const QString& preset,
                                           const QString& suffix) {
    QFileDialog dialog(parent, "Save As", QString(), QtFilter(filter));
    FitFileDialog(dialog, parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without an ending.
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::SaveImage(QWidget* parent, const QString& filter, const QString& preset,
                                            const QString& suffix, double& scale) {
    QFileDialog dialog(parent, "Save Image", QString(), QtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // it has room for the scale
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (!preset.isEmpty()) {
        dialog.selectFile(preset);
        // Starts on the file type of the suggested name: "plot.PNG" looks for "*.png". The
        // lower-case patterns QtFilter adds let this match filters written in capitals too.
        const QString ending = "*." + QFileInfo(preset).suffix().toLower();
        for (const QString& f : dialog.nameFilters())
            if (f.contains(ending)) {
                dialog.selectNameFilter(f);
                break;
            }
    }
    auto* factor = new QDoubleSpinBox(&dialog);
    factor->setRange(1, 16);
    factor->setDecimals(1);
    // The spin box holds the value to its range and one decimal, so a scale of 20 comes up as 16
    // and is handed back as 16 if accepted.
    factor->setValue(scale);
    factor->setToolTip("PNG and bitmap pictures get this many times the pixels per cm");
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        // The row count is the first free row, so the scale goes below what the dialog already
        // has.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel("Scale:", &dialog), row, 0);
        grid->addWidget(factor, row, 1);
    }
    FitFileDialog(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Written only once a file is accepted; after a cancel the caller's scale is unchanged.
    scale = factor->value();
    return dialog.selectedFiles().front();
}

std::optional<int32_t> QtDialogs::ChooseColour(QWidget* parent, int32_t initial) {
    const QColor c = QColorDialog::getColor(ToQColor(initial), parent);
    if (!c.isValid()) return std::nullopt;
    return FromQColor(c);
}

std::optional<FontChoice> QtDialogs::ChooseFont(QWidget* parent, const FontChoice& initial) {
    FontColourDialog dialog(parent, initial);
    // A colour picked before cancelling is lost with the dialog, as it is kept only there.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

std::optional<QString> QtDialogs::AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QString& text) {
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(text);
    // Wide enough for the whole caption beside the title bar's buttons; the box's
    // layout sets its minimum width, so its line edit carries the width.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(box.fontMetrics().horizontalAdvance(caption) * 3 / 2 + TitleButtonsWidth);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    // Accepted empty text is returned as an empty string, which differs from the empty optional of
    // a cancel.
    return box.textValue();
}

bool QtDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

BoxAnswer ScriptedDialogs::Message(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons,
                                   const QRect& keepClear) {
    lastParent = parent;
    const std::vector<BoxAnswer> offered = Offered(buttons);
    // A queued answer counts only if the box offers it, but is used up either way: OK queued for a
    // yes-or-no box gives No. With nothing queued the cautious answer is given.
    BoxAnswer answer = offered.front();
    if (!answers.empty()) {
        for (BoxAnswer a : offered)
            if (a == answers.front()) answer = a;
        answers.pop_front();
    }
    // Stored with the answer given, not the one queued.
    boxes.push_back({kind, text, buttons, answer, parent, keepClear});
    return answer;
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget* parent, const QString&, const QString& preset) {
    lastParent = parent;
    // Opening and both kinds of saving share the file queue and this record, so files must be
    // queued in the order the calls will come.
    asked.push_back(preset);
    return Next(files);
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget* parent, const QString&, const QString& preset,
                                                 const QString&) {
    lastParent = parent;
    asked.push_back(preset);
    return Next(files);
}

std::optional<QString> ScriptedDialogs::SaveImage(QWidget* parent, const QString&, const QString& preset,
                                                  const QString&, double& scale) {
    lastParent = parent;
    asked.push_back(preset);
    // The scale is taken apart from the file, so a queued one is written and used up even when the
    // file result is empty. With none queued the caller's value stands.
    if (!scales.empty()) {
        scale = scales.front();
        scales.pop_front();
    }
    return Next(files);
}

std::optional<int32_t> ScriptedDialogs::ChooseColour(QWidget* parent, int32_t) {
    lastParent = parent;
    return Next(colours);
}

std::optional<FontChoice> ScriptedDialogs::ChooseFont(QWidget* parent, const FontChoice& initial) {
    lastParent = parent;
    // Keeps the font the caller proposed, which can be examined whether or not a choice was
    // queued.
    fontOffered = initial;
    return Next(fonts);
}

std::optional<QString> ScriptedDialogs::AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                                const QString&) {
    lastParent = parent;
    // The caption joins the same record as the file presets, while only the latest prompt is kept.
    asked.push_back(caption);
    lastPrompt = prompt;
    return Next(texts);
}

bool ScriptedDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    lastParent = parent;
    // No output name means the user cancelled, and the printer is left as it was. Otherwise
    // printing goes to that PDF file.
    if (printToPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    return true;
}

} // namespace tavrix::ui
