// The windows driven as a user would, on the offscreen platform. Every dialog is
// answered by the scripted answerer, so no modal loop waits for a person.
//
//   tavrix_ui_tests [CLASS [Qt Test options]]   runs one test class, or all

#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "engine/Mapping.h"
#include "run/HeadlessHost.h"
#include "run/AllFunctions.h"
#include "run/RunLoop.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/HelpWindow.h"
#include "ui/PicturePrinting.h"
#include "ui/FillsForm.h"
#include "ui/PrintForm.h"
#include "ui/WindowForm.h"
#include "ui/Program.h"
#include "ui/ListingFile.h"
#include "ui/Recovery.h"
#include "ScriptedProgram.h"

using namespace tavrix;
using namespace tavrix::ui;

namespace {

const QString Header = "! test\nsize 15 12\nwindoworigin 0 0\npixelspercm 50\n";

// The program with its dialogs answered from a script, and its editor's menus.
struct Fixture : ScriptedProgram {
    // Looks the action up in the editor's menus; actions of the display window are triggered
    // through that window's own MenuAction. A disabled action would ignore trigger() silently, so
    // being enabled is checked first. A failed check here records the failure and leaves just this
    // helper: the calling test goes on with its next line.
    void Trigger(const QString& path) {
        QAction* a = editor().MenuAction(path);
        QVERIFY2(a != nullptr, qPrintable(path));
        QVERIFY2(a->isEnabled(), qPrintable(path));
        a->trigger();
    }
};

// The same listing drawn without windows.
QImage HeadlessPicture(const QString& listing) {
    std::vector<std::string> lines;
    for (const QString& line : listing.split('\n')) lines.push_back(line.toStdString());
    // The lines, the host and the session are declared in this order so that they are destroyed in
    // reverse: the session goes first, while the host it was built on still exists.
    HeadlessHost host(lines);
    Session s(host, AllFunctions());
    DrawRun(s);
    // copy() gives the result pixels of its own, independent of the session's picture, which ends
    // with this function.
    return s.gfx.picture.Image().copy();
}

// A file that cannot be opened gives a text naming its path rather than an empty one, so a
// comparison that fails shows which file was missing. The bytes are read as UTF-8.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<cannot read " + path + ">";
    return QString::fromUtf8(f.readAll());
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Counts the page objects by searching the raw bytes for their type entry. The node that groups
// the pages has the type /Pages and matches the same search, so the 12 bytes at each hit, one more
// than the search text, are compared to leave it out: a file with one /Pages and two /Page entries
// has three hits and gives 2. An unreadable file gives -1, which no page count can equal.
int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at, 12) != "/Type /Pages";
    return pages;
}


// The first picture in a PDF file, read back from its stream; null when it is
// not there or not stored losslessly as 8-bit RGB.
QImage PdfPicture(const QString& path) {
    // Finds the image by its subtype entry, cuts out the dictionary around it, takes the size and
    // the encoding from there, and then turns the bytes of the stream into pixels. Each step that
    // does not find what it needs returns a null image.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    const qsizetype image = pdf.indexOf("/Subtype /Image");
    if (image < 0) return {};
    // The dictionary starts at the nearest "<<" before the subtype entry and ends where the stream
    // keyword follows it, so the entries read below are those of this image.
    const qsizetype dictStart = pdf.lastIndexOf("<<", image), streamAt = pdf.indexOf("stream", image);
    if (dictStart < 0 || streamAt < 0) return {};
    const QByteArray dict = pdf.mid(dictStart, streamAt - dictStart);
    // Reads the integer after a key. For "/Width 751/Height 601" the rest after the key is trimmed
    // to "751/Height 601", cut at the first blank to "751/Height" and at the slash to "751". A key
    // that is absent gives -1, which the checks on the size and on the bit depth both reject.
    auto number = [&](const char* key) {
        const qsizetype at = dict.indexOf(key);
        return at < 0 ? -1 : dict.mid(at + qsizetype(strlen(key))).trimmed().split(' ').value(0).split('/').value(0).toInt();
    };
    const int width = number("/Width"), height = number("/Height");
    if (width < 1 || height < 1 || !dict.contains("/DeviceRGB") || number("/BitsPerComponent") != 8)
        return {};
    // The word "stream" is 6 bytes long; the line end after it does not belong to the data and is
    // skipped next.
    qsizetype data = streamAt + 6;
    while (pdf[data] == '\r' || pdf[data] == '\n') ++data;
    const qsizetype end = pdf.indexOf("endstream", data);
    if (end < 0) return {};
    QByteArray bytes = pdf.mid(data, end - data); // a line end may follow the data: inflating ignores it
    if (dict.contains("/FlateDecode")) {
        // Three bytes per pixel, one each for red, green and blue. The multiplication is done in
        // qsizetype so that a large picture does not overflow int.
        const qsizetype size = qsizetype(width) * height * 3;
        QByteArray sized(4, 0);
        // qUncompress wants the inflated length as four bytes, highest first, in front of the zlib
        // data, and a PDF stream has no such prefix. A picture of 100 x 50 pixels inflates to
        // 15000 bytes, 0x3A98, so the prefix is 00 00 3A 98.
        for (int i = 0; i < 4; ++i) sized[i] = char((size >> (24 - 8 * i)) & 0xFF);
        bytes = qUncompress(sized + bytes);
    } else if (dict.contains("/Filter")) {
        return {}; // a lossy or unknown filter
    }
    // The QImage built next reads width x height x 3 bytes straight from this buffer without
    // knowing its length, so any other size is turned away first.
    if (bytes.size() != qsizetype(width) * height * 3) return {};
    // This QImage only refers to the memory of `bytes`. The rows are packed without padding, hence
    // the explicit row length of width * 3. The conversion makes an image with its own pixels
    // before `bytes` goes out of scope, in the format the tests compare in.
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, width * 3,
                  QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// ---- Draw, errors, stopping ----
class DrawTest : public QObject {
    Q_OBJECT
private slots:
    // Draws the listing the program starts with, without any change to it. A run without errors
    // must show no box and write nothing into the listing, so the text is taken before the click
    // and compared after it.
    void drawOnTheStartingText() {
        Fixture f;
        const QString start = f.memo()->toPlainText();
        QCOMPARE(start, QString("! TAVRIX\n Size          15  12\n WindowOrigin  0   0 \n PixelsPerCm   50\n Amove 0  0"));
        QCOMPARE(f.editor().windowTitle(), QString("TAV Editor"));
        QTest::mouseClick(f.editor().DrawButton(), Qt::LeftButton);
        QVERIFY(f.dialogs->boxes.empty());
        QCOMPARE(f.memo()->toPlainText(), start);
        // The window shows exactly the page: 15 x 12 cm at 50 pixels per cm, both edges.
        QCOMPARE(f.display().Image1()->size(), QSize(751, 601));
        // The widget's size and the size of the picture it shows are checked apart, since either
        // could be wrong alone.
        QCOMPARE(f.program.session().gfx.picture.Image().size(), QSize(751, 601));
        QVERIFY(f.display().isVisible());
        // After the run every menu is back.
        for (QMenuBar* bar : {f.editor().menuBar(), f.display().menuBar()})
            for (QAction* a : bar->actions())
                QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    }

    // Draws one example listing twice, once through the editor and once through the headless host,
    // and wants the same pixels from both. That ties the two ways of running a listing together: a
    // change that affects one of them alone fails here.
    void windowAndHeadlessDrawTheSamePicture() {
        Fixture f;
        QFile house(QString(TAVRIX_SOURCE_DIR) + "/examples/house.TAV");
        QVERIFY(f.editor().LoadListing(house.fileName()));
        f.editor().DrawBtnClick();
        QVERIFY(f.dialogs->boxes.empty());
        const QImage window = f.program.session().gfx.picture.Image();
        // trimmed() removes the line end that closes the file, so splitting the text does not hand
        // the headless run an extra empty line.
        const QImage headless = HeadlessPicture(ReadText(house.fileName()).trimmed());
        QCOMPARE(window.size(), headless.size());
        QVERIFY(window == headless);
        // and the picture widget paints it
        const QImage shown = f.display().Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), window.size());
        // The grabbed image was converted to RGB32 because QImage's comparison treats images of
        // different formats as different, even when the colours agree.
        QVERIFY(shown == window);
    }

    void errorListingGivesItsBoxAndTheReportLines() {
        Fixture f;
        f.SetListing(Header + "x = 2\ny = x/0\nz = 3");
        // The error box opens inside DrawBtnClick, so its answer has to be waiting before the
        // call.
        f.dialogs->answers = {BoxAnswer::OK};
        f.editor().DrawBtnClick();
        QCOMPARE(f.BoxTexts(), QStringList{"M21: Division by zero"});
        QCOMPARE(f.dialogs->boxes[0].kind, BoxKind::Error);
        const QStringList lines = f.Lines();
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[5], QString("y = x/0"));
        QCOMPARE(lines[6], QString("! *** ----------------- ***"));
        QCOMPARE(lines[7], QString("! Run aborted - Error in analysing line"));
        QCOMPARE(lines[8], QString("z = 3"));
        QVERIFY(f.editor().Modified());
    }

    // Starts a loop that never ends by itself and stops it with Esc. The state of the controls is
    // looked at from inside the run, then again after it, to show that what was locked during the
    // run is released.
    void escStopsAnEndlessLoopAndKeepsTheListing() {
        Fixture f;
        f.SetListing(Header + "while 1\nrmove 0.001 0\nendwhile");
        bool drawWasOff = false, memoWasLocked = false, stopWasOn = false, newWasOff = false;
        // The timer is set before the run because DrawBtnClick does not return until the run is
        // over; it can fire because the run lets events through. The lambda just notes what it
        // sees in flags: a QVERIFY inside it would leave the lambda and not the test.
        QTimer::singleShot(300, [&] {
            drawWasOff = !f.editor().DrawButton()->isEnabled();
            stopWasOn = f.editor().StopButton()->isEnabled();
            memoWasLocked = f.memo()->isReadOnly();
            newWasOff = !f.editor().MenuAction("&File/&New")->isEnabled();
            f.editor().DrawBtnClick(); // refused: a run is going
            QTest::keyClick(&f.editor(), Qt::Key_Escape);
        });
        f.editor().DrawBtnClick();
        QVERIFY(drawWasOff && stopWasOn && memoWasLocked && newWasOff);
        QCOMPARE(f.BoxTexts(), QStringList{"U2: Run stopped by the user"});
        const QStringList lines = f.Lines();
        QVERIFY(lines.contains("! Run aborted - stopped by the user"));
        // A single report shows that the second DrawBtnClick, made while the run was going,
        // neither started a run nor left a report of its own.
        QCOMPARE(lines.count("! *** ----------------- ***"), 1);
        // Each pass moves the current point by 0.001 cm, so a position above 0 shows that the body
        // was carried out before Esc arrived.
        QVERIFY(f.program.session().gfx.currentPoint.x > 0); // the loop ran
        QVERIFY(f.editor().DrawButton()->isEnabled());
        QVERIFY(!f.editor().StopButton()->isEnabled());
        QVERIFY(!f.memo()->isReadOnly());
    }

    // The loop has no body, so events must be let through by the looping itself and not by some
    // drawing statement. The one box is that of the stopped run: the close request ends the run
    // and is dropped, without the question that closing asks otherwise.
    void closingDuringARunStopsItInsteadOfClosing() {
        Fixture f;
        f.SetListing(Header + "while 1\nendwhile");
        QTimer::singleShot(200, [&] { f.editor().close(); });
        f.editor().DrawBtnClick();
        QCOMPARE(f.BoxTexts(), QStringList{"U2: Run stopped by the user"});
        QVERIFY(f.editor().isVisible());
    }
};

