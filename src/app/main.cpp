// The program's start: with --run it is the batch runner; otherwise the windows.

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BatchRunner.h"

namespace {

// Standard error carries the message boxes of the run, so Qt's own notes (such as
// a missing runtime folder on a machine without a desktop session) stay off it;
// only its critical messages get through.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "qt: %s\n", qPrintable(text));
}

const char* const Usage =
    "usage: tavrix --run LISTING [--answer abort|ok] [--listing-out FILE] [--vars]\n"
    "              [--max-seconds N] [--trace]\n";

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
    // Measuring text needs the application's font database; without windows the
    // runner uses the offscreen platform unless the environment names another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QGuiApplication app(argc, argv);
    return tavrix::RunBatch(options);
}
