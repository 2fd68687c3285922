// Habits of today's editors and picture viewers, and the faults of the windows
// that show without a window manager. Driven with Qt Test on the offscreen
// platform; the questions are answered by the scripted answerer unless a test
// shows the real box.
//
//   tavrix_habits_ui_tests [CLASS [Qt Test options]]

#include <cmath>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QSpinBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QToolButton>
#include <QTreeView>
#include <QHeaderView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "core/Canvas.h"
#include "tools/FigureLines.h"
#include "engine/PictureExport.h"
#include "ui/Dialogs.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FillsForm.h"
#include "ui/FindReplace.h"
#include "ui/PrintForm.h"
#include "ScriptedProgram.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

const QString Header = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\n";

// Selects the lines first..last of the listing; `partial` ends the selection in
// the middle of the last line instead of at its end.
void SelectListingLines(ScriptedProgram& p, int first, int last, bool partial = false) {
    QTextCursor c(p.memo()->document()->findBlockByNumber(first));
    const QTextBlock end = p.memo()->document()->findBlockByNumber(last);
    c.setPosition(end.position() + (partial ? 1 : end.length() - 1), QTextCursor::KeepAnchor);
    p.memo()->setTextCursor(c);
}

// The editor active with the keyboard in the listing, so that its keys work.
void TypeIntoListing(ScriptedProgram& p) {
    p.editor().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.editor()));
    p.memo()->setFocus();
}

QString Describe(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The relative luminance of a colour, as contrast ratios are reckoned.
double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double f = v / 255.0;
        return f <= 0.03928 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

} // namespace

class LineCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void ctrlDDuplicatesTheSelectedLinesAsOneUndoStep_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("after");
        QTest::newRow("the caret's line") << 5 << 5 << false << "a\nb\nb\nc";
        QTest::newRow("two whole lines") << 4 << 5 << false << "a\nb\na\nb\nc";
        QTest::newRow("a selection ending inside a line") << 5 << 6 << true << "a\nb\nc\nb\nc";
        QTest::newRow("the last line") << 6 << 6 << false << "a\nb\nc\nc";
    }
    void ctrlDDuplicatesTheSelectedLinesAsOneUndoStep() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, partial);
        QFETCH(QString, after);
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + "a\nb\nc");
        if (first == last && !partial) p.CaretToLine(first);
        else SelectListingLines(p, first, last, partial);
        QTest::keyClick(p.memo(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(p.Lines().mid(4).join('\n'), after);
        QTest::keyClick(p.memo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.Lines().mid(4).join('\n'), QString("a\nb\nc"));
    }

    void ctrlSlashTogglesTheCommentMark_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toggled");
        QTest::newRow("statements become comments") << "box 1 1\n  aline 2 2" << "!box 1 1\n!  aline 2 2";
        QTest::newRow("comments become statements") << "!box 1 1\n  ! aline 2 2" << "box 1 1\n   aline 2 2";
        QTest::newRow("a mixed selection becomes comments") << "!box 1 1\naline 2 2" << "!!box 1 1\n!aline 2 2";
        QTest::newRow("a blank line does not decide") << "!box 1 1\n\n!aline 2 2" << "box 1 1\n\naline 2 2";
    }
    void ctrlSlashTogglesTheCommentMark() {
        QFETCH(QString, body);
        QFETCH(QString, toggled);
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + body);
        const int last = p.memo()->document()->blockCount() - 1;
        SelectListingLines(p, 4, last);
        QTest::keyClick(p.memo(), Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(p.Lines().mid(4).join('\n'), toggled);
        // One undo step brings the lines back.
        QTest::keyClick(p.memo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.Lines().mid(4).join('\n'), body);
        QVERIFY(p.Lines().mid(0, 4).join('\n') + "\n" == Header);
    }

    void ctrlATakesTheWholeListingAndCtrlPPrints() {
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + "box 1 1");
        QTest::keyClick(p.memo(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(p.memo()->textCursor().selectedText().size(), p.memo()->toPlainText().size());
        QCOMPARE(p.editor().MenuAction("&Edit/Select &All")->shortcut(), QKeySequence(QKeySequence::SelectAll));
        QCOMPARE(p.editor().MenuAction("&File/&Print")->shortcut(), QKeySequence(QKeySequence::Print));
    }

    void goToLineTakesANumberAndStaysInTheListing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line");
        QTest::newRow("a line") << " 5 " << 5;
        QTest::newRow("past the end: the last line") << "99" << 6;
        QTest::newRow("not a number: the caret stays") << "five" << 2;
    }
    void goToLineTakesANumberAndStaysInTheListing() {
        QFETCH(QString, typed);
        QFETCH(int, line);
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + "a\nb\nc");
        p.CaretToLine(2);
        p.dialogs->texts = {typed};
        QTest::keyClick(p.memo(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.dialogs->asked, std::vector<QString>{"Go to Line"});
        QCOMPARE(p.memo()->textCursor().blockNumber(), line);
        QCOMPARE(p.memo()->textCursor().positionInBlock(), 0);
    }

    void theCaptionMarksUnsavedChanges() {
        ScriptedProgram p;
        TypeIntoListing(p);
        QCOMPARE(p.editor().windowTitle(), QString("TAV Editor"));
        QTest::keyClicks(p.memo(), "x");
        QCOMPARE(p.editor().windowTitle(), QString("*TAV Editor"));
        QTest::keyClick(p.memo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.editor().windowTitle(), QString("TAV Editor"));
        QVERIFY(p.editor().FileNew());
        QCOMPARE(p.editor().windowTitle(), QString("New.TAV"));
        QTest::keyClicks(p.memo(), "y");
        QCOMPARE(p.editor().windowTitle(), QString("*New.TAV"));
    }
};

class QuestionBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // The real box: Alt+S saves, Alt+D discards, Esc cancels.
    void theSaveQuestionHasKeyLetters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << int(BoxAnswer::Save);
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << int(BoxAnswer::Discard);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << int(BoxAnswer::Cancel);
    }
    void theSaveQuestionHasKeyLetters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        QtDialogs dialogs;
        QStringList captions;
        bool shown = false;
        QTimer::singleShot(100, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown = true;
            for (QAbstractButton* b : box->buttons()) captions << b->text();
            box->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box));
            QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box;
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // A key letter clicks its button with a short animation.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) box->reject();
        });
        const BoxAnswer got =
            dialogs.Message(nullptr, BoxKind::Confirmation, "x has been changed.", BoxButtons::SaveDiscardCancel, QRect());
        QVERIFY(shown);
        QVERIFY2(captions.contains("&Save") && captions.contains("&Discard"), qPrintable(captions.join('|')));
        QCOMPARE(int(got), answer);
    }
};

class DialogLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Each field's arrows lie against its box, within its height; the buttons sit in
    // the button row below every field, with no empty band between.
    void pageSettingsKeepsFieldsAndButtonsTogether() {
        TPrintForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int lowestField = 0;
        for (SpinField* field : {form.Top(), form.Left(), form.Scale()}) {
            const QRect box(field->Edit()->mapTo(&form, QPoint(0, 0)), field->Edit()->size());
            const QList<QToolButton*> arrows = field->findChildren<QToolButton*>();
            QCOMPARE(arrows.size(), 2);
            for (QToolButton* arrow : arrows) {
                const QRect r(arrow->mapTo(&form, QPoint(0, 0)), arrow->size());
                const QString where = Describe(box) + " / " + Describe(r);
                QVERIFY2(r.left() >= box.right() && r.left() - box.right() <= 3, qPrintable(where));
                QVERIFY2(r.top() >= box.top() - 2 && r.bottom() <= box.bottom() + 2, qPrintable(where));
            }
            lowestField = std::max(lowestField, box.bottom());
        }
        auto* row = form.findChild<QDialogButtonBox*>();
        QVERIFY(row != nullptr);
        QStringList captions;
        for (QAbstractButton* b : row->buttons()) captions << b->text();
        captions.sort();
        QCOMPARE(captions, QStringList({"Accept", "Cancel"}));
        const int rowTop = row->mapTo(&form, QPoint(0, 0)).y();
        QVERIFY2(rowTop > lowestField && rowTop - lowestField < 40,
                 qPrintable(QString("fields end at %1, buttons start at %2").arg(lowestField).arg(rowTop)));
    }
};