// ---- The listing file ----
class FileTest : public QObject {
    Q_OBJECT
private slots:
    // Takes one program through a chain of saves, opens and News. Each step builds on the state
    // the last one left: the name of the open file, the modified flag and the contents of the
    // files a, b and c. A step moved or left out changes what the later ones should find.
    void saveAsOpenNewRoundTrip() {
        Fixture f;
        QTemporaryDir dir;
        const QString a = dir.filePath("a.TAV"), b = dir.filePath("b.TAV");
        // The \xe9 is a letter outside ASCII. ReadText decodes UTF-8, so the comparisons below
        // also show that the listing is written in UTF-8 and read back unchanged.
        const QString body = QString::fromLatin1("amove 1 1\ntext \xe9t\xe9");
        f.SetListing(Header + body);
        f.dialogs->files = {a};
        QVERIFY(f.editor().FileSaveAs());
        // The file ends in a line break that the editor's text does not have. Opening it takes
        // that line break away again, so a save and an open give back the same text.
        QCOMPARE(ReadText(a), Header + body + "\n");
        QCOMPARE(f.editor().windowTitle(), "Saved as " + a);
        QVERIFY(!f.editor().Modified());
        QVERIFY(f.dialogs->asked.back().endsWith("Temp.Tav"));

        // New on an unchanged listing asks nothing.
        QVERIFY(f.editor().FileNew());
        QVERIFY(f.dialogs->boxes.empty());
        QCOMPARE(f.editor().windowTitle(), QString("New.TAV"));
        // New puts in a listing that can be drawn as it stands, with the same page size and scale
        // as Header.
        QCOMPARE(f.memo()->toPlainText(),
                 QString("! New TAVRIX Listing\n  Size         15 12\n  WindowOrigin 0  0\n  PixelsPerCm  50"));

        // Open loads the file; its name goes into the caption and the question.
        f.dialogs->files = {a};
        QVERIFY(f.editor().FileOpen());
        QCOMPARE(f.memo()->toPlainText(), Header + body);
        QCOMPARE(f.editor().windowTitle(), a);
        f.memo()->appendPlainText("circle 1");
        QVERIFY(f.editor().Modified());

        // New on a changed listing asks, naming the open file; Discard drops the changes.
        f.dialogs->answers = {BoxAnswer::Discard};
        QVERIFY(f.editor().FileNew());
        QCOMPARE(f.BoxTexts(), QStringList{a + " has been changed. Save new version?"});
        QCOMPARE(f.dialogs->boxes[0].buttons, BoxButtons::SaveDiscardCancel);
        // The file still has the text of the first save, without "circle 1": Discard wrote
        // nothing.
        QCOMPARE(ReadText(a), Header + body + "\n");

        // Open on a changed listing, Save: it writes to the file last opened first.
        f.dialogs->files = {a};
        QVERIFY(f.editor().FileOpen());
        f.memo()->appendPlainText("box 1 1");
        f.dialogs->answers = {BoxAnswer::Save};
        f.dialogs->files = {b};
        // b is made from a before the question is answered, so it lacks the "box 1 1" line that
        // Save then writes to a. That keeps the two files distinguishable.
        QFile::copy(a, b);
        QVERIFY(f.editor().FileOpen());
        QCOMPARE(ReadText(a), Header + body + "\nbox 1 1\n");
        QCOMPARE(f.editor().OpenName(), b);

        // Save after Save as writes to the new file and leaves the old one alone;
        // the caption and the question name the new file.
        const QString c = dir.filePath("c.TAV");
        // b's text is kept here so that it can be shown further down that saving to c left it
        // alone.
        const QString before = ReadText(b);
        f.dialogs->files = {c};
        QVERIFY(f.editor().FileSaveAs());
        f.memo()->appendPlainText("circle 2");
        QVERIFY(f.editor().FileSave());
        QCOMPARE(f.editor().windowTitle(), "Save as " + c);
        QVERIFY(ReadText(c).endsWith("circle 2\n"));
        QCOMPARE(ReadText(b), before);
        f.memo()->appendPlainText("circle 3");
        f.dialogs->answers = {BoxAnswer::Discard};
        QVERIFY(f.editor().FileNew());
        QCOMPARE(f.BoxTexts().back(), c + " has been changed. Save new version?");
    }

    void aListingWithoutAFileIsSavedThroughSaveAs() {
        Fixture f;
        QTemporaryDir dir;
        // The starting listing has no file: Save asks for one, offering Temp.Tav
        // in a folder that exists.
        f.memo()->appendPlainText("circle 1");
        const QString file = dir.filePath("first.TAV");
        f.dialogs->files = {file};
        QVERIFY(f.editor().FileSave());
        const QFileInfo offered(f.dialogs->asked.back());
        QVERIFY2(offered.isAbsolute() && offered.dir().exists(), qPrintable(offered.filePath()));
        QCOMPARE(offered.fileName(), QString("Temp.Tav"));
        QVERIFY(ReadText(file).endsWith("circle 1\n"));
        // Now it has a file: Save writes there without a dialog, Save as offers
        // the listing's own folder, and the question names the file.
        f.memo()->appendPlainText("box 1 1");
        // The number of file dialogs so far; the same number after the save shows that no dialog
        // was raised.
        const size_t asked = f.dialogs->asked.size();
        QVERIFY(f.editor().FileSave());
        QCOMPARE(f.dialogs->asked.size(), asked);
        QVERIFY(ReadText(file).endsWith("box 1 1\n"));
        // An empty optional in the script stands for Cancel in the file dialog.
        f.dialogs->files = {std::nullopt};
        QVERIFY(!f.editor().FileSaveAs());
        QCOMPARE(f.dialogs->asked.back(), dir.filePath("Temp.Tav"));
        f.memo()->appendPlainText("circle 2");
        f.dialogs->answers = {BoxAnswer::Discard};
        QVERIFY(f.editor().FileNew());
        // This is the complete list of boxes of the whole test: neither the saves nor the
        // cancelled Save as raised one.
        QCOMPARE(f.BoxTexts(), QStringList{file + " has been changed. Save new version?"});
        // Cancelling the dialog of a first save keeps the listing and stops the exit.
        Fixture g;
        g.memo()->appendPlainText("circle 1");
        g.dialogs->answers = {BoxAnswer::Save};
        // Exit asks about the changed listing, the answer Save leads to the file dialog because
        // there is no file yet, and Cancel there calls off the save and with it the exit.
        g.dialogs->files = {std::nullopt};
        g.editor().FileExit();
        QVERIFY(g.editor().isVisible());
        QVERIFY(g.editor().Modified());
    }

    void saveRightAfterNewWritesNewTavInTheWorkingFolder() {
        Fixture f;
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // The working folder belongs to the whole process, so it is changed just for these steps
        // and put back before the check, which reads through the full path.
        QDir::setCurrent(dir.path());
        // New gives the listing the name New.TAV, without a folder. Save then has a name to write
        // to and asks for none, and the file lands in the working folder.
        f.editor().FileNew();
        QVERIFY(f.editor().FileSave());
        QDir::setCurrent(before);
        QVERIFY(ReadText(dir.filePath("New.TAV")).startsWith("! New TAVRIX Listing\n"));
    }

