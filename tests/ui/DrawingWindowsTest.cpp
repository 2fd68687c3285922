// Drawing in the display window, the fill style dialog and the graphics window
// settings dialog, driven with Qt Test on the offscreen platform; every dialog
// is answered by the scripted answerer.
//
//   tavrix_drawing_ui_tests [CLASS [Qt Test options]]

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>

#include "core/Session.h"
#include "tools/FigureLines.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/Program.h"
#include "ui/WindowForm.h"
#include "ScriptedProgram.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

// Drives the mouse tools and two dialogs through real windows, then checks the line an action
// writes in the listing, the graphics state it sets in the session and the pixels it leaves. Each
// test builds its own Drawn, which runs this listing first, so that the page has a scale by the
// time a click position is worked out. Answers to dialogs are queued in f.dialogs before the click
// that asks for them. A new run goes back to zoom mode and the listing's own view, so results of a
// gesture are read before drawing again. Lines count from 0: the header is 0 to 3, the one
// statement is 4.
const QString Listing = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\namove 0 0";

// The program with its windows shown, a listing drawn, and scripted dialogs.
struct Drawn : ScriptedProgram {
    // The text has to be in the memo before Draw, because the run reads it from there.
    Drawn() {
        memo()->setPlainText(Listing);
        program.Draw();
    }
    // Four line breaks make five lines, so mid(5) leaves what was added behind them, and an empty
    // list when nothing was. A line inserted further up would push the listing's own last line
    // into the result.
    QStringList Added() { return Lines().mid(Listing.count('\n') + 1); }
    // Goes through the session's mapping at the moment of the call: after a zoom or a change of
    // page the same centimetres give another pixel, so work out a position just before using it.
    QPoint At(double x, double y) {
        const TPoint p = BaseToPixel(program.session(), {x, y});
        return {p.x, p.y};
    }
    // A reference to the live picture, which later drawing changes. A test that needs the earlier
    // state takes a copy() of it first.
    const QImage& Picture() { return program.session().gfx.picture.Image(); }
    QWidget* Image() { return program.display().Image1(); }
};

} // namespace

