// The help window as a user meets it (an entry opened by F1 on a word of the
// listing, the find field, Esc, the pictures beside the drawing statements),
// the program's icon, and a listing that another program changes on the disk.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "ScriptedProgram.h"
#include "ui/HelpEntries.h"
#include "ui/HelpWindow.h"
#include "ui/ListingWatcher.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

const QString Header = "! test\n size 15 12\n windoworigin 0 0\n pixelspercm 50\n";

// A help document's entries, read from the source tree.
std::vector<HelpEntry> Entries(const QString& document) {
    QFile file(QString(TAVRIX_SOURCE_DIR) + "/src/ui/help/" + document + ".html");
    const std::string html = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    return ReadHelpEntries(html, document.toStdString());
}

// The anchor of the first entry the help documents give for a word.
QString AnchorOf(const QString& word, const QString& document = "TAVRIXComs") {
    const std::vector<HelpEntry> entries = Entries(document);
    const std::vector<const HelpEntry*> found = FindHelpEntries(entries, word.toStdString());
    return found.empty() ? QString() : QString::fromStdString(HelpAnchor(*found[0]));
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    // As editors save: a new file renamed over the old one.
    QFile file(path + ".new");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    QFile::remove(path);
    return QFile::rename(path + ".new", path);
}

// The program with a listing opened from a file of its own.
struct OpenedListing : ScriptedProgram {
    explicit OpenedListing(const QString& name, const QString& text) : path(dir.filePath(name)) {
        QVERIFY(WriteBytes(path, text.toUtf8()));
        QVERIFY(editor().LoadListing(path));
    }
    // Typing at the end of the listing.
    void Type(const QString& text) {
        QTextCursor end(memo()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void entriesOpenAtTheirRow() {
        HelpWindow help;
        const struct {
            const char* word;
            const char* document;
            const char* selected; // the start of the entry's first cell
        } cases[] = {{"box", "TAVRIXComs", "box w h"},
                     {"M21", "TAVRIXErr", "M21"},
                     {"errcol", "TAVRIXComs", "errcol n, errcol n m"},
                     {"fillstyle", "TAVRIXComs", "fillstyle"},
                     {"sub", "TAVRIXComs", "sub \"name\" parameters"}};
        for (const auto& c : cases) {
            QVERIFY2(help.OpenEntry(c.word), c.word);
            QVERIFY(help.isVisible());
            QCOMPARE(help.Document(), QString(c.document));
            const QString anchor = AnchorOf(c.word, c.document);
            QVERIFY(!anchor.isEmpty());
            QCOMPARE(help.Anchor(), anchor);
            QCOMPARE(help.Browser()->source().fragment(), anchor);
            QVERIFY2(help.Browser()->toHtml().contains("name=\"" + anchor + "\""), c.word);
            const QString selected = help.Browser()->textCursor().selectedText();
            QVERIFY2(selected.startsWith(c.selected), qPrintable(selected));
        }
        // A row far down the document is scrolled to.
        QVERIFY(help.OpenEntry("errcol"));
        QTRY_VERIFY(help.Browser()->verticalScrollBar()->value() > 0);
        // A word nothing explains opens nothing.
        help.hide();
        QVERIFY(!help.OpenEntry("nosuchword"));
        QVERIFY(!help.isVisible());
    }

    void wordsAtTheCaret() {
        const struct {
            const char* line;
            int column;
            QStringList words;
        } cases[] = {
            {"begin rotate 45", 8, {"begin rotate", "rotate 45", "rotate"}},
            {"begin rotate 45", 0, {"begin rotate", "begin"}},
            {"  box 2 2", 5, {"box 2", "box"}},           // just after the word
            {"a$ = left$(b$, 3)", 6, {"left$"}},          // brackets and operators end words
            {"  box 2 2", 1, {}},                         // on blanks
            {"", 0, {}},
            {"circle", 99, {"circle"}},                   // a column past the end
        };
        for (const auto& c : cases) QCOMPARE(HelpWindow::WordsAt(c.line, c.column), c.words);
    }

    void f1OpensTheWordUnderTheCaret() {
        ScriptedProgram p;
        p.SetListing(Header + "begin rotate 45\ncircle 1.5\nset linecolor red\nend rotate\n");
        p.editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.editor()));
        p.memo()->setFocus();
        const struct {
            int line, column;
            const char* document;
            QString anchor;
        } cases[] = {
            {5, 2, "TAVRIXComs", AnchorOf("circle")},
            {4, 8, "TAVRIXComs", AnchorOf("begin rotate")},
            {6, 6, "TAVRIXComs", AnchorOf("linecolor")},
            {4, 14, "TAVRIX", QString()}, // a number: the help's first page
        };
        for (const auto& c : cases) {
            p.program.help().hide();
            QTextCursor caret(p.memo()->document()->findBlockByNumber(c.line));
            caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, c.column);
            p.memo()->setTextCursor(caret);
            p.editor().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p.editor()));
            QTest::keyClick(p.memo(), Qt::Key_F1);
            QVERIFY(p.program.help().isVisible());
            QCOMPARE(p.program.help().Document(), QString(c.document));
            QCOMPARE(p.program.help().Anchor(), c.anchor);
        }
    }

    void findFieldFindsAndGoesRound() {
        HelpWindow help;
        help.Open("TAVRIXComs");
        QVERIFY(QTest::qWaitForWindowActive(&help));
        // Ctrl+F in the document goes to the find field.
        help.Browser()->setFocus();
        QTest::keyClick(help.Browser(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(help.FindField()->hasFocus());
        QTest::keyClicks(help.FindField(), "fillover");
        QCOMPARE(help.Browser()->textCursor().selectedText(), QString("fillover"));
        const QString text = help.Browser()->toPlainText();
        const int places = static_cast<int>(text.count("fillover", Qt::CaseInsensitive));
        QVERIFY(places >= 2);
        const int first = help.Browser()->textCursor().selectionStart();
        QCOMPARE(first, static_cast<int>(text.indexOf("fillover", 0, Qt::CaseInsensitive)));
        int last = first;
        for (int i = 1; i < places; ++i) {
            QTest::keyClick(help.FindField(), Qt::Key_Return);
            QVERIFY(help.Browser()->textCursor().selectionStart() > last);
            last = help.Browser()->textCursor().selectionStart();
        }
        QTest::keyClick(help.FindField(), Qt::Key_Return); // past the last: from the top again
        QCOMPARE(help.Browser()->textCursor().selectionStart(), first);
        QVERIFY(help.FindField()->styleSheet().isEmpty());
        help.FindField()->setText("no such text anywhere");
        QVERIFY(!help.FindNext());
        QVERIFY(!help.FindField()->styleSheet().isEmpty());
    }

    void escapeClosesIt() {
        HelpWindow help;
        for (bool inFindField : {false, true}) {
            help.Open("TAVRIX");
            QVERIFY(QTest::qWaitForWindowActive(&help));
            QWidget* target = inFindField ? static_cast<QWidget*>(help.FindField()) : help.Browser();
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY2(!help.isVisible(), inFindField ? "find field" : "document");
        }
    }

    void drawingStatementsShowTheirPictures() {
        // The drawing statements: the rows of these sections but the moves and
        // the text width setting.
        const QStringList sections{"Moves and lines", "Shapes and curves", "Text and markers", "Flood fills"};
        const QStringList notDrawing{"amove", "rmove", "apmove", "rpmove", "textwidth"};
        const QString decorated = HelpWindow::DecoratedDocument("TAVRIXComs");
        int pictures = 0;
        for (const HelpEntry& e : Entries("TAVRIXComs")) {
            if (e.paragraph || !sections.contains(QString::fromStdString(e.section))) continue;
            const QString word = QString::fromStdString(e.words[0]);
            // The row as the window shows it: from its anchor to the next row.
            const qsizetype row = decorated.indexOf("name=\"" + QString::fromStdString(HelpAnchor(e)) + "\"");
            QVERIFY2(row >= 0, qPrintable(word));
            const QString rowHtml = decorated.mid(row, decorated.indexOf("</tr>", row) - row);
            const QString img = "<img src=\"pictures/" + word + ".png\">";
            if (notDrawing.contains(word)) {
                QVERIFY2(!rowHtml.contains("<img"), qPrintable(word));
                continue;
            }
            QVERIFY2(rowHtml.contains(img), qPrintable(word + ": " + rowHtml));
            const QImage picture(":/help/pictures/" + word + ".png");
            QVERIFY2(!picture.isNull(), qPrintable(word));
            QVERIFY2(picture.width() <= 200 && picture.height() <= 150, qPrintable(word));
            int painted = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) painted += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            QVERIFY2(painted > 10, qPrintable(word + " draws nothing"));
            ++pictures;
        }
        QVERIFY(pictures > 0);
        // The marker's picture is the marker statement's: the data-set word of the
        // same name further on gets none.
        QCOMPARE(decorated.count("pictures/marker.png"), 1);
        // The window loads the pictures it shows.
        HelpWindow help;
        help.Open("TAVRIXComs");
        const QVariant box = help.Browser()->loadResource(QTextDocument::ImageResource, QUrl("qrc:/help/pictures/box.png"));
        QVERIFY(!QImage::fromData(box.toByteArray()).isNull() || !box.value<QImage>().isNull());
        QVERIFY(help.Browser()->toHtml().contains("pictures/box.png"));
    }

    void windowsShowTheProgramsIcon() {
        ScriptedProgram p;
        for (QWidget* w : {static_cast<QWidget*>(&p.editor()), static_cast<QWidget*>(&p.display()),
                           static_cast<QWidget*>(&p.program.help())}) {
            const QPixmap icon = w->windowIcon().pixmap(32, 32);
            QVERIFY(!icon.isNull());
            // The page of the icon is white, its house red: not an empty pixmap.
            const QImage image = icon.toImage();
            QCOMPARE(image.size(), QSize(32, 32));
            QVERIFY((image.pixel(16, 16) & 0xFFFFFF) != 0);
        }
    }
};

