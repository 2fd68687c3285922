// tavrix-help-pictures: run at build time, draws the small picture that the help
// window shows beside every drawing statement's example, from the example as the
// Commands document writes it, and the resource file that holds them.
//
//   tavrix-help-pictures COMMANDS_HTML FOLDER
//
// writes FOLDER/WORD.png for every statement of the table below and
// FOLDER/help_pictures.qrc; an example that does not run cleanly fails the build.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include "core/FileWrite.h"
#include "core/Session.h"
#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"
#include "ui/HelpEntries.h"

namespace {

// The drawing statements, each with the lines that come before its example:
// text large enough to read at this size, a shape for a flood fill to fill.
struct PictureOf {
    std::string_view word;
    std::string_view before;
};
inline constexpr PictureOf Pictures[] = {
    {"aline", ""},     {"rline", ""},     {"apline", ""},    {"rpline", ""},     {"apolyline", ""},
    {"rpolyline", ""}, {"box", ""},       {"square", ""},    {"circle", ""},     {"ellipse", ""},
    {"arc", ""},       {"narc", ""},      {"arcto", ""},     {"bezier", ""},     {"rbezier", ""},
    {"apolygon", ""},  {"rpolygon", ""},  {"star", ""},      {"rnpolygon", ""},
    {"text", "set hei 0.6"},
    {"write", "set hei 0.6\nx = 3"},
    {"marker", ""},
    {"fillto", "amove -2 -1.5\nbox 4 3\namove 0 0\nset fillcolor yellow"},
    {"fillover", "amove -2 -1.5\nbox 4 3\namove 0 0\nset fillcolor lightblue"},
};

// The page every picture is drawn on: small, with the origin, where the examples
// start, left of the middle and below it.
constexpr std::string_view PictureHeader = "! help picture\n size 10 7.5\n windoworigin -4 -3\n pixelspercm 15\n";

// Pixels of white round what an example drew.
constexpr int PictureMargin = 8;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool DrawPicture(const std::string& listing, const std::string& path) {
    tavrix::HeadlessHost host(Lines(listing));
    tavrix::Session session(host, tavrix::AllFunctions());
    session.gfx.antialiasOption = true;
    tavrix::DrawRun(session);
    if (session.run.EndedEarly() || !host.boxes.empty()) {
        std::fprintf(stderr, "tavrix-help-pictures: the example does not run cleanly:\n%s\n", listing.c_str());
        for (const std::string& box : host.BoxTexts()) std::fprintf(stderr, "  %s\n", box.c_str());
        return false;
    }
    // Only what the example drew, with a margin: a short line is not lost in a
    // page of white.
    const QImage page = session.gfx.picture.Image();
    QRect drawn;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) drawn |= QRect(x, y, 1, 1);
    if (drawn.isEmpty()) {
        std::fprintf(stderr, "tavrix-help-pictures: the example draws nothing:\n%s\n", listing.c_str());
        return false;
    }
    const QRect shown = drawn.adjusted(-PictureMargin, -PictureMargin, PictureMargin, PictureMargin) & page.rect();
    QByteArray png;
    QBuffer buffer(&png);
    QString error = "cannot encode the picture";
    if (!buffer.open(QIODevice::WriteOnly) || !page.copy(shown).save(&buffer, "PNG") ||
        !tavrix::WriteFileWhole(QString::fromStdString(path), png.toStdString(), error)) {
        std::fprintf(stderr, "tavrix-help-pictures: cannot write %s: %s\n", path.c_str(),
                     error.toLocal8Bit().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tavrix-help-pictures COMMANDS_HTML FOLDER\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream html;
    html << in.rdbuf();
    const std::vector<tavrix::ui::HelpEntry> entries = tavrix::ui::ReadHelpEntries(html.str(), "TAVRIXComs");
    const std::string folder = argv[2];

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only what goes wrong belongs in the build's output, not Qt's notes.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "tavrix-help-pictures: %s\n", message.toLocal8Bit().constData());
    });
    QGuiApplication app(argc, argv);
    std::string qrc = "<RCC>\n  <qresource prefix=\"/help/pictures\">\n";
    for (const PictureOf& p : Pictures) {
        const std::string word(p.word);
        const std::vector<const tavrix::ui::HelpEntry*> found = tavrix::ui::FindHelpEntries(entries, word);
        if (found.empty() || found[0]->example.empty()) {
            std::fprintf(stderr, "tavrix-help-pictures: the Commands document has no example of %s\n", word.c_str());
            return 1;
        }
        std::string listing(PictureHeader);
        if (!p.before.empty()) listing += std::string(p.before) + "\n";
        listing += found[0]->example + "\n";
        if (!DrawPicture(listing, folder + "/" + word + ".png")) return 1;
        qrc += "    <file>" + word + ".png</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QString error;
    if (!tavrix::WriteFileWhole(QString::fromStdString(folder + "/help_pictures.qrc"), qrc, error)) {
        std::fprintf(stderr, "tavrix-help-pictures: cannot write the resource file: %s\n",
                     error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
