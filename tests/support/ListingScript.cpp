/*
 * Runs a listing as a test whose script is written in the listing's own "!" lines.
 * CheckListingScript reads the file, has PrepareListingHost set the data folder, box answers and
 * policy, collects the `!expect` lines, draws, and then compares boxes, variables, status and
 * lines. Each mismatch becomes one text in the result, so an empty result means that every
 * expectation held. FindListings and ListingTestName supply the paths and names for such tests.
 */
#include "support/ListingScript.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/TextEncoding.h"
#include "expr/NumberText.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

// The text between the first and the last double quote of s.
bool Quoted(const std::string& s, std::string& out) {
    // With a single quote both searches find the same place, which counts as no text. Quotes in
    // between are kept, and `out` is left alone on failure.
    size_t a = s.find('"'), b = s.rfind('"');
    if (a == std::string::npos || b == a) return false;
    out = s.substr(a + 1, b - a - 1);
    return true;
}

// Any word not listed, a misspelt one included, counts as Abort.
BoxAnswer ParseAnswer(const std::string& w) {
    if (w == "OK") return BoxAnswer::OK;
    if (w == "Ignore") return BoxAnswer::Ignore;
    if (w == "Yes") return BoxAnswer::Yes;
    if (w == "No") return BoxAnswer::No;
    if (w == "Cancel") return BoxAnswer::Cancel;
    return BoxAnswer::Abort;
}

} // namespace

std::string ListingTestName(const std::string& path) {
    std::filesystem::path p(path);
    // The folder keeps equal file names apart: "demo/axes/plot-1.TAV" becomes "axes_plot_1".
    std::string name = p.parent_path().filename().string() + "_" + p.stem().string();
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<std::string> FindListings(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".TAV") files.push_back(e.path().string());
    // Directory iteration has no fixed order; sorting gives the same one on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ReadListingFile(const std::string& path) {
    // Binary mode hands the bytes to DecodeFile with their line ends unchanged.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Read as the program reads a listing file, so that UTF-8 and Windows-1252 listings run alike.
    return SplitLines(DecodeFile(buffer.str()).text);
}

// Needs the listing already in host.lines and has to run before the drawing. A path without '/'
// gives an empty folder, as npos + 1 wraps round to 0.
void PrepareListingHost(const std::string& path, HeadlessHost& host) {
    // Data files are looked up beside the listing, as for a listing opened from a file.
    host.listingFolder = path.substr(0, path.find_last_of('/') + 1);
    for (const std::string& l : host.lines) {
        std::istringstream words(l);
        std::string w0, w1;
        words >> w0 >> w1;
        if (w0 == "!answers") {
            // The clear() ends the loop: a read at the end of the line leaves the string as it
            // was, and the last answer would repeat for ever.
            for (std::string a = w1; !a.empty(); a.clear(), words >> a)
                host.scriptedAnswers.push_back(ParseAnswer(a));
        } else if (w0 == "!policy") {
            // Any word but "ok" selects Abort; without a `!policy` line the host keeps its own
            // setting.
            host.policy = w1 == "ok" ? HeadlessHost::Policy::OK : HeadlessHost::Policy::Abort;
        }
    }
}

std::vector<std::string> CheckListingScript(const std::string& path) {
    std::vector<std::string> problems;
    const std::vector<std::string> lines = ReadListingFile(path);
    TestRun run(lines);
    PrepareListingHost(path, run.host);
    std::vector<std::string> boxes, vars, lineChecks;
    std::string status;
    for (const std::string& l : lines) {
        std::istringstream words(l);
        std::string w0, w1;
        words >> w0 >> w1;
        if (w0 == "!expect") {
            std::string q;
            // A box expectation without a quoted text matches no branch and is reported as
            // unreadable.
            if (w1 == "box" && Quoted(l, q)) boxes.push_back(q);
            else if (w1 == "var") vars.push_back(l.substr(l.find("var") + 4));
            else if (w1 == "status") words >> status;
            else if (w1 == "line") lineChecks.push_back(l.substr(l.find("line") + 5));
            else problems.push_back("cannot read the expectation: " + l);
        }
    }

    run.Draw();

    const std::vector<std::string> shown = run.Boxes();
    // Compares the whole lists, so order and number count too, and a listing with no `!expect box`
    // must show no box.
    if (shown != boxes) {
        std::string msg = "boxes shown:";
        for (const auto& b : shown) msg += "\n  \"" + b + "\"";
        msg += "\nboxes expected:";
        for (const auto& b : boxes) msg += "\n  \"" + b + "\"";
        problems.push_back(msg);
    }
    for (const std::string& v : vars) {
        // For "X = 2.5" the name "X " loses its trailing blank and the value " 2.5" its leading
        // one.
        const size_t eq = v.find('=');
        std::string name = v.substr(0, eq);
        name.erase(name.find_last_not_of(' ') + 1);
        std::string want = v.substr(eq + 1);
        want.erase(0, want.find_first_not_of(' '));
        std::string got;
        // A letter and "$" name a string variable, whose expected text stands in quotes. Numbers
        // are compared as text, so the expected value must be spelled as ShortestNumber writes it.
        if (name.size() == 2 && name[1] == '$') {
            std::string text;
            Quoted(want, text);
            want = text;
            got = run.Str(name[0]);
        } else {
            got = ShortestNumber(run.Num(name));
        }
        if (got != want) problems.push_back("variable " + name + " is " + got + ", expected " + want);
    }
    if (!status.empty()) {
        // Halted is tested first, so a halt is reported as such whatever EndedEarly() returns.
        std::string got =
            run.s.run.end == RunEnd::Halted ? "halted" : (run.s.run.EndedEarly() ? "error" : "ok");
        if (got != status) problems.push_back("status is " + got + ", expected " + status);
    }
    for (const std::string& c : lineChecks) {
        // stoi stops after the number: `3 "text"` gives 3, an index counted from 0 into the lines
        // as they are after the run. It throws when no number leads.
        const int n = std::stoi(c);
        std::string want;
        Quoted(c, want);
        const auto& out = run.host.lines;
        std::string got = n >= 0 && n < static_cast<int>(out.size()) ? out[static_cast<size_t>(n)]
                                                                     : "<no such line>";
        if (got != want) problems.push_back("line " + std::to_string(n) + " is \"" + got + "\", expected \"" + want + "\"");
    }
    return problems;
}

} // namespace tavrix::test
