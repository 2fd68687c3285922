#pragma once
// The listing's text editor (EditMemo): a plain text editor with the line numbers
// in a gutter on its left (counted from 0, as the status panel counts them), the
// listing's highlighting, and files dropped on it handed on to be opened. The
// numbers and the colours are made for the lines shown, when they are shown.

#include <QPlainTextEdit>

namespace tavrix::ui {

class ListingHighlighter;

class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent);

    int GutterWidth() const;
    ListingHighlighter& highlighter() { return *highlighter_; }

signals:
    // A file was dropped on the editor.
    void FileDropped(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class LineNumberArea;
    void PaintGutter(QPaintEvent* event);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* gutter_;
    ListingHighlighter* highlighter_;
};

} // namespace tavrix::ui