class DisplayHabitsTest : public QObject {
    Q_OBJECT
  private slots:
    void zLeavesADrawingToolButNotTheTextBox() {
        ScriptedProgram p;
        TDisplayForm& d = p.display();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.SelectTool(Tool::Box);
        d.ToolButton(Tool::Box)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
        QCOMPARE(d.Tools().Selected(), Tool::Zoom);
        QCOMPARE(d.ZoomButton()->text(), QString("&Z"));
        // The Text tool's box keeps the letter: it is part of the text.
        d.SelectTool(Tool::Text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.TextEdit()));
        QTest::keyClicks(d.TextEdit(), "zz");
        QCOMPARE(d.TextEdit()->text(), QString("zz"));
        QCOMPARE(d.Tools().Selected(), Tool::Text);
    }

    // The picture's save dialog opens beside the listing, on its name as a PNG.
    void saveImageOffersTheListingsNameAsPng() {
        QTemporaryDir dir;
        const QString listing = dir.filePath("house.TAV");
        QFile f(listing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((Header + "box 1 1\n").toUtf8());
        f.close();
        ScriptedProgram p;
        QVERIFY(p.editor().LoadListing(listing));
        p.display().SaveButtonClick();
        QCOMPARE(p.dialogs->asked.back(), dir.filePath("house.png"));
        // The real dialog: that folder, that name, the PNG filter.
        QtDialogs real;
        QString folder, file, filter;
        QTimer::singleShot(200, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            folder = d->directory().absolutePath();
            file = d->selectedFiles().value(0);
            filter = d->selectedNameFilter();
            d->reject();
        });
        double scale = 1;
        QVERIFY(!real.SaveImage(nullptr, "Bit Map File (Default) (*.bmp)|*.bmp|PNG Image (*.png)|*.png",
                                p.display().SaveImagePreset(), "bmp", scale));
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QCOMPARE(QFileInfo(file).fileName(), QString("house.png"));
        QVERIFY2(filter.contains("*.png"), qPrintable(filter));
    }

    // The letter of the zoom button while a tool draws, against its background.
    void theDrawingModeLetterIsReadable() {
        ScriptedProgram p;
        TDisplayForm& d = p.display();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.SelectTool(Tool::Line);
        QCOMPARE(d.ZoomButton()->text(), QString("&D"));
        const QImage shot = d.ZoomButton()->grab().toImage();
        // The commonest colour is the background; the text is the one furthest from it.
        QMap<QRgb, int> counts;
        for (int y = 3; y < shot.height() - 3; ++y)
            for (int x = 3; x < shot.width() - 3; ++x) ++counts[shot.pixel(x, y) & 0xFFFFFF];
        QRgb background = counts.firstKey();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts[background]) background = it.key();
        QRgb text = background;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (std::abs(Luminance(it.key()) - Luminance(background)) > std::abs(Luminance(text) - Luminance(background)))
                text = it.key();
        const double contrast = (std::max(Luminance(text), Luminance(background)) + 0.05) /
                                (std::min(Luminance(text), Luminance(background)) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1 on %2: %3").arg(text, 6, 16).arg(background, 6, 16).arg(contrast)));
    }

    // Written as they change, so that a crash does not lose them.
    void windowPlacesAreWrittenWhenTheyChange() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("places.ini"), QSettings::IniFormat);
        ScriptedProgram p;
        p.program.RememberSettings(&settings);
        p.editor().setGeometry(130, 120, 480, 360);
        p.display().move(700, 90);
        QTRY_COMPARE(settings.value("editor/geometry").toRect(), p.editor().geometry());
        QCOMPARE(p.editor().geometry().topLeft(), QPoint(130, 120));
        QTRY_COMPARE(settings.value("display/geometry").toRect(), p.display().geometry());
        QVERIFY(p.display().geometry().left() >= 700);
        const QSize larger = p.display().size() + QSize(40, 30);
        p.display().resize(larger);
        QTRY_COMPARE(settings.value("display/geometry").toRect().size(), larger);
    }
};

