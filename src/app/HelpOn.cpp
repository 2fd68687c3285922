/*
 * Joins the arguments into one phrase, looks it up among the entries of two embedded documents,
 * read afresh on each call, and prints the matches to standard output.
 */
#include "app/HelpOn.h"

#include <cstdio>

#include <QFile>

#include "ui/HelpEntries.h"

namespace tavrix {
namespace {

// A resource that cannot be opened gives an empty string, just as an empty document would.
std::string ReadHelpDocument(const char* name) {
    QFile file(QString(":/help/") + name + ".html");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

} // namespace

int PrintHelpOn(const std::vector<std::string>& args) {
    std::string word;
    // args[0] is the option itself; "--help-on set hei" looks up "set hei".
    for (size_t i = 1; i < args.size(); ++i) word += (i > 1 ? " " : "") + args[i];
    if (word.find_first_not_of(' ') == std::string::npos) {
        std::fputs("tavrix: --help-on needs a word: a statement, set keyword, graph or axis word, "
                   "function or message code (tavrix --help-on circle, tavrix --help-on M21)\n",
                   stderr);
        return 2;
    }
    std::vector<ui::HelpEntry> entries = ui::ReadHelpEntries(ReadHelpDocument("TAVRIXComs"), "TAVRIXComs");
    std::vector<ui::HelpEntry> messages = ui::ReadHelpEntries(ReadHelpDocument("TAVRIXErr"), "TAVRIXErr");
    entries.insert(entries.end(), messages.begin(), messages.end());
    const std::vector<const ui::HelpEntry*> found = ui::FindHelpEntries(entries, word);
    if (found.empty()) {
        std::fprintf(stderr, "tavrix: no help on %s\n", word.c_str());
        return 1;
    }
    for (size_t i = 0; i < found.size(); ++i) {
        if (i > 0) std::fputc('\n', stdout);
        std::fputs(ui::HelpEntryText(*found[i]).c_str(), stdout);
    }
    // Output is buffered, so a full disk may show only at this flush; lost output turns success
    // into 2.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}

} // namespace tavrix
