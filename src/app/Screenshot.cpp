/*
 * Shows the program's windows with a listing, draws it, saves images of the screen and of both
 * windows, and checks that the picture can really be seen. RunScreenshot works through two nested
 * timers inside the event loop: the first draws and arranges the windows, the second grabs and
 * measures once they have had time to paint. The exit status rests on the two pixel measures
 * together with the windows' visibility and the saved files.
 */
#include "app/Screenshot.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/Program.h"

namespace tavrix {
namespace {

// The share of the picture's pixels that the screen shows unchanged where the
// display window puts them.
double PictureOnScreen(const QImage& screen, const QImage& picture, QPoint at) {
    // Samples every third pixel both ways and ignores alpha. Points off the screen are left out of
    // the total, so a partly hidden window is judged by the rest; with no point on the screen the
    // share is 0.
    long same = 0, total = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QPoint p = at + QPoint(x, y);
            if (!screen.rect().contains(p)) continue;
            ++total;
            same += (screen.pixel(p) & 0xFFFFFF) == (picture.pixel(x, y) & 0xFFFFFF);
        }
    return total > 0 ? static_cast<double>(same) / static_cast<double>(total) : 0;
}

long PaintedPixels(const QImage& picture) {
    long n = 0;
    // Counts whatever is not pure white, so a blank white page gives 0.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) n += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

int RunScreenshot(int argc, char** argv, const std::string& folder, const std::string& listing) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TAVRIX");
    ui::Program program;
    program.SetDialogs(std::make_unique<ui::ScriptedDialogs>());
    if (!listing.empty() && !program.editor().LoadListing(QString::fromLocal8Bit(listing.c_str()))) return 1;
    program.ShowWindows();
    // Stays 1 if the event loop ends before the second timer has fired.
    int status = 1;
    // The locals captured by reference stay alive because exec() below returns before this
    // function does.
    QTimer::singleShot(300, &app, [&] {
        program.editor().DrawBtnClick();
        program.editor().raise();
        // Placed beside the editor, which would otherwise cover part of the picture in the screen
        // grab.
        program.display().move(program.editor().frameGeometry().right() + 10, 0);
        program.display().raise();
        QTimer::singleShot(700, &app, [&] {
            const QDir dir(QString::fromLocal8Bit(folder.c_str()));
            QScreen* screen = QGuiApplication::primaryScreen();
            const QImage shot = screen->grabWindow(0).toImage();
            const QImage& picture = program.session().gfx.picture.Image();
            const QPoint at = program.display().Image1()->mapToGlobal(QPoint(0, 0));
            const double share = PictureOnScreen(shot, picture, at);
            const long painted = PaintedPixels(picture);
            const bool saved = shot.save(dir.filePath("screen.png")) &&
                               program.editor().grab().save(dir.filePath("editor.png")) &&
                               program.display().grab().save(dir.filePath("display.png"));
            std::printf("platform %s\n", QGuiApplication::platformName().toLocal8Bit().constData());
            std::printf("editor shown %d, display shown %d\n", program.editor().isVisible(),
                        program.display().isVisible());
            std::printf("picture %dx%d, %ld pixels painted, %.0f%% of it on the screen\n", picture.width(),
                        picture.height(), painted, share * 100);
            std::printf("screenshots %s\n", saved ? "written" : "NOT written");
            // The painted count is needed as well, since a blank picture could match the screen
            // fully.
            status = program.editor().isVisible() && program.display().isVisible() && painted > 0 &&
                             share > 0.9 && saved
                         ? 0
                         : 1;
            QApplication::exit(status);
        });
    });
    QApplication::exec();
    return status;
}

} // namespace tavrix