// The scripted answerer, with a look at the windows as each box comes up.
struct WatchingDialogs : ScriptedDialogs {
    BoxAnswer Message(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons,
                      const QRect& keepClear) override {
        if (atBox) atBox();
        return ScriptedDialogs::Message(parent, kind, text, buttons, keepClear);
    }
    std::function<void()> atBox;
};

class ErrorBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void aBoxGoesOffTheStatementItSpeaksOf_data() {
        QTest::addColumn<QRect>("keepClear");
        QTest::addColumn<QPoint>("place");
        // A box of 200 x 100 centred on its window lies at 200,250 .. 399,349.
        QTest::newRow("nothing to keep clear: centred") << QRect() << QPoint(200, 250);
        QTest::newRow("a line elsewhere: centred") << QRect(100, 600, 400, 20) << QPoint(200, 250);
        QTest::newRow("a line under it: below the line") << QRect(100, 290, 400, 20) << QPoint(200, 318);
        QTest::newRow("no room below: above") << QRect(100, 300, 400, 480) << QPoint(200, 192);
        QTest::newRow("no room either way: centred") << QRect(100, 60, 400, 700) << QPoint(200, 250);
    }
    void aBoxGoesOffTheStatementItSpeaksOf() {
        QFETCH(QRect, keepClear);
        QFETCH(QPoint, place);
        QCOMPARE(BoxPlace({200, 100}, QRect(100, 100, 400, 400), keepClear, QRect(0, 0, 1000, 800)), place);
    }

    // A run stopped far down a long listing: when the box comes up the failing
    // statement is already selected and in view, and the box is told to keep off it.
    void theEditorIsUpToDateWhenTheBoxShows() {
        ScriptedProgram p;
        auto owned = std::make_unique<WatchingDialogs>();
        WatchingDialogs* dialogs = owned.get();
        p.program.SetDialogs(std::move(owned));
        QString body;
        for (int i = 0; i < 300; ++i) body += "x = 1\n";
        body += "y = 1/0\n";
        for (int i = 0; i < 2000; ++i) body += "x = 2\n";
        p.SetListing(Header + body);
        p.CaretToLine(0);
        QVERIFY(QTest::qWaitForWindowExposed(&p.editor()));
        QString selected;
        QRect lineOnScreen;
        dialogs->atBox = [&] {
            selected = p.memo()->textCursor().selectedText();
            const QRect line = p.memo()->cursorRect(p.memo()->textCursor());
            if (p.memo()->viewport()->rect().contains(line))
                lineOnScreen = QRect(p.memo()->viewport()->mapToGlobal(line.topLeft()), line.size());
        };
        p.program.Draw();
        QCOMPARE(dialogs->boxes.size(), size_t(1));
        QCOMPARE(dialogs->boxes.at(0).text, QString("M21: Division by zero"));
        QCOMPARE(selected, QString("y = 1/0"));
        QVERIFY(!lineOnScreen.isEmpty());
        const QRect keepClear = dialogs->boxes.at(0).keepClear;
        QVERIFY2(keepClear.contains(lineOnScreen.center()), qPrintable(Describe(keepClear) + " / " + Describe(lineOnScreen)));
    }
};