    void openRefusesWhatIsNoListingFileAtOnce() {
        // A pipe without a writer would hang the open, a device or a sparse file
        // of gigabytes would be read into memory without end: each is refused
        // with its reason, and the listing in the editor stays.
        QTemporaryDir dir;
        const QString fifo = dir.filePath("pipe.TAV");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString sparse = dir.filePath("sparse.TAV");
        {
            QFile out(sparse);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.resize(qint64{2} << 30));
        }
        QVERIFY(QFile::link("loop.TAV", dir.filePath("loop.TAV")));
        const QString notFile = "it is not a file (a folder, a pipe or a device)";
        const std::pair<QString, QString> cases[] = {
            {"/dev/zero", notFile},
            {fifo, notFile},
            {dir.path(), notFile},
            {sparse, "it is larger than 64 MB"},
            {dir.filePath("loop.TAV"), "its symbolic links go round in a loop"},
        };
        for (const auto& [path, why] : cases) {
            Fixture f;
            const QString before = f.memo()->toPlainText();
            f.dialogs->files = {path};
            QVERIFY(!f.editor().FileOpen());
            QCOMPARE(f.BoxTexts(), QStringList{"Cannot open \"" + path + "\": " + why});
            QCOMPARE(f.memo()->toPlainText(), before);
        }
    }

    void safeModeKeepsAListingToItsOwnFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("listing"));
        QVERIFY(WriteBytes(dir.filePath("secret.DAT"), "1 2\n2 3\n"));
        QVERIFY(WriteBytes(dir.filePath("listing/read.TAV"),
                           (Header + "begin graph\ndata \"../secret.DAT\"\nend graph\n").toLatin1()));
        Fixture f;
        QVERIFY(f.editor().LoadListing(dir.filePath("listing/read.TAV")));
        QAction* safe = f.editor().MenuAction("&File/Sa&fe Mode");
        QVERIFY(safe != nullptr && safe->isCheckable() && !safe->isChecked());
        f.editor().DrawBtnClick();
        QVERIFY(f.BoxTexts().isEmpty()); // read as always
        safe->setChecked(true);
        QCOMPARE(f.program.session().run.maxSeconds, SafeModeSeconds);
        f.editor().DrawBtnClick();
        QCOMPARE(f.BoxTexts(), QStringList{"G82: Safe mode reads no datafile ../secret.DAT: it lies outside the "
                                           "folder safe mode reads from"});
        safe->setChecked(false);
        QCOMPARE(f.program.session().run.maxSeconds, 0.0);
        QVERIFY(!f.program.session().run.safe);
    }

    void aFailedSaveKeepsTheListingAndStopsNew() {
        Fixture f;
        QTemporaryDir dir;
        f.dialogs->files = {dir.filePath("missing.TAV")};
        QVERIFY(!f.editor().FileOpen()); // no such file: a box, nothing changes
        QCOMPARE(f.dialogs->boxes.size(), size_t(1));
        QVERIFY(f.dialogs->boxes[0].text.startsWith("Cannot open"));
        // Open a listing, then take its folder away: saving it can only fail.
        QDir(dir.path()).mkdir("d");
        const QString file = dir.filePath("d/x.TAV");
        {
            // The block ends the life of the QFile, which writes out its buffer and closes it
            // before the editor opens the same file.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write((Header + "circle 1\n").toLatin1());
        }
        f.dialogs->files = {file};
        QVERIFY(f.editor().FileOpen());
        QVERIFY(QDir(dir.filePath("d")).removeRecursively());
        f.memo()->appendPlainText("box 1 1");
        // Drops the box of the failed open so that the count below covers the save alone: the
        // question first, then the message that the save failed.
        f.dialogs->boxes.clear();
        f.dialogs->answers = {BoxAnswer::Save}; // save first: it fails, so New does not go on
        QVERIFY(!f.editor().FileNew());
        QCOMPARE(f.dialogs->boxes.size(), size_t(2));
        QVERIFY(f.dialogs->boxes[1].text.startsWith("Cannot save the listing as \"" + file));
        // New was not carried out: the opened text and the added line are both still there, and
        // the listing still counts as changed.
        QVERIFY(f.memo()->toPlainText().endsWith("circle 1\nbox 1 1"));
        QVERIFY(f.editor().Modified());
    }

    // /dev/full is a Linux device that can be opened but fails on writing with "no space left".
    // The error therefore comes up while writing and not at the open, and success may be reported
    // only once the data has really gone out. Both the listing and the picture are tried.
    void aSaveOntoAFullDeviceSaysSoAndKeepsTheListingChanged() {
        Fixture f;
        f.SetListing(Header + "circle 1");
        // SetListing marks its text as unchanged, so this added line is what sets the modified
        // flag that the failed save must leave on.
        f.memo()->appendPlainText("box 1 1");
        f.dialogs->files = {"/dev/full"};
        QVERIFY(!f.editor().FileSaveAs());
        QCOMPARE(f.BoxTexts(), QStringList{"Cannot save the listing as \"/dev/full\": No space left on device"
                                           "\nThe listing is still in the editor."});
        QVERIFY(f.editor().Modified());
        // Makes a picture to save. The boxes are cleared after the run so that the list below
        // holds just the message about the picture.
        f.editor().DrawBtnClick();
        f.dialogs->boxes.clear();
        f.dialogs->files = {"/dev/full"};
        QTest::mouseClick(f.display().findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QCOMPARE(f.BoxTexts(), QStringList{"Cannot save the picture as \"/dev/full\": No space left on device"});
    }

    // Goes through the two closing questions. A changed listing is asked about with Save, Discard
    // and Cancel, an unchanged one with OK and Cancel. Cancel keeps the windows in both cases;
    // Discard or OK lets them close, and the display window goes together with the editor.
    void closingAsksAndCancelKeepsTheProgram() {
        Fixture f;
        f.memo()->appendPlainText("circle 1");
        // A changed listing: one question, whose Cancel keeps the program.
        f.dialogs->answers = {BoxAnswer::Cancel};
        f.editor().close();
        QCOMPARE(f.BoxTexts(), (QStringList{"The new listing has been changed. Save new version?"}));
        QCOMPARE(f.dialogs->boxes[0].buttons, BoxButtons::SaveDiscardCancel);
        QVERIFY(f.editor().isVisible());
        f.dialogs->answers = {BoxAnswer::Discard};
        f.editor().close();
        QCOMPARE(f.dialogs->boxes.size(), size_t(2));
        QVERIFY(!f.editor().isVisible());
        QVERIFY(!f.display().isVisible());
        // An unchanged one is confirmed.
        Fixture g;
        g.dialogs->answers = {BoxAnswer::Cancel};
        g.editor().close();
        QCOMPARE(g.BoxTexts(), QStringList{"Close TAVRIX ?"});
        QCOMPARE(g.dialogs->boxes[0].buttons, BoxButtons::OKCancel);
        QVERIFY(g.editor().isVisible());
        g.dialogs->answers = {BoxAnswer::OK};
        g.editor().close();
        QVERIFY(!g.editor().isVisible());
    }

    void printTheListing() {
        Fixture f;
        QTemporaryDir dir;
        QString text = Header;
        // 150 statements are more than one sheet holds. The check asks for at least two pages and
        // no exact number, since the lines per page depend on the font in use.
        for (int i = 0; i < 150; ++i) text += QString("amove %1 0\n").arg(i);
        f.SetListing(text);
        f.dialogs->printToPdf = dir.filePath("listing.pdf");
        f.Trigger("&File/&Print");
        QVERIFY(f.dialogs->boxes.empty());
        QVERIFY(PdfPages(f.dialogs->printToPdf) >= 2);
        f.SetListing(Header);
        f.dialogs->printToPdf = dir.filePath("short.pdf");
        f.Trigger("&File/&Print");
        QCOMPARE(PdfPages(f.dialogs->printToPdf), 1);
    }
};

