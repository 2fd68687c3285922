// The editor as today's users meet it: file encodings, errors selected where they
// happened, the report lines removed in one step, the picture linked to its
// statements, and the editing commands. Driven on the offscreen platform with the
// scripted answerer.
//
//   tavrix_editor_tests [CLASS [Qt Test options]]   runs one test class, or all

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "engine/Mapping.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/FindReplace.h"
#include "ui/ListingHighlighter.h"
#include "ui/Program.h"
#include "ui/RunLines.h"
#include "ScriptedProgram.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

const QString Header = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\n";

// The program with every question answered by script, and the editor's selection.
struct Editor : ScriptedProgram {
    // The document's lines joined by line breaks. A file's final line break does not show up as an
    // extra empty line here, although saving writes it.
    QString Text() { return memo()->toPlainText(); }
    // The selection as the first and last line it touches, or {-1, -1}.
    std::pair<int, int> SelectedLines() {
        const QTextCursor c = memo()->textCursor();
        if (!c.hasSelection()) return {-1, -1};
        const QTextDocument* doc = memo()->document();
        return {doc->findBlock(c.selectionStart()).blockNumber(), doc->findBlock(c.selectionEnd()).blockNumber()};
    }
    // The picture pixel of a page point.
    // The picture pixel of a point, scrolled into view: on a small screen the
    // display may show only part of the page.
    QPoint Pixel(double x, double y) {
        // The result is in the coordinates of the whole picture, not of the visible part, so
        // scrolling does not change it. Scrolling can still cause mouse moves of its own, and
        // those have to be handled before the test sends its click.
        const TPoint p = WorldToPixel(program.session(), {x, y});
        program.display().PictureArea()->ensureVisible(p.x, p.y, 8, 8);
        QApplication::processEvents(); // the moves the scrolling makes come first
        return {p.x, p.y};
    }
};

// The marker text makes a missing file differ from an empty one when a comparison fails.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Opened without the text flag, so that line breaks are not translated on any platform. A short
// write counts as failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A useful test character because its forms differ so much: the single byte 0x80 in Windows-1252,
// three bytes in UTF-8, and a value above 255 in UTF-16.
const QString Euro = QString(QChar(0x20AC));