class ReloadTest : public QObject {
    Q_OBJECT
private slots:
    void anotherProgramsChangeIsOffered() {
        OpenedListing p("a.TAV", Header + "box 1 1");
        const QString& path = p.path;
        QCOMPARE(p.editor().watcher().Followed(), path);

        // No: the editor keeps its text, and the same change is not asked again.
        p.dialogs->answers = {BoxAnswer::No};
        QVERIFY(WriteBytes(path, (Header + "circle 2").toUtf8()));
        QTRY_COMPARE(p.BoxTexts().size(), qsizetype(1));
        QCOMPARE(p.BoxTexts()[0], path + " has been changed by another program. Load the new version?");
        QCOMPARE(p.dialogs->boxes[0].buttons, BoxButtons::YesNo);
        QCOMPARE(p.memo()->toPlainText(), Header + "box 1 1");
        p.editor().watcher().CheckNow();
        QCOMPARE(p.BoxTexts().size(), qsizetype(1));

        // Yes: the new version comes in, unchanged.
        p.dialogs->answers = {BoxAnswer::Yes};
        QVERIFY(WriteBytes(path, (Header + "star 5 2 1 0").toUtf8()));
        QTRY_COMPARE(p.BoxTexts().size(), qsizetype(2));
        QCOMPARE(p.memo()->toPlainText(), Header + "star 5 2 1 0");
        QVERIFY(!p.editor().Modified());
    }