// ---- Drawing with the mouse ----
class DisplayToolsTest : public QObject {
    Q_OBJECT
  private slots:
    // Follows one box from press to release, then runs the listing it produced. The preview, the
    // written lines and the final picture have to agree.
    void aDragDrawsTheFigureAndAppendsItsLines() {
        Drawn f;
        TDisplayForm& d = f.program.display();
        QTest::mouseClick(d.ToolButton(Tool::Box), Qt::LeftButton);
        QCOMPARE(d.ZoomButton()->text(), QString("&D"));
        const QImage before = f.Picture().copy();
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(1, 1));
        d.ToolMove(f.At(3, 2));
        // While dragging the figure is an overlay; the picture is untouched.
        QVERIFY(!d.Image1()->Overlay().isNull());
        // A preview painted into the picture itself would leave traces behind after each move, so
        // the pixels must still equal the copy taken before the press.
        QCOMPARE(f.Picture(), before);
        QTest::mouseRelease(f.Image(), Qt::RightButton, {}, f.At(3, 2));
        QVERIFY(d.Image1()->Overlay().isNull());
        // The box is written as a start and a size: from (1, 1) to (3, 2) gives Amove 1 1 and then
        // 3 - 1 = 2 wide, 2 - 1 = 1 high.
        QCOMPARE(f.Added(), QStringList({" Amove    1.000  1.000", " box      2.000  1.000"}));
        QVERIFY(f.Picture() != before);
        // Draw again: the listing gives the picture the gesture drew.
        const QImage drawn = f.Picture().copy();
        // The new run starts from the text alone, so an equal picture shows that the two lines
        // hold everything the gesture drew.
        f.program.Draw();
        QCOMPARE(f.Picture(), drawn);
        QVERIFY(f.dialogs->boxes.empty());
        // Every run ends in zoom mode.
        QCOMPARE(f.program.display().Tools().Selected(), Tool::Zoom);
    }

    // The gesture is left without its release on purpose. The run must drop the half-drawn figure
    // and its overlay, or they would lie over a picture they do not belong to.
    void aRunEndsShowingItsPictureInZoomMode() {
        Drawn f;
        TDisplayForm& d = f.program.display();
        QTest::mouseClick(d.ToolButton(Tool::Line), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(1, 1));
        d.ToolMove(f.At(3, 2));
        QVERIFY(!d.Image1()->Overlay().isNull());
        // A run begun during the gesture, on a larger page.
        f.memo()->setPlainText("! test\nsize 16 13\nwindoworigin 0 0\npixelspercm 50\n"
                               "set color red\namove 1 1\naline 9 9");
        f.program.Draw();
        QVERIFY(d.Image1()->Overlay().isNull());
        QCOMPARE(d.Tools().Selected(), Tool::Zoom);
        QCOMPARE(d.ZoomButton()->text(), QString("&Z"));
        // The page grew from 15 by 12 to 16 by 13 cm, so the widget has to take the new picture's
        // size instead of keeping the old one.
        QCOMPARE(d.Image1()->size(), f.Picture().size());
        // Compares what the widget really paints with the picture. Both are converted to RGB32
        // because QImage's comparison also depends on the pixel format.
        QCOMPARE(d.Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 f.Picture().convertToFormat(QImage::Format_RGB32));
        QVERIFY(f.dialogs->boxes.empty());
    }

    // A Bezier takes more than one drag, so it can be broken off during the drag and also finished
    // early while it waits for its handles. Both are tried on one window, which shows that a
    // cancelled gesture leaves the tool ready for the next.
    void escCancelsAndInsertFinishesACurve() {
        Drawn f;
        TDisplayForm& d = f.program.display();
        d.activateWindow(); // the user turns to the picture
        // activateWindow merely asks for activation, which arrives later through the event loop;
        // the keys below are sent once it has happened.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.ToolButton(Tool::Bezier), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(1, 1));
        d.ToolMove(f.At(4, 2));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.Tools().Active());
        QVERIFY(d.Image1()->Overlay().isNull());
        // The button comes up after Esc has ended the gesture. This late release must not finish
        // the curve or write a line.
        QTest::mouseRelease(f.Image(), Qt::RightButton, {}, f.At(4, 2));
        QVERIFY(f.Added().isEmpty());
        // Again, to the end: Insert finishes the curve waiting for its handles.
        QTest::mousePress(f.Image(), Qt::RightButton, {}, f.At(1, 1));
        QTest::mouseRelease(f.Image(), Qt::RightButton, {}, f.At(4, 1));
        QCOMPARE(d.Tools().Step(), ToolStep::Waiting);
        QVERIFY(!d.Image1()->Overlay().isNull()); // the handles stay shown
        QTest::keyClick(&d, Qt::Key_Insert);
        // Handles that nobody moved lie at the thirds of the chord: from x = 1 to x = 4 that is 2
        // and 3, with y staying 1. The line lists both handles, then the end point.
        QCOMPARE(f.Added(), QStringList({" Amove    1.000  1.000",
                                         " Bezier   2.000  1.000  3.000  1.000  4.000  1.000"}));
    }

    // Unlike a figure, Copy and Paste write both corners as absolute points: (1, 1) to (3, 2)
    // stays 1 1 3 2, not a size. After one gesture the tool falls back to zoom, so Paste has to be
    // chosen anew.
    void copyAndPasteAreOneOffGestures() {
        Drawn f;
        TDisplayForm& d = f.program.display();
        QTest::mouseClick(d.ToolButton(Tool::Copy), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::LeftButton, {}, f.At(1, 1));
        QTest::mouseRelease(f.Image(), Qt::LeftButton, {}, f.At(3, 2));
        QCOMPARE(f.Added(), QStringList({" Copyfrom    1.000  1.000  3.000  2.000"}));
        QCOMPARE(d.Tools().Selected(), Tool::Zoom);
        QCOMPARE(d.ZoomButton()->text(), QString("&Z"));
        QTest::mouseClick(d.ToolButton(Tool::Paste), Qt::LeftButton);
        QTest::mousePress(f.Image(), Qt::LeftButton, {}, f.At(5, 5));
        QTest::mouseRelease(f.Image(), Qt::LeftButton, {}, f.At(7, 6));
        // The Copyfrom line is still in the listing, so the paste is looked for at the end.
        QCOMPARE(f.Added().last(), QString(" PasteAt    5.000  5.000  7.000  6.000"));
        QVERIFY(f.dialogs->boxes.empty());
    }

    // The text box is shown while the Text tool is chosen and goes away with the next tool. The
    // accented letter checks that the text reaches the listing unchanged.
    void theTextToolWritesTheTextOfItsBox() {
        Drawn f;
        TDisplayForm& d = f.program.display();
        QTest::mouseClick(d.ToolButton(Tool::Text), Qt::LeftButton);
        QVERIFY(d.TextEdit()->isVisible());
        d.TextEdit()->setText("Caf\u00e9");
        QTest::mouseClick(f.Image(), Qt::LeftButton, {}, f.At(2, 3));
        QCOMPARE(f.Added(), QStringList({" Amove    2.000  3.000", " Text    Caf\u00e9"}));
        QTest::mouseClick(d.ToolButton(Tool::Line), Qt::LeftButton);
        QVERIFY(!d.TextEdit()->isVisible());
    }

    // Two captions with the same Alt letter in one window would compete for the key. Buttons and
    // menu titles share one set of keys, while items inside a menu are left out, as their letters
    // count when that menu is open.
    void altShortcutsAreUniquePerWindow() {
        Drawn f;
        for (QMainWindow* w : std::initializer_list<QMainWindow*>{&f.program.editor(), &f.program.display()}) {
            QStringList captions;
            for (QPushButton* b : w->findChildren<QPushButton*>()) captions << b->text();
            for (QAction* a : w->menuBar()->actions()) captions << a->text();
            QSet<QChar> keys;
            for (const QString& c : captions) {
                const qsizetype at = c.indexOf('&');
                // A caption without a mark, or with the mark as its last character, has no key to
                // compare.
                if (at < 0 || at + 1 >= c.size()) continue;
                // Alt shortcuts do not distinguish case, so "&D" and "&d" count as the same key.
                const QChar key = c.at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(w->windowTitle() + ": " + c));
                keys.insert(key);
            }
        }
    }

    // A run must neither bring the hidden editor back nor leave the keyboard with it; the display
    // has to be the active window afterwards.
    void drawKeepsTheKeyboardOutOfTheHiddenEditor() {
        Drawn f;
        f.editor().HideBtnClick();
        f.program.Draw();
        QVERIFY(!f.editor().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&f.program.display()));
        QCOMPARE(QApplication::activeWindow(), &f.program.display());
    }
};

