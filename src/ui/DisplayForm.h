#pragma once
// The display window: the picture (Image1) in a scroll area sized to it, the
// bottom panel with the coordinate read-out and the buttons, and the menus. In
// zoom mode the mouse zooms the view about the clicked point; with a drawing tool
// chosen, plain presses, moves and releases go to the tool, whose preview is
// painted over the picture.

#include <array>
#include <optional>

#include <QMainWindow>
#include <QTimer>

#include "tools/DrawingTools.h"
#include "tools/View.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tavrix::ui {

class Program;

// Image1: paints the session's picture at its own size.
class PictureView : public QWidget {
    Q_OBJECT
public:
    PictureView(Program& program, QWidget* parent);
    // Takes the size of the display bitmap and repaints.
    void Refresh();
    // The preview of a drawing tool, painted over the picture (null: none).
    void SetOverlay(QImage overlay);
    const QImage& Overlay() const { return overlay_; }
    // What is painted: the picture, or on a high-density screen the picture drawn
    // at the screen's device pixel ratio.
    const QImage& Shown();

signals:
    void Pressed(QPoint pixel, Qt::MouseButton button);
    void DoubleClicked();
    void Moved(QPoint pixel);
    // Ctrl+click: the statement that painted the pixel is wanted.
    void StatementWanted(QPoint pixel);
    void Released(QPoint pixel, Qt::MouseButton button);
    // Ctrl+wheel over a pixel: zoom steps in (> 0) or out.
    void ZoomWheel(int steps, QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Program& program_;
    QImage overlay_;
    QImage sharp_; // the picture at the device pixel ratio; null: to be drawn
    int wheelAngle_ = 0; // eighths of a degree not yet turned into a zoom step
};

class TDisplayForm : public QMainWindow {
public:
    explicit TDisplayForm(Program& program);

    PictureView* Image1() const { return picture_; }
    QScrollArea* PictureArea() const { return pictureArea_; }

    // The run start's sizing: the picture area becomes width x height pixels and
    // the window is made to fit it (scroll bars take over when the screen is
    // smaller).
    void SizePictureForPage(int width, int height);
    // The next resizes are the program's, not the user's: the page stays.
    void ExpectOwnResize();
    // The picture changed: repaint it.
    void PictureChanged();

    // "&Z": zoom mode, a drawing tool's gesture dropped.
    void ZoomBtnClick();
    // The end of every run: zoom mode (a gesture begun before the run is dropped)
    // and the picture the run drew shown at its size.
    void ShowFinishedPicture();
    // A click in zoom mode at a picture pixel.
    void ZoomClick(QPoint pixel, Qt::MouseButton button);
    // Ctrl+wheel and Ctrl+plus/minus: `steps` zoom steps in (> 0) or out about
    // a picture pixel, which stays where it is in the window (the wheel's pixel;
    // for the keys the pixel under the mouse, or the middle of the view when the
    // mouse is elsewhere). Ctrl+0: back to the page as the header placed it.
    void ZoomStep(int steps, std::optional<QPoint> pixel = std::nullopt);
    void ZoomToHome();
    // A double click: the test drawing of the axis routine on the picture.
    void AxisTestDrawing();
    // The read-out for the mouse at a picture pixel, in the current mode.
    void UpdateReadout(QPoint pixel);
    // "&>": the next read-out mode.
    void ModeButtonClick();
    tavrix::ReadoutMode ReadoutMode() const { return readoutMode_; }
    QString ReadoutTitle() const;
    QString ReadoutX() const;
    QString ReadoutY() const;
    QString ReadoutNames() const; // the two names and the unit, joined by '|'
    QString ReadoutLine() const;

    void SaveButtonClick();
    // The name the picture's save dialog opens on: the listing's, as PNG, in its folder.
    QString SaveImagePreset() const;
    void LoadClick();
    void ClearClick();
    // The window was resized by hand: the page takes the new picture area and the
    // listing is drawn again.
    void HandResized();
    // Resizes from now on are taken as by hand, also within the grace time after
    // the window's own resize (the tests' way past it, instead of a wait).
    void EndOwnResize() { ownResizeUntil_ = {}; }

    // Drawing mode: a tool button (or Copy, Paste) chooses the tool.
    void SelectTool(Tool tool);
    DrawingTools& Tools() { return tools_; }
    QPushButton* ToolButton(Tool tool) const;
    QLineEdit* TextEdit() const { return toolTextBox_; }
    // Mouse events on the picture in drawing mode, and the Insert and Esc keys.
    void ToolPress(QPoint pixel, Qt::MouseButton button);
    void ToolMove(QPoint pixel);
    void ToolRelease(QPoint pixel);
    void InsertKey();
    // Drops a gesture under way (buttons, menus, Esc, activation).
    void CancelGesture();

    void SetRunning(bool running);
    QAction* MenuAction(const QString& path) const;
    QPushButton* ZoomButton() const { return zoomButton_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Panning the picture by dragging (the middle button, or the left one with
    // Space held): started at a picture pixel, followed, ended.
    void StartPan(QPoint pixel, Qt::MouseButton button);
    void PanTo(QPoint pixel);
    void EndPan(QPoint pixel);
    template <class Command> auto Own(Command command);
    // The room the window has on its screen, its frame taken off, and the frame.
    void BuildPanel(QWidget* panel);
    void BuildMenus();
    void ShowPreview();
    void AppendFigure(const std::vector<std::string>& lines);
    void ShowReadout(const Readout& r);
    // Scrolls the picture so that its pixel lies at `mouse` in the viewport, as far as it can.
    void ScrollPixelTo(QPoint pixel, QPoint mouse);

    Program& program_;
    QScrollArea* pictureArea_;
    PictureView* picture_;
    QWidget* bottomPanel_;
    QLabel* readoutTitle_;
    QLabel* xNameLabel_;
    QLabel* yNameLabel_;
    QLabel* unitLabel_;
    QLabel* xValueLabel_;
    QLabel* yValueLabel_;
    QLabel* statementLineLabel_; // the line of the statement that painted the pixel under the mouse
    QPushButton* readoutModeButton_;
    QPushButton* zoomButton_;
    std::vector<QPushButton*> runButtons_; // unavailable while a run goes on
    std::array<QPushButton*, 10> toolButtons_{};
    QPushButton* copyButton_ = nullptr;
    QPushButton* pasteButton_ = nullptr;
    QPushButton* chosenButton_ = nullptr; // lit as the chosen tool
    QString chosenButtonStyle_;           // its look before
    DrawingTools tools_;
    QLineEdit* toolTextBox_;
    tavrix::ReadoutMode readoutMode_ = WindowPosition;
    struct Pan {
        Qt::MouseButton button = Qt::NoButton; // none: no pan under way
        bool dragged = false;                  // moved far enough to be a drag, not a click
        QPoint startMouse;                     // global
        QPoint startScroll;
    };
    Pan pan_;
    bool spaceHeld_ = false;
    QTimer resizeSettle_;
    // Resizes made by the program, not the user, until this moment.
    std::chrono::steady_clock::time_point ownResizeUntil_;
};

} // namespace tavrix::ui
