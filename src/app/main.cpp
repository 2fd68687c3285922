// The program's start: with --run it is the batch runner; for anything else it
// hands over to the windows' program beside it (tavrix-windows), so that a batch
// run loads none of the widget libraries.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <QGuiApplication>

#include "app/BatchRunner.h"
#include "app/HelpOn.h"
#include "app/Usage.h"

namespace {

// Standard error of a batch run carries the message boxes, one per line; Qt's own
// notes (a missing runtime directory, a font substituted) would only muddle it.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavrix: %s\n", message.toLocal8Bit().constData());
}

int RunBatchProgram(int argc, char** argv, const std::vector<std::string>& args) {
    tavrix::BatchOptions options;
    std::string error;
    if (!tavrix::ParseBatchArguments(args, options, error)) {
        std::fprintf(stderr, "tavrix: %s\n%s", error.c_str(), tavrix::ProgramUsage);
        return 2;
    }
    // Text is drawn with the system's fonts, which need a GUI application; a batch
    // run needs no display, so it takes the offscreen platform and no widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(argc, argv);
    int status = tavrix::RunBatch(options);
    // Report lines, trace and variables go to the standard output: if any of
    // them was lost (a full disk, a closed pipe), the run did not succeed.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        std::fputs("tavrix: cannot write the standard output\n", stderr);
        status = 2;
    }
#ifndef __SANITIZE_ADDRESS__
    // Everything the run writes is written and synced by now. Taking Qt down
    // would cost more than the whole run of a small listing: the font database
    // loads the system's whole font configuration only to free it again when no
    // text was drawn. (A sanitizer build takes everything down, so that leaks
    // are still found.)
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

#ifndef TAVRIX_NO_WINDOWS
// Replaces this process with the windows' program, with the same arguments;
// returns only when it cannot be started. It is looked for beside this program
// (a build tree) and then in the program folder this one was installed with,
// both found from this program's own place, never on the search path.
int StartWindowsProgram(char** argv) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path folder = (failed ? std::filesystem::path(argv[0]) : self).parent_path();
    const std::filesystem::path beside = folder / "tavrix-windows";
    const std::filesystem::path installed = (folder / TAVRIX_WINDOWS_FROM_BIN / "tavrix-windows").lexically_normal();
    const std::filesystem::path& windows = ::access(beside.c_str(), X_OK) == 0 ? beside : installed;
    ::execv(windows.c_str(), argv);
    std::fprintf(stderr, "tavrix: cannot start %s: %s\n", windows.c_str(), std::strerror(errno));
    return 2;
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--help-on") return tavrix::PrintHelpOn(args);
    if (!args.empty() && args[0].rfind("--", 0) == 0 && args[0] != "--screenshot")
        return RunBatchProgram(argc, argv, args);
#ifndef TAVRIX_NO_WINDOWS
    return StartWindowsProgram(argv);
#else
    std::fputs(tavrix::ProgramUsage, stderr);
    return 2;
#endif
}