// ---- The fill style dialog ----
class FillsFormTest : public QObject {
    Q_OBJECT
  private slots:
    void acceptWritesTheColoursFirstAndAppliesTheLine() {
        Drawn f;
        TFillsForm& form = f.program.fillsForm();
        f.CaretToLine(4);
        form.show();
        QCOMPARE(form.StyleCaption(), QString("   Unchanged"));
        form.SetFillStyleClick();
        QVERIFY(form.PickerShown());
        form.StyleSpin()->setValue(1);
        QCOMPARE(form.StyleName()->text(), QString("Solid"));
        form.UseClick();
        QCOMPARE(form.StyleCaption(), QString("Solid"));
        // Queued for the one colour dialog that the next click opens.
        f.dialogs->colours = {0x00FF00};
        form.SetColourClick(0);
        QCOMPARE(form.ColourCaption(0), QString());
        form.AcceptClick();
        QVERIFY(!form.isVisible());
        // All three colours are written, including the two left alone, each as eight hex digits:
        // 0x00FF00 becomes $0000FF00. The style comes last.
        QCOMPARE(
            f.Lines().at(4),
            QString(
                " Set FillColor $0000FF00 Fill2Color $00FFFFFF FillbColor $00FFFFFF fillstyle  1"));
        // The brush paints in the chosen colour at once: a box drawn now is green inside.
        const GraphicsState& g = f.program.session().gfx;
        // No run has taken place since Accept, so these values come from applying the line
        // directly to the session.
        QCOMPARE(g.fillStyle, 1);
        QCOMPARE(g.picture.brush.style, BrushStyle::Solid);
        QCOMPARE(g.picture.brush.colour, 0x00FF00);
    }

    // Accepting without any choice still writes a full line from the current values, here with
    // style 0, which has to give a clear brush and not a solid one.
    void styleZeroLeavesTheNextBoxClear() {
        Drawn f;
        TFillsForm& form = f.program.fillsForm();
        f.CaretToLine(0); // the line goes to the end, "Fillstyle" capitalised
        form.show();
        form.AcceptClick();
        QCOMPARE(
            f.Lines().last(),
            QString(
                " Set FillColor $000000FF Fill2Color $00FFFFFF FillbColor $00FFFFFF Fillstyle  0"));
        QCOMPARE(f.program.session().gfx.picture.brush.style, BrushStyle::Clear);
        // Run with a box after it: the box is not filled.
        f.memo()->appendPlainText("amove 1 1\nbox 2 2");
        f.program.Draw();
        // The box reaches from (1, 1) to (3, 3), so (2, 2) is its middle. The fill colour is
        // $000000FF, so a filled box would not be white there.
        QCOMPARE(f.program.session().gfx.picture.Pixel(f.At(2, 2).x(), f.At(2, 2).y()), 0xFFFFFF);
    }

