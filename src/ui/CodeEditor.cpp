/*
 * Keeps a strip of line numbers in step with the text beside it and turns dropped files into a
 * signal. The left viewport margin and the strip's geometry both come from GutterWidth, so the
 * text starts where the numbers end. Qt's update requests scroll or repaint the strip, whose own
 * paint event calls back into PaintGutter. Colouring runs just before each text paint, and drops
 * are caught by a filter on the viewport.
 */
#include "ui/CodeEditor.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

#include "ui/ListingHighlighter.h"

namespace tavrix::ui {

// The gutter: a strip of the editor's own that it paints.
class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor* editor) : QWidget(editor), editor_(editor) {
        setObjectName("LineNumbers");
    }
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

private:
    CodeEditor* editor_;
};

namespace {

// The first local file among the dropped URLs; empty when there is none.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineNumberArea(this)) {
    highlighter_ = new ListingHighlighter(document());
    viewport()->installEventFilter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateGutter);
    // Sets the first margin, as the signal comes only when the count changes.
    UpdateGutterWidth();
}

int CodeEditor::GutterWidth() const {
    int digits = 1;
    // Numbers start at 0, so 1000 lines end at 999 and need three digits. Room for two is the
    // minimum, which keeps the margin still while a short listing grows.
    for (int n = std::max(1, blockCount() - 1); n >= 10; n /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void CodeEditor::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void CodeEditor::UpdateGutter(const QRect& rect, int dy) {
    if (dy != 0) gutter_->scroll(0, dy);
    else gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    // A request covering the whole viewport may follow a font change, so the margin is measured
    // again.
    if (rect.contains(viewport()->rect())) UpdateGutterWidth();
}

void CodeEditor::paintEvent(QPaintEvent* event) {
    const int bottom = viewport()->height();
    const QPointF offset = contentOffset();
    // Colours must be in place before the base class paints. The test accepts blocks whose top is
    // no lower than the viewport's bottom.
    highlighter_->ColourShown(firstVisibleBlock(), [&](const QTextBlock& b) {
        return blockBoundingGeometry(b).translated(offset).top() <= bottom;
    });
    QPlainTextEdit::paintEvent(event);
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void CodeEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        // Tops are added up from block heights, so hidden blocks must be stepped over too, not
        // just left undrawn.
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, height, Qt::AlignRight,
                             QString::number(block.blockNumber()));
        block = block.next();
        top = bottom;
    }
}

bool CodeEditor::eventFilter(QObject* watched, QEvent* event) {
    // Files dropped on the text are opened, not pasted as their names.
    const QEvent::Type type = event->type();
    if (watched == viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = DroppedFile(drop->mimeData());
        if (!file.isEmpty()) {
            // Enter and move must be accepted as well, or no drop follows. Returning true keeps
            // the event from the base class, which would insert text.
            drop->acceptProposedAction();
            if (type == QEvent::Drop) emit FileDropped(file);
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

} // namespace tavrix::ui
