/*
 * Gives the tests short ways to feed the program one line, one expression or a whole listing, and
 * to check the boxes that come back. The run helpers all work on the one session a TestRun holds,
 * so variables, boxes and the end of a run carry over from one call to the next. The box checks
 * compare everything the host has collected so far. The main function here prepares the platform
 * and the locale before any test runs.
 */
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "expr/Evaluator.h"
#include "expr/Variables.h"
#include "run/RunLoop.h"
#include "translate/Translator.h"

namespace tavrix::test {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string HtmlUnescaped(std::string html) {
    // "&amp;" comes last, so that "&amp;lt;" ends as "&lt;" and is not unescaped twice into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (size_t at = html.find(entity); at != std::string::npos; at = html.find(entity, at + 1))
            html.replace(at, std::string(entity).size(), text);
    return html;
}

std::vector<std::string> WithHeader(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"! test listing", "size 15 12", "windoworigin 0 0",
                                      "pixelspercm 50"};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

std::vector<std::string> WithHeader(std::initializer_list<std::string> body) {
    return WithHeader(std::vector<std::string>(body));
}

void TestRun::Draw() { DrawRun(s); }

void TestRun::Redraw() { RedrawRun(s); }

int TestRun::Translate(const std::string& line) {
    // An end left by an earlier call on this session must not count as the end of this one.
    s.run.end = RunEnd::Running;
    const int count = TranslateLine(s, line + "  ");
    s.run.line.count = count;
    return count;
}

double TestRun::Eval(const std::string& text, int* error) {
    s.run.end = RunEnd::Running;
    ExprOutcome out;
    EvaluateExpression(s, text, out);
    if (error) *error = out.error;
    return out.number;
}

std::string TestRun::EvalString(const std::string& text, int* error) {
    s.run.end = RunEnd::Running;
    ExprOutcome out;
    EvaluateExpression(s, text, out);
    if (error) *error = out.error;
    return out.isString ? out.text : std::string("<not a string>");
}

double TestRun::Num(const std::string& name) {
    // A name for which GetVariable writes nothing reads as 0.
    double v = 0;
    GetVariable(s, name, v, nullptr);
    return v;
}

void ExpectBoxes(const TestRun& run, const std::vector<std::string>& texts, BoxKind kind,
                 BoxButtons buttons) {
    EXPECT_EQ(run.Boxes(), texts);
    for (const auto& box : run.host.boxes) {
        EXPECT_EQ(box.kind, kind) << box.text;
        EXPECT_EQ(box.buttons, buttons) << box.text;
    }
}

void ExpectStops(TestRun& run, const std::string& expr, const std::string& text,
                 BoxButtons buttons) {
    // Needs a run that has shown no box yet, since earlier boxes would count as extra ones. The
    // trace names the expression when a shared check fails.
    SCOPED_TRACE(expr);
    run.Eval(expr);
    EXPECT_TRUE(run.s.run.Failed());
    ExpectBoxes(run, {text}, BoxKind::Error, buttons);
}

} // namespace tavrix::test

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform when constructed; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // Day and month names and date layouts come from the default locale: fix it so
    // that the tests read the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