// ---- Statement-inserting menus ----
class MenuTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is a menu item, the line the caret is on, the scripted answers and the line
    // expected in the listing. The listing of the test has five lines, the header at 0 to 3 and
    // "amove 1 1" at 4.
    void insertsItsLine_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<QString>("typed"); // for the text boxes; empty: Cancel
        QTest::addColumn<int>("colour");    // for the colour dialog; -1: Cancel
        QTest::addColumn<int>("atLine");    // where the line lands; -1: nothing written
        QTest::addColumn<QString>("line");
        // The header takes lines 0..3: a caret on one of them puts the line right
        // after it, never among the header lines.
        QTest::newRow("style dash, caret on line 3") << "&Lines/&Style/&Dash" << 3 << "" << -1 << 4 << " Set Linestyle  2";
        QTest::newRow("style dash, caret on line 0") << "&Lines/&Style/&Dash" << 0 << "" << -1 << 5 << " Set linestyle  2";
        QTest::newRow("style solid") << "&Lines/&Style/&Solid" << 2 << "" << -1 << 4 << " Set Linestyle  1";
        QTest::newRow("style insideframe") << "&Lines/&Style/&Insideframe" << 4 << "" << -1 << 4 << " Set Linestyle  6";
        // A colour is one number with red in the lowest byte, written as eight hex digits: 255 is
        // pure red and gives $000000FF. In the font colour row below, 0xFF0000 has the highest of
        // the three bytes set and is blue.
        QTest::newRow("colour red") << "&Lines/&Colour" << 4 << "" << 255 << 4 << " Set LineColor $000000FF";
        QTest::newRow("colour cancelled") << "&Lines/&Colour" << 4 << "" << -1 << -1 << "";
        QTest::newRow("width typed") << "&Lines/&Width" << 1 << "0.05" << -1 << 4 << " Set LineWidth 0.05";
        // Cancel does not mean the same for each item: here the offered 0.01 is written, while a
        // cancelled colour or font name writes nothing.
        QTest::newRow("width cancelled takes the default") << "&Lines/&Width" << 1 << "" << -1 << 4 << " Set LineWidth 0.01";
        QTest::newRow("font name") << "&Text/Font &Name" << 2 << "Arial" << -1 << 4 << " Set Font \"Arial\" ";
        QTest::newRow("font name cancelled") << "&Text/Font &Name" << 2 << "" << -1 << -1 << "";
        QTest::newRow("font colour") << "&Text/Font &Colour" << 0 << "" << 0xFF0000 << 5 << " Set FontColor $00FF0000";
        QTest::newRow("font height") << "&Text/Font &Height" << 3 << "0.5" << -1 << 4 << " Set hei  0.5";
        // A height that is not a number is dropped without a box, unlike a line width, which
        // raises U1 in widthThatIsNotANumberShowsU1.
        QTest::newRow("font height not a number") << "&Text/Font &Height" << 3 << "tall" << -1 << -1 << "";
    }
    void insertsItsLine() {
        QFETCH(QString, menu);
        QFETCH(int, caretLine);
        QFETCH(QString, typed);
        QFETCH(int, colour);
        QFETCH(int, atLine);
        QFETCH(QString, line);
        Fixture f;
        f.SetListing(Header + "amove 1 1");
        f.CaretToLine(caretLine);
        // Answers are queued just for the rows that have one; a dialog that finds its queue empty
        // counts as cancelled.
        if (!typed.isEmpty()) f.dialogs->texts = {typed};
        if (colour >= 0) f.dialogs->colours = {colour};
        const QStringList before = f.Lines();
        f.Trigger(menu);
        QVERIFY(f.dialogs->boxes.empty());
        QStringList expected = before;
        // insert() puts the line in front of the one now at that place. With atLine at -1 the
        // expected text stays as it was, which checks that nothing at all was written.
        if (atLine >= 0) expected.insert(atLine, line);
        QCOMPARE(f.Lines(), expected);
    }

    // The menu items do two things: they write a line into the listing and change the drawing
    // state right away. No Draw is run here, so the values read from the session can come from the
    // menus alone.
    void settingsApplyToThePictureAtOnce() {
        Fixture f;
        Session& s = f.program.session();
        f.dialogs->colours = {255};
        f.Trigger("&Lines/&Colour");
        QCOMPARE(s.gfx.picture.pen.colour, 255);
        f.dialogs->texts = {"0.1"};
        f.Trigger("&Lines/&Width");
        // 0.1 cm at 50 pixels per cm is a pen 5 pixels wide.
        QCOMPARE(s.gfx.picture.pen.width, 5);
        f.Trigger("&Lines/&Style/&Dash");
        QCOMPARE(s.gfx.picture.pen.style, PenStyle::Dash);
        f.dialogs->texts = {"0.5"};
        f.Trigger("&Text/Font &Height");
        QCOMPARE(s.gfx.textFont.size, 14); // 0.5 x 0.56 x 50
        f.dialogs->fonts = {FontChoice{"Liberation Sans", 12, 0x00FF00}};
        f.Trigger("&Text/&Font");
        QCOMPARE(QString::fromStdString(s.gfx.textFont.name), QString("Liberation Sans"));
        // The height is the point size divided by 28: 12 / 28 = 0.428571. The colour 0x00FF00 is
        // green and fills the middle byte of $0000FF00.
        QCOMPARE(f.Lines().last(), QString(" Set Font \"Liberation Sans\"  Hei   0.428571 fontcolor $0000FF00  "));
        // The display window's menus write through the editor.
        f.display().MenuAction("&Lines/&Style/&Clear")->trigger();
        QCOMPARE(f.Lines().last(), QString(" Set linestyle  0"));
    }

    void fontMenuGivesTheSizeOfTheLineItWrites() {
        // At 100 pixels per cm, 12 points are 12 / 28 cm, which "hei" makes a
        // size of 0.56 x 12 / 28 x 100 = 24: the menu and its line agree.
        Fixture f;
        Session& s = f.program.session();
        // The scale is set in the session itself; no run follows that would take it from the
        // listing's header again.
        s.gfx.pixelsPerCm = 100;
        f.dialogs->fonts = {FontChoice{"Liberation Serif", 12, 0}};
        f.Trigger("&Text/&Font");
        QCOMPARE(s.gfx.textFont.size, 24);
        QCOMPARE(f.Lines().last(), QString(" Set Font \"Liberation Serif\"  Hei   0.428571 fontcolor $00000000  "));
    }

    void widthThatIsNotANumberShowsU1() {
        Fixture f;
        const QStringList before = f.Lines();
        f.dialogs->texts = {"abc"};
        f.Trigger("&Lines/&Width");
        QCOMPARE(f.BoxTexts(), QStringList{"U1: Error in entering line width"});
        QCOMPARE(f.dialogs->boxes[0].buttons, BoxButtons::Abort);
        // The text is rejected before anything is written, so the listing is the same as before
        // the menu item.
        QCOMPARE(f.Lines(), before);
        QCOMPARE(f.dialogs->asked.back(), QString("Line width"));
        QCOMPARE(f.dialogs->lastPrompt, QString("Width in cm"));
    }

    // The panels count lines and columns from 0, with a blank in front of the number. While text
    // is selected the line panel shows a word in place of the number and the column panel is
    // blank.
    void positionPanels() {
        Fixture f;
        f.SetListing("abc\ndefgh\nij");
        QTextCursor c(f.memo()->document()->findBlockByNumber(1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        // A QTextCursor is a separate object: moving it leaves the editor's caret where it was
        // until it is handed back with setTextCursor.
        f.memo()->setTextCursor(c);
        QCOMPARE(f.editor().LineValue(), QString(" 1"));
        QCOMPARE(f.editor().ColValue(), QString(" 3"));
        // KeepAnchor leaves the other end of the cursor in place, so this one step makes a
        // selection of one character.
        c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 1);
        f.memo()->setTextCursor(c);
        QCOMPARE(f.editor().LineValue(), QString(" Selectn"));
        QCOMPARE(f.editor().ColValue(), QString(" "));
        f.memo()->moveCursor(QTextCursor::Start);
        QCOMPARE(f.editor().LineValue(), QString(" 0"));
        QCOMPARE(f.editor().ColValue(), QString(" 0"));
    }

    // About is a switch: the first trigger shows it and the second hides it. The help items share
    // one help window and change the document in it.
    void aboutAndHelp() {
        Fixture f;
        QVERIFY(!f.editor().AboutShown());
        f.Trigger("&About");
        QVERIFY(f.editor().AboutShown());
        f.Trigger("&About");
        QVERIFY(!f.editor().AboutShown());
        const std::pair<const char*, const char*> items[] = {{"&Help/&Commands", "TAVRIXComs"},
                                                             {"&Help/&Help", "TAVRIX"},
                                                             {"&Help/&Error Messages", "TAVRIXErr"},
                                                             {"&Help/Con&versions", "TAVRIXCnvrt"}};
        for (const auto& [menu, document] : items) {
            f.Trigger(menu);
            QCOMPARE(f.program.help().Document(), QString(document));
            QVERIFY(f.program.help().isVisible());
            QVERIFY(f.program.help().windowTitle().startsWith("TAVRIX Help - "));
        }
        // The display window's Help menu opens the same documents.
        f.display().MenuAction("&Help/&Commands")->trigger();
        // The loop above ended on the conversions document, so finding the commands here shows
        // that the display window's menu changed it.
        QCOMPARE(f.program.help().Document(), QString("TAVRIXComs"));
        // The dialogs: fills from either window, the window settings from the display.
        f.editor().MenuAction("F&ills")->trigger();
        QVERIFY(f.program.fillsForm().isVisible());
        f.display().MenuAction("&Window/&Reset")->trigger();
        QVERIFY(f.program.windowForm().isVisible());
        // F1 in either window opens the help.
        f.program.help().hide();
        f.program.windowForm().hide();
        f.display().activateWindow();
        // The test goes on only once the window system has made the display the active window,
        // which may take a few rounds of events.
        QVERIFY(QTest::qWaitForWindowActive(&f.display()));
        QTest::keyClick(&f.display(), Qt::Key_F1);
        QVERIFY(f.program.help().isVisible());
        QCOMPARE(f.program.help().Document(), QString("TAVRIX"));
    }
};

