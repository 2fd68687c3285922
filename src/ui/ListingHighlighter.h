#pragma once
// Colours for the listing: comment lines, the report and diagnostics lines a run
// writes (in a warning colour), string literals, numbers, and the words of the
// keyword tables (command words, set keywords, control words). One pass over a
// line with one table lookup per word, so a listing of 100,000 lines opens at once.

#include <array>

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace tavrix::ui {

class ListingHighlighter : public QSyntaxHighlighter {
public:
    enum class Role { Plain, Comment, RunLine, String, Number, Command, SetKeyword, ControlWord };

    explicit ListingHighlighter(QTextDocument* document);

    // The role the highlighting gives the character at `column` of a line.
    static Role RoleAt(QStringView line, int column, bool runLine);

protected:
    void highlightBlock(const QString& text) override;

private:
    static QTextCharFormat FormatFor(Role role);
    std::array<QTextCharFormat, 8> formats_; // by role
};

} // namespace tavrix::ui