// Text as a UTF-16 file with its byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian) {
    // The mark is the code FEFF in the file's own byte order, which is how a reader tells the two
    // orders apart.
    QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : text) {
        // Each 16-bit unit is split into two bytes: the euro sign 0x20AC gives 20 AC in big-endian
        // order and AC 20 in little-endian.
        const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

// ---- Listing files in UTF-8 and Windows-1252 ----
class EncodingTest : public QObject {
    Q_OBJECT
private slots:
    // Each row has a file's bytes and the bytes expected after one line with a u-umlaut is added.
    // The added letter shows which encoding the editor chose for saving, since it is FC in
    // Windows-1252 and C3 BC in UTF-8.
    void eachEncodingIsReadAndWrittenBackAsItCame_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("savedAfterAnEdit");
        // The header is plain ASCII, so the same bytes serve the 8-bit and the UTF-8 rows.
        const QByteArray head = Header.toLatin1();
        // An E9 followed by a blank is not valid UTF-8, so these bytes can be told from a UTF-8
        // file without any mark.
        QTest::newRow("windows-1252") << head + "text caf\xe9 \x80\n" << head + "text caf\xe9 \x80\ntext \xfc\n";
        QTest::newRow("utf-8") << head + "text caf\xc3\xa9 \xe2\x82\xac\n"
                               << head + "text caf\xc3\xa9 \xe2\x82\xac\ntext \xc3\xbc\n";
        QTest::newRow("utf-8 with a byte order mark")
            << "\xef\xbb\xbf" + head + "text caf\xc3\xa9 \xe2\x82\xac\n"
            << "\xef\xbb\xbf" + head + "text caf\xc3\xa9 \xe2\x82\xac\ntext \xc3\xbc\n";
        // Pure ASCII is valid in both encodings and gives no hint. Once a letter beyond ASCII is
        // added, the file is expected to become UTF-8.
        QTest::newRow("ascii") << head + "text cafe\n" << head + "text cafe\ntext \xc3\xbc\n";
        const QString text = Header + "text caf" + QChar(0xE9) + " " + Euro + "\n";
        for (const bool bigEndian : {false, true})
            QTest::newRow(bigEndian ? "utf-16 big-endian" : "utf-16 little-endian")
                << Utf16(text, bigEndian) << Utf16(text + "text " + QChar(0xFC) + "\n", bigEndian);
    }
    // Loads, appends one line and saves under the same name. The exact comparison covers the
    // byte-order mark and the final line break as well, and no box may appear on the way.
    void eachEncodingIsReadAndWrittenBackAsItCame() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, savedAfterAnEdit);
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.TAV");
        QVERIFY(WriteBytes(path, bytes));
        QVERIFY(e.editor().LoadListing(path));
        QVERIFY(e.BoxTexts().isEmpty());
        // Compares up to the accented letter, the part that is alike in all rows.
        QCOMPARE(e.Text().split('\n')[4].left(8), QString("text caf"));
        e.memo()->appendPlainText(QString("text ") + QChar(0xFC));
        QVERIFY(e.editor().FileSave());
        QCOMPARE(ReadBytes(path), savedAfterAnEdit);
        QVERIFY(e.BoxTexts().isEmpty());
    }

    // Inside the program a character is one Windows-1252 byte, while the editor shows Unicode. The
    // string has five characters and must also have length 5; kept as UTF-8 it would count 9
    // bytes.
    void theEuroSignIsOneByteInsideAndShownAsItself() {
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.TAV");
        QVERIFY(WriteBytes(path, Header.toLatin1() + "a$ = \"\xe9t\xe9 \x80\"\nn = len(a$)\n"));
        QVERIFY(e.editor().LoadListing(path));
        QVERIFY(e.Text().contains(QString("\"\u00e9t\u00e9 ") + Euro + "\""));
        e.editor().DrawBtnClick();
        QVERIFY(e.BoxTexts().isEmpty());
        QCOMPARE(e.program.session().vars.strings[0], std::string("\xe9t\xe9 \x80"));
        // The two tables count differently: strings starts at 0 for a, but letters has n, the
        // fourteenth letter, at index 14.
        QCOMPARE(e.program.session().vars.letters[14], 5.0); // n
    }

    // The same loss can happen on three paths: loading, saving and running. The first two warn
    // with a box, the run puts the message in the status bar, and each names the first line
    // affected.
    void aCharacterBeyondEightBitsBecomesAQuestionMarkWithAWarning() {
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.TAV");
        // Line 5 holds a character that 8-bit text cannot hold.
        QVERIFY(WriteBytes(path, Header.toLatin1() + "amove 1 1\ntext \xe4\xb8\xad!\n"));
        QVERIFY(e.editor().LoadListing(path));
        QCOMPARE(e.BoxTexts(), QStringList{"U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line 5"});
        QCOMPARE(e.dialogs->boxes[0].kind, BoxKind::Warning);
        QVERIFY(e.Text().endsWith("text ?!"));

        // Typed into a Windows-1252 listing, one is named when saving.
        const QString old = dir.filePath("old.TAV");
        // The lone E9 makes this a Windows-1252 listing, so saving it has to stay within 8 bits.
        QVERIFY(WriteBytes(old, Header.toLatin1() + "text \xe9\n"));
        QVERIFY(e.editor().LoadListing(old));
        e.dialogs->boxes.clear();
        QTextCursor c(e.memo()->document()->findBlockByNumber(2));
        c.insertText(QString(QChar(0x4E2D)));
        QVERIFY(e.editor().FileSave());
        QCOMPARE(e.BoxTexts(), QStringList{"U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line 2"});
        // The replacement stands where the character was typed, and the accented byte on the last
        // line comes through unchanged.
        QCOMPARE(ReadBytes(old), QByteArray("! test\nsize 15 12\n?windoworigin 0 0\npixelspercm 50\ntext \xe9\n"));

        // Typed and run without saving: the run sees "?" and the status bar says so.
        e.dialogs->boxes.clear();
        e.SetListing(Header + "a$ = \"" + QChar(0x4E2D) + "\"");
        e.editor().DrawBtnClick();
        QVERIFY(e.BoxTexts().isEmpty());
        QCOMPARE(e.program.session().vars.strings[0], std::string("?"));
        QCOMPARE(e.editor().StatusText(),
                 QString("U4: Characters that 8-bit text cannot hold became \"?\" - the first is on line 4"));
    }

    // A new listing has no earlier encoding to keep. The scripted file name answers the Save As
    // dialog.
    void aNewListingIsSavedAsUtf8() {
        Editor e;
        QTemporaryDir dir;
        QVERIFY(e.editor().FileNew());
        e.memo()->appendPlainText("text " + Euro);
        e.dialogs->files = {dir.filePath("new.TAV")};
        QVERIFY(e.editor().FileSaveAs());
        QVERIFY(ReadBytes(dir.filePath("new.TAV")).endsWith("text \xe2\x82\xac\n"));
    }

    // Input that is no listing at all must still open and then stop with an ordinary error. The
    // column cut holds the warning expected on loading, which is empty unless a line has to be
    // shortened.
    void binaryFilesNulBytesAndAHugeLineOpenAndRunToAClearError_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("line"); // where the run stops
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("nul bytes") << QByteArray("amove 1 1\n\0\0\ncircle 1\n", 22) << 5 << QStringList();
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x01", 19) << 4
                                << QStringList();
        // The 10 MB line is cut to 10000 characters when loaded, with a warning, and the run then
        // fails on what is left of it.
        QTest::newRow("a line of 10 MB")
            << QByteArray(10 * 1024 * 1024, 'x') << 4
            << QStringList{"U5: Lines longer than 10000 characters were cut to that length - the first is line 4"};
    }
    // Loading and running are checked apart: the boxes from loading are compared and cleared, so
    // that the run can be held to exactly one error box, repeated in the status bar.
    void binaryFilesNulBytesAndAHugeLineOpenAndRunToAClearError() {
        QFETCH(QByteArray, body);
        QFETCH(int, line);
        QFETCH(QStringList, cut);
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.TAV");
        QVERIFY(WriteBytes(path, Header.toLatin1() + body));
        QVERIFY(e.editor().LoadListing(path));
        QCOMPARE(e.BoxTexts(), cut);
        e.dialogs->boxes.clear();
        e.editor().DrawBtnClick();
        QCOMPARE(e.BoxTexts().size(), 1);
        QCOMPARE(e.dialogs->boxes[0].kind, BoxKind::Error);
        QVERIFY(e.program.session().run.Failed());
        QCOMPARE(e.editor().StatusText(), e.BoxTexts()[0]);
        QVERIFY(e.BoxTexts()[0].size() < 500); // a huge token is quoted by its start
        QCOMPARE(e.SelectedLines().first, line);
    }

    // Discard agrees to lose the typed text, but the new file cannot be read. The old text and its
    // modified mark must therefore stay until a file has really been loaded.
    void aFailedOpenKeepsWhatWasTyped() {
        Editor e;
        e.memo()->appendPlainText("circle 1");
        const QString typed = e.Text();
        QTemporaryDir dir;
        e.dialogs->answers = {BoxAnswer::Discard};
        QVERIFY(!e.editor().OpenFile(dir.filePath("missing.TAV")));
        QCOMPARE(e.Text(), typed);
        QVERIFY(e.editor().Modified());
    }
};

