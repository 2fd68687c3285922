#pragma once
// Colours for the listing: comment lines, the report and diagnostics lines a run
// writes (in a warning colour), string literals, numbers, and the words of the
// keyword tables (command words, set keywords, control words). One pass over a
// line with one table lookup per word. What a line will hardly do as meant (the
// warnings of its text, core/ListingWarnings) gets a wavy underline.

#include <array>
#include <vector>

#include "core/ListingWarnings.h"

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>

class QTextDocument;

namespace tavrix::ui {

// Colours a block only when it is shown (ColourShown, from the editor's paint),
// and again after its text changed, so that a listing of millions of lines costs
// nothing until it is looked at: a coloured block carries the user state
// Coloured, every change of the text takes it away.
class ListingHighlighter : public QObject {
public:
    enum class Role { Plain, Comment, RunLine, String, Number, Command, SetKeyword, ControlWord };

    explicit ListingHighlighter(QTextDocument* document);

    // The role the highlighting gives the character at `column` of a line.
    static Role RoleAt(QStringView line, int column, bool runLine);

    // Colours the blocks from `first` on, while `shown` says they are shown,
    // that have not been coloured for their present text.
    template <class Shown> void ColourShown(QTextBlock first, Shown shown) {
        for (QTextBlock b = first; b.isValid() && shown(b); b = b.next())
            if (b.userState() != Coloured) rehighlightBlock(b);
    }
    // Colours one block afresh (a line a run wrote, a mark that changed).
    void rehighlightBlock(const QTextBlock& block);

    // The warnings of a block's text (none for the lines a run wrote); a block
    // that the next one continues keeps what is still open at its end.
    static std::vector<LineWarning> WarningsOf(const QTextBlock& block);
    // Their texts, one after another, for the status bar; empty when there are none.
    static QString WarningText(const QTextBlock& block);

    static constexpr int Coloured = 1; // the user state of a coloured block

private:
    void TextChanged(int position, int removed, int added);
    static QTextCharFormat FormatFor(Role role);

    QTextDocument* document_;
    std::array<QTextCharFormat, 8> formats_; // by role
    QTextCharFormat warningFormat_;            // laid over the characters a warning names
    bool colouring_ = false; // the document's change signals come from the colouring itself
};

} // namespace tavrix::ui