// ---- The display window ----
class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    // Zooms in to the upper limit of 8 and out to the lower one of 1/32. The clicks are at (375,
    // 300), the centre of the 751 x 601 picture, so the view keeps its middle.
    void zoomClicks() {
        Fixture f;
        f.SetListing(Header + "amove 0 0\naline 15 12");
        f.editor().DrawBtnClick();
        GraphicsState& g = f.program.session().gfx;
        PictureView* image = f.display().Image1();
        for (int i = 1; i <= 6; ++i) QTest::mouseClick(image, Qt::RightButton, {}, QPoint(375, 300));
        // A click multiplies the zoom by 1.414213562373, slightly less than the square root of 2,
        // so six clicks end about 3e-12 short of 8. QCOMPARE would take that for equal to 8, which
        // is why the plain comparison is used. The seventh click would give about 11.3 and is held
        // at 8.
        QVERIFY(g.zoom < 8 && g.zoom > 7.99);
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(375, 300));
        QCOMPARE(g.zoom, 8.0);
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(375, 300));
        QCOMPARE(g.zoom, 8.0);
        // At the factor of the zooming-in clicks, 8 down to 1/32 is a factor of 256 or about 16
        // clicks, so 20 go past the limit and show that it holds.
        for (int i = 0; i < 20; ++i) QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(375, 300));
        QCOMPARE(g.zoom, 0.03125);
    }

    void doubleClickDrawsTheAxisTest() {
        Fixture f;
        // An empty graph block is enough to give the axes their positions without data to draw.
        f.SetListing(Header + "begin graph\nend graph");
        f.editor().DrawBtnClick();
        f.display().ClearClick();
        Session& s = f.program.session();
        const TAxisSettings& x = s.graph.axes[axis::X];
        // A point half-way along the x axis, where the line of the axis itself must pass. The same
        // pixel is read after clearing, when it is white, and after the test drawing, when it is
        // black.
        const TPointD mid{(x.StartX + x.EndX) / 2, x.StartY};
        const TPoint p = UserToPixel(s, mid);
        QCOMPARE(s.gfx.picture.Pixel(p.x, p.y), 0xFFFFFF); // the picture is clear
        f.display().AxisTestDrawing();
        QCOMPARE(s.gfx.picture.Pixel(p.x, p.y), 0); // the test drawing draws it
        // The test drawing also changes the axis settings in the session, not just the pixels.
        QCOMPARE(s.graph.axes[axis::Y].EndX, 13.0);
        QCOMPARE(s.graph.axes[axis::X2].Line[apart::Ticks].Angle, 175.0);
    }

    void zoomCentresTheClickedPointAndMiddleKeepsTheView() {
        Fixture f;
        f.SetListing(Header + "amove 0 0\naline 15 12");
        f.editor().DrawBtnClick();
        Session& s = f.program.session();
        GraphicsState& g = s.gfx;
        // Right click at the pixel of world (3, 4): the zoom grows and (3, 4) moves
        // to the centre of the view.
        const TPoint p = UserToPixel(s, {3, 4});
        QTest::mouseClick(f.display().Image1(), Qt::RightButton, {}, QPoint(p.x, p.y));
        QCOMPARE(g.zoom, 1.414213562373);
        const TPoint centre = UserToPixel(s, {3, 4});
        // A pixel of difference is allowed for rounding: the picture's centre is at (375, 300),
        // and world (3, 4) need not fall exactly on a pixel at the new zoom.
        QVERIFY(std::abs(centre.x - 375) <= 1 && std::abs(centre.y - 300) <= 1);
        const double panX = g.panOffsetX, panY = g.panOffsetY;
        // A copy, so that redrawing the picture cannot change the image it is compared with.
        const QImage before = g.picture.Image().copy();
        // The click is near a corner on purpose: if the middle button centred the clicked point,
        // the offsets and the picture would change visibly.
        QTest::mouseClick(f.display().Image1(), Qt::MiddleButton, {}, QPoint(10, 10));
        QCOMPARE(g.zoom, 1.414213562373);
        QCOMPARE(g.panOffsetX, panX);
        QCOMPARE(g.panOffsetY, panY);
        QVERIFY(g.picture.Image() == before);
        // Draw starts again from the header: zoom 1, no pan.
        f.editor().DrawBtnClick();
        QCOMPARE(g.zoom, 1.0);
        QCOMPARE(g.panOffsetX, 0.0);
    }

    void readOutModes() {
        Fixture f;
        f.SetListing(Header + "amove 2 1\nbegin origin\nbegin scale 2 3\namove 0 0");
        f.editor().DrawBtnClick();
        TDisplayForm& d = f.display();
        QCOMPARE(d.ReadoutTitle(), QString("Screen Position"));
        // The page is 600 pixels high and y runs upwards on it: x = 200 / 50 = 4 and y = (600 -
        // 450) / 50 = 3.
        const QPoint pixel(200, 450); // world (4, 3) on the page
        struct Mode {
            const char* title;
            const char* names;
            const char* x;
            const char* y;
        };
        // In the order in which the mode button steps through them. The origin is at (2, 1) and
        // the scale is 2 by 3, so page (4, 3) is local ((4 - 2) / 2, (3 - 1) / 3) = (1, 0.667). In
        // polar form that is a radius of 1.202 at 33.690 degrees. The names are three parts split
        // by bars: the two values, then the unit.
        const Mode modes[] = {
            {"Abs. Position", "x|y|cm", "    4.000", "    3.000"},
            {"Local x,y", "x|y|cm", "    1.000", "    0.667"},
            {"Local Polar", "r|a|Deg", "    1.202", "   33.690"},
            {"Scale Factor", "x|y|cm", "    2.000", "    3.000"},
            {"Current Origin", " | |cm", "    0.000", "    0.000"},
            {"Current Zoom", " | | ", "    1.000", "    0.000"},
            {"Window Position", "x|y| cm", "    4.000", "    3.000"},
        };
        for (const Mode& m : modes) {
            QTest::mouseClick(d.findChild<QPushButton*>("ModeButton"), Qt::LeftButton);
            QTest::mouseMove(d.Image1(), pixel);
            // The direct call sets the read-out to exactly this pixel, whatever the simulated
            // mouse move has brought about by then.
            d.UpdateReadout(pixel);
            QCOMPARE(d.ReadoutTitle(), QString(m.title));
            QCOMPARE(d.ReadoutNames(), QString(m.names));
            QCOMPARE(d.ReadoutX(), QString(m.x));
            QCOMPARE(d.ReadoutY(), QString(m.y));
        }
        // In radians the polar read-out's unit reads Rad.
        f.SetListing(Header + "radians");
        f.editor().DrawBtnClick();
        // Three clicks after the new run lead to the polar read-out. A mode added or moved in the
        // cycle needs this count changed as well.
        for (int i = 0; i < 3; ++i) d.ModeButtonClick();
        QCOMPARE(d.ReadoutTitle(), QString("Local Polar"));
        QCOMPARE(d.ReadoutNames(), QString("r|a|Rad"));
    }

    void copyfromThenPasteatThroughTheClipboard() {
        Fixture f;
        // The clipboard is shared and may hold a picture from an earlier test; cleared, it can
        // only hold what copyfrom puts there.
        QGuiApplication::clipboard()->clear();
        f.SetListing(Header + "set fillstyle 1 fillcolor red linecolor red\namove 1 1\nbox 2 1\n"
                              "copyfrom 1 1 3 2\npasteat 5 5 7 6");
        f.editor().DrawBtnClick();
        QVERIFY(f.dialogs->boxes.empty());
        const QImage clip = QGuiApplication::clipboard()->image();
        // The area from (1, 1) to (3, 2) is 2 x 1 cm, which is 100 x 50 pixels.
        QCOMPARE(clip.size(), QSize(100, 50));
        Session& s = f.program.session();
        // The upper left corners of both areas. World y grows upwards and pixel y downwards, so
        // the corner takes the smaller x and the larger y: (1, 2) is pixel (50, 500) and (5, 6) is
        // pixel (250, 300).
        const TPoint from = UserToPixel(s, {1, 2}), to = UserToPixel(s, {5, 6});
        const QImage& pic = s.gfx.picture.Image();
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                QCOMPARE(pic.pixel(to.x + x, to.y + y), pic.pixel(from.x + x, from.y + y));
        // Without a picture on the clipboard the paste asks D44.
        QGuiApplication::clipboard()->clear();
        f.SetListing(Header + "pasteat 5 5 7 6");
        f.dialogs->answers = {BoxAnswer::OK};
        f.editor().DrawBtnClick();
        QCOMPARE(f.BoxTexts(), QStringList{"D44: No picture on the Clipboard."});
    }

    void saveAndLoadBitmaps() {
        Fixture f;
        QTemporaryDir dir;
        // The last "amove 4 2" sets the current point, which Load writes as the place of the
        // picture in its Displayat line.
        f.SetListing(Header + "set fillstyle 1 fillcolor blue\namove 1 1\nbox 1 1\namove 4 2");
        f.editor().DrawBtnClick();
        const QString file = dir.filePath("pic.bmp");
        f.dialogs->files = {file};
        QTest::mouseClick(f.display().findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        QImage saved(file, "BMP");
        QCOMPARE(saved.size(), QSize(751, 601));
        // The BMP reader may choose another pixel format, so the image is brought to RGB32 before
        // it is compared with the picture.
        QVERIFY(saved.convertToFormat(QImage::Format_RGB32) == f.program.session().gfx.picture.Image());
        f.dialogs->files = {file};
        f.display().MenuAction("I&mage/&Load")->trigger();
        QCOMPARE(f.Lines().last(), "Displayat   4.000  2.000  \"" + file + "\"");
    }

    void printThePictureToAPdfFile() {
        Fixture f;
        QTemporaryDir dir;
        f.SetListing(Header + "set fillstyle 1 fillcolor blue linecolor red\namove 1 1\nbox 3 2\ncircle 2");
        f.editor().DrawBtnClick();
        f.dialogs->printToPdf = dir.filePath("picture.pdf");
        QTest::mouseClick(f.display().findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
        QVERIFY(f.dialogs->boxes.empty());
        QCOMPARE(PdfPages(f.dialogs->printToPdf), 1);
        // The box and the circle are in the file as vectors: no picture inside,
        // and certainly no JPEG.
        QFile pdf(f.dialogs->printToPdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray printed = pdf.readAll();
        // Looked for on its own because PdfPicture gives a null image for a JPEG too, and the
        // check after this one could not tell the two cases apart.
        QVERIFY(!printed.contains("/DCTDecode"));
        QVERIFY(PdfPicture(f.dialogs->printToPdf).isNull());
        // At scale 5 the picture is too big: D42, and no file is made.
        TPrintForm& form = f.program.printForm();
        // The scale goes up from 1 in steps of 0.1, so 40 steps reach its limit of 5 and the other
        // ten change nothing.
        for (int i = 0; i < 50; ++i) form.Scale()->Up();
        // Printing takes the accepted values; without Accept the new scale would stay in the
        // form's boxes.
        form.AcceptClick();
        f.dialogs->printToPdf = dir.filePath("big.pdf");
        f.display().MenuAction("Printe&r/Print")->trigger();
        QCOMPARE(f.BoxTexts(), QStringList{"D42: Image is too big for paper. Rescale and try again"});
        QCOMPARE(f.dialogs->boxes[0].kind, BoxKind::Warning);
        // The size is checked before printing begins, so the refused print must not leave even an
        // empty file.
        QVERIFY(!QFile::exists(f.dialogs->printToPdf));
    }

    void placementIsWorkedOutInThePrintersDots_data() {
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<double>("scale");
        for (int dpi : {72, 96, 300, 600, 1200})
            for (double scale : {1.0, 0.3})
                QTest::addRow("%d dpi, scale %g", dpi, scale) << dpi << scale;
    }
    void placementIsWorkedOutInThePrintersDots() {
        QFETCH(int, dotsPerInch);
        QFETCH(double, scale);
        // A 15 x 12 cm page at 50 pixels per cm on an A4 sheet: it fits at every
        // resolution, and a centimetre of the page prints as scale cm of paper.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                             QPageLayout::Millimeter);
        // The printable part of the sheet in dots, A4 less 5 mm on each side. All sizes below are
        // in these dots.
        const QSize page = a4.paintRectPixels(dotsPerInch).size();
        // The distance from the top comes first and the one from the left second, so 2.5 belongs
        // to y and 1.2 to x. The last value turns fitting to the page off.
        const PrintLayout layout{2.5, 1.2, scale, false};
        const PrintPlacement at = PlaceOnPrinter({751, 601}, page, dotsPerInch, layout, 50);
        QVERIFY(at.fits);
        const double dotsPerCm = dotsPerInch / 2.54;
        // At 300 dots per inch a centimetre is 118.11 dots, so the left distance of 1.2 cm is 142
        // dots and the top one of 2.5 cm is 295.
        QCOMPARE(at.x, qRound(1.2 * dotsPerCm));
        QCOMPARE(at.y, qRound(2.5 * dotsPerCm));
        // 751 pixels are 15.02 cm. At scale 1 and 300 dots per inch that makes about 1774 dots,
        // and half a dot is all that rounding may take or add.
        QVERIFY(std::abs(at.width - 751 / 50.0 * scale * dotsPerCm) <= 0.5);
        QVERIFY(std::abs(at.height - 601 / 50.0 * scale * dotsPerCm) <= 0.5);
        // Fitted to the page it keeps a 2 cm border each side of the limiting width.
        const PrintPlacement full = PlaceOnPrinter({751, 601}, page, dotsPerInch, PrintLayout{}, 50);
        QVERIFY(full.fits);
        QVERIFY(std::abs(full.x - 2 * dotsPerCm) <= 1);
        // A4 is 21 cm wide and the margins leave 20, so with 2 cm free on each side the picture is
        // 16 cm wide at any resolution.
        QVERIFY(std::abs(full.width - (page.width() - 4 * dotsPerCm)) <= 1);
        // Five times too large for the sheet at any resolution.
        QVERIFY(!PlaceOnPrinter({751, 601}, page, dotsPerInch, PrintLayout{2.5, 1.2, 5, false}, 50).fits);
    }

    void aPageLargerThanTheScreenScrollsAndKeepsThePanel() {
        Fixture f;
        const QRect screen = f.display().screen()->availableGeometry();
        f.SetListing("! big\nsize 60 50\nwindoworigin 0 0\npixelspercm 50\namove 0 0");
        f.editor().DrawBtnClick();
        TDisplayForm& d = f.display();
        QCOMPARE(d.Image1()->size(), QSize(3001, 2501));
        // The picture is 3001 x 2501 pixels, but the window must stay within the free area of its
        // screen; the scroll bars have to take up the difference.
        QVERIFY2(screen.contains(d.geometry()),
                 qPrintable(QString("%1,%2 %3x%4").arg(d.x()).arg(d.y()).arg(d.width()).arg(d.height())));
        QWidget* panel = d.findChild<QWidget*>("DisplayPanel");
        QVERIFY(panel->isVisible());
        // mapTo gives the panel's corner in the window's coordinates, so this asks whether the
        // whole panel lies inside the window and is not pushed out by the large picture.
        QVERIFY(d.rect().contains(QRect(panel->mapTo(&d, QPoint(0, 0)), panel->size())));
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->isVisible())
                QVERIFY2(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())), qPrintable(b->objectName()));
        // A scroll bar whose maximum is above 0 has something to scroll: the picture is wider than
        // the area that shows it.
        QVERIFY(d.PictureArea()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(d.PictureArea()->verticalScrollBar()->maximum() > 0);
        // The page is the listing's, not the screen's.
        QCOMPARE(f.program.session().gfx.pageWidthCm, 60.0);
    }

    void aSmallPageKeepsTheWindowAsWideAsItsPanel() {
        Fixture f;
        f.SetListing("! small\nsize 2 2\nwindoworigin 0 0\npixelspercm 50\namove 0 0");
        f.editor().DrawBtnClick();
        TDisplayForm& d = f.display();
        QCOMPARE(d.Image1()->size(), QSize(101, 101));
        QWidget* panel = d.findChild<QWidget*>("DisplayPanel");
        QVERIFY(d.width() >= panel->minimumSizeHint().width());
        // Makes sure that the case is the intended one: with a panel no wider than the 101 pixels
        // of the picture, the check before it would show nothing.
        QVERIFY(panel->minimumSizeHint().width() > 101);
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->isVisible())
                QVERIFY2(b->width() >= b->minimumWidth() &&
                             d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())),
                         qPrintable(b->objectName()));
    }

    void boxesAndDialogsBelongToTheWindowThatRaisedThem() {
        Fixture f;
        QTemporaryDir dir;
        f.editor().DrawBtnClick();
        TDisplayForm& d = f.display();
        // Activating the editor makes the active window the wrong owner for the display's boxes. A
        // dialog that took the active window as its parent, and not the window it was raised from,
        // would fail the cases below.
        QWidget* editor = &f.editor();
        // The system still holds the editor active, as it may after Draw.
        QApplication::setActiveWindow(editor);
        // One action and the window that must own the box it raises; the text names the case when
        // a check fails.
        struct Case {
            const char* what;
            std::function<void()> act;
            QWidget* owner;
        };
        // A file with a picture's name and plain text inside, so that it can be opened but not
        // read as a picture.
        const QString unreadable = dir.filePath("not-a-picture.bmp");
        {
            QFile out(unreadable);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("text");
        }
        TPrintForm& form = f.program.printForm();
        // A scale at its limit, once accepted, makes the Print button raise D42.
        for (int i = 0; i < 50; ++i) form.Scale()->Up();
        form.AcceptClick();
        const std::vector<Case> cases = {
            {"D42 from Print", [&] { QTest::mouseClick(d.findChild<QPushButton*>("PrintButton"), Qt::LeftButton); }, &d},
            {"unreadable picture", [&] { d.MenuAction("I&mage/&Load")->trigger(); }, &d},
            {"U1 from the display's Lines menu", [&] { d.MenuAction("&Lines/&Width")->trigger(); }, &d},
            {"U1 from the editor's Lines menu", [&] { f.Trigger("&Lines/&Width"); }, editor},
            {"an error of Re&Draw", [&] {
                 // The listing is replaced inside the action because just this case needs a
                 // failing one. Its box belongs to the display, where the button is, although the
                 // error is in the editor's text.
                 f.SetListing(Header + "y = 1/0");
                 QTest::mouseClick(d.findChild<QPushButton*>("ReDrawBitBtn1"), Qt::LeftButton);
             }, &d},
        };
        // The scripts are set afresh for each case: an answer that a case did not use must not be
        // left for the next one, and the boxes of the last case must not be counted again.
        for (const Case& c : cases) {
            f.dialogs->boxes.clear();
            f.dialogs->printToPdf = dir.filePath("big.pdf");
            f.dialogs->files = {unreadable};
            f.dialogs->texts = {"abc"};
            c.act();
            QVERIFY2(f.dialogs->boxes.size() == 1, c.what);
            QVERIFY2(f.dialogs->boxes[0].parent == c.owner, c.what);
        }
        // The font dialog of the display's Text menu is the display's too.
        f.dialogs->fonts = {std::nullopt};
        d.MenuAction("Te&xt/&Font")->trigger();
        QCOMPARE(f.dialogs->lastParent, &d);
    }

    void theFontDialogStartsFromTheTextFont() {
        Fixture f;
        // At 100 pixels per cm a height of 0.5 cm is a size of 28, which the font
        // line writes as 14 points.
        f.SetListing("! t\nsize 5 5\nwindoworigin 0 0\npixelspercm 100\nset font \"Liberation Mono\" hei 0.5 fontcolor red");
        f.editor().DrawBtnClick();
        QCOMPARE(f.program.session().gfx.textFont.size, 28);
        f.dialogs->fonts = {std::nullopt};
        f.Trigger("&Text/&Font");
        // The dialog is offered the font now in use, with the size turned back into points: 28 /
        // (0.56 x 100) = 0.5 cm, and 0.5 x 28 = 14 points. Red is 255, as in the colour menus.
        QCOMPARE(f.dialogs->fontOffered.name, QString("Liberation Mono"));
        QCOMPARE(f.dialogs->fontOffered.points, 14);
        QCOMPARE(f.dialogs->fontOffered.colour, 255);
    }

    void resizingByHandMakesANewPage() {
        Fixture f;
        f.editor().DrawBtnClick();
        // Draw has resized the window itself, and a resize counts as made by hand only after that
        // has ended. The test ends it and then calls HandResized directly, so it does not depend
        // on when the events arrive.
        f.display().EndOwnResize(); // past the window's own resize
        f.display().resize(f.display().width() - 200, f.display().height() - 100);
        f.display().HandResized();
        const GraphicsState& g = f.program.session().gfx;
        const QSize area = f.display().PictureArea()->size();
        QCOMPARE(QSize(g.bitmapWidth, g.bitmapHeight), area);
        QCOMPARE(g.picture.Image().size(), area);
        // The reverse of the picture size of a page: a page of w cm has w x 50 + 1 pixels, so one
        // is taken off before dividing.
        QCOMPARE(g.pageWidthCm, (area.width() - 1) / 50.0);
    }
};

