#include "ui/RunLines.h"

#include <array>

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "run/LineFetcher.h"
#include "run/RunLoop.h"

namespace tavrix::ui {
namespace {

// The text the run wrote: a line the user has changed since is the user's.
class RunLineMark : public QTextBlockUserData {
public:
    explicit RunLineMark(QString text) : written(std::move(text)) {}
    QString written;
};

constexpr std::array<const char*, 9> ReportLines = {
    ReportSeparator,    ReportFileError,  ReportAnalysisError,
    ReportSyntaxError,  ReportHalted,     ReportStartError,
    ReportStoppedByUser, ReportTimeLimit, ErrorHereLine};

// A diagnostics line: "!", the slot right-aligned in 2, a blank, the item's text,
// its kind right-aligned in 6, a blank and its value in a field of 10.
bool IsDiagnosticsText(QStringView text) {
    static const QRegularExpression pattern(
        QStringLiteral("^!(?: \\d|\\d\\d|100) .* *-?\\d+ +-?\\d\\.\\d+E[+-]\\d+$"));
    return text.size() >= 21 && text.startsWith(u'!') && pattern.match(text).hasMatch();
}

} // namespace

void MarkRunLine(QTextBlock block, bool mark) {
    if (block.isValid()) block.setUserData(mark ? new RunLineMark(block.text()) : nullptr);
}

bool IsMarkedRunLine(const QTextBlock& block) {
    const auto* mark = dynamic_cast<const RunLineMark*>(block.userData());
    return mark != nullptr && mark->written == block.text();
}

bool IsRunLineText(QStringView text) {
    if (!text.startsWith(u'!')) return false;
    for (const char* line : ReportLines)
        if (text == QLatin1StringView(line)) return true;
    const QLatin1StringView called(ReportCalledFrom);
    if (text.startsWith(called) && text.size() > called.size()) {
        bool number = false;
        text.mid(called.size()).toInt(&number);
        if (number) return true;
    }
    return IsDiagnosticsText(text);
}

bool IsRunLine(const QTextBlock& block) { return IsMarkedRunLine(block) || IsRunLineText(block.text()); }

int RemoveRunLines(QPlainTextEdit* editor, bool markedOnly) {
    QTextDocument* doc = editor->document();
    int removed = 0;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // From the last line up, so that the lines still to look at keep their place.
    for (QTextBlock b = doc->lastBlock(); b.isValid();) {
        const QTextBlock before = b.previous();
        if (markedOnly ? IsMarkedRunLine(b) : IsRunLine(b)) {
            cursor.setPosition(b.position());
            if (b.next().isValid()) {
                cursor.setPosition(b.next().position(), QTextCursor::KeepAnchor);
            } else if (before.isValid()) { // the last line takes the line end before it
                cursor.setPosition(before.position() + before.length() - 1);
                cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            } else {
                cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            }
            cursor.removeSelectedText();
            ++removed;
        }
        b = before;
    }
    cursor.endEditBlock();
    return removed;
}

QTextBlock StatementEnd(const QTextBlock& first) {
    QTextBlock last = first;
    for (QTextBlock b = first.next(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.startsWith(u'&')) last = b;
        else if (!text.startsWith(u'!')) break;
    }
    return last;
}

void SelectLines(QPlainTextEdit* editor, const QTextBlock& first, const QTextBlock& last) {
    if (!first.isValid() || !last.isValid()) return;
    QTextCursor c(editor->document());
    c.setPosition(first.position());
    c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->ensureCursorVisible();
}

} // namespace tavrix::ui