// ---- Errors where they happened ----
class ErrorSelectionTest : public QObject {
    Q_OBJECT
private slots:
    // first and last are the lines of the failing statement as they stand after the run, with the
    // report lines already in the text.
    void theFailingStatementIsSelectedAndItsMessageShown_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("message");
        // The header holds lines 0..3.
        QTest::newRow("one line") << "amove 1 1\nx = 1/0\ncircle 1" << 5 << 5 << "M21: Division by zero";
        QTest::newRow("continued with a comment between")
            << "amove 1 1\nx = 1\n& + 2\n! a note\n& + 1/0\ncircle 1" << 5 << 8 << "M21: Division by zero";
        // The divisor 3-i is 2, then 1, then 0, so the first two rounds pass and the line selected
        // is that of the statement, whatever the round.
        QTest::newRow("in a loop's third round") << "for i = 1 to 3\ny = 1/(3-i)\nnext" << 5 << 5
                                                  << "M21: Division by zero";
        QTest::newRow("too many continuation lines, with the lines the run writes among them")
            << "x = 1\n" + QString("& + 1\n").repeated(11) + "circle 1" << 4 << 18
            << "T8: More than  10 continuation lines at line    15";
    }
    void theFailingStatementIsSelectedAndItsMessageShown() {
        QFETCH(QString, body);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, message);
        Editor e;
        e.SetListing(Header + body);
        e.editor().DrawBtnClick();
        // Compares the whole list, so a second box for the same error would fail too.
        QCOMPARE(e.BoxTexts(), QStringList{message});
        QCOMPARE(e.SelectedLines(), std::make_pair(first, last));
        QCOMPARE(e.editor().StatusText(), message);
        // The whole lines, from the first character to the last.
        const QTextCursor c = e.memo()->textCursor();
        QCOMPARE(c.selectionStart(), e.memo()->document()->findBlockByNumber(first).position());
        // A block's length includes its line break, hence the 1 taken off: the selection ends
        // after the last character. selectedText has one separator character for each line break,
        // so its size can be compared with positions.
        QCOMPARE(c.selectedText().size(), e.memo()->document()->findBlockByNumber(last).position() +
                                              e.memo()->document()->findBlockByNumber(last).length() - 1 -
                                              c.selectionStart());
    }

    // The first run fails so that there is a message and a selection to clear. A halt is an
    // intended end and must look like a clean run in both.
    void aCleanOrHaltedRunSelectsNothingAndClearsTheStatus() {
        Editor e;
        e.SetListing(Header + "x = 1/0");
        e.editor().DrawBtnClick();
        QVERIFY(!e.editor().StatusText().isEmpty());
        for (const QString body : {"amove 1 1\nhalt\ncircle 1", "circle 1"}) {
            e.SetListing(Header + body);
            e.dialogs->boxes.clear();
            e.editor().DrawBtnClick();
            QVERIFY(e.BoxTexts().isEmpty());
            QCOMPARE(e.SelectedLines(), std::make_pair(-1, -1));
            QCOMPARE(e.editor().StatusText(), QString());
        }
    }
};

