// The program's start: given options (--run, --batch, --help...) it is the batch
// runner; for a listing alone or nothing it hands over to the windows' program
// beside it (tavrix-windows), so that a batch run loads none of the widget
// libraries and --help or a mistyped option never opens a window.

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
#include <QHashFunctions>

#include "app/BatchManifest.h"
#include "app/BatchRunner.h"
#include "app/HelpOn.h"
#include "app/Usage.h"
#include "app/Version.h"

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
        return tavrix::ExitUsage;
    }
    if (options.help) {
        std::fputs(tavrix::ProgramHelp, stdout);
        return std::fflush(stdout) == 0 ? tavrix::ExitOk : tavrix::ExitUsage;
    }
    if (options.version) {
        std::printf("tavrix %s (commit %s)\n", tavrix::ProgramVersion, tavrix::ProgramCommit);
        return std::fflush(stdout) == 0 ? tavrix::ExitOk : tavrix::ExitUsage;
    }
    // Text is drawn with the system's fonts, which need a GUI application; a batch
    // run needs no display, so it takes the offscreen platform and no widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    // Qt's PDF writer lays the fonts out in the order of a hash table: with the
    // seed fixed, the same picture makes the same bytes in every process.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    int status = options.manifestPath.empty() ? tavrix::RunBatch(options) : tavrix::RunManifest(options);
    // Report lines, trace and variables go to the standard output: if any of
    // them was lost (a full disk, a closed pipe), the run did not succeed.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        std::fputs("tavrix: cannot write the standard output\n", stderr);
        status = tavrix::ExitUsage;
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
    // The windows take a listing, nothing, or --screenshot FOLDER [LISTING];
    // anything with an option in it is the batch runner's to run or refuse.
    bool options = false;
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') options = true;
    if (options && args[0] != "--screenshot") return RunBatchProgram(argc, argv, args);
#ifndef TAVRIX_NO_WINDOWS
    return StartWindowsProgram(argv);
#else
    std::fputs(tavrix::ProgramUsage, stderr);
    return 2;
#endif
}