    void unsavedEditsAreNeverReplacedSilently() {
        OpenedListing p("b.TAV", Header + "box 1 1");
        const QString& path = p.path;
        p.Type("circle 3\n");
        QVERIFY(p.editor().Modified());
        const QString edited = p.memo()->toPlainText();

        p.dialogs->answers = {BoxAnswer::No};
        QVERIFY(WriteBytes(path, (Header + "ellipse 2 1").toUtf8()));
        QTRY_COMPARE(p.BoxTexts().size(), qsizetype(1));
        QVERIFY2(p.BoxTexts()[0].contains("changes that are not saved"), qPrintable(p.BoxTexts()[0]));
        QCOMPARE(p.memo()->toPlainText(), edited);
        QVERIFY(p.editor().Modified());

        // Yes to the next change: the edits give way to the new version.
        p.dialogs->answers = {BoxAnswer::Yes};
        QVERIFY(WriteBytes(path, (Header + "arc 2 0 90").toUtf8()));
        QTRY_COMPARE(p.BoxTexts().size(), qsizetype(2));
        QCOMPARE(p.memo()->toPlainText(), Header + "arc 2 0 90");
    }

    void theEditorsOwnSaveAndATouchAskNothing() {
        OpenedListing p("c.TAV", Header + "box 1 1");
        const QString& path = p.path;
        p.Type("circle 3\n");
        QVERIFY(p.editor().FileSave());
        // The same bytes written again by another program.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        QVERIFY(WriteBytes(path, saved));
        QTest::qWait(700);
        QVERIFY2(p.BoxTexts().isEmpty(), qPrintable(p.BoxTexts().join("\n")));
        // A new listing watches nothing.
        QVERIFY(p.editor().FileNew());
        QVERIFY(p.editor().watcher().Followed().isEmpty());
        QVERIFY(WriteBytes(path, (Header + "circle 1").toUtf8()));
        QTest::qWait(700);
        QVERIFY(p.BoxTexts().isEmpty());
    }
};

int main(int argc, char** argv) { return RunTestClasses<HelpWindowTest, ReloadTest>(argc, argv); }

#include "HelpWindowTest.moc"
