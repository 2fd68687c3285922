// The program's start: with --run it is the batch runner; otherwise the windows,
// with the listing named on the command line loaded into the editor.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/BatchRunner.h"
#ifndef TAVRIX_NO_WINDOWS
#include <QApplication>
#include <QSettings>

#include "app/Screenshot.h"
#include "ui/EditForm.h"
#include "ui/Program.h"
#endif

namespace {

// Standard error of a batch run carries the message boxes, one per line; Qt's own
// notes (a missing runtime directory, a font substituted) would only muddle it.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavrix: %s\n", message.toLocal8Bit().constData());
}

const char* const Usage =
    "usage: tavrix [LISTING]\n"
    "       tavrix --run LISTING [--answer abort|ok] [--listing-out FILE] [--vars]\n"
    "              [--max-seconds N] [--trace] [--plain] [--antialias] [--scale N]\n"
    "              [-o PICTURE.png|PICTURE.bmp|PICTURE.svg|PICTURE.pdf]\n";

int RunBatchProgram(int argc, char** argv, const std::vector<std::string>& args) {
    tavrix::BatchOptions options;
    std::string error;
    if (!tavrix::ParseBatchArguments(args, options, error)) {
        std::fprintf(stderr, "tavrix: %s\n%s", error.c_str(), Usage);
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
int RunWindows(int argc, char** argv, const std::string& listing) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TAVRIX");
    tavrix::ui::Program program;
    QSettings settings("TAVRIX", "TAVRIX");
    program.RememberSettings(&settings);
    if (!listing.empty()) program.editor().LoadListing(QString::fromLocal8Bit(listing.c_str()));
    program.ShowWindows();
    // A listing a program that did not end normally left behind is offered back.
    program.editor().OfferRecovery();
    return QApplication::exec();
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0].rfind("--", 0) == 0 && args[0] != "--screenshot")
        return RunBatchProgram(argc, argv, args);
#ifndef TAVRIX_NO_WINDOWS
    if (args.size() >= 2 && args[0] == "--screenshot")
        return tavrix::RunScreenshot(argc, argv, args[1], args.size() > 2 ? args[2] : std::string());
    if (args.size() <= 1)
        return RunWindows(argc, argv, args.empty() ? std::string() : args[0]);
#endif
    std::fputs(Usage, stderr);
    return 2;
}