// ---- The lines runs write ----
class RunLinesTest : public QObject {
    Q_OBJECT
private slots:
    // The listing has a comment of the user's and two diagnostics statements, so the run writes
    // report lines in several places around text that must stay. Removing them all has to be a
    // single step for undo and redo.
    void oneCommandRemovesThemAndOneUndoBringsThemBack() {
        Editor e;
        const QString listing = Header + "! my own note\ndiagnostics\nx = 2\ndiagnostics\namove 1 1\ny = 1/0";
        e.SetListing(listing);
        e.editor().DrawBtnClick();
        const QString afterRun = e.Text();
        QVERIFY(afterRun.contains("! Run aborted - Error in analysing line"));
        // At least two lines for the abort and eight for the diagnostics must be there, or the
        // removal below would prove little.
        QVERIFY(afterRun.split('\n').size() >= listing.split('\n').size() + 2 + 8);
        // The return value is the number of lines removed, which must equal the growth caused by
        // the run.
        QCOMPARE(e.editor().RemoveRunLines(), afterRun.split('\n').size() - listing.split('\n').size());
        QCOMPARE(e.Text(), listing);
        e.memo()->undo();
        QCOMPARE(e.Text(), afterRun);
        e.memo()->redo();
        QCOMPARE(e.Text(), listing);
    }

    // Lines written by a run are marked in the open document, but a file keeps just their text.
    // After reloading they have to be found by how they read, and the user's starred note must not
    // be mistaken for one.
    void theMenuItemRemovesThemFromALoadedFileToo() {
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.TAV");
        const QString listing = Header + "! *** a note of my own ***\nx = 1/0";
        e.SetListing(listing);
        e.editor().DrawBtnClick();
        e.dialogs->files = {path};
        QVERIFY(e.editor().FileSaveAs());
        QVERIFY(e.editor().LoadListing(path)); // read back: no marks, only the text
        e.editor().MenuAction("&Edit/Remove Re&port Lines")->trigger();
        QCOMPARE(e.Text(), listing);
    }

    void aRunLineTheUserChangedStays() {
        Editor e;
        e.SetListing(Header + "x = 1/0");
        e.editor().DrawBtnClick();
        QTextCursor c(e.memo()->document()->findBlockByNumber(5));
        QCOMPARE(c.block().text(), QString("! *** ----------------- ***"));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(" kept");
        QCOMPARE(e.editor().RemoveRunLines(), 1);
        QCOMPARE(e.Text(), Header + "x = 1/0\n! *** ----------------- *** kept");
    }

