// The windows under a real window manager (openbox on a virtual X display, started
// by window_manager_test.sh): activation, keyboard focus, frames and placement are
// the window manager's, and the keys and clicks are real X events (xdotool), which
// go where the window manager has put the focus. The boxes are the real ones.
//
//   window_manager_test.sh tavrix_wm_tests WIDTHxHEIGHT [CLASS [Qt Test options]]

#include <functional>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "ui/CodeEditor.h"
#include "ui/Dialogs.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/PrintForm.h"
#include "ui/WindowForm.h"
#include "ui/HelpWindow.h"
#include "ui/Program.h"
#include "ScriptedProgram.h"

using namespace tavrix::ui;

namespace {

const QString Header = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\n";

// Real input through the X server: it reaches the window that has the focus.
void Xdo(const QStringList& args) {
    QCOMPARE(QProcess::execute("xdotool", args), 0);
    QTest::qWait(50);
}
void Key(const QString& keys) { Xdo({"key", "--clearmodifiers", keys}); }
void Type(const QString& text) { Xdo({"type", "--delay", "30", text}); }
void ClickAt(const QWidget* widget, QPoint at) {
    // xdotool counts the screen's device pixels.
    const QPoint global = widget->mapToGlobal(at) * widget->devicePixelRatioF();
    Xdo({"mousemove", QString::number(global.x()), QString::number(global.y())});
    Xdo({"click", "1"});
}

// A window's title as the window manager shows it.
QString TitleOnScreen(const QWidget* window) {
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowname", QString::number(window->winId())});
    if (!xdotool.waitForFinished(5000)) return "<no answer>";
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

QString Describe(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The program as a user starts it, with the real boxes; a box that comes up is
// answered by a real key press, which reaches it only when it has the focus.
struct OnScreen {
    // The listing's text, or with `file` an existing listing file.
    explicit OnScreen(const QString& listing, const QString& file = QString()) {
        QVERIFY(dir.isValid());
        path = file.isEmpty() ? dir.filePath("test.TAV") : file;
        if (file.isEmpty()) Write(listing);
        QVERIFY(program.editor().LoadListing(path));
        program.ShowWindows();
        QVERIFY(QTest::qWaitForWindowActive(&program.editor()));
        QVERIFY(QTest::qWaitForWindowExposed(&program.display()));
        connect();
    }
    ~OnScreen() { boxWatch.stop(); }
    void Write(const QString& listing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(listing.toUtf8());
    }
    void connect() {
        boxWatch.setInterval(100);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || answering) return;
            answering = true;
            boxes << box->text();
            boxPlaces << box->frameGeometry();
            if (atBox) {
                QTest::qWait(300); // painted as the user sees it
                atBox(box);
            }
            Key("Escape");
            // A box that does not get the key has not got the focus: closed by
            // hand, so that the test goes on and reports it.
            if (box == QApplication::activeModalWidget() && box->isVisible()) {
                QTest::qWait(1500);
                if (QApplication::activeModalWidget() == box) {
                    unanswered << box->text();
                    box->reject();
                }
            }
            answering = false;
        });
        boxWatch.start();
    }
    TEditForm& editor() { return program.editor(); }
    TDisplayForm& display() { return program.display(); }
    CodeEditor* memo() { return program.editor().EditMemo(); }
    // A click into the listing's text, as a user starts typing.
    void ClickInListing(int line) {
        const QTextCursor at(memo()->document()->findBlockByNumber(line));
        ClickAt(memo()->viewport(), memo()->cursorRect(at).center() + QPoint(2, 0));
        QTRY_COMPARE(memo()->textCursor().blockNumber(), line);
    }
    // Another listing file, opened as File, Open does.
    void Open(const QString& file) { QVERIFY(program.editor().LoadListing(file)); }
    void DrawWithF5() {
        Key("F5");
        QTRY_VERIFY(!program.Running());
        QTest::qWait(300); // the window manager's own answer to the activation
    }

    QTemporaryDir dir;
    QString path;
    Program program;
    QTimer boxWatch;
    bool answering = false;
    QStringList boxes, unanswered;
    std::function<void(QMessageBox*)> atBox; // a look at the screen while a box is up
    QList<QRect> boxPlaces;
};