// ---- The printer page settings dialog ----
class PrintFormTest : public QObject {
    Q_OBJECT
private slots:
    void clampsAndAcceptance() {
        TPrintForm form;
        QCOMPARE(form.Top()->Text(), QString("  2.50"));
        // The accepted settings and the check box start out different, and that lasts until the
        // first Accept, which takes over what the box shows.
        QVERIFY(form.Accepted().fullPage); // printing starts in full-page mode
        QVERIFY(!form.FullPage()->isChecked());
        // From 2.5 down to the limit of 0.2 is 23 steps of 0.1, so 30 steps run against it. For
        // the left distance, 1.2 to 30 is 288 steps of the 400 made below.
        for (int i = 0; i < 30; ++i) form.Top()->Down();
        QCOMPARE(form.Top()->Value(), 0.2);
        QCOMPARE(form.Top()->Text(), QString("  0.20"));
        for (int i = 0; i < 400; ++i) form.Left()->Up();
        QCOMPARE(form.Left()->Value(), 30.0);
        QCOMPARE(form.Left()->Text(), QString(" 30.00"));
        form.Scale()->Up();
        QCOMPARE(form.Scale()->Text(), QString("  1.10"));
        form.Scale()->Edit()->selectAll();
        // Limits apply to the value, not to the text while it is being typed: "40" stays in the
        // box and counts as 5. Rewriting the text after a key would disturb the keys that follow,
        // for example between the "0" and the rest of "0.01".
        QTest::keyClicks(form.Scale()->Edit(), "40");
        QCOMPARE(form.Scale()->Value(), 5.0);
        QCOMPARE(form.Scale()->Text(), QString("40"));
        form.Scale()->Edit()->selectAll();
        QTest::keyClicks(form.Scale()->Edit(), "0.01");
        QCOMPARE(form.Scale()->Value(), 0.2);
        form.Scale()->Edit()->selectAll();
        QTest::keyClicks(form.Scale()->Edit(), "2.5");
        QCOMPARE(form.Scale()->Value(), 2.5);
    }

    // The form has two sets of values, the ones in its boxes and the ones last accepted. Cancel
    // hides the form without touching either, so the step to 1.3 is still in the box at the next
    // showing and is then taken by Accept.
    void cancelKeepsTheWorkingValuesForALaterAccept() {
        TPrintForm form;
        form.show();
        form.Left()->Up();
        form.CancelClick();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Accepted().leftCm, 1.2);
        form.show();
        QCOMPARE(form.Left()->Text(), QString("  1.30")); // not reloaded from the accepted value
        form.AcceptClick();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Accepted().leftCm, 1.3);
        QVERIFY(!form.Accepted().fullPage); // the first Accept takes the check box
        QCOMPARE(form.Accepted().topCm, 2.5);
        QCOMPARE(form.Accepted().scale, 1.0);
    }
};

