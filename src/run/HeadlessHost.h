#pragma once
// A host without windows: the listing is a list of byte strings, message boxes
// are answered from a script or by a policy, and every box is recorded. The batch
// runner and the tests use it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "core/Host.h"

namespace tavrix {

class HeadlessHost : public Host {
public:
    struct Box {
        BoxKind kind;
        std::string text;
        BoxButtons buttons;
        BoxAnswer answer;
    };
    // Where a box offers a choice: Abort takes Abort (or the button that stops),
    // OK takes OK (or the button that goes on).
    enum class Policy { Abort, OK };

    HeadlessHost() = default;
    explicit HeadlessHost(std::vector<std::string> listing) : lines(std::move(listing)) {}

    int LineCount() override { return static_cast<int>(lines.size()); }
    std::string_view Line(int index) override { return lines[static_cast<size_t>(index)]; }
    DisplayArea SizeDisplayForPage(int pageWidthPx, int pageHeightPx) override;
    bool StopRequested() override { return stopRequested; }
    std::string ListingFolder() override { return listingFolder; }
    void Warning(int lineIndex, std::string_view text) override {
        if (onWarning) onWarning(lineIndex, text);
    }
    // A clipboard of its own, so that "copyfrom" and "pasteat" meet within a run.
    bool SetClipboardImage(const QImage& image) override {
        clipboard = image;
        return true;
    }
    bool ClipboardImage(QImage& image) override {
        image = clipboard;
        return !clipboard.isNull();
    }

    // A run that shows boxes in a loop (a warning answered OK) would keep them
    // without end: the first MaxKeptBoxes are kept, the rest only counted.
    static constexpr size_t MaxKeptBoxes = 1000;

    std::vector<std::string> lines;
    std::vector<Box> boxes;     // the first MaxKeptBoxes boxes shown
    size_t boxesLeftOut = 0;    // the boxes shown after those
    std::deque<BoxAnswer> scriptedAnswers; // used first, where the box offers them
    Policy policy = Policy::Abort;
    bool stopRequested = false;
    std::string listingFolder; // where relative data-file names are looked up
    QImage clipboard;
    std::function<void(const Box&)> onBox;                   // told of every box kept
    std::function<void(const std::string&)> onTrace;         // told of every trace line
    std::function<void(int, std::string_view)> onWarning;    // told of every warning

    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const;

protected:
    // Reached through ListingAccess only, as for every host.
    void InsertLine(int index, std::string_view text) override;
    void AppendLine(std::string_view text) override { lines.emplace_back(text); }
    BoxAnswer Message(BoxKind kind, std::string_view text, BoxButtons buttons) override;
    void TraceLine(int lineIndex, const ItemList& items, int itemCount, bool skipped) override;
};

// Splits file contents into listing lines (LF or CR LF; a final line break ends
// the last line rather than starting an empty one).
std::vector<std::string> SplitLines(const std::string& bytes);

} // namespace tavrix
