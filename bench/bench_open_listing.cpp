// Opens a listing in the editor window, as File, Open does, and prints the time
// it took until the window has painted it and the memory it took beside the
// file's size (and, before, the time the file takes to be read and decoded).
//
//   bench_open_listing LISTING
//
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen) of a Release build.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QFileInfo>

#include "ui/Dialogs.h"
#include "ui/EditForm.h"
#include "ui/ListingFile.h"
#include "ui/Program.h"

namespace {

// The resident memory of this process, in KB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_open_listing LISTING\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    tavrix::ui::Program program;
    // No box may wait for a person: a question takes its cautious answer.
    program.SetDialogs(std::make_unique<tavrix::ui::ScriptedDialogs>());
    program.ShowWindows();
    QApplication::processEvents();
    // The file read and decoded alone, as Open reads it.
    {
        const auto start = std::chrono::steady_clock::now();
        tavrix::ui::ListingFile file;
        QString error;
        if (!tavrix::ui::ReadListingFile(QString::fromLocal8Bit(argv[1]), file, error)) return 1;
        std::printf("read and decoded in %.2f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const long before = ResidentKb();
    const auto start = std::chrono::steady_clock::now();
    if (!program.editor().LoadListing(QString::fromLocal8Bit(argv[1]))) return 1;
    program.editor().EditMemo()->viewport()->repaint();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = ResidentKb();
    const double fileMb = static_cast<double>(QFileInfo(QString::fromLocal8Bit(argv[1])).size()) / (1 << 20);
    std::printf("%.1f MB listing: opened in %.2f s, %.0f MB more memory (%.1f x the file)\n", fileMb, seconds,
                (after - before) / 1024.0, (after - before) / 1024.0 / fileMb);
    std::fflush(stdout);
    std::_Exit(0); // the measurement is taken; tearing the windows down would only add to the wait
}
