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
//  10  a whole listing after a valid header, run as usual and plain (every fast
//      path off); any difference in what the two runs leave aborts
// The second byte picks how message boxes are answered (OK or Abort). Runs stop
// after a fixed number of lines, so that an endless loop in the input ends.
//
// The heap in use is measured at every look at the stop request and after each
// input; an input whose peak lies more than FuzzPeakLimit above the heap before
// it aborts (the program's promise: no run takes more than 1 GB beyond its
// start; TAVRIX_FUZZ_PEAK_LIMIT_KB sets another limit). TavrixFuzzLastPeak
// tells the corpus driver the last input's peak.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIX_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVRIX_FUZZ_ASAN 1
#endif
#ifdef TAVRIX_FUZZ_ASAN
// The sanitizer's runtime keeps the count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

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

constexpr int FuzzStopChecks = 400;
constexpr size_t FuzzPeakLimit = size_t{1} << 30;

// The bytes the program has allocated and not freed.
size_t HeapInUse() {
#ifdef TAVRIX_FUZZ_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// The process's highest resident memory so far, in bytes.
size_t PeakResident() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// The most memory one input took beyond what the process held before it: the
// highest heap seen (at every look at the stop request and at the end), or the
// rise of the process's resident high-water mark, which also sees the pictures
// (they are mapped, not allocated), whichever is larger.
struct PeakMeter {
    size_t base = 0;
    size_t residentBase = 0;
    size_t peak = 0;
    size_t limit = FuzzPeakLimit;
    void Start() {
        base = HeapInUse();
        residentBase = PeakResident();
        peak = 0;
    }
    void Look() {
        const size_t now = HeapInUse();
        if (now > base && now - base > peak) peak = now - base;
    }
    void Finish() {
        Look();
        const size_t resident = PeakResident();
        if (resident > residentBase && resident - residentBase > peak) peak = resident - residentBase;
    }
};
PeakMeter meter;

// Ends every run after a fixed number of stop checks (the run loop asks every 16 lines).
class FuzzHost : public tavrix::HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    bool StopRequested() override {
        meter.Look();
        return ++checks_ > FuzzStopChecks;
    }

  private:
    int checks_ = 0;
};

void TranslateOne(tavrix::Session& s, const std::string& text) {
    s.run.end = tavrix::RunEnd::Running;
    tavrix::TranslateLine(s, text + "  ");
}

// Puts the bytes into a file of this process's own and reads it as "data" does.
// The file lives in memory and has no name in any folder, so that nothing is
// left behind however the process ends; it is read through its descriptor.
bool ReadThroughAFile(tavrix::Session& s, const std::string& bytes) {
    static const int fd = ::memfd_create("tavrix-fuzz", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return tavrix::ReadDataFile(s, "/proc/self/fd/" + std::to_string(fd));
}

void RunOne(const uint8_t* data, size_t size);

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A lower limit, for the test that shows the limit is kept.
    if (const char* kb = std::getenv("TAVRIX_FUZZ_PEAK_LIMIT_KB")) meter.limit = std::strtoull(kb, nullptr, 10) << 10;
    static QGuiApplication app(*argc, *argv); // text drawing needs one
    return 0;
}

extern "C" size_t TavrixFuzzLastPeak() { return meter.peak; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    meter.Start();
    RunOne(data, size);
    meter.Finish();
    if (meter.peak > meter.limit) {
        std::fprintf(stderr, "the input took %zu kB beyond the memory before it, past the limit of %zu kB\n",
                     meter.peak >> 10, meter.limit >> 10);
        std::abort();
    }
    return 0;
}

namespace {

void RunOne(const uint8_t* data, size_t size) {
    const int mode = data[0] % 11;
    const bool answerOk = data[1] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    FuzzHost host;
    host.policy = answerOk ? tavrix::HeadlessHost::Policy::OK : tavrix::HeadlessHost::Policy::Abort;
    tavrix::Session s(host, tavrix::AllFunctions());
    // Limits far below the program's own keep one input quick and small; they are
    // met all the same, by a doubling string or a huge page.
    s.run.maxStringLength = size_t{1} << 20;
    s.gfx.maxPictureBytes = size_t{64} << 20;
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
    case 10: {
        std::vector<std::string> lines = tavrix::SplitLines(text);
        lines.insert(lines.begin(), {"! fuzz", "size 6 4", "windoworigin 0 0", "pixelspercm 20"});
        const std::string why = tavrix::fuzzing::CompareWholeRuns(
            lines,
            [answerOk](tavrix::HeadlessHost& h) {
                h.policy = answerOk ? tavrix::HeadlessHost::Policy::OK
                                    : tavrix::HeadlessHost::Policy::Abort;
            },
            FuzzStopChecks, [] { meter.Look(); });
        if (!why.empty()) {
            std::fprintf(stderr, "plain run differs: %s\n", why.c_str());
            std::abort();
        }
        break;
    }
    }
    meter.Look(); // the session as the input left it, before it goes
}

} // namespace