class RunReportTest : public QObject {
    Q_OBJECT
  private slots:
    // A run takes out the report lines the runs before it wrote, not the lines a
    // user wrote or changed, and not those of a listing as it was opened.
    void reportLinesDoNotPileUp() {
        ScriptedProgram p;
        p.SetListing(Header + "! Run aborted - Error in analysing line\nbox 1 1\nx = 1/0\nbox 2 2");
        p.program.Draw();
        const QStringList once = p.Lines();
        QCOMPARE(once.mid(4), QStringList({"! Run aborted - Error in analysing line", "box 1 1", "x = 1/0",
                                           "! *** ----------------- ***", "! Run aborted - Error in analysing line",
                                           "box 2 2"}));
        p.program.Draw();
        QCOMPARE(p.Lines(), once);
        // A report line the user has made his own stays.
        QTextCursor c(p.memo()->document()->findBlockByNumber(8));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(" (seen)");
        p.program.Draw();
        QCOMPARE(p.Lines().mid(4), QStringList({"! Run aborted - Error in analysing line", "box 1 1", "x = 1/0",
                                                "! Run aborted - Error in analysing line (seen)",
                                                "! *** ----------------- ***",
                                                "! Run aborted - Error in analysing line", "box 2 2"}));
        // Remove Report Lines takes the listing's own report line too.
        QCOMPARE(p.editor().RemoveRunLines(), 3);
        QCOMPARE(p.Lines().mid(4), QStringList({"box 1 1", "x = 1/0", "! Run aborted - Error in analysing line (seen)",
                                                "box 2 2"}));
    }
};

// The editor underlines what a line will hardly do as meant as it is typed, and
// tells why in the status bar while the caret is on the line.
class EditorMarksTest : public QObject {
    Q_OBJECT

    // The wavy underlines of a listing line, as "start+length" pieces, once the
    // editor has painted it.
    static QStringList Underlined(ScriptedProgram& p, int line) {
        p.memo()->viewport()->repaint();
        QStringList pieces;
        const QTextBlock b = p.memo()->document()->findBlockByNumber(line);
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                pieces << QString("%1+%2").arg(r.start).arg(r.length);
        return pieces;
    }

  private slots:
    void theUnderlineAndItsReason_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("underlined");
        QTest::addColumn<QString>("reason");
        const QString noStatement = "warning: the line is only an expression and does nothing - ";
        QTest::newRow("a misspelt command") << "alin 1.5 6" << QStringList{"0+4"} << noStatement + "alin is no statement";
        QTest::newRow("a short one") << "bx 1 1" << QStringList{"0+2"} << noStatement + "bx is no statement";
        QTest::newRow("no colour") << "set linecolor magneta" << QStringList{"14+7"}
                                   << "warning: magneta reads 0 - it is no variable, constant or colour";
        QTest::newRow("a string left open")
            << "x$ = \"abc" << QStringList{"5+4"} << "warning: the string is never closed - it runs to the end of the line";
        QTest::newRow("a bracket left open") << "y = (1 + 2" << QStringList{"4+1"} << "warning: the bracket ( is never closed";
        QTest::newRow("two at once") << "bx (1" << QStringList{"0+2", "3+1"}
                                     << noStatement + "bx is no statement; warning: the bracket ( is never closed";
        QTest::newRow("a line that is fine") << "aline 1.5 6" << QStringList{} << "";
        QTest::newRow("text as written") << "text 1 1 \"(" << QStringList{} << "";
    }
    void theUnderlineAndItsReason() {
        QFETCH(QString, line);
        QFETCH(QStringList, underlined);
        QFETCH(QString, reason);
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + line + "\nbox 1 1");
        QCOMPARE(Underlined(p, 4), underlined);
        QCOMPARE(Underlined(p, 5), QStringList{});
        p.CaretToLine(4);
        QCOMPARE(p.editor().StatusText(), reason);
        // The reason leaves with the caret.
        p.CaretToLine(5);
        QCOMPARE(p.editor().StatusText(), QString());
    }

    // The marks follow the typing: a continuation typed below takes away the
    // mark of a bracket that it closes, and typing the missing word mends a line.
    void theMarksFollowTheTyping() {
        ScriptedProgram p;
        TypeIntoListing(p);
        p.SetListing(Header + "y = (1 +\n\nalin 1 1");
        QCOMPARE(Underlined(p, 4), QStringList{"4+1"});
        QCOMPARE(Underlined(p, 6), QStringList{"0+4"});
        p.CaretToLine(5);
        QTest::keyClicks(p.memo(), "& 2)");
        QCOMPARE(Underlined(p, 4), QStringList{});
        QCOMPARE(Underlined(p, 5), QStringList{});
        QCOMPARE(p.editor().StatusText(), QString());
        p.CaretToLine(6);
        for (int i = 0; i < 4; ++i) QTest::keyClick(p.memo(), Qt::Key_Right);
        QCOMPARE(p.editor().StatusText(), QString("warning: the line is only an expression and does nothing - alin is no statement"));
        QTest::keyClicks(p.memo(), "e");
        QCOMPARE(Underlined(p, 6), QStringList{});
        QCOMPARE(p.editor().StatusText(), QString());
    }
};