// Of the pixels where the picture differs from an earlier one, the share that the
// screen shows as the picture has them, where the display puts them.
double ChangesOnScreen(TDisplayForm& display, const QImage& picture, const QImage& earlier) {
    const QPoint at = display.Image1()->mapToGlobal(QPoint(0, 0));
    const QImage screen = display.screen()->grabWindow(0).toImage();
    const QWidget* viewport = display.PictureArea()->viewport();
    long same = 0, total = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb now = picture.pixel(x, y) & 0xFFFFFF;
            if (earlier.valid(x, y) && (earlier.pixel(x, y) & 0xFFFFFF) == now) continue;
            const QPoint p = at + QPoint(x, y);
            if (!screen.rect().contains(p) || !viewport->rect().contains(viewport->mapFromGlobal(p))) continue;
            ++total;
            same += (screen.pixel(p) & 0xFFFFFF) == now;
        }
    return total > 0 ? double(same) / double(total) : 0;
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT
  private slots:
    void typingAfterDrawGoesToTheListing() {
        OnScreen p(Header + "amove 1 1\nbox 3 2\n");
        p.ClickInListing(5);
        p.DrawWithF5();
        QVERIFY(p.boxes.isEmpty());
        Type("Q");
        QTRY_COMPARE(p.memo()->document()->findBlockByNumber(5).text(), QString("Qbox 3 2"));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&p.editor()));
        // The picture stays in view beside the editor.
        QVERIFY(p.display().isVisible());
        QVERIFY2(!p.display().frameGeometry().intersects(p.editor().frameGeometry()),
                 qPrintable(Describe(p.display().frameGeometry()) + " / " + Describe(p.editor().frameGeometry())));
    }

    void theFixTypedAfterAnErrorGoesToTheListing() {
        OnScreen p(Header + "amove 1 1\nbox 3 2\nx = 1/0\namove 0 0\n");
        p.ClickInListing(4);
        p.DrawWithF5();
        QCOMPARE(p.unanswered, QStringList());
        QCOMPARE(p.boxes.size(), 1);
        // The failing statement is selected; the fix typed over it goes to the listing,
        // and the display's key letters (Alt+P: the Paste tool) are not fired.
        QCOMPARE(p.memo()->textCursor().selectedText(), QString("x = 1/0"));
        Type("x = 1/2");
        QTRY_COMPARE(p.memo()->document()->findBlockByNumber(6).text(), QString("x = 1/2"));
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&p.editor()));
        Key("alt+p");
        QTest::qWait(200);
        QCOMPARE(p.display().Tools().Selected(), tavrix::Tool::Zoom);
    }

    // The box of a run stopped far down a long listing shows over the picture as
    // far as the run drew it, and off the failing statement, selected in view.
    void anErrorBoxShowsOverWindowsBroughtUpToDate() {
        OnScreen p(Header + "amove 0.5 0.5\nbox 14 11\namove 3 3\nbox 9 6\n");
        p.ClickInListing(0);
        p.DrawWithF5();
        const QImage earlier = p.program.session().gfx.picture.Image().copy();
        QString body;
        for (int i = 0; i < 300; ++i) body += "x = 1\n";
        body += "amove 7.5 6\ncircle 4\ny = 1/0\n";
        for (int i = 0; i < 3000; ++i) body += "x = 2\n";
        p.Write(Header + body);
        p.Open(p.path);
        double shown = 0;
        QString selected;
        QRect box, line;
        p.atBox = [&](QMessageBox* b) {
            shown = ChangesOnScreen(p.display(), p.program.session().gfx.picture.Image(), earlier);
            selected = p.memo()->textCursor().selectedText();
            const QRect r = p.memo()->cursorRect(p.memo()->textCursor());
            if (p.memo()->viewport()->rect().contains(r.center()))
                line = QRect(p.memo()->viewport()->mapToGlobal(QPoint(0, r.top())), QSize(p.memo()->viewport()->width(), r.height()));
            box = b->frameGeometry();
        };
        p.ClickInListing(0);
        p.DrawWithF5();
        QCOMPARE(p.boxes, QStringList{"M21: Division by zero"});
        QVERIFY2(shown > 0.9, qPrintable(QString::number(shown)));
        QCOMPARE(selected, QString("y = 1/0"));
        QVERIFY2(!line.isEmpty(), "the failing line is not in view");
        QVERIFY2(!box.intersects(line), qPrintable(Describe(box) + " / " + Describe(line)));
    }

    void theCaptionMarksAChangedListing() {
        OnScreen p(Header + "amove 1 1\nbox 3 2\n");
        QTRY_COMPARE(TitleOnScreen(&p.editor()), p.path);
        p.ClickInListing(5);
        Type("Q");
        QTRY_COMPARE(TitleOnScreen(&p.editor()), "*" + p.path);
        Key("ctrl+s");
        QTRY_COMPARE(TitleOnScreen(&p.editor()), "Save as " + p.path);
        Key("ctrl+z");
        QTRY_COMPARE(TitleOnScreen(&p.editor()), "*Save as " + p.path);
    }

    void ctrlGTakesTheCaretToTheLineTyped() {
        OnScreen p(Header + "amove 1 1\nbox 3 2\namove 0 0\n");
        p.ClickInListing(0);
        // The line box is modal: the number is typed into it from within its loop.
        bool asked = false;
        QTimer::singleShot(300, [&] {
            asked = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr;
            Key("ctrl+a");
            Type("6");
            Key("Return");
        });
        Key("ctrl+g");
        QTRY_VERIFY(asked);
        QTRY_COMPARE(p.memo()->textCursor().blockNumber(), 6);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&p.editor()));
        Type("Z");
        QTRY_COMPARE(p.memo()->document()->findBlockByNumber(6).text(), QString("Zamove 0 0"));
    }
};