    // There are two levels of undoing: Reject drops the picker's 9 and keeps the 5 taken earlier
    // with Use, while Cancel drops everything pending and leaves the session's style at 0.
    void rejectClosesOnlyThePickerAndKeepsThePendingStyle() {
        Drawn f;
        TFillsForm& form = f.program.fillsForm();
        form.show();
        form.SetFillStyleClick();
        form.StyleSpin()->setValue(5);
        form.UseClick();
        form.SetFillStyleClick();
        form.StyleSpin()->setValue(9);
        form.RejectClick();
        QVERIFY(form.isVisible());
        QVERIFY(!form.PickerShown());
        QCOMPARE(form.PendingStyle(), 5);
        // A colour picked, then the colour dialog cancelled: the pick stays.
        f.dialogs->colours = {0x123456, std::nullopt};
        form.SetColourClick(1);
        form.SetColourClick(1);
        // The caption goes back to "Unchanged" after the cancelled dialog although the colour
        // picked before it is still pending, so the caption does not tell whether there is a pick.
        QCOMPARE(form.ColourCaption(1), QString("Unchanged"));
        QCOMPARE(form.PendingColour(1), 0x123456);
        form.CancelClick();
        QVERIFY(!form.isVisible());
        QCOMPARE(f.program.session().gfx.fillStyle, 0);
    }

    // The caret stands on the windoworigin line, but a statement there would split the header. The
    // line therefore goes to index 4, the first place after it.
    void menuLinesNeverLandInTheHeader() {
        Drawn f;
        f.CaretToLine(2);
        f.program.fillsForm().show();
        f.program.fillsForm().AcceptClick();
        QVERIFY(f.Lines().at(4).startsWith(" Set FillColor"));
        QCOMPARE(f.Lines().at(3), QString("pixelspercm 50"));
    }
};