class SubroutineErrorTest : public QObject {
    Q_OBJECT
  private slots:
    // An error inside a subroutine names, in the status bar, the line of the call
    // that led there (the innermost one), as the listing stands after the run.
    void theStatusNamesTheCallsLine_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("call");
        QTest::newRow("one call") << "sub \"f\" a\nx = a/0\nendsub\namove 1 1\n@f 2\nbox 1 1" << "@f 2";
        QTest::newRow("a call within a call")
            << "sub \"g\" b\ny = b/0\nendsub\nsub \"f\" a\n@g a\nendsub\n@f 2" << "@g a";
        QTest::newRow("a call over two lines") << "sub \"f\" a c\nx = a/0\nendsub\n@f 2\n& 3\nbox 1 1" << "@f 2";
        QTest::newRow("no subroutine") << "x = 1/0\nbox 1 1" << "";
    }
    void theStatusNamesTheCallsLine() {
        QFETCH(QString, body);
        QFETCH(QString, call);
        ScriptedProgram p;
        p.SetListing(Header + body);
        p.program.Draw();
        QCOMPARE(p.BoxTexts(), QStringList{"M21: Division by zero"});
        const QString expected = call.isEmpty() ? QString("M21: Division by zero")
                                                : QString("M21: Division by zero (in the subroutine called on line %1)")
                                                      .arg(p.Lines().indexOf(call));
        QCOMPARE(p.editor().StatusText(), expected);
        // The report lines name the same line; the next run takes them out before
        // it writes its own.
        const QStringList after = p.Lines();
        const QStringList named = after.filter(QRegularExpression("^! called from line "));
        QCOMPARE(named.value(0), call.isEmpty() ? QString() : QString("! called from line %1").arg(after.indexOf(call)));
        p.program.Draw();
        QCOMPARE(p.Lines(), after);
    }
};

class FindTest : public QObject {
    Q_OBJECT
  private slots:
    void theMatchIsScrolledClearOfTheFindWindow_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("at"); // the Find window's top, as a share of the editor's height
        QTest::newRow("mid-listing, window in the middle") << 120 << 0.4;
        QTest::newRow("mid-listing, window high") << 120 << 0.05;
        QTest::newRow("the first lines, window at the top") << 4 << 0.0;
        QTest::newRow("the last line, window low") << 199 << 0.6;
    }
    void theMatchIsScrolledClearOfTheFindWindow() {
        QFETCH(int, line);
        QFETCH(double, at);
        ScriptedProgram p;
        TypeIntoListing(p);
        QString body;
        for (int i = 4; i < 200; ++i) body += (i == line ? "amove 1 1" : "x = 1") + QString(i < 199 ? "\n" : "");
        p.SetListing(Header + body);
        p.CaretToLine(0);
        FindReplace& find = p.editor().findReplace();
        find.Open(false);
        QVERIFY(QTest::qWaitForWindowExposed(&find));
        const QRect view(p.memo()->viewport()->mapToGlobal(QPoint(0, 0)), p.memo()->viewport()->size());
        find.move(view.left() + 10, view.top() + int(at * view.height()));
        find.findChild<QLineEdit*>()->setText("amove");
        QVERIFY(find.FindNext());
        QCOMPARE(p.memo()->textCursor().blockNumber(), line);
        const QRect r = p.memo()->cursorRect(p.memo()->textCursor());
        const QRect match(p.memo()->viewport()->mapToGlobal(r.topLeft()), r.size());
        QVERIFY2(view.contains(match.center()), qPrintable(Describe(view) + " / " + Describe(match)));
        QVERIFY2(!find.frameGeometry().intersects(match), qPrintable(Describe(find.frameGeometry()) + " / " + Describe(match)));
    }
};