class PlacementTest : public QObject {
    Q_OBJECT
  private slots:
    // However few pixels the screen counts, the page and the listing both keep room.
    void theFirstPlacementLeavesRoomForThePage() {
        OnScreen p(QString(), QString(TAVRIX_SOURCE_DIR) + "/examples/house.TAV");
        const QRect free = p.editor().screen()->availableGeometry();
        const QSize view = p.display().PictureArea()->viewport()->size();
        QVERIFY2(view.height() >= free.height() * 35 / 100,
                 qPrintable(QString("%1 of %2").arg(view.height()).arg(free.height())));
        QVERIFY(p.memo()->viewport()->height() >= 4 * p.memo()->fontMetrics().lineSpacing());
        QVERIFY(!p.display().frameGeometry().intersects(p.editor().frameGeometry()));
    }

    // A picture larger than the screen is never cut: scrolled to its far corner,
    // its last pixel shows inside the view, above the panel.
    void aPictureLargerThanTheScreenScrollsToItsLastPixel() {
        OnScreen p("! big\nsize 40 30\nwindoworigin 0 0\npixelspercm 50\namove 0 0\nbox 40 30\n");
        p.ClickInListing(0);
        p.DrawWithF5();
        QScrollArea* area = p.display().PictureArea();
        QVERIFY(area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::qWait(100);
        const QWidget* picture = p.display().Image1();
        const QPoint last = picture->mapTo(area->viewport(), QPoint(picture->width() - 1, picture->height() - 1));
        QVERIFY2(area->viewport()->rect().contains(last), qPrintable(QString("%1,%2").arg(last.x()).arg(last.y())));
        const QRect free = p.display().screen()->availableGeometry();
        QVERIFY2(free.contains(p.display().frameGeometry()), qPrintable(Describe(p.display().frameGeometry())));
        QCOMPARE(picture->size(), QSize(2001, 1501));
    }

    // A large page and then a small one: the display never comes over the editor,
    // and never past the screen's edge; the large page scrolls in its room.
    void theWindowsStayApartWhenThePageChanges() {
        const QString examples = QString(TAVRIX_SOURCE_DIR) + "/examples/";
        OnScreen p(QString(), examples + "house.TAV");
        const QRect free = p.editor().screen()->availableGeometry();
        for (const char* name : {"graph_table.TAV", "loops.TAV", "graph_table.TAV"}) {
            p.Open(examples + name);
            p.ClickInListing(0);
            p.DrawWithF5();
            QCOMPARE(p.boxes, QStringList());
            const QRect editor = p.editor().frameGeometry(), display = p.display().frameGeometry();
            const QString where = QString(name) + ": " + Describe(display) + " / " + Describe(editor);
            QVERIFY2(!display.intersects(editor), qPrintable(where));
            QVERIFY2(free.contains(display) && free.contains(editor), qPrintable(where));
            // The whole page, or scroll bars to reach the rest of it.
            const QWidget* view = p.display().PictureArea()->viewport();
            const QSize page = p.display().Image1()->size();
            QVERIFY2(view->width() >= page.width() || p.display().PictureArea()->horizontalScrollBar()->isVisible(),
                     qPrintable(where));
            QVERIFY2(view->height() >= page.height() || p.display().PictureArea()->verticalScrollBar()->isVisible(),
                     qPrintable(where));
        }
    }
};

class ScreenTest : public QObject {
    Q_OBJECT
  private slots:
    // The open and save dialogs inside the screen's free area, their columns whole.
    void fileDialogsFitTheScreenAndShowTheirColumns_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void fileDialogsFitTheScreenAndShowTheirColumns() {
        QFETCH(bool, save);
        QtDialogs dialogs;
        const QString examples = QString(TAVRIX_SOURCE_DIR) + "/examples/house.TAV";
        QRect place, free;
        QStringList cut;
        bool shown = false;
        int rows = 0;
        QTimer::singleShot(300, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            shown = true;
            place = d->frameGeometry();
            free = d->screen()->availableGeometry();
            auto* details = d->findChild<QTreeView*>();
            if (details != nullptr) {
                d->setViewMode(QFileDialog::Detail);
                QTest::qWait(200); // the folder is read in the background
                // A column is cut when a text in it is wider than the column.
                const QAbstractItemModel* model = details->model();
                const QModelIndex root = details->rootIndex();
                rows = model->rowCount(root);
                for (int column = 1; column < details->header()->count(); ++column) {
                    int widest = 0;
                    for (int row = 0; row < model->rowCount(root); ++row)
                        widest = std::max(widest, details->fontMetrics().horizontalAdvance(
                                                      model->index(row, column, root).data().toString()));
                    if (details->header()->sectionSize(column) < widest + 6)
                        cut << model->headerData(column, Qt::Horizontal).toString();
                }
            }
            d->reject();
        });
        if (save) QVERIFY(!dialogs.SaveFile(nullptr, "TAV Listing (*.TAV)|*.TAV", examples, "TAV"));
        else QVERIFY(!dialogs.OpenFile(nullptr, "TAV Listing (*.TAV)|*.TAV", examples));
        QVERIFY(shown);
        QVERIFY(rows > 10); // the examples are listed
        QVERIFY2(free.contains(place), qPrintable(Describe(place) + " in " + Describe(free)));
        QCOMPARE(cut, QStringList());
    }

    // The dialogs of the display window open inside the screen's free area.
    void theSettingsDialogsOpenOnTheScreen() {
        OnScreen p(Header);
        const QRect free = p.editor().screen()->availableGeometry();
        for (QWidget* dialog : std::initializer_list<QWidget*>{&p.program.fillsForm(), &p.program.printForm(),
                                                               &p.program.windowForm()}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTRY_VERIFY2(free.contains(dialog->frameGeometry()),
                     qPrintable(dialog->windowTitle() + ": " + Describe(dialog->frameGeometry())));
            dialog->hide();
        }
    }

    // Every window, frame included, opens inside the screen's free area.
    void theHelpWindowOpensOnTheScreen() {
        OnScreen p(Header);
        p.program.ShowHelp("TAVRIXComs");
        QVERIFY(QTest::qWaitForWindowExposed(&p.program.help()));
        const QRect free = p.editor().screen()->availableGeometry();
        QTRY_VERIFY2(free.contains(p.program.help().frameGeometry()),
                     qPrintable(Describe(p.program.help().frameGeometry()) + " in " + Describe(free)));
    }
};

int main(int argc, char** argv) { return RunTestClasses<FocusTest, PlacementTest, ScreenTest>(argc, argv); }

#include "WindowManagerTest.moc"
