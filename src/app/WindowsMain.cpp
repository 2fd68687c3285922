// The windows' program, tavrix-windows: started by tavrix for everything but a
// batch run, with the same arguments. It opens the windows with the listing named
// on the command line loaded into the editor, or takes the screenshots of
// `tavrix --screenshot FOLDER [LISTING]`.

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QSettings>

#include "app/Screenshot.h"
#include "app/Usage.h"
#include "ui/EditForm.h"
#include "ui/Program.h"

namespace {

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

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--screenshot")
        return tavrix::RunScreenshot(argc, argv, args[1], args.size() > 2 ? args[2] : std::string());
    if (args.size() <= 1)
        return RunWindows(argc, argv, args.empty() ? std::string() : args[0]);
    std::fputs(tavrix::ProgramUsage, stderr);
    return 2;
}
