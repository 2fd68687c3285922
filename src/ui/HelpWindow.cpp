/*
 * Shows the help documents in a text browser under a find field and opens them at the entry that
 * explains a word. The constructor reads the entries of two documents into entries_, where
 * OpenEntry looks words up; when the browser loads one of these documents, loadResource hands it a
 * copy decorated with anchors. Both sides read the same resource text, so the anchor of an entry
 * found in entries_ also stands in the loaded page. The page must be loaded before SelectEntry can
 * find that anchor in it.
 */
#include "ui/HelpWindow.h"

#include <algorithm>
#include <set>

#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/WindowParts.h"

namespace tavrix::ui {
namespace {

// A resource that cannot be opened gives an empty text, the same as an empty file; the caller is
// not told which it was.
std::string ResourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The documents whose entries the window opens.
bool HasEntries(const QString& document) { return document == "TAVRIXComs" || document == "TAVRIXErr"; }

// Shows the documents with their anchors and pictures.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}
    // setSource and links followed in the page both load through here, so a document gets its
    // anchors whichever way the reader comes to it. The name is cut at its first dot:
    // "TAVRIXComs.html" gives "TAVRIXComs". Pictures and the documents without entries take the
    // base class's way.
    QVariant loadResource(int type, const QUrl& name) override {
        const QString document = name.fileName().section('.', 0, 0);
        if (type == QTextDocument::HtmlResource && name.scheme() == "qrc" && HasEntries(document))
            return HelpWindow::DecoratedDocument(document);
        return QTextBrowser::loadResource(type, name);
    }
};

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == '$' || c == '_'; }

} // namespace

HelpWindow::HelpWindow() {
    // Qt ends the program when the last window with this attribute closes; without it, an open
    // help window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    find_ = new QLineEdit(this);
    find_->setPlaceholderText("Find (Ctrl+F; Return finds the next, Esc closes the help)");
    find_->setClearButtonEnabled(true);
    layout->addWidget(find_);
    browser_ = new HelpBrowser(this);
    browser_->setOpenLinks(true);
    layout->addWidget(browser_);
    for (const QString document : {"TAVRIXComs", "TAVRIXErr"}) {
        // Both documents share one list; each entry keeps its document's name, by which OpenEntry
        // chooses the page.
        std::vector<HelpEntry> entries =
            ReadHelpEntries(ResourceText(Path(document)), document.toStdString());
        entries_.insert(entries_.end(), entries.begin(), entries.end());
    }
    // A followed link changes the page without going through Open or OpenEntry, so the name and
    // title are brought up to date here.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        document_ = url.fileName().section('.', 0, 0);
        setWindowTitle("TAVRIX Help - " + browser_->documentTitle());
    });
    // Typing searches from where the last match began, so that a longer text
    // keeps the place; Return and F3 go on to the next.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        // The browser searches on from the end of a selection. With "ax" selected, typing "axi"
        // would skip the match it stands on, so the selection is first collapsed to its start.
        QTextCursor at = browser_->textCursor();
        at.setPosition(at.selectionStart());
        browser_->setTextCursor(at);
        FindNext();
    });
    connect(find_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* nextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(nextKey, &QShortcut::activated, this, [this] { FindNext(); });
    // Closing only hides the window, as it is not set to be deleted on close; Show brings it back
    // with its page.
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QString HelpWindow::Path(const QString& document) { return ":/help/" + document + ".html"; }

// The entries hold offsets into the HTML text, so the text given to DecoratedHelp must be the very
// one they were read from.
QString HelpWindow::DecoratedDocument(const QString& document) {
    const std::string html = ResourceText(Path(document));
    const std::vector<HelpEntry> entries = ReadHelpEntries(html, document.toStdString());
    // A statement's picture goes beside the first row that names it: the drawing
    // statement's own, not a graph word of the same name further on.
    std::set<std::string> shown;
    const auto picture = [&shown](const HelpEntry& entry) {
        // The word is noted before the picture's file is looked for, so when the first row has no
        // file, later rows with the same first word get no picture either.
        if (entry.words.empty() || !shown.insert(entry.words[0]).second) return std::string();
        const std::string file = "pictures/" + entry.words[0] + ".png";
        return QFile::exists(":/help/" + QString::fromStdString(file)) ? file : std::string();
    };
    return QString::fromStdString(DecoratedHelp(html, entries, picture));
}

void HelpWindow::Show() {
    setWindowTitle("TAVRIX Help - " + browser_->documentTitle());
    KeepOnScreen(this);
    // For a window already open behind others show() changes nothing; raise() and activateWindow()
    // bring it to the front.
    show();
    raise();
    activateWindow();
}

void HelpWindow::Open(const QString& document) {
    // Path starts with ":", so "qrc" before it makes a URL such as "qrc:/help/TAVRIX.html", with
    // the scheme loadResource checks for.
    browser_->setSource(QUrl("qrc" + Path(document)));
    document_ = document;
    anchor_.clear();
    Show();
}

bool HelpWindow::OpenEntry(const QString& word) {
    // The lookup comes before any change, so a word without an entry leaves the page, the anchor
    // and the window as they were. Of several entries the first is opened.
    const std::vector<const HelpEntry*> found = FindHelpEntries(entries_, word.toStdString());
    if (found.empty()) return false;
    const QString document = QString::fromStdString(found[0]->document);
    anchor_ = QString::fromStdString(HelpAnchor(*found[0]));
    QUrl url("qrc" + Path(document));
    // The fragment makes the browser scroll to the anchor; the selection is made separately by
    // SelectEntry.
    url.setFragment(anchor_);
    browser_->setSource(url);
    document_ = document;
    SelectEntry();
    Show();
    return true;
}

void HelpWindow::SelectEntry() {
    // The entry's first cell (or its paragraph) is the text the anchor stands on.
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor_)) {
                // The cursor starts at the block's beginning, so moving it to the block's end with
                // the anchor kept selects the whole block. When no fragment carries the anchor,
                // the old selection stays.
                QTextCursor cursor(block);
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                browser_->setTextCursor(cursor);
                return;
            }
}

