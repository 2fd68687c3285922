#pragma once
// The help window: the four help documents, shipped with the program as
// resources, shown in a text browser with a find field. The Commands and Error
// Messages documents are shown with an anchor at every entry and, beside every
// drawing statement's example, the picture the build drew from it.

#include <vector>

#include <QStringList>
#include <QWidget>

#include "ui/HelpEntries.h"

class QLineEdit;
class QTextBrowser;

namespace tavrix::ui {

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Opens "TAVRIXComs", "TAVRIX", "TAVRIXErr" or "TAVRIXCnvrt" at its start.
    void Open(const QString& document);
    // Opens the entry of a statement, set keyword, graph or axis word, function or
    // message code at its row, with the row's first cell selected; false (and
    // nothing shown) when no entry explains it.
    bool OpenEntry(const QString& word);
    // Opens the entry of the word at `column` of a listing line (the caret may
    // stand just after it); a word and its neighbour are tried first, so that
    // "begin rotate" finds its own row.
    bool OpenWordAt(const QString& line, int column);
    // Selects the next place the find field's text stands, from the top again
    // after the last; false when it stands nowhere.
    bool FindNext();

    QString Document() const { return document_; }
    QString Anchor() const { return anchor_; } // of the entry opened last, or empty
    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* FindField() const { return find_; }

    // The resource path of a help document.
    static QString Path(const QString& document);
    // The words OpenWordAt tries, in order.
    static QStringList WordsAt(const QString& line, int column);
    // A help document's HTML as the window shows it.
    static QString DecoratedDocument(const QString& document);

private:
    void Show();
    void SelectEntry(); // selects the text of the entry anchor_ names
    QTextBrowser* browser_;
    QLineEdit* find_;
    QString document_;
    QString anchor_;
    std::vector<HelpEntry> entries_; // of the Commands and Error Messages documents
};

} // namespace tavrix::ui
