// The windows as they are used every day: the view and its zoom, the tools'
// marks and steps, the keys and questions of the editor, and where the windows
// go. Driven with Qt Test on the offscreen platform; every dialog is answered by
// the scripted answerer.
//
//   tavrix_everyday_ui_tests [CLASS [Qt Test options]]

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include "core/Session.h"
#include "engine/Mapping.h"
#include "tools/FigureLines.h"
#include "tools/View.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/FindReplace.h"
#include "ui/HelpWindow.h"
#include "ui/Program.h"
#include "ui/WindowForm.h"
#include "ScriptedProgram.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

// Four statements, each ended by a newline, so a body can be appended directly and Added can count
// the newlines to find where the body starts. The page is 15 by 12 cm at 50 pixels per cm, which
// gives a picture of 15*50+1 = 751 by 12*50+1 = 601 pixels, the size the tests compare against.
const QString Header = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\n";

// A program whose listing is set and already drawn once when the constructor returns, so the tests
// start from a finished picture. The default body has three lines, which is the count to pass to
// Added.
struct Drawn : ScriptedProgram {
    explicit Drawn(const QString& body = "amove 1 1\nbox 3 2\namove 0 0") {
        SetListing(Header + body);
        program.Draw();
    }
    TDisplayForm& display() { return program.display(); }
    Session& s() { return program.session(); }
    // Returns a reference to the live picture, which later draws change. Take a copy() to keep a
    // state for comparison.
    const QImage& Picture() { return s().gfx.picture.Image(); }
    PictureView* Image() { return display().Image1(); }
    // Uses the session's mapping as it is at the moment of the call. After a zoom or a change of
    // page the same point has another pixel, so call it again and do not keep the old result.
    QPoint At(double x, double y) {
        const TPoint p = BaseToPixel(s(), {x, y});
        return {p.x, p.y};
    }
    // Lines past the header and the given number of body lines. With the default body, Added(3)
    // skips 4 + 3 = 7 lines and leaves only what a tool has written.
    QStringList Added(int bodyLines) { return Lines().mid(Header.count('\n') + bodyLines); }
    // The picture as a fresh Draw of the listing gives it.
    QImage Redrawn() {
        program.Draw();
        // The copy is detached from the picture, so it stays as it is when something is drawn
        // afterwards.
        return Picture().copy();
    }
};

// Where the picture's pixel is on the screen part of the scroll area.
QPoint InViewport(TDisplayForm& d, QPoint pixel) { return d.Image1()->mapTo(d.PictureArea()->viewport(), pixel); }

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<none>");
}

// The places of the buttons of a panel, by their captions.
QMap<QString, QRect> ButtonPlaces(QWidget* panel) {
    // The key is the objectName, so two visible buttons with the same name would share one entry.
    // Hidden buttons are left out, which means a button that appears or vanishes changes the map
    // just as one that moves does. Places are mapped to the panel because a button may sit in a
    // nested widget.
    QMap<QString, QRect> places;
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->isVisible()) places.insert(b->objectName(), QRect(b->mapTo(panel, QPoint(0, 0)), b->size()));
    return places;
}

} // namespace