// ---- The graphics window settings dialog ----
class WindowFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row starts close to a limit and steps towards it, apart from the first. Doubling in
    // four steps fits a factor of about 1.19 a step, which would take 7.0 to about 8.3, so the
    // value must be held at 8.
    void spinsKeepTheirLimits_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("times");
        QTest::addColumn<double>("to");
        QTest::newRow("zoom doubles in four steps")
            << int(TWindowForm::ZoomFactor) << 1.0 << true << 4 << 2.0;
        QTest::newRow("zoom stops at 8") << int(TWindowForm::ZoomFactor) << 7.0 << true << 1 << 8.0;
        QTest::newRow("zoom stops at 0.125")
            << int(TWindowForm::ZoomFactor) << 0.13 << false << 1 << 0.125;
        QTest::newRow("origin stops at -300")
            << int(TWindowForm::OriginX) << -299.95 << false << 1 << -300.0;
        QTest::newRow("width stops at 0.1") << int(TWindowForm::Width) << 0.15 << false << 1 << 0.1;
        QTest::newRow("height stops at 40")
            << int(TWindowForm::Height) << 39.95 << true << 3 << 40.0;
    }
    // The field travels as an int, which Qt Test can store in a column without registering the
    // enum, and is cast back before use.
    void spinsKeepTheirLimits() {
        QFETCH(int, field);
        QFETCH(double, from);
        QFETCH(bool, up);
        QFETCH(int, times);
        QFETCH(double, to);
        Drawn f;
        TWindowForm& form = f.program.windowForm();
        form.show();
        const auto which = static_cast<TWindowForm::Field>(field);
        form.Edit(which)->setText(QString::number(from));
        // setText alone does not end editing in Qt, so the test calls the handler itself; until
        // then the form has not taken the value.
        form.EditFinished(which);
        for (int i = 0; i < times; ++i)
            form.Spin(which, up);
        // Repeated steps in floating point need not land exactly on 2.0, hence the small
        // tolerance.
        QVERIFY(std::abs(form.Value(which) - to) < 1e-9);
    }

    // Half-typed text such as a lone "-" is no number yet, so checking waits for the end of
    // editing. Text that is no number brings a box and the default, while a number out of range is
    // moved to the nearest limit: 0 becomes 0.1 for the width and 0.125 for the zoom.
    void textIsCheckedWhenEditingEnds() {
        Drawn f;
        TWindowForm& form = f.program.windowForm();
        form.show();
        QLineEdit* x = form.Edit(TWindowForm::OriginX);
        x->setFocus();
        x->clear();
        QTest::keyClicks(x, "-5"); // no box half way through
        QVERIFY(f.dialogs->boxes.empty());
        form.EditFinished(TWindowForm::OriginX);
        QCOMPARE(form.Value(TWindowForm::OriginX), -5.0);
        form.Edit(TWindowForm::ZoomFactor)->setText("abc");
        form.EditFinished(TWindowForm::ZoomFactor);
        QCOMPARE(f.BoxTexts(),
                 QStringList({"W5: Error in setting zoom factor. Value reset to 1.0."}));
        QCOMPARE(form.Edit(TWindowForm::ZoomFactor)->text(), QString("1.0"));
        // A width or zoom of 0 would divide by zero: typed values keep the limits.
        form.Edit(TWindowForm::Width)->setText("0");
        form.EditFinished(TWindowForm::Width);
        QCOMPARE(form.Value(TWindowForm::Width), 0.1);
        form.Edit(TWindowForm::ZoomFactor)->setText("0");
        form.EditFinished(TWindowForm::ZoomFactor);
        QCOMPARE(form.Value(TWindowForm::ZoomFactor), 0.125);
    }

    // The spins change the form's own values. Cancel puts back those it was shown with and must
    // not mark the view as changed.
    void cancelRestoresTheValuesOfTheShowing() {
        Drawn f;
        TWindowForm& form = f.program.windowForm();
        form.show();
        form.Spin(TWindowForm::OriginY, true);
        form.Spin(TWindowForm::ZoomFactor, true);
        form.CancelClick();
        QVERIFY(!form.isVisible());
        QVERIFY(!f.program.session().run.viewChanged);
        QCOMPARE(form.Value(TWindowForm::OriginY), 0.0);
        QCOMPARE(form.Value(TWindowForm::ZoomFactor), 1.0);
    }

    // The pan offset is the listing's origin minus the one typed: 0 - (-2) = 2. Redraw keeps this
    // view, but Draw takes the origin and the 15 cm width from the listing again.
    void acceptShowsTheViewRedrawKeepsItDrawGoesHome() {
        Drawn f;
        TWindowForm& form = f.program.windowForm();
        const GraphicsState& g = f.program.session().gfx;
        form.show();
        form.Edit(TWindowForm::OriginX)->setText("-2");
        form.EditFinished(TWindowForm::OriginX);
        form.Edit(TWindowForm::Width)->setText("8");
        form.EditFinished(TWindowForm::Width);
        form.AcceptClick();
        QCOMPARE(g.panOffsetX, 2.0);
        QCOMPARE(g.pageWidthCm, 8.0);
        f.program.Redraw();
        QCOMPARE(g.panOffsetX, 2.0);
        f.program.Draw();
        QCOMPARE(g.panOffsetX, 0.0);
        QCOMPARE(g.pageWidthCm, 15.0);
    }

    // The zoom click changes the view without the form, so the form has to work out its values
    // from the session when shown. The origin it shows is the inverse of the pan offset's rule.
    void afterZoomClicksItShowsTheOriginInView() {
        Drawn f;
        const GraphicsState& g = f.program.session().gfx;
        QTest::mouseClick(f.Image(), Qt::RightButton, {}, f.At(10, 8));
        TWindowForm& form = f.program.windowForm();
        form.show();
        QCOMPARE(form.Value(TWindowForm::OriginX), g.windowOriginX - g.panOffsetX);
        QVERIFY(form.Value(TWindowForm::OriginX) > 0);
        QCOMPARE(form.Value(TWindowForm::ZoomFactor), g.zoom);
        // Window, Restore: the home view again.
        f.program.display().MenuAction("&Window/Res&tore")->trigger();
        QCOMPARE(g.panOffsetX, 0.0);
        QCOMPARE(g.zoom, 1.0);
    }
};

// A new test class has to be added to this list, or its tests do not run.
int main(int argc, char** argv) {
    return RunTestClasses<DisplayToolsTest, FillsFormTest, WindowFormTest>(argc, argv);
}

#include "DrawingWindowsTest.moc"
