// The program's start: with --run it is the batch runner; otherwise the windows.

#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/BatchRunner.h"

namespace {

// Standard error of a batch run carries the message boxes, one per line; Qt's own
// notes (a missing runtime directory, a font substituted) would only muddle it.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavrix: %s\n", message.toLocal8Bit().constData());
}

const char* const Usage =
    "usage: tavrix --run LISTING [--answer abort|ok] [--listing-out FILE] [--vars]\n"
    "              [--max-seconds N] [--trace] [-o PICTURE.png|PICTURE.bmp]\n";

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "--run" && args[0].rfind("--", 0) != 0)) {
        std::fputs(Usage, stderr);
        return 2;
    }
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
    return tavrix::RunBatch(options);
}