// In "begin rotate 30" with column 8 the word is "rotate" (6 to 12), and the result is "begin
// rotate", "rotate 30", "rotate": pairs first, since they are the more exact.
QStringList HelpWindow::WordsAt(const QString& line, int column) {
    // The line's size is a valid column: the caret then stands after the last character.
    column = std::clamp(column, 0, static_cast<int>(line.size()));
    int start = column;
    while (start > 0 && IsWordCharacter(line[start - 1])) --start;
    int end = column;
    while (end < line.size() && IsWordCharacter(line[end])) ++end;
    if (start == end) return {};
    const QString word = line.mid(start, end - start);
    // The neighbouring words, when only blanks stand between.
    int prevEnd = start;
    while (prevEnd > 0 && line[prevEnd - 1] == ' ') --prevEnd;
    int prevStart = prevEnd;
    while (prevStart > 0 && IsWordCharacter(line[prevStart - 1])) --prevStart;
    int nextStart = end;
    while (nextStart < line.size() && line[nextStart] == ' ') ++nextStart;
    int nextEnd = nextStart;
    while (nextEnd < line.size() && IsWordCharacter(line[nextEnd])) ++nextEnd;
    QStringList words;
    // However many blanks stand between, the pair is joined by one. Any other sign between, such
    // as a comma, means no pair.
    if (prevStart < prevEnd && prevEnd < start) words << line.mid(prevStart, prevEnd - prevStart) + " " + word;
    if (nextStart < nextEnd && end < nextStart) words << word + " " + line.mid(nextStart, nextEnd - nextStart);
    words << word;
    return words;
}

bool HelpWindow::OpenWordAt(const QString& line, int column) {
    for (const QString& word : WordsAt(line, column))
        if (OpenEntry(word)) return true;
    return false;
}

bool HelpWindow::FindNext() {
    const QString text = find_->text();
    // An empty field counts as found, so that clearing it also clears the warning colour.
    bool found = text.isEmpty() || browser_->find(text);
    if (!found) {
        // Nothing below the cursor matches, so the search starts once more from the top. If that
        // fails too, the cursor stays at the top with nothing selected.
        QTextCursor top = browser_->textCursor();
        top.movePosition(QTextCursor::Start);
        browser_->setTextCursor(top);
        found = browser_->find(text);
    }
    find_->setStyleSheet(found ? QString() : QString("QLineEdit { background: #ffd6d6; }"));
    return found;
}

} // namespace tavrix::ui