// ---- The view: zoom, page size, read-out, the picture's statements ----
class ViewWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aLargerViewAfterASmallerOneIsDrawnWhole() {
        Drawn f;
        // Copied before the page changes, since the picture is drawn over by the steps that
        // follow.
        const QImage whole = f.Picture().copy();
        TWindowForm& form = f.program.windowForm();
        form.show();
        form.Edit(TWindowForm::Width)->setText("2");
        // setText does not emit editingFinished, so the end of the edit is reported by hand for
        // each box.
        form.EditFinished(TWindowForm::Width);
        form.Edit(TWindowForm::Height)->setText("2");
        form.EditFinished(TWindowForm::Height);
        form.AcceptClick();
        // 2 cm at 50 pixels per cm is 2*50+1 = 101 pixels each way.
        QCOMPARE(f.Picture().size(), QSize(101, 101));
        // Window, Restore: the whole page again, drawn all over.
        f.display().MenuAction("&Window/Res&tore")->trigger();
        QCOMPARE(f.Picture().size(), QSize(751, 601));
        QCOMPARE(f.Image()->size(), QSize(751, 601));
        QCOMPARE(f.Picture(), whole);
        // The widget is compared as well as the image behind it, so a part left unpainted on the
        // screen is caught too. The conversion is needed because images of different formats never
        // compare equal.
        QCOMPARE(f.Image()->grab().toImage().convertToFormat(QImage::Format_RGB32), whole);
        QVERIFY(f.dialogs->boxes.empty());
    }

    void aZoomClickKeepsTheClickedPointUnderTheMouse() {
        // A page far larger than the screen, scrolled to its far corner.
        Drawn f;
        // 40 by 30 cm at 50 pixels per cm is 2001 by 1501 pixels. The picture must be wider than
        // the viewport, checked below, or there would be no scrolling for the zoom to correct.
        f.SetListing("! big\nsize 40 30\nwindoworigin 0 0\npixelspercm 50\namove 38 28\nbox 1 1");
        f.program.Draw();
        TDisplayForm& d = f.display();
        QScrollArea* area = d.PictureArea();
        QVERIFY(f.Image()->width() > area->viewport()->width());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Off the centre on purpose: a zoom that merely centred the clicked point would pass with
        // the mouse in the middle.
        const QPoint mouse = area->viewport()->rect().center() + QPoint(40, -30);
        const QPoint pixel = f.Image()->mapFrom(area->viewport(), mouse);
        // Kept in world coordinates, because the zoom gives the same point a different pixel.
        // WorldToPixel finds that pixel again after each zoom.
        const TPointD clicked = PixelToWorld(f.s(), {pixel.x(), pixel.y()});
        QTest::mouseClick(f.Image(), Qt::RightButton, {}, pixel);
        QCOMPARE(f.s().gfx.zoom, 1.414213562373);
        const TPoint now = WorldToPixel(f.s(), clicked);
        // The pixel has moved within the picture, but the scroll position must have followed so
        // that it lies at the same place in the viewport.
        QCOMPARE(InViewport(d, {now.x, now.y}), mouse);
        // Zooming out again finds it too.
        QTest::mouseClick(f.Image(), Qt::LeftButton, {}, QPoint(now.x, now.y));
        const TPoint back = WorldToPixel(f.s(), clicked);
        QCOMPARE(InViewport(d, {back.x, back.y}), mouse);
    }

    void ctrlWheelAndKeysZoomAboutTheMouse() {
        Drawn f;
        TDisplayForm& d = f.display();
        d.activateWindow();
        // Key presses sent to the window reach its shortcuts only while it is active, so the test
        // waits here before going on.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QPoint pixel = f.At(4, 3);
        const QPoint shown = InViewport(d, pixel);
        const TPointD under = PixelToWorld(f.s(), {pixel.x(), pixel.y()});
        // An angle of 120 is one notch of a standard wheel. sendEvent delivers the event before it
        // returns, so the zoom can be checked right after it.
        QWheelEvent wheel(pixel, f.Image()->mapToGlobal(pixel), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.Image(), &wheel);
        QCOMPARE(f.s().gfx.zoom, 1.414213562373);
        const TPoint now = WorldToPixel(f.s(), under);
        QCOMPARE(InViewport(d, {now.x, now.y}), shown);
        // A plain wheel scrolls and leaves the zoom.
        QWheelEvent plain(pixel, f.Image()->mapToGlobal(pixel), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.Image(), &plain);
        QCOMPARE(f.s().gfx.zoom, 1.414213562373);
        // Ctrl+minus, Ctrl+plus and Ctrl+0 from the keyboard.
        struct Key {
            QKeyCombination key;
            int steps; // 0: back to zoom 1
        };
        // The keys continue from the zoom the wheel left: one step down, two steps up (once with
        // plus, once with equal, which shares the key with plus on many keyboards), then back to
        // 1.
        for (const Key k : {Key{Qt::CTRL | Qt::Key_Minus, -1}, Key{Qt::CTRL | Qt::Key_Plus, 1},
                            Key{Qt::CTRL | Qt::Key_Equal, 1}, Key{Qt::CTRL | Qt::Key_0, 0}}) {
            // Worked out before the key is pressed, from the zoom still in force. Taking it from
            // SteppedZoom holds the keys to the same steps as that function.
            const double expected = k.steps == 0 ? 1 : SteppedZoom(f.s().gfx.zoom, k.steps > 0);
            QTest::keyClick(&d, k.key.key(), k.key.keyboardModifiers());
            QCOMPARE(f.s().gfx.zoom, expected);
        }
        QCOMPARE(f.s().gfx.panOffsetX, 0.0);
        QCOMPARE(f.Picture(), f.Redrawn());
    }

    void theReadoutRowKeepsItsPlaceInEveryMode() {
        Drawn f;
        TDisplayForm& d = f.display();
        QWidget* panel = d.findChild<QWidget*>("DisplayPanel");
        QVERIFY(panel != nullptr);
        const QMap<QString, QRect> first = ButtonPlaces(panel);
        // Two empty maps would compare equal, so this makes sure that the buttons were really
        // found before their places are compared.
        QVERIFY(first.size() > 10);
        QLabel* x = d.findChild<QLabel*>("xLabel");
        const QRect xPlace = x->geometry();
        // Each round goes one mode further and fills the read-out for the same point. Events are
        // processed after the mode change and again after the new text, so that any pending layout
        // has been done before the places are measured. The title in the message names the mode
        // that failed.
        for (int mode = 0; mode < 7; ++mode) {
            QTest::mouseClick(d.findChild<QPushButton*>("ModeButton"), Qt::LeftButton);
            QApplication::processEvents();
            d.UpdateReadout(f.At(2, 2));
            QApplication::processEvents();
            QCOMPARE(ButtonPlaces(panel), first);
            QVERIFY2(x->isVisible() && x->geometry() == xPlace, qPrintable(d.ReadoutTitle()));
        }
    }

    void ctrlClickTakesTheNearestPaintedPixel() {
        // The line runs upright at x = 2 from y = 1 to y = 8, so At(2, 4) lies on it and a
        // sideways offset is the distance from it. The circle has its centre at (5, 5) and radius
        // 1, so (5, 6) lies on its edge. Clicks 3 and 2 pixels away find a statement, one 6 pixels
        // away does not.
        Drawn f("amove 2 1\naline 2 8\namove 5 5\ncircle 1");
        const QPoint onLine = f.At(2, 4);
        QTest::mouseClick(f.Image(), Qt::LeftButton, Qt::ControlModifier, onLine + QPoint(3, 0));
        QCOMPARE(f.memo()->textCursor().selectedText(), QString("aline 2 8"));
        QTest::mouseClick(f.Image(), Qt::LeftButton, Qt::ControlModifier, f.At(5, 6) + QPoint(0, -2));
        QCOMPARE(f.memo()->textCursor().selectedText(), QString("circle 1"));
        // Beyond reach nothing is taken.
        QTest::mouseClick(f.Image(), Qt::LeftButton, Qt::ControlModifier, onLine + QPoint(-6, 0));
        QCOMPARE(f.editor().StatusText(), QString("No statement has painted this pixel"));
    }

    void beforeTheFirstDrawTheHeadersPageIsShown() {
        ScriptedProgram p;
        const GraphicsState& g = p.program.session().gfx;
        QCOMPARE(g.picture.Image().size(), QSize(751, 601));
        QCOMPARE(p.display().Image1()->size(), QSize(751, 601));
        QImage white(751, 601, QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(g.picture.Image(), white);
        // A figure drawn on it is the figure the first Draw draws.
        p.display().SelectTool(Tool::Line);
        // This fixture is not drawn, so the pixels come from the mapping that is in force before
        // any Draw.
        const TPoint from = BaseToPixel(p.program.session(), {1, 1}), to = BaseToPixel(p.program.session(), {4, 3});
        QTest::mousePress(p.display().Image1(), Qt::RightButton, {}, {from.x, from.y});
        QTest::mouseRelease(p.display().Image1(), Qt::RightButton, {}, {to.x, to.y});
        // Copied so that the Draw below can be compared with what the tool had painted.
        const QImage drawn = g.picture.Image().copy();
        // The listing the program starts with has five lines here, and the tool's two statements
        // follow them.
        QCOMPARE(p.Lines().mid(5), QStringList({" Amove    1.000  1.000", " ALine    4.000  3.000"}));
        p.program.Draw();
        QCOMPARE(g.picture.Image(), drawn);
    }
};

