#pragma once
// Every question the windows put to the user goes through a Dialogs object: the
// message boxes of the host, the file, colour, font and text boxes, and the print
// dialog. The program uses QtDialogs; tests and the unattended screenshot run use
// ScriptedDialogs, which answers from queues without a modal loop.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <QRect>
#include <QString>

#include "core/Host.h"

class QWidget;
class QPrinter;

namespace tavrix::ui {

struct FontChoice {
    QString name;
    int points = 12;
    int32_t colour = 0; // colour number
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box; the answer is one of the buttons offered. `keepClear` (global
    // coordinates; empty: none) is what the box must not cover: the statement it
    // speaks of.
    virtual BoxAnswer Message(QWidget* parent, BoxKind kind, const QString& text,
                              BoxButtons buttons, const QRect& keepClear) = 0;
    // File dialogs take filters in the form "Name (*.A)|*.A|Other (*.*)|*.*".
    // nullopt: the user cancelled.
    virtual std::optional<QString> OpenFile(QWidget* parent, const QString& filter,
                                            const QString& preset) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const QString& filter,
                                            const QString& preset, const QString& suffix) = 0;
    // The save dialog of a picture, with a field for the scale of a raster
    // (pixels per cm times the picture's, 1 to 16), opened on `preset` (its folder,
    // its name, and the filter of its extension chosen).
    virtual std::optional<QString> SaveImage(QWidget* parent, const QString& filter, const QString& preset,
                                             const QString& suffix, double& scale) = 0;
    virtual std::optional<int32_t> ChooseColour(QWidget* parent, int32_t initial) = 0;
    virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) = 0;
    // A box asking for one line of text, preset with `text`.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& text) = 0;
    // The print dialog; false: cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

class QtDialogs : public Dialogs {
public:
    BoxAnswer Message(QWidget* parent, BoxKind kind, const QString& text,
                      BoxButtons buttons, const QRect& keepClear) override;
    std::optional<QString> OpenFile(QWidget* parent, const QString& filter,
                                    const QString& preset) override;
    std::optional<QString> SaveFile(QWidget* parent, const QString& filter, const QString& preset,
                                    const QString& suffix) override;
    std::optional<QString> SaveImage(QWidget* parent, const QString& filter, const QString& preset,
                                     const QString& suffix, double& scale) override;
    std::optional<int32_t> ChooseColour(QWidget* parent, int32_t initial) override;
    std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& text) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

// Answers from queues; an empty queue gives the cautious answer: a box takes the
// button that stops or declines (Abort, No, Cancel; OK where it is the only one),
// the other dialogs are cancelled. Everything asked is recorded.
class ScriptedDialogs : public Dialogs {
public:
    struct Box {
        BoxKind kind;
        QString text;
        BoxButtons buttons;
        BoxAnswer answer;
        QWidget* parent; // the window the box belongs to
        QRect keepClear; // what it was not to cover
    };
    BoxAnswer Message(QWidget* parent, BoxKind kind, const QString& text,
                      BoxButtons buttons, const QRect& keepClear) override;
    std::optional<QString> OpenFile(QWidget* parent, const QString& filter,
                                    const QString& preset) override;
    std::optional<QString> SaveFile(QWidget* parent, const QString& filter, const QString& preset,
                                    const QString& suffix) override;
    std::optional<QString> SaveImage(QWidget* parent, const QString& filter, const QString& preset,
                                     const QString& suffix, double& scale) override;
    std::optional<int32_t> ChooseColour(QWidget* parent, int32_t initial) override;
    std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& text) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;

    std::deque<BoxAnswer> answers;
    std::deque<std::optional<QString>> files; // open and save dialogs
    std::deque<std::optional<int32_t>> colours;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<QString>> texts;
    std::deque<double> scales; // the save image dialog's scale; 1 when empty
    QString printToPdf; // the print dialog's OK prints to this PDF file; empty: Cancel

    std::vector<Box> boxes;
    std::vector<QString> asked; // captions of the text boxes and the file presets
    QString lastPrompt;         // the prompt of the last text box
    QWidget* lastParent = nullptr; // the window the last box or dialog belonged to
    FontChoice fontOffered;        // what the last font dialog started from
};

// Where a box of `size` (its frame) goes: centred on `over` (its window, or the
// screen), moved below `keepClear` or else above it when it would cover it, and
// kept within `screen`. Its top-left corner.
QPoint BoxPlace(QSize size, const QRect& over, const QRect& keepClear, const QRect& screen);

// The toolkit's filter "Name (*.A)|*.A;*.B|..." as Qt writes it ("Name (*.A *.B);;..."),
// with the lower-case patterns added.
QString QtFilter(const QString& filter);

} // namespace tavrix::ui
