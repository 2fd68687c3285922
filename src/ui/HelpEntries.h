#pragma once
// The entries of the help documents: each row of the Commands document's tables
// (a statement, a set keyword, a graph sub-command, an axis or data-set word, a
// row of functions) and each message of the Error Messages document, found by
// the words it explains. The batch runner prints them (tavrix --help-on WORD);
// the help window opens them (F1 on a word) and shows a picture beside each
// drawing statement's example.
//
// Plain C++ over the documents' HTML text, so that the batch runner, which links
// no widgets, uses the same rows as the windows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavrix::ui {

struct HelpEntry {
    std::string document; // "TAVRIXComs" or "TAVRIXErr"
    std::string section;  // the heading the entry stands under, as text
    int row = 0;          // the entry's place among its document's rows (or paragraphs): its anchor
    bool paragraph = false; // a paragraph that explains words no table row names
    // The row's cells as text, each with its column's heading ("Meaning",
    // "Example", "Cause"); the first one is the statement or the code.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string example; // the Example cell's code, as written
    // The words the entry explains, in small letters: the first word of each
    // code of its first cell, and the first two ("begin rotate", "end graph");
    // a message's code in capitals.
    std::vector<std::string> words;
    std::vector<std::string> codes; // the text of every <code> of the entry, in small letters
    // Where the first cell's (or the paragraph's) content starts and where the
    // Example cell's code ends in the document's text (for the decorations).
    size_t firstCell = 0;
    size_t exampleEnd = 0;
};

// Every entry of a help document's HTML (`document` is its name: TAVRIXComs,
// TAVRIXErr). Rows come in document order, then the paragraphs.
std::vector<HelpEntry> ReadHelpEntries(const std::string& html, const std::string& document);

// The entries that explain `word` (any case; blanks between two words count as
// one): the rows that name it, or when none does, the paragraphs; for a word of
// the language's tables that nothing names, the entries whose code holds it, or
// else whose text does.
std::vector<const HelpEntry*> FindHelpEntries(const std::vector<HelpEntry>& entries, const std::string& word);

// The entry as lines of plain text: the first cell, then every other field with
// its heading, indented, then the document and section in brackets.
std::string HelpEntryText(const HelpEntry& entry);

// The anchor name the decorated document gives an entry's row.
std::string HelpAnchor(const HelpEntry& entry);

// The document with an anchor at every entry, and after the example of every entry
// for which `picture` gives a file name, an image of that name.
std::string DecoratedHelp(const std::string& html, const std::vector<HelpEntry>& entries,
                          const std::function<std::string(const HelpEntry&)>& picture);

// The HTML text as plain text: tags dropped, entities read, blanks and line breaks
// run together into one blank.
std::string HelpPlainText(const std::string& html);

} // namespace tavrix::ui