    // The patterns cover the whole line, so a report text with anything after it is a comment of
    // the user's. The spacing in the rows matters, since the diagnostics lines are set in columns.
    void runLinesAreRecognisedByTheirText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("runLine");
        QTest::newRow("separator") << "! *** ----------------- ***" << true;
        QTest::newRow("halted") << "! Run halted" << true;
        QTest::newRow("error here") << "! **** ----- Error Here ----- ***" << true;
        QTest::newRow("diagnostics") << "! 3 3.5     5  3.5E+0000" << true;
        // A slot of three digits takes up the blank after the exclamation mark, so that blank
        // cannot be required.
        QTest::newRow("diagnostics, slot 100") << "!100 amove    20 -1.0E+0003" << true;
        QTest::newRow("a comment") << "! a comment" << false;
        // Starts with a number like a diagnostics line but does not go on like one.
        QTest::newRow("a numbered comment") << "! 1 step 5 of 7" << false;
        QTest::newRow("report line with more") << "! Run halted here" << false;
        QTest::newRow("the line of a call") << "! called from line 12" << true;
        QTest::newRow("a call's line with more") << "! called from line 12 twice" << false;
        // The number belongs to the pattern; without it the line could be an unfinished note.
        QTest::newRow("a call without its line") << "! called from line " << false;
        QTest::newRow("statement") << "circle 1" << false;
    }
    // Works on the text alone, so no editor is needed.
    void runLinesAreRecognisedByTheirText() {
        QFETCH(QString, line);
        QFETCH(bool, runLine);
        QCOMPARE(IsRunLineText(line), runLine);
    }
};

// ---- The picture linked to its statements ----
class PictureLinkTest : public QObject {
    Q_OBJECT
private slots:
    void ctrlClickSelectsTheStatementAndHoverShowsItsLine() {
        Editor e;
        // The header holds lines 0..3.
        e.SetListing(Header + "amove 1 1\nbox 4 4\n! the circle\namove 10 6\ncircle\n& 1\namove 3 3");
        e.editor().DrawBtnClick();
        QVERIFY(e.BoxTexts().isEmpty());
        PictureView* image = e.program.display().Image1();
        // (11, 6) is the circle's rightmost point. The selection takes in both lines of the
        // statement, while the status names the line where it starts.
        QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, e.Pixel(11, 6));
        QCOMPARE(e.SelectedLines(), std::make_pair(8, 9));
        QCOMPARE(e.editor().StatusText(), QString("Line 8 painted this pixel"));
        QCOMPARE(e.program.session().gfx.zoom, 1.0); // the click did not zoom
        // (1, 3) lies on the left edge of the box.
        QTest::mouseMove(image, e.Pixel(1, 3));
        QCOMPARE(e.program.display().ReadoutLine(), QString(" line 5"));
        QTest::mouseMove(image, e.Pixel(3, 3));
        QCOMPARE(e.program.display().ReadoutLine(), QString());
        QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, e.Pixel(3, 3));
        QCOMPARE(e.editor().StatusText(), QString("No statement has painted this pixel"));
    }

    // The link has to follow the statement, not a line number. One circle is looked up after each
    // kind of change: lines written by the run, by a menu, removed again, typed and undone.
    void theLinkFollowsTheLinesAsTheListingChanges() {
        Editor e;
        e.SetListing(Header + "for i = 1 to 3\namove i 1\ny = 1/(3-i)\ncircle 0.3\nnext");
        e.editor().DrawBtnClick(); // stops in the third round, after two circles
        QCOMPARE(e.BoxTexts(), QStringList{"M21: Division by zero"});
        const QStringList lines = e.Text().split('\n');
        QCOMPARE(lines[8], QString("! Run aborted - Error in analysing line")); // before the circle
        PictureView* image = e.program.display().Image1();
        // (1.3, 1) is on the edge of the first round's circle, of radius 0.3 about (1, 1). The
        // click selects the statement and so moves the caret, which is why the caret is set anew
        // before the menu command below.
        auto lineOfCircle = [&] {
            QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, e.Pixel(1.3, 1));
            return e.SelectedLines().first;
        };
        QCOMPARE(lineOfCircle(), 9);
        QCOMPARE(e.memo()->document()->findBlockByNumber(9).text(), QString("circle 0.3"));
        // A statement menu writes a line above the caret's: the circle moves down.
        QTextCursor c(e.memo()->document()->findBlockByNumber(2));
        e.memo()->setTextCursor(c);
        e.editor().LinesStyle(2);
        QCOMPARE(lineOfCircle(), 10);
        // The report lines go: the circle moves up with them.
        e.editor().RemoveRunLines();
        // The two report lines are gone but the line from the menu stays: 10 - 2 = 8.
        QCOMPARE(lineOfCircle(), 8);
        QCOMPARE(e.memo()->document()->findBlockByNumber(8).text(), QString("circle 0.3"));
        // A new line typed at the start of a line above pushes it down; at its own end, not.
        c = QTextCursor(e.memo()->document()->findBlockByNumber(5));
        c.insertText("\n");
        QCOMPARE(lineOfCircle(), 9);
        c = QTextCursor(e.memo()->document()->findBlockByNumber(9));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText("\n");
        QCOMPARE(lineOfCircle(), 9);
        // Each typed line break is an undo step of its own. Undoing both brings the circle back
        // from 9 to 8, so the link has to follow undo as well.
        e.memo()->undo();
        e.memo()->undo();
        QCOMPARE(lineOfCircle(), 8);
    }
};

