// Feeds arbitrary bytes to the interpreter. The first byte picks what they are:
//   0  a line for the translator            3  a whole listing after a valid header
//   1  data-file rows: split, their dates,  4  a whole listing as it stands
//      translated in data mode, and read    5  a line inside a graph block
//      as a file's rows (separators,
//      quotes, header rows, missing values)
//   2  an expression for the evaluator
//   6  the rows of a data file in a graph, drawn; with bit 2 of the second byte
//      set, the bytes are a whole file read from disk (binary files, NUL bytes,
//      long lines, line ends and byte-order marks as a file brings them)
//   7  the lines of a graph block, drawn    8  the lines of a polar block, drawn
//   9  lines for the differential check of the line cache against the plain
//      translator (the second byte picks the flag state); a difference aborts
// The second byte picks how message boxes are answered (OK or Abort). Runs stop
// after a fixed number of lines, so that an endless loop in the input ends.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QGuiApplication>

#include "core/Session.h"
#include "expr/Evaluator.h"
#include "graphs/DataFile.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphSettings.h"
#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"
#include "translate/Translator.h"
#include "TranslationDiff.h"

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

// Writes the bytes to a file of this process's own and reads it as "data" does.
bool ReadThroughAFile(tavrix::Session& s, const std::string& bytes) {
    static const std::string path = [] {
        std::string p = "/tmp/tavrix-fuzz-XXXXXX";
        const int fd = ::mkstemp(p.data());
        if (fd >= 0) ::close(fd);
        return p;
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return tavrix::ReadDataFile(s, path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // text drawing needs one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 10;
    const bool answerOk = data[1] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    FuzzHost host;
    host.policy = answerOk ? tavrix::HeadlessHost::Policy::OK : tavrix::HeadlessHost::Policy::Abort;
    tavrix::Session s(host, tavrix::AllFunctions());
    switch (mode) {
    case 0: TranslateOne(s, text); break;
    case 1: {
        const std::vector<std::string> rows = tavrix::SplitLines(text);
        std::vector<tavrix::DataEntry> entries;
        std::vector<std::string> scratch;
        double number = 0;
        for (const std::string& row : rows) {
            tavrix::SplitDataRow(row, entries, scratch, 100);
            for (const tavrix::DataEntry& e : entries)
                tavrix::ReadIsoDate(e.text, number);
        }
        s.run.dataMode = true;
        for (const std::string& row : rows)
            TranslateOne(s, row);
        s.run.dataMode = false;
        s.run.end = tavrix::RunEnd::Running;
        tavrix::BeginGraphSettings(s, false);
        s.run.inGraphBlock = true;
        s.run.commandWordsOn = false;
        s.graph.dataMemoryLimit = 1 << 20; // the limit's message, not memory, ends a long table
        tavrix::ReadDataLines(s, rows, "fuzz.DAT");
        break;
    }
    case 2: {
        tavrix::ExprOutcome out;
        tavrix::EvaluateExpression(s, text, out);
        break;
    }
    case 3:
    case 4: {
        std::vector<std::string> lines = tavrix::SplitLines(text);
        if (mode == 3)
            lines.insert(lines.begin(),
                         {"! fuzz", "size 6 4", "windoworigin 0 0", "pixelspercm 20"});
        host.lines = std::move(lines);
        tavrix::DrawRun(s);
        break;
    }
    case 5:
        s.run.inGraphBlock = true;
        s.run.commandWordsOn = false;
        TranslateOne(s, text);
        break;
    case 6: {
        // A graph whose data file holds the input, plotted with lines, smoothed
        // lines and markers on both y axes.
        host.lines = {"! fuzz", "size 6 4", "windoworigin 0 0", "pixelspercm 20", "amove 1 1"};
        tavrix::DrawRun(s);
        s.run.end = tavrix::RunEnd::Running;
        tavrix::BeginGraphSettings(s, false);
        s.run.inGraphBlock = true;
        s.run.commandWordsOn = false;
        s.graph.dataMemoryLimit = 1 << 20;
        const bool read = data[1] & 2 ? ReadThroughAFile(s, text)
                                      : tavrix::ReadDataLines(s, tavrix::DataFileLines(text), "fuzz.DAT");
        s.run.inGraphBlock = false;
        s.run.commandWordsOn = true;
        s.run.end = tavrix::RunEnd::Running;
        s.graph.settings.DataLoaded = read;
        for (int n = 1; n <= 4; ++n) {
            tavrix::TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
            s.graph.dataSetUsed[static_cast<size_t>(n)] = true;
            d.LineOn = d.MarkerOn = true;
            d.MarkerIndex = n * 11;
            d.SmoothOn = n % 2 == 0;
            d.Smoothing = n * 5 - 8;
            d.YAxisSel = n == 3 ? 2 : 1;
        }
        s.graph.axes[tavrix::axis::Y2].AxisOff = false;
        tavrix::EndGraph(s);
        break;
    }
    case 7:
    case 8: {
        // Arbitrary settings lines between the begin and the end of a block.
        std::vector<std::string> lines = {
            "! fuzz",         "size 6 4",  "windoworigin 0 0",
            "pixelspercm 20", "amove 2 2", mode == 7 ? "begin graph" : "begin polarplot"};
        for (std::string& line : tavrix::SplitLines(text))
            lines.push_back(std::move(line));
        lines.push_back(mode == 7 ? "end graph" : "end polarplot");
        host.lines = std::move(lines);
        tavrix::DrawRun(s);
        break;
    }
    case 9: {
        const std::string why = tavrix::fuzzing::CompareTranslations(
            tavrix::SplitLines(text), tavrix::fuzzing::SetupNumber(data[1] % tavrix::fuzzing::DiffSetupCountWithUnits));
        if (!why.empty()) {
            std::fprintf(stderr, "line cache differs: %s\n", why.c_str());
            std::abort();
        }
        break;
    }
    }
    return 0;
}
