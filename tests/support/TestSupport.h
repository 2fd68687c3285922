#pragma once
// Helpers shared by the tests: a fresh session over a scripted headless host.

#include <initializer_list>
#include <string>
#include <vector>

#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "core/Session.h"

namespace tavrix::test {

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The text of an HTML file with its character entities written out.
std::string HtmlUnescaped(std::string html);

// The editor's header: title, "size 15 12", "windoworigin 0 0", "pixelspercm 50".
std::vector<std::string> WithHeader(std::initializer_list<std::string> body);
std::vector<std::string> WithHeader(const std::vector<std::string>& body);

// A session over a headless host that answers boxes by policy (Abort by default)
// unless answers are scripted.
struct TestRun {
    explicit TestRun(std::vector<std::string> listing = {}) : host(std::move(listing)), s(host, AllFunctions()) {}
    TestRun(const TestRun&) = delete;

    // Runs the listing as the Draw button does.
    void Draw();
    // Runs it again as the display window's ReDraw does.
    void Redraw();
    // Translates one line (the fetcher's two trailing blanks are added here).
    int Translate(const std::string& line);
    // Evaluates an expression directly.
    double Eval(const std::string& text, int* error = nullptr);
    std::string EvalString(const std::string& text, int* error = nullptr);

    std::vector<std::string> Boxes() const { return host.BoxTexts(); }
    double Num(const std::string& name);
    std::string Str(char letter) const { return s.vars.strings[static_cast<size_t>(letter - 'a')]; }

    HeadlessHost host;
    Session s;
};

// Checks that the boxes shown so far are exactly `texts`, in order, each of
// `kind` and offering `buttons`.
void ExpectBoxes(const TestRun& run, const std::vector<std::string>& texts, BoxKind kind,
                 BoxButtons buttons);

// Evaluates `expr` and checks that it stopped the run with the one error box
// `text` offering `buttons`.
void ExpectStops(TestRun& run, const std::string& expr, const std::string& text,
                 BoxButtons buttons);

} // namespace tavrix::test