// ---- Editing: find and replace, undo, recent files, drops, colours, pictures ----
class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void findWrapsRoundAndReplaceAllIsOneUndo() {
        Editor e;
        e.SetListing("circle 1\nbox 2 2\nCIRCLE 3\ncircle 4");
        FindReplace& f = e.editor().findReplace();
        f.Open(true);
        f.FindEdit()->setText("circle");
        QTextCursor c(e.memo()->document()->findBlockByNumber(3));
        e.memo()->setTextCursor(c);
        QVERIFY(f.FindNext());
        QCOMPARE(e.SelectedLines(), std::make_pair(3, 3));
        QVERIFY(f.FindNext()); // round to the top
        QCOMPARE(e.SelectedLines(), std::make_pair(0, 0));
        f.MatchCase()->setChecked(true);
        f.ReplaceEdit()->setText("ellipse");
        QCOMPARE(f.ReplaceAll(), 2);
        QCOMPARE(e.Text(), QString("ellipse 1\nbox 2 2\nCIRCLE 3\nellipse 4"));
        e.editor().MenuAction("&Edit/&Undo")->trigger();
        QCOMPARE(e.Text(), QString("circle 1\nbox 2 2\nCIRCLE 3\ncircle 4"));
        e.editor().MenuAction("&Edit/&Redo")->trigger();
        QCOMPARE(e.Text(), QString("ellipse 1\nbox 2 2\nCIRCLE 3\nellipse 4"));
        f.FindEdit()->setText("nothing");
        QVERIFY(!f.FindNext());
        QCOMPARE(f.Note(), QString("Not found"));
        // Replace takes the selected occurrence and moves on to the next.
        f.FindEdit()->setText("ellipse");
        e.memo()->setTextCursor(QTextCursor(e.memo()->document()));
        QVERIFY(f.FindNext());
        f.ReplaceEdit()->setText("arc");
        QVERIFY(f.ReplaceOne());
        QCOMPARE(e.Text(), QString("arc 1\nbox 2 2\nCIRCLE 3\nellipse 4"));
        QCOMPARE(e.SelectedLines(), std::make_pair(3, 3));
    }

    // Two editors share one settings file, one after the other. The first is closed and destroyed
    // at the end of the inner scope, and what the second finds must come from the settings.
    void recentFilesAndWindowPlacesAreRemembered() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.TAV"), b = dir.filePath("b.TAV");
        QVERIFY(WriteBytes(a, Header.toLatin1()) && WriteBytes(b, Header.toLatin1()));
        // Declared before both editors so that it outlives them, as the program is given a pointer
        // to it.
        QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
        {
            Editor e;
            e.program.RememberSettings(&settings);
            QVERIFY(e.editor().LoadListing(a));
            QVERIFY(e.editor().LoadListing(b));
            // Opening a again moves it to the front instead of listing it twice, so the list is a,
            // b.
            QVERIFY(e.editor().LoadListing(a));
            QCOMPARE(e.program.recentFiles().Files(), (QStringList{a, b}));
            e.editor().setGeometry(210, 120, 720, 480);
            // Answers the question asked when the window closes.
            e.dialogs->answers = {BoxAnswer::OK};
            e.editor().close();
        }
        Editor e;
        e.program.RememberSettings(&settings);
        QCOMPARE(e.program.recentFiles().Files(), (QStringList{a, b}));
        QCOMPARE(e.editor().geometry(), QRect(210, 120, 720, 480));
        // The menu opens them.
        QMenu* menu = e.editor().MenuAction("&File/&Recent Files")->menu();
        QVERIFY(menu != nullptr);
        // The menu is not popped up here, so the signal Qt sends before showing one is emitted by
        // hand, before its entries are read.
        emit menu->aboutToShow();
        QAction* second = menu->actions().at(1);
        QVERIFY(second->text().endsWith("b.TAV"));
        second->trigger();
        QCOMPARE(e.editor().OpenName(), b);
        QCOMPARE(e.program.recentFiles().Files(), (QStringList{b, a}));
    }

    // The events go to the viewport because that is the part of a scrolling text widget which
    // receives drags. The file is offered first, and the drop counts on that offer having been
    // accepted.
    void aFileDroppedOnTheEditorIsOpened() {
        Editor e;
        QTemporaryDir dir;
        const QString path = dir.filePath("dropped.TAV");
        QVERIFY(WriteBytes(path, (Header + "circle 2\n").toLatin1()));
        // The events hold a pointer to this data and do not own it, so it must live until both
        // have been sent.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.memo()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.memo()->viewport(), &drop);
        QCOMPARE(e.editor().OpenName(), path);
        QCOMPARE(e.Text(), Header + "circle 2");
    }

    // A listing is coloured where it is shown: a long one costs nothing below
    // the view, scrolling colours what comes into it, and a changed line is
    // coloured afresh.
    void onlyTheShownLinesAreColoured() {
        // Colouring happens when a line is painted, so the test grabs the viewport to force
        // painting and then looks at which lines have been given formats.
        Editor e;
        QString listing = Header;
        for (int i = 0; i < 20000; ++i) listing += "amove 1 2\n";
        e.SetListing(listing);
        e.memo()->viewport()->grab();
        QTextDocument* doc = e.memo()->document();
        // Needs both the state and the formats: the state alone could be set on a line whose
        // formats have been lost.
        auto coloured = [&](int line) {
            const QTextBlock b = doc->findBlockByNumber(line);
            return b.userState() == ListingHighlighter::Coloured && !b.layout()->formats().isEmpty();
        };
        // Gives an invalid colour when no format covers the column, which the callers test with
        // isValid.
        auto colourAt = [&](int line, int column) {
            const QTextBlock b = doc->findBlockByNumber(line);
            for (const QTextLayout::FormatRange& r : b.layout()->formats())
                if (column >= r.start && column < r.start + r.length) return r.format.foreground().color();
            return QColor();
        };
        QVERIFY(coloured(1) && coloured(5));
        // A block's state is -1 in Qt until something sets it, so this line has not been touched
        // at all.
        QCOMPARE(doc->findBlockByNumber(15000).userState(), -1);
        QVERIFY(doc->findBlockByNumber(15000).layout()->formats().isEmpty());
        const QColor command = colourAt(5, 0);
        QVERIFY(command.isValid());
        // Scrolled to the end: the last lines are coloured, the middle still not.
        e.memo()->verticalScrollBar()->setValue(e.memo()->verticalScrollBar()->maximum());
        e.memo()->viewport()->grab();
        QVERIFY(coloured(20000));
        // Jumping to the end must not colour the lines passed over.
        QCOMPARE(doc->findBlockByNumber(10000).userState(), -1);
        // A shown line that changes is coloured for its new text.
        QTextCursor c(doc->findBlockByNumber(20000));
        // The line becomes "! amove 1 2", so column 3 is still within the old command word but now
        // belongs to a comment. Keeping the old colour would show that the change was missed.
        c.insertText("! ");
        e.memo()->viewport()->grab();
        QVERIFY(coloured(20000));
        QVERIFY(colourAt(20000, 3).isValid() && colourAt(20000, 3) != command);
        QCOMPARE(ListingHighlighter::RoleAt(doc->findBlockByNumber(20000).text(), 3, false),
                 ListingHighlighter::Role::Comment);
    }

    // Each row names one column of a line and the role expected there. The columns count from 0
    // and include leading blanks, so a change to a line's text may move them.
    void highlightingComesFromTheKeywordTables_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        using R = ListingHighlighter::Role;
        QTest::newRow("command") << "  Amove 1 2" << 3 << int(R::Command);
        QTest::newRow("number") << "amove 1.5e2 2" << 8 << int(R::Number);
        QTest::newRow("set keyword") << "set linecolor red" << 6 << int(R::SetKeyword);
        QTest::newRow("colour number") << "set linecolor $000000FF" << 16 << int(R::Number);
        QTest::newRow("control word") << "for i = 1 to 3" << 10 << int(R::ControlWord);
        QTest::newRow("first word control") << "endwhile" << 0 << int(R::ControlWord);
        // Column 11 is the first quote of the pair after b. A doubled quote stands for a quote
        // inside the string, so the string goes on to column 15 and the number at 17 is outside
        // it.
        QTest::newRow("string") << "text \"a \"\"b\"\" c\" 1" << 11 << int(R::String);
        QTest::newRow("after the string") << "text \"a \"\"b\"\" c\" 1" << 17 << int(R::Number);
        QTest::newRow("comment") << "! amove 1 1" << 3 << int(R::Comment);
        QTest::newRow("variable") << "x = 1" << 0 << int(R::Plain);
        // The digit is part of a name, so it must not be coloured as a number.
        QTest::newRow("placeholder") << "x1x 1" << 1 << int(R::Plain);
        QTest::newRow("continuation") << "& 2 2" << 2 << int(R::Number);
        QTest::newRow("subroutine call") << "@star 1" << 2 << int(R::ControlWord);
    }
    // The last argument marks the line as written by a run, and that overrides whatever the text
    // would give, so each row is tried with it as well.
    void highlightingComesFromTheKeywordTables() {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, role);
        QCOMPARE(int(ListingHighlighter::RoleAt(line, column, false)), role);
        QCOMPARE(ListingHighlighter::RoleAt(line, column, true), ListingHighlighter::Role::RunLine);
    }

    // The first bytes of the file show the format really written. The ending is compared without
    // regard to case, and an unknown one gives a BMP.
    void saveImageWritesPngOrBmpByTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << "p.png" << QByteArray("\x89PNG");
        QTest::newRow("PNG") << "P.PNG" << QByteArray("\x89PNG");
        QTest::newRow("bmp") << "b.bmp" << QByteArray("BM");
        QTest::newRow("other") << "b.pic" << QByteArray("BM");
    }
    void saveImageWritesPngOrBmpByTheName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        Editor e;
        QTemporaryDir dir;
        e.SetListing(Header + "amove 1 1\ncircle 1");
        e.editor().DrawBtnClick();
        e.dialogs->files = {dir.filePath(name)};
        e.program.display().SaveButtonClick();
        QVERIFY(e.BoxTexts().isEmpty());
        QVERIFY(ReadBytes(dir.filePath(name)).startsWith(magic));
        QImage back(dir.filePath(name));
        // No scale is scripted here, so the saved image has the picture's own size.
        QCOMPARE(back.size(), e.program.session().gfx.picture.Image().size());
    }

    // SVG and PDF by the name; a raster at the dialog's scale; the Image menu's
    // Smooth Drawing makes the next run draw smooth.
    void saveImageWritesVectorsAndScaledPictures() {
        // One listing is saved in several forms. A name ending in svg or pdf chooses a vector
        // file, and the scale from the dialog applies to the PNG.
        Editor e;
        QTemporaryDir dir;
        e.SetListing(Header + "amove 1 1\ncircle 1\ntext Saved");
        e.editor().DrawBtnClick();
        // Kept as the reference for the size of the scaled file and for the comparison after
        // smooth drawing has been turned off.
        const QImage plain = e.program.session().gfx.picture.Image();
        const std::vector<std::pair<QString, QByteArray>> vectors = {{"v.svg", "<?xml"}, {"v.pdf", "%PDF"}};
        for (const auto& [name, magic] : vectors) {
            e.dialogs->files = {dir.filePath(name)};
            e.program.display().SaveButtonClick();
            QVERIFY(ReadBytes(dir.filePath(name)).startsWith(magic));
        }
        // The word has to appear as text in the SVG, not as outlines of its letters.
        QVERIFY(ReadBytes(dir.filePath("v.svg")).contains(">Saved"));
        e.dialogs->files = {dir.filePath("big.png")};
        e.dialogs->scales = {2};
        e.program.display().SaveButtonClick();
        QVERIFY(e.BoxTexts().isEmpty());
        QCOMPARE(QImage(dir.filePath("big.png")).size(), plain.size() * 2);

        QAction* smooth = e.program.display().MenuAction("I&mage/S&mooth Drawing");
        QVERIFY(smooth && smooth->isCheckable() && !smooth->isChecked());
        // The switch takes effect with the next run, so each change is followed by a Draw before
        // the pictures are compared. The last run must match the first one pixel for pixel.
        smooth->setChecked(true);
        e.editor().DrawBtnClick();
        QVERIFY(e.program.session().gfx.picture.Image() != plain);
        smooth->setChecked(false);
        e.editor().DrawBtnClick();
        QVERIFY(e.program.session().gfx.picture.Image() == plain);
    }
};

// The classes named here are the ones that can run; a new class needs an entry.
int main(int argc, char** argv) {
    return RunTestClasses<EncodingTest, ErrorSelectionTest, RunLinesTest, PictureLinkTest, EditingTest>(argc, argv);
}

#include "EditorTest.moc"
