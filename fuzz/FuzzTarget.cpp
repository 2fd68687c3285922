// Feeds arbitrary bytes to the interpreter. The first byte picks what they are:
//   0  a line for the translator            3  a whole listing after a valid header
//   1  a data-file row (data mode)          4  a whole listing as it stands
//   2  an expression for the evaluator      5  a line inside a graph block
// The second byte picks how message boxes are answered (OK or Abort). Runs stop
// after a fixed number of lines, so that an endless loop in the input ends.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QGuiApplication>

#include "expr/Evaluator.h"
#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"
#include "core/Session.h"
#include "translate/Translator.h"

namespace {

// Ends every run after a fixed number of stop checks (the run loop asks every 16 lines).
class FuzzHost : public tavrix::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    bool StopRequested() override { return ++checks_ > 400; }

private:
    int checks_ = 0;
};

void TranslateOne(tavrix::Session& s, const std::string& text) {
    s.run.end = tavrix::RunEnd::Running;
    tavrix::TranslateLine(s, text + "  ");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // text drawing needs one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 6;
    const bool answerOk = data[1] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    FuzzHost host;
    host.policy = answerOk ? tavrix::HeadlessHost::Policy::OK : tavrix::HeadlessHost::Policy::Abort;
    tavrix::Session s(host, tavrix::AllFunctions());
    switch (mode) {
    case 0: TranslateOne(s, text); break;
    case 1:
        s.run.dataMode = true;
        for (const std::string& row : tavrix::SplitLines(text)) TranslateOne(s, row);
        break;
    case 2: {
        tavrix::ExprOutcome out;
        tavrix::EvaluateExpression(s, text, out);
        break;
    }
    case 3:
    case 4: {
        std::vector<std::string> lines = tavrix::SplitLines(text);
        if (mode == 3)
            lines.insert(lines.begin(), {"! fuzz", "size 6 4", "windoworigin 0 0", "pixelspercm 20"});
        host.lines = std::move(lines);
        tavrix::DrawRun(s);
        break;
    }
    case 5:
        s.run.inGraphBlock = true;
        s.run.commandWordsOn = false;
        TranslateOne(s, text);
        break;
    }
    return 0;
}
