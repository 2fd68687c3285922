// The windows' program, tavrix-windows: started by tavrix for everything but a
// batch run, with the same arguments. It opens the windows with the listing named
// on the command line loaded into the editor (several listings: each in windows
// of its own), or takes the screenshots of `tavrix --screenshot FOLDER [LISTING]`.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QProcess>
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

// Starts this program again, on its own, for one more listing: a desktop opens
// several files at once (Exec=tavrix %F), and each listing has windows of its own.
void StartWindowsFor(const std::string& listing) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || !QProcess::startDetached(QString::fromLocal8Bit(self.c_str()), {QString::fromLocal8Bit(listing.c_str())}))
        std::fprintf(stderr, "tavrix: cannot open %s in windows of its own\n", listing.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--screenshot")
        return tavrix::RunScreenshot(argc, argv, args[1], args.size() > 2 ? args[2] : std::string());
    // Listings only: an option this program does not know is no listing's name.
    if (std::none_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind('-', 0) == 0; })) {
        for (size_t i = 1; i < args.size(); ++i) StartWindowsFor(args[i]);
        return RunWindows(argc, argv, args.empty() ? std::string() : args[0]);
    }
    std::fputs(tavrix::ProgramUsage, stderr);
    return 2;
}