class FillPickerTest : public QObject {
    Q_OBJECT
  private slots:
    // The picker's swatch of a style is what the picture shows of a shape filled
    // with it (the tiles are anchored at the picture's corner, as the swatch's).
    void theSwatchShowsTheStylesPattern_data() {
        QTest::addColumn<int>("style");
        for (int style : {1, 2, 5, 6, 9, 23, 40}) QTest::newRow(qPrintable(QString::number(style))) << style;
    }
    void theSwatchShowsTheStylesPattern() {
        QFETCH(int, style);
        ScriptedProgram p;
        p.SetListing(QString("! t\nsize 6 5\nwindoworigin 0 0\npixelspercm 50\n"
                             "Set fillstyle %1 FillColor $000000FF Fill2Color $0000FF00 FillbColor $00FFFFFF\n"
                             "amove 1 1\nbox 4 3\n").arg(style));
        p.program.Draw();
        QVERIFY(p.dialogs->boxes.empty());
        const QImage& picture = p.program.session().gfx.picture.Image();
        const QImage swatch = FillSwatch(style, 0x0000FF, 0x00FF00, 0xFFFFFF, QSize(48, 24));
        QCOMPARE(swatch.size(), QSize(48, 24));
        int different = 0;
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x)
                different += (swatch.pixel(x, y) & 0xFFFFFF) != (picture.pixel(104 + x, 120 + y) & 0xFFFFFF);
        QCOMPARE(different, 0);
        // The dialog's picker shows it as the number is chosen.
        TFillsForm& form = p.program.fillsForm();
        form.show();
        form.SetFillStyleClick();
        form.StyleSpin()->setValue(style == 1 ? 2 : 1);
        const QImage before = form.StyleSwatch()->pixmap().toImage();
        form.StyleSpin()->setValue(style);
        const QImage shown = form.StyleSwatch()->pixmap().toImage();
        QVERIFY(shown != before);
        QCOMPARE(shown.size(), QSize(48, 24));
    }
};