// ---- The real dialogs, answered from a timer inside their modal loop ----
class RealDialogTest : public QObject {
    Q_OBJECT
private:
    // Runs `look` on the modal dialog once it is up; a dialog still up two
    // seconds later is rejected, and `hung` tells.
    void WhenShown(const std::function<void(QDialog*)>& look) {
        // Must be called before the dialog is opened: the call that opens it does not return until
        // it is closed, so the timers have to be waiting already and fire in the dialog's own
        // event loop.
        hung = false;
        // `look` is captured by value because this function has returned by the time the timer
        // fires. When no dialog is up, nothing is called.
        QTimer::singleShot(0, this, [look] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) look(box);
        });
        // Ends a dialog that `look` did not close. Without it the test would wait for ever in the
        // modal loop.
        QTimer::singleShot(2000, this, [this] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                hung = true;
                box->reject();
            }
        });
    }
    // A member and not a local, since the timer sets it after WhenShown has returned.
    bool hung = false;

private slots:
    void theTextBoxShowsItsWholeCaption() {
        QtDialogs dialogs;
        QString title;
        int width = 0, needed = 0;
        // The lambda measures and the checks come after the dialog has closed: a failed check
        // inside would leave the lambda before reject() and keep the dialog open.
        WhenShown([&](QDialog* box) {
            title = box->windowTitle();
            width = box->width();
            // a title font half as wide again as the box's, and the title bar's buttons
            needed = box->fontMetrics().horizontalAdvance(title) * 3 / 2 + 100;
            box->reject();
        });
        QVERIFY(!dialogs.AskText(nullptr, "Set Font Height", "Enter height 9cms)", QString()));
        QCOMPARE(title, QString("Set Font Height"));
        // For a title 100 pixels wide in the dialog's font the width asked for is 100 x 3 / 2 +
        // 100 = 250 pixels. The message gives both numbers.
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
    }

    void theFontDialogStartsFromTheFontAndEscClosesIt_data() {
        QTest::addColumn<QString>("name");
        // The first family that Qt lists is one that is surely installed, whatever the system has.
        QTest::newRow("installed") << QFontDatabase::families().value(0);
        QTest::newRow("not on this system") << "Times New Roman Not Here";
    }
    void theFontDialogStartsFromTheFontAndEscClosesIt() {
        QFETCH(QString, name);
        QtDialogs dialogs;
        QFont shown;
        WhenShown([&](QDialog* box) {
            auto* fonts = box->findChild<QFontDialog*>();
            // Returning without closing leaves the dialog to the two-second timer, which sets
            // `hung` and makes the check below fail.
            if (fonts == nullptr) return;
            shown = fonts->currentFont();
            QTest::keyClick(fonts, Qt::Key_Escape);
        });
        // Esc must count as Cancel, so no font comes back.
        QVERIFY(!dialogs.ChooseFont(nullptr, {name, 14, 255}));
        QVERIFY(!hung); // Esc in the lists closed the dialog
        QCOMPARE(shown.pointSize(), 14);
        // The family the text is drawn in: the name itself, or its stand-in.
        QCOMPARE(shown.family(), QFontInfo(QFont(name)).family());
    }
};

// The listing typed in the program that is killed.
const QString TypedBeforeTheKill = "circle 3\n! typed just before the program was killed";

// The recovery files in the user's data folder.
QStringList RecoveryFiles() {
    // A folder that does not exist gives an empty list, so a program that has not written a
    // recovery file yet counts as having none.
    return QDir(RecoveryFolder()).entryList(QDir::Files);
}

// Runs the test with the user's data folder in a temporary folder of its own.
struct PrivateDataFolder {
    // Qt takes the user's data folder from XDG_DATA_HOME on Linux. An object of this type must be
    // made before the program it is meant for, and child processes started while it lives inherit
    // the setting.
    PrivateDataFolder() : before(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit()); }
    // The variable is put back first; the members go after the body, so the temporary folder is
    // removed when the variable no longer points to it.
    ~PrivateDataFolder() { qputenv("XDG_DATA_HOME", before); }
    QTemporaryDir dir;
    QByteArray before;
};