// ---- The drawing tools ----
class ToolUseTest : public QObject {
    Q_OBJECT
  private slots:
    void curvesLeaveNoMarksOnceFinished_data() {
        // The tool travels through the data table as an int and is cast back to Tool in the test.
        QTest::addColumn<int>("tool");
        QTest::newRow("arc") << int(Tool::Arc);
        QTest::newRow("narc") << int(Tool::Narc);
        QTest::newRow("bezier") << int(Tool::Bezier);
    }
    void curvesLeaveNoMarksOnceFinished() {
        QFETCH(int, tool);
        Drawn f;
        TDisplayForm& d = f.display();
        QTest::mouseClick(d.ToolButton(Tool(tool)), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(5, 5));
        QTest::mouseMove(f.Image(), f.At(6, 6));
        QTest::mouseRelease(f.Image(), Qt::RightButton, {}, f.At(7, 5));
        QVERIFY(!f.Image()->Overlay().isNull()); // the handles wait for the next drag
        // The drag only sets up the curve with its handles. Insert finishes it, which writes the
        // statements and must clear the overlay.
        QTest::keyClick(&d, Qt::Key_Insert);
        QVERIFY(f.Added(3).size() >= 2);
        QVERIFY(f.Image()->Overlay().isNull());
        // A grab takes in whatever the widget paints over the picture. Equal to the picture means
        // no marks on top; equal to a fresh draw means none were left in the picture itself.
        const QImage shown = f.Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, f.Picture());
        QCOMPARE(shown, f.Redrawn());
    }

    void aFigureIsOneUndoStepAndComesIntoView() {
        QString body;
        // Sixty lines make the listing longer than the editor shows, so the end is out of view
        // while the caret and the scroll bar are at the top.
        for (int i = 0; i < 60; ++i) body += QString("amove %1 1\n").arg(i % 10);
        Drawn f(body + "amove 0 0");
        f.CaretToLine(0);
        f.memo()->verticalScrollBar()->setValue(0);
        const QStringList before = f.Lines();
        TDisplayForm& d = f.display();
        QTest::mouseClick(d.ToolButton(Tool::Line), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(1, 1));
        QTest::mouseRelease(f.Image(), Qt::RightButton, {}, f.At(3, 2));
        // The caret stands in the first line, yet the new statements must come after the last one.
        QCOMPARE(f.Lines().mid(before.size()), QStringList({" Amove    1.000  1.000", " ALine    3.000  2.000"}));
        // The last line is in view.
        QPlainTextEdit* memo = f.memo();
        // cursorRect is given in viewport coordinates, so it can be tested against the viewport's
        // rect directly.
        const QRect place = memo->cursorRect(QTextCursor(memo->document()->lastBlock()));
        QVERIFY(memo->viewport()->rect().contains(place));
        // A single undo must take away both lines; if they were two steps, the Amove would remain.
        memo->undo();
        QCOMPARE(f.Lines(), before);
        memo->redo();
        QCOMPARE(f.Lines().size(), before.size() + 2);
    }

    void toolButtonsKeepTheirLookAndPlace() {
        Drawn f;
        TDisplayForm& d = f.display();
        QWidget* panel = d.findChild<QWidget*>("DisplayPanel");
        const QMap<QString, QRect> places = ButtonPlaces(panel);
        QPushButton* line = d.ToolButton(Tool::Line);
        // The pixel size of the font actually in use, measured before the button is first
        // selected, to be compared after it has been selected and left again.
        const int pixels = QFontInfo(line->font()).pixelSize();
        // Text shows its box without moving a button.
        QTest::mouseClick(d.ToolButton(Tool::Text), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(d.TextEdit()->isVisible());
        QCOMPARE(ButtonPlaces(panel), places);
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::mouseClick(d.ZoomButton(), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(QFontInfo(line->font()).pixelSize(), pixels);
        QCOMPARE(ButtonPlaces(panel), places);
        // Copy lights its button until the gesture is done and the mouse zooms again.
        QPushButton* copy = d.ToolButton(Tool::Copy);
        const QString plain = copy->styleSheet();
        QTest::mouseClick(copy, Qt::LeftButton);
        QVERIFY(copy->styleSheet() != plain);
        // For the copy tool the left button drags out the area. Its release ends the gesture and
        // puts the zoom tool back.
        QTest::mousePress(f.Image(), Qt::LeftButton, {}, f.At(1, 1));
        QTest::mouseRelease(f.Image(), Qt::LeftButton, {}, f.At(3, 2));
        QCOMPARE(d.Tools().Selected(), Tool::Zoom);
        QCOMPARE(copy->styleSheet(), plain);
    }
};

// ---- The editor's keys and questions, the dialogs ----
class EditorHabitsTest : public QObject {
    Q_OBJECT
  private slots:
    void typingAfterStopGoesToTheListing() {
        ScriptedProgram p;
        // x counts up from 0 and the loop waits for it to be negative, so in this test the run
        // ends by the Stop button.
        p.SetListing(Header + "x = 0\nrepeat\nx = x+1\nuntil (x<0)");
        TEditForm& e = p.editor();
        // Must be set before DrawBtnClick, which does not return until the run is over. The click
        // arrives while the run is going on.
        QTimer::singleShot(300, [&] {
            // With the focus on Stop, the check below shows that it is handed back to the listing
            // when the run ends.
            e.StopButton()->setFocus();
            QTest::mouseClick(e.StopButton(), Qt::LeftButton);
        });
        e.DrawBtnClick();
        QCOMPARE(p.BoxTexts(), QStringList{"U2: Run stopped by the user"});
        QCOMPARE(e.focusWidget(), static_cast<QWidget*>(p.memo()));
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        // The keys go to whichever widget has the focus. The space matters: on a focused button it
        // would press that button and not be typed.
        QTest::keyClicks(QApplication::focusWidget(), "x y");
        QVERIFY(e.isVisible());
        QVERIFY(p.memo()->toPlainText().contains("x y"));
    }

    void keysOfTheFileAndEditMenus() {
        ScriptedProgram p;
        QTemporaryDir dir;
        TEditForm& e = p.editor();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QWidget* memo = p.memo();
        memo->setFocus();
        const QString file = dir.filePath("keys.TAV");
        // Ctrl+S on a listing without a file asks for one.
        p.dialogs->files = {file};
        QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadText(file).startsWith("! TAVRIX"));
        QCOMPARE(e.windowTitle(), "Saved as " + file);
        // The caret is still at the start of the listing, so the letter lands before the first
        // line. The file is now known, and the second Ctrl+S writes to it.
        QTest::keyClicks(memo, "z");
        QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(ReadText(file).startsWith("z! TAVRIX"));
        // Ctrl+Shift+S always asks.
        const QString other = dir.filePath("other.TAV");
        p.dialogs->files = {other};
        QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.windowTitle(), "Saved as " + other);
        // Undo, and Redo by Ctrl+Y as by Ctrl+Shift+Z.
        QTest::keyClicks(memo, "q");
        const QString typed = p.memo()->toPlainText();
        // Each round undoes the typing and brings it back, so the second round starts from the
        // same text as the first.
        for (QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
            QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(p.memo()->toPlainText() != typed);
            QTest::keyClick(memo, redo.key(), redo.keyboardModifiers());
            QCOMPARE(p.memo()->toPlainText(), typed);
        }
        // Cut, Copy and Paste show their keys in the menu.
        QCOMPARE(e.MenuAction("&Edit/Cu&t")->shortcut(), QKeySequence(QKeySequence::Cut));
        QCOMPARE(e.MenuAction("&Edit/&Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(e.MenuAction("&Edit/&Paste")->shortcut(), QKeySequence(QKeySequence::Paste));
        // Ctrl+O opens (the changes are discarded), Ctrl+N starts a new listing.
        p.dialogs->files = {file};
        // The "q" typed above leaves the listing changed, so Ctrl+O asks its question. The listing
        // just opened is unchanged and Ctrl+N asks nothing, which is why only one box is counted
        // at the end.
        p.dialogs->answers = {BoxAnswer::Discard};
        QTest::keyClick(memo, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(e.windowTitle(), file);
        QTest::keyClick(memo, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(e.windowTitle(), QString("New.TAV"));
        QCOMPARE(p.BoxTexts(), QStringList{other + " has been changed. Save new version?"});
    }

    void f5AndCtrlEnterDraw_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        // The Enter key of the number pad has its own key code and carries the keypad modifier, so
        // it needs a row of its own.
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    }
    void f5AndCtrlEnterDraw() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScriptedProgram p;
        p.SetListing(Header + "amove 1 1\nbox 2 2");
        TEditForm& e = p.editor();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        p.memo()->setFocus();
        const QString listing = p.memo()->toPlainText();
        const QImage blank = p.program.session().gfx.picture.Image().copy();
        QTest::keyClick(p.memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(p.program.session().gfx.picture.Image() != blank);
        // A key that fell through to the text edit could insert a line break, so the text has to
        // be the same as before.
        QCOMPARE(p.memo()->toPlainText(), listing);
    }

    void closingAChangedListingAsksOneQuestion() {
        struct Case {
            BoxAnswer answer;
            bool closes;
        };
        for (const Case c : {Case{BoxAnswer::Cancel, false}, Case{BoxAnswer::Discard, true}}) {
            // A new program for each answer, because Discard closes the editor and the boxes shown
            // are counted from the start.
            ScriptedProgram p;
            p.memo()->appendPlainText("circle 1");
            p.dialogs->answers = {c.answer};
            p.editor().close();
            QCOMPARE(p.BoxTexts(), QStringList{"The new listing has been changed. Save new version?"});
            // The comparison of the texts has already shown that there is exactly one box, so
            // index 0 exists.
            QCOMPARE(p.dialogs->boxes[0].buttons, BoxButtons::SaveDiscardCancel);
            QCOMPARE(p.editor().isVisible(), !c.closes);
        }
        // Save that goes through closes; an unchanged listing is confirmed as before.
        QTemporaryDir dir;
        ScriptedProgram p;
        p.memo()->appendPlainText("circle 1");
        p.dialogs->answers = {BoxAnswer::Save};
        p.dialogs->files = {dir.filePath("kept.TAV")};
        p.editor().close();
        QVERIFY(!p.editor().isVisible());
        // The text in the editor ends without a line break; the saved file ends with one.
        QVERIFY(ReadText(dir.filePath("kept.TAV")).endsWith("circle 1\n"));
        ScriptedProgram unchanged;
        unchanged.dialogs->answers = {BoxAnswer::Cancel};
        unchanged.editor().close();
        QCOMPARE(unchanged.BoxTexts(), QStringList{"Close TAVRIX ?"});
        QVERIFY(unchanged.editor().isVisible());
        // Cancel stops New too, and keeps the listing.
        ScriptedProgram replaced;
        replaced.memo()->appendPlainText("circle 2");
        replaced.dialogs->answers = {BoxAnswer::Cancel};
        // FileNew returns false when the question is cancelled, and the listing must still hold
        // the appended line.
        QVERIFY(!replaced.editor().FileNew());
        QVERIFY(replaced.memo()->toPlainText().endsWith("circle 2"));
    }

    void findKeepsFindingWithF3AndItsKeyLetters() {
        ScriptedProgram p;
        p.SetListing("box 1 1\ncircle 1\nbox 2 2\nbox 3 3");
        FindReplace& find = p.editor().findReplace();
        find.Open(false);
        QVERIFY(QTest::qWaitForWindowActive(&find));
        find.FindEdit()->setText("box");
        QTest::keyClick(find.FindEdit(), Qt::Key_F3);
        const int first = p.memo()->textCursor().blockNumber();
        QTest::keyClick(find.FindEdit(), Qt::Key_F3);
        QCOMPARE(p.memo()->textCursor().blockNumber(), first == 2 ? 3 : 2);
        QCOMPARE(p.memo()->textCursor().selectedText(), QString("box"));
        // The label's key letter leads to its box, so its '&' is not shown.
        find.MatchCase()->setFocus();
        QTest::keyClick(&find, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find.FindEdit()));
    }

    void theFillDialogShrinksBackAfterPickingAStyle() {
        Drawn f;
        TFillsForm& form = f.program.fillsForm();
        form.show();
        QApplication::processEvents();
        const int width = form.width();
        form.SetFillStyleClick();
        QApplication::processEvents();
        form.UseClick();
        // Polls until the width is back, since the layout may settle only after further events.
        QTRY_COMPARE(form.width(), width);
    }

    void settingMenusCarryOutTheLineTheyWrite() {
        Drawn f;
        f.CaretToLine(0); // the lines go to the end, where a Draw reads them last
        // A name the statement reads otherwise than typed: the picture takes what
        // the line gives, as the next Draw will.
        f.dialogs->texts = {QString("Bad\"Name"), QString("0.5")};
        f.editor().TextFontName();
        f.editor().LinesWidth();
        // A copy of the name as the setting left it, because the Draw below sets the font again.
        const std::string applied = f.s().gfx.textFont.name;
        // 0.5 cm at 50 pixels per cm is 25 pixels.
        QCOMPARE(f.s().gfx.picture.pen.width, 25);
        QCOMPARE(f.Lines().mid(f.Lines().size() - 2),
                 QStringList({" Set Font \"Bad\"Name\" ", " Set LineWidth 0.5"}));
        f.program.Draw();
        QCOMPARE(f.s().gfx.textFont.name, applied);
        QCOMPARE(f.s().gfx.picture.pen.width, 25);
        // A line that fails shows its box and is not written.
        const QStringList before = f.Lines();
        // 1e999 is beyond the range of a double, so the statement fails and WriteSetting returns
        // false.
        QVERIFY(!f.editor().WriteSetting(" Set LineWidth 1e999", " Set LineWidth 1e999"));
        QCOMPARE(f.Lines(), before);
        // Counted over the whole test, so it also shows that the two settings above raised no box.
        QCOMPARE(f.dialogs->boxes.size(), size_t(1));
    }
};

// ---- Where the windows go ----
class PlacementTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowsStartApartOnTheScreen() {
        ScriptedProgram p;
        // The frames are read only after the window is exposed, when its place on the screen is
        // settled.
        QVERIFY(QTest::qWaitForWindowExposed(&p.display()));
        const QRect free = p.editor().screen()->availableGeometry();
        const QRect editor = p.editor().frameGeometry(), display = p.display().frameGeometry();
        QVERIFY2(!editor.intersects(display), qPrintable(QString("%1,%2 %3x%4 / %5,%6 %7x%8")
                                                            .arg(editor.x()).arg(editor.y()).arg(editor.width())
                                                            .arg(editor.height()).arg(display.x()).arg(display.y())
                                                            .arg(display.width()).arg(display.height())));
        QVERIFY(free.contains(editor));
        QVERIFY(free.contains(display));
        // A screen wide enough for both has them side by side; a narrow one stacks them.
        if (free.width() >= 1600) QVERIFY(display.left() > editor.right());
        else QVERIFY(editor.top() > display.bottom());
    }

    void theHelpWindowOpensOnTheScreen() {
        ScriptedProgram p;
        // Put off the left edge and far down, so that ShowHelp has to move the window back. The
        // whole frame with its title bar must be on the screen, not just the contents.
        p.program.help().move(-300, 5000);
        p.program.ShowHelp("TAVRIXComs");
        QVERIFY(QTest::qWaitForWindowExposed(&p.program.help()));
        const QRect free = p.program.help().screen()->availableGeometry();
        QVERIFY(free.contains(p.program.help().frameGeometry()));
    }
};

int main(int argc, char** argv) {
    // A test class runs only if it is listed here; a new one has to be added to this list.
    return RunTestClasses<ViewWindowTest, ToolUseTest, EditorHabitsTest, PlacementTest>(argc, argv);
}

#include "EverydayTest.moc"