// A mouse event on the picture at a pixel, buttons held as given.
void SendMouse(QWidget* picture, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(picture->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
}

class PanTest : public QObject {
    Q_OBJECT
  private slots:
    // A page larger than the view scrolls; a drag with the middle button, or
    // with the left one while Space is held, pans it; a middle click without a
    // drag still redraws (each run of this listing ends on a box, which counts them).
    void aLargePageScrollsAndPans() {
        ScriptedProgram p;
        p.SetListing("! big\nsize 40 30\nwindoworigin 0 0\npixelspercm 50\namove 1 1\nbox 38 28\nx = 1/0");
        p.program.Draw();
        TDisplayForm& d = p.display();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(p.dialogs->boxes.size(), size_t(1));
        QScrollBar* across = d.PictureArea()->horizontalScrollBar();
        QScrollBar* down = d.PictureArea()->verticalScrollBar();
        QVERIFY(across->isVisible() && down->isVisible());
        across->setValue(200);
        down->setValue(200);
        const double zoom = p.program.session().gfx.zoom;
        QWidget* picture = d.Image1();
        const QPoint at(500, 400);
        SendMouse(picture, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
        SendMouse(picture, QEvent::MouseMove, at - QPoint(100, 80), Qt::NoButton, Qt::MiddleButton);
        QCOMPARE(QPoint(across->value(), down->value()), QPoint(300, 280));
        SendMouse(picture, QEvent::MouseButtonRelease, at - QPoint(100, 80), Qt::MiddleButton, Qt::NoButton);
        QCOMPARE(p.dialogs->boxes.size(), size_t(1)); // a drag, not a click: no redraw
        SendMouse(picture, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
        SendMouse(picture, QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
        QCOMPARE(p.dialogs->boxes.size(), size_t(2));
        // Space held: the left button pans instead of zooming out.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        picture->setFocus();
        const QPoint before(across->value(), down->value());
        QTest::keyPress(picture, Qt::Key_Space);
        SendMouse(picture, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseMove, at + QPoint(50, 40), Qt::NoButton, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseButtonRelease, at + QPoint(50, 40), Qt::LeftButton, Qt::NoButton);
        QTest::keyRelease(picture, Qt::Key_Space);
        QCOMPARE(QPoint(across->value(), down->value()), before - QPoint(50, 40));
        QCOMPARE(p.program.session().gfx.zoom, zoom);
        QCOMPARE(p.dialogs->boxes.size(), size_t(2));
        // Space let go: a left click zooms out again.
        SendMouse(picture, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(picture, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QVERIFY(p.program.session().gfx.zoom < zoom);
    }
};

// Run with QT_SCALE_FACTOR=2 (its own ctest entry): two device pixels to a pixel.
class HighDensityTest : public QObject {
    Q_OBJECT
  private slots:
    void thePictureIsDrawnAtTheScreensRatio() {
        ScriptedProgram p;
        TDisplayForm& d = p.display();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const qreal ratio = d.devicePixelRatioF();
        if (ratio < 2) QSKIP("needs QT_SCALE_FACTOR=2");
        p.SetListing(Header + "amove 1 1\naline 14 10\namove 7.5 6\ncircle 4\n");
        p.program.Draw();
        const Canvas& picture = p.program.session().gfx.picture;
        const QImage shown = d.Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), picture.Image().size() * 2);
        const QImage sharp = RenderRecording(picture.recording(), 2, false);
        const QImage doubled = picture.Image().scaled(picture.Image().size() * 2).convertToFormat(QImage::Format_RGB32);
        long fromRecording = 0, fromPixels = 0, painted = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
                if ((sharp.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && (doubled.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
                ++painted;
                fromRecording += c == (sharp.pixel(x, y) & 0xFFFFFF);
                fromPixels += c == (doubled.pixel(x, y) & 0xFFFFFF);
            }
        QVERIFY(painted > 1000);
        // The lines as the recording draws them at the ratio, not the pixels doubled.
        QVERIFY2(fromRecording > painted * 95 / 100, qPrintable(QString("%1 of %2").arg(fromRecording).arg(painted)));
        QVERIFY2(fromPixels < painted * 80 / 100, qPrintable(QString("%1 of %2").arg(fromPixels).arg(painted)));
        // The read-out still reads the page's coordinates from the picture's pixels.
        const TPoint at = BaseToPixel(p.program.session(), {5, 4});
        d.UpdateReadout(QPoint(at.x, at.y));
        QVERIFY2(std::abs(d.ReadoutX().trimmed().toDouble() - 5) < 0.05, qPrintable(d.ReadoutX()));
        QVERIFY2(std::abs(d.ReadoutY().trimmed().toDouble() - 4) < 0.05, qPrintable(d.ReadoutY()));
    }
};

int main(int argc, char** argv) {
    return RunTestClasses<LineCommandsTest, QuestionBoxTest, DialogLayoutTest, DisplayHabitsTest, ErrorBoxTest, FindTest,
                          RunReportTest, HighDensityTest, PanTest, FillPickerTest, SubroutineErrorTest, EditorMarksTest>(argc,
                                                                                                                argv);
}

#include "HabitsTest.moc"