// Dates a file's last change `seconds` from now.
bool SetChangeTime(const QString& path, int seconds) {
    // The time can be set only on an open file. ReadWrite opens it without emptying it, so the
    // contents stay. A negative number of seconds gives a time in the past.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
}

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void aListingTypedBeforeAKillIsOfferedAtTheNextStart() {
        PrivateDataFolder data;
        // A program of its own, in a process of its own, that types and draws and
        // is then killed: no chance to save or to clean up.
        QProcess typing;
        // Taken after the private data folder was set, so the child writes its recovery file where
        // this process looks for it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        typing.setProcessEnvironment(env);
        // The same binary is started again; main sends this argument to TypeAndWait before any
        // test class is looked at.
        typing.start(QCoreApplication::applicationFilePath(), {"--type-and-wait"});
        QVERIFY(typing.waitForStarted());
        // The child says "typed" after its Draw has returned, so the kill cannot come before the
        // recovery file is written.
        QVERIFY(typing.waitForReadyRead(60'000));
        QCOMPARE(typing.readAll().trimmed(), QByteArray("typed"));
        // SIGKILL cannot be caught, so no destructor and no closing question runs in the child.
        QCOMPARE(::kill(static_cast<pid_t>(typing.processId()), SIGKILL), 0);
        QVERIFY(typing.waitForFinished());
        QCOMPARE(typing.exitStatus(), QProcess::CrashExit);
        QCOMPARE(RecoveryFiles().size(), qsizetype(1));

        // The next start offers it; Restore puts it back as a changed listing.
        Fixture f;
        // For these three buttons Yes is Restore, No is Discard and Cancel is Later.
        f.dialogs->answers = {BoxAnswer::Yes};
        QVERIFY(f.editor().OfferRecovery());
        QCOMPARE(f.dialogs->boxes.size(), size_t(1));
        QVERIFY(f.dialogs->boxes[0].text.startsWith("A new listing was not saved when TAVRIX last ended"));
        QCOMPARE(f.dialogs->boxes[0].buttons, BoxButtons::RestoreDiscardLater);
        for (const QString& line : TypedBeforeTheKill.split('\n')) QVERIFY(f.memo()->toPlainText().contains(line));
        QVERIFY(f.editor().Modified());
        // Saving it removes the recovery file.
        QTemporaryDir dir;
        f.dialogs->files = {dir.filePath("kept.TAV")};
        // The restored listing has no file of its own yet, so Save goes through the file dialog
        // and takes the name queued above.
        QVERIFY(f.editor().FileSave());
        QVERIFY(ReadText(dir.filePath("kept.TAV")).contains(TypedBeforeTheKill.section('\n', 1)));
        QVERIFY(RecoveryFiles().isEmpty());
    }

    void laterKeepsDiscardRemovesAndACopyItsFileHoldsIsStale() {
        PrivateDataFolder data;
        QTemporaryDir dir;
        const QString file = dir.filePath("house.TAV");
        QVERIFY(WriteBytes(file, (Header + "circle 1\n").toLatin1()));
        QVERIFY(SetChangeTime(file, -60));
        {
            Fixture f;
            f.dialogs->files = {file};
            QVERIFY(f.editor().FileOpen());
            f.memo()->appendPlainText("box 2 2");
            f.editor().SaveRecovery();
            QCOMPARE(RecoveryFiles().size(), qsizetype(1));
        } // gone without a close, as in a crash
        // The file is not in the way of the next program's own recovery file.
        for (const BoxAnswer answer : {BoxAnswer::Cancel, BoxAnswer::No}) {
            Fixture f;
            f.dialogs->answers = {answer};
            QVERIFY(!f.editor().OfferRecovery());
            QCOMPARE(f.BoxTexts().size(), qsizetype(1));
            QVERIFY(f.BoxTexts()[0].startsWith("The listing \"" + file + "\" was not saved"));
            QCOMPARE(RecoveryFiles().size(), qsizetype(answer == BoxAnswer::Cancel ? 1 : 0)); // Later keeps, Discard removes
        }
        // A listing saved after its recovery file was written is not offered; a
        // save removes the file at once.
        {
            Fixture f;
            f.dialogs->files = {file};
            QVERIFY(f.editor().FileOpen());
            f.memo()->appendPlainText("box 3 3");
            f.editor().DrawBtnClick(); // a Draw keeps the listing first
            QCOMPARE(RecoveryFiles().size(), qsizetype(1));
            QVERIFY(f.editor().FileSave());
            QVERIFY(RecoveryFiles().isEmpty());
            f.memo()->appendPlainText("box 4 4");
            f.editor().SaveRecovery();
        }
        // A copy whose file was saved later without its changes holds what no
        // file holds: it is still offered, and the question says so.
        QVERIFY(SetChangeTime(file, 60));
        QString copied;
        {
            Fixture f;
            f.dialogs->answers = {BoxAnswer::Cancel};
            QVERIFY(!f.editor().OfferRecovery());
            QCOMPARE(f.BoxTexts().size(), qsizetype(1));
            QVERIFY(f.BoxTexts()[0].contains("Its file was saved later, without these changes. Restore it?"));
            copied = ReadText(RecoveryFolder() + "/" + RecoveryFiles().value(0)).section('\n', 2);
            QVERIFY(copied.endsWith("box 4 4"));
        }
        // Once the file holds the copy's text, the copy is stale: removed unasked.
        int lost = -1;
        QString error;
        QVERIFY(WriteListingFile(file, copied, FileEncoding::Utf8, false, lost, error));
        Fixture f;
        QVERIFY(!f.editor().OfferRecovery());
        QVERIFY(f.dialogs->boxes.empty());
        QVERIFY(RecoveryFiles().isEmpty());
    }

    void twoProgramsOnOneListingAreToldAndKeepACopyEach() {
        PrivateDataFolder data;
        QTemporaryDir dir;
        const QString file = dir.filePath("shared.TAV");
        QVERIFY(WriteBytes(file, (Header + "circle 1\n").toLatin1()));
        QVERIFY(SetChangeTime(file, -60));
        Fixture a;
        a.dialogs->files = {file};
        QVERIFY(a.editor().FileOpen());
        QVERIFY(a.dialogs->boxes.empty()); // nobody else has it open
        a.memo()->appendPlainText("box 1 1");
        a.editor().DrawBtnClick();
        QCOMPARE(RecoveryFiles().size(), qsizetype(1));

        // A second program, in a process of its own, opens the same listing: it is
        // told, opens it anyway, types and draws.
        QProcess b;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", qgetenv("XDG_DATA_HOME"));
        b.setProcessEnvironment(env);
        b.start(QCoreApplication::applicationFilePath(), {"--open-anyway-and-wait", file});
        QVERIFY(b.waitForStarted());
        QByteArray said;
        while (!said.contains("typed\n") && b.waitForReadyRead(60'000)) said += b.readAll();
        const QString told = QString::fromUtf8(said).section('\n', 0, 0);
        QCOMPARE(told, "The listing \"" + file + "\" is open in another TAVRIX program (process " +
                           QString::number(QCoreApplication::applicationPid()) +
                           "). Changes saved in one would overwrite those of the other.");
        QVERIFY(said.contains("ReadOnlyAnywayCancel"));

        // B's Draw wrote a copy of its own: A's is whole beside it.
        const QStringList copies = RecoveryFiles();
        QCOMPARE(copies.size(), qsizetype(2));
        QStringList texts;
        for (const QString& c : copies) texts << ReadText(RecoveryFolder() + "/" + c);
        texts.sort();
        QVERIFY(texts[0].endsWith("circle 1\nbox 1 1") != texts[1].endsWith("circle 1\nbox 1 1"));
        QVERIFY(texts[0].endsWith("box 2 2") || texts[1].endsWith("box 2 2"));

        // A third program is told about B (A is this very process), and one
        // that opens it read-only cannot type into it and saves elsewhere.
        {
            Fixture c;
            c.dialogs->files = {file};
            c.dialogs->answers = {BoxAnswer::Cancel};
            const QString before = c.memo()->toPlainText();
            QVERIFY(!c.editor().FileOpen());
            QCOMPARE(c.dialogs->boxes.size(), size_t(1));
            QCOMPARE(c.dialogs->boxes[0].buttons, BoxButtons::ReadOnlyAnywayCancel);
            QVERIFY(c.dialogs->boxes[0].text.contains("(process " + QString::number(b.processId()) + ")"));
            QCOMPARE(c.memo()->toPlainText(), before);
            c.dialogs->files = {file, dir.filePath("mine.TAV")};
            c.dialogs->answers = {BoxAnswer::Yes};
            QVERIFY(c.editor().FileOpen());
            QVERIFY(c.editor().ReadOnlyListing() && c.memo()->isReadOnly());
            QVERIFY(c.editor().windowTitle().endsWith("(read-only)"));
            c.memo()->moveCursor(QTextCursor::End);
            QTest::keyClicks(c.memo(), "circle 9");
            QVERIFY(!c.memo()->toPlainText().contains("circle 9"));
            c.editor().SaveRecovery();
            QCOMPARE(RecoveryFiles().size(), qsizetype(2)); // the listing is not this program's to keep
            QVERIFY(c.editor().FileSave());                 // asks for a name: the other file
            QVERIFY(ReadText(dir.filePath("mine.TAV")).contains("circle 1"));
            QVERIFY(!c.editor().ReadOnlyListing() && !c.memo()->isReadOnly());
        }

        // A's save removes its own copy only; a program that starts while B
        // runs is not offered B's.
        QVERIFY(a.editor().FileSave());
        QCOMPARE(RecoveryFiles().size(), qsizetype(1));
        {
            Fixture d;
            QVERIFY(!d.editor().OfferRecovery());
            QVERIFY(d.dialogs->boxes.empty());
        }
        // Killed, B leaves its copy, and the next start offers B's edits.
        QCOMPARE(::kill(static_cast<pid_t>(b.processId()), SIGKILL), 0);
        QVERIFY(b.waitForFinished());
        Fixture e;
        e.dialogs->answers = {BoxAnswer::Yes};
        QVERIFY(e.editor().OfferRecovery());
        QVERIFY(e.memo()->toPlainText().endsWith("circle 1\nbox 2 2"));
        QVERIFY(e.dialogs->boxes[0].text.contains("Its file was saved later, without these changes."));
    }

    void theCopyNamesTheFileItselfWhereverTheNextStartIs() {
        PrivateDataFolder data;
        QTemporaryDir first, second;
        for (const QTemporaryDir* d : {&first, &second}) {
            QVERIFY(QDir(d->path()).mkpath("run3"));
            QVERIFY(WriteBytes(d->filePath("run3/long.TAV"), (Header + "circle 1\n").toLatin1()));
        }
        QVERIFY(SetChangeTime(first.filePath("run3/long.TAV"), -60));
        QVERIFY(QFile::link(first.filePath("run3"), first.filePath("linked")));
        const QString before = QDir::currentPath();
        // Opened by a relative name through a link, in the first folder.
        QDir::setCurrent(first.path());
        {
            Fixture f;
            f.dialogs->files = {"linked/long.TAV"};
            QVERIFY(f.editor().FileOpen());
            f.memo()->appendPlainText("box 1 1");
            f.editor().SaveRecovery();
        } // gone without a close, as in a crash
        const QString real = QFileInfo(first.filePath("run3/long.TAV")).canonicalFilePath();
        QCOMPARE(ReadText(RecoveryFolder() + "/" + RecoveryFiles().value(0)).section('\n', 1, 1), real);
        // Restored from the second folder, whose run3/long.TAV is another file:
        // Save writes the listing's own file and leaves that one alone.
        QDir::setCurrent(second.path());
        {
            Fixture f;
            f.dialogs->answers = {BoxAnswer::Yes};
            QVERIFY(f.editor().OfferRecovery());
            QVERIFY(f.dialogs->boxes[0].text.startsWith("The listing \"" + real + "\""));
            QVERIFY(f.editor().FileSave());
        }
        QDir::setCurrent(before);
        QVERIFY(ReadText(first.filePath("run3/long.TAV")).endsWith("circle 1\nbox 1 1\n"));
        QCOMPARE(ReadText(second.filePath("run3/long.TAV")), Header + "circle 1\n");
        QVERIFY(RecoveryFiles().isEmpty());
    }

    void restoringAListingWhoseFileIsGoneAsksWhereToSave() {
        PrivateDataFolder data;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("old"));
        const QString file = dir.filePath("old/gone.TAV");
        for (const bool choose : {true, false}) {
            QVERIFY(WriteBytes(file, (Header + "circle 1\n").toLatin1()));
            {
                Fixture f;
                f.dialogs->files = {file};
                QVERIFY(f.editor().FileOpen());
                f.memo()->appendPlainText("box 1 1");
                f.editor().SaveRecovery();
            }
            QVERIFY(QFile::remove(file));
            const QString chosen = dir.filePath("chosen.TAV");
            Fixture f;
            f.dialogs->answers = {BoxAnswer::Yes};
            f.dialogs->files = {choose ? std::optional<QString>(chosen) : std::nullopt};
            QVERIFY(f.editor().OfferRecovery());
            QCOMPARE(f.dialogs->asked, std::vector<QString>{file}); // the save dialog, at the old name
            QVERIFY(!QFileInfo::exists(file));
            if (choose) {
                QVERIFY(ReadText(chosen).endsWith("circle 1\nbox 1 1\n"));
                QVERIFY(!f.editor().Modified());
                QCOMPARE(f.editor().ListingPath(), chosen);
                QVERIFY(RecoveryFiles().isEmpty());
            } else {
                // Cancelled: the listing stays, changed and without a file, and
                // Save asks again instead of writing the old name.
                QVERIFY(f.editor().Modified());
                QVERIFY(f.editor().ListingPath().isEmpty());
                f.dialogs->files = {std::nullopt};
                QVERIFY(!f.editor().FileSave());
                QCOMPARE(f.dialogs->asked.size(), size_t(2));
                QVERIFY(!QFileInfo::exists(file));
                QCOMPARE(RecoveryFiles().size(), qsizetype(1));
            }
        }
    }
};

// The program that types and is killed (see RecoveryTest): types, draws, says
// "typed" and waits.
int TypeAndWait() {
    // Uses real key events, as a user would. The end of the process comes from outside, so this
    // function sets up the state for it and then keeps the program running.
    Fixture f;
    f.memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.memo(), Qt::Key_Return);
    // The text is the constant that the waiting test looks for after the restart, its two lines
    // typed apart with the Return key between them.
    QTest::keyClicks(f.memo(), TypedBeforeTheKill.section('\n', 0, 0));
    QTest::keyClick(f.memo(), Qt::Key_Return);
    QTest::keyClicks(f.memo(), TypedBeforeTheKill.section('\n', 1));
    // Drawing writes the recovery file before the run starts, and by the time the call returns the
    // file is in place.
    f.editor().DrawBtnClick();
    std::printf("typed\n");
    // Output to a pipe is held in a buffer, so without the flush the word would not reach the
    // waiting test.
    std::fflush(stdout);
    QTimer::singleShot(120'000, [] { QApplication::exit(1); }); // should the test not get to the kill
    // Keeps the process and its listing alive. A return from here would destroy the program and
    // end the process in the normal way, which is not the case under test.
    return QApplication::exec();
}

// The second program on a listing (see RecoveryTest): opens it anyway when told
// it is open elsewhere, prints what it was told, types, draws, says "typed" and
// waits.
int OpenAnywayAndWait(const QString& file) {
    Fixture f;
    f.dialogs->files = {file};
    f.dialogs->answers = {BoxAnswer::Ignore};
    if (!f.editor().FileOpen()) return 2;
    for (const auto& box : f.dialogs->boxes)
        std::printf("%s\n%s\n", box.text.toUtf8().constData(),
                    box.buttons == BoxButtons::ReadOnlyAnywayCancel ? "ReadOnlyAnywayCancel" : "other buttons");
    f.memo()->appendPlainText("box 2 2");
    f.editor().DrawBtnClick();
    std::printf("typed\n");
    std::fflush(stdout);
    QTimer::singleShot(120'000, [] { QApplication::exit(1); }); // should the test not get to the kill
    return QApplication::exec();
}

int main(int argc, char** argv) {
    if (argc > 1 && QString(argv[1]) == "--type-and-wait") {
        QApplication app(argc, argv);
        return TypeAndWait();
    }
    if (argc > 2 && QString(argv[1]) == "--open-anyway-and-wait") {
        QApplication app(argc, argv);
        return OpenAnywayAndWait(QString::fromLocal8Bit(argv[2]));
    }
    return RunTestClasses<DrawTest, FileTest, MenuTest, DisplayTest, PrintFormTest, RealDialogTest,
                          RecoveryTest>(argc, argv);
}

#include "WindowsTest.moc"
