/*
 * Reads the command line of a single run and carries that run out. ParseBatchArguments fills the
 * options; RunBatch then reads and decodes the listing, hands its lines to a HeadlessHost, runs a
 * Session on that host and afterwards writes what was asked for: the listing, the picture, the
 * variables. The host takes the place of a window, sending message boxes to standard error and
 * trace lines to standard output. The decoded text is kept to the end because its encoding is
 * needed to write the listing back.
 */
#include "app/BatchRunner.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <QFile>
#include <QString>

#include "core/FileWrite.h"
#include "engine/ImageOps.h"
#include "engine/PictureExport.h"
#include "engine/Surface.h"
#include "expr/NumberText.h"
#include "run/HeadlessHost.h"
#include "run/AllFunctions.h"
#include "run/RunLoop.h"
#include "core/Session.h"
#include "core/TextEncoding.h"

namespace tavrix {
namespace {

// `bytes` is set on success alone. An empty file counts as read and gives an empty text.
bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    bytes = buffer.str();
    return true;
}

// The picture format a file name asks for by its extension; empty for others.
QString PictureFormat(const std::string& path) {
    return PictureFormatOf(QString::fromLocal8Bit(path.c_str()));
}

// Writes the lines in the encoding the listing was read in; false with `error` set
// when not every byte reached the file.
bool WriteListing(const std::string& path, const std::vector<std::string>& lines, const DecodedText& read,
                  QString& error) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    // The encoding and the byte order mark found when reading are used again, so a listing comes
    // back in the form it had.
    const std::string bytes = EncodeFile(text, read.encoding, read.byteOrderMark);
    if (path == "-") {
        // Cleared first, so that an error left over from an earlier call is not reported as the
        // reason; EIO stands in when the failing write sets none.
        errno = 0;
        // fwrite may leave the bytes in the buffer, so a full disk can show up as late as the
        // flush. Both must succeed.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
            return false;
        }
        return true;
    }
    return WriteFileWhole(QString::fromLocal8Bit(path.c_str()), bytes, error);
}

// Writes the picture in the format its name asks for; a run that stopped before
// its page was made writes a blank page, so that a picture file is there whenever
// the run got that far. A page too big to be made (I4) has no picture: a blank
// one of another size would not be the listing's.
bool WritePicture(Session& s, const BatchOptions& o, QString& error) {
    if (s.gfx.picture.Image().isNull()) {
        // The size is checked before ClearPicture makes the page, so a page that does not fit ends
        // in a message and not in an attempt to make it.
        if (!PageFits(s)) {
            error = "the page is too big to be drawn (I4)";
            return false;
        }
        ClearPicture(s);
    }
    const PictureOutput output{o.scale, o.antialias};
    return SavePicture(s, QString::fromLocal8Bit(o.picturePath.c_str()), error, output);
}

// Every numeric variable that is not 0 and every string that is not empty, in the
// order a..z, a0..z9, a$..z$.
void PrintVariables(const Session& s) {
    // The letters are stored from index 1, unlike the strings below, which start at 0.
    for (int l = 1; l <= 26; ++l) {
        const double v = s.vars.letters[static_cast<size_t>(l)];
        if (v != 0) std::printf("%c = %s\n", 'a' + l - 1, ShortestNumber(v).c_str());
    }
    for (int slot = 0; slot < 260; ++slot) {
        const double v = s.vars.twoChar[static_cast<size_t>(slot)];
        // Ten slots to a letter: slot 37 is letter 3 and digit 7, printed as d7.
        if (v != 0) std::printf("%c%d = %s\n", 'a' + slot / 10, slot % 10, ShortestNumber(v).c_str());
    }
    for (int l = 0; l < 26; ++l) {
        const std::string& text = s.vars.strings[static_cast<size_t>(l)];
        if (!text.empty()) std::printf("%c$ = \"%s\"\n", 'a' + l, text.c_str());
    }
}

} // namespace

// Goes through the arguments once from left to right, so a repeated option takes its last value.
// On failure `o` keeps what was set before the bad argument.
bool ParseBatchArguments(const std::vector<std::string>& args, BatchOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, whatever it looks
        // like: in "--run --vars" the listing is named --vars.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--run") {
            if (!value(o.listingPath)) return false;
        } else if (a == "--answer") {
            if (!value(v)) return false;
            if (v == "ok") o.answerOk = true;
            else if (v == "abort") o.answerOk = false;
            else {
                error = "--answer takes abort or ok";
                return false;
            }
        } else if (a == "--listing-out") {
            if (!value(o.listingOut)) return false;
        } else if (a == "--vars") {
            o.vars = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--plain") {
            o.plain = true;
        } else if (a == "-o") {
            if (!value(o.picturePath)) return false;
            // Checked here so that a name without a known extension is refused before the listing
            // runs, not after.
            if (PictureFormat(o.picturePath).isEmpty()) {
                error = "-o takes a file name ending in .png, .bmp, .svg or .pdf";
                return false;
            }
        } else if (a == "--antialias") {
            o.antialias = true;
        } else if (a == "--scale") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.scale = std::strtod(v.c_str(), &end);
            // The first two tests refuse an empty value and one with text after the number, such
            // as 2x. The range is written as a negated "inside" because a NaN fails both
            // comparisons and is refused too.
            if (end == v.c_str() || *end != '\0' || !(o.scale > 0 && o.scale <= MaxPictureScale)) {
                error = "--scale takes a number above 0 and at most 16";
                return false;
            }
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.maxSeconds = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !(o.maxSeconds > 0)) {
                error = "--max-seconds takes a positive number of seconds";
                return false;
            }
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    if (o.listingPath.empty()) {
        error = "--run LISTING is required";
        return false;
    }
    return true;
}

int RunBatch(const BatchOptions& o) {
    std::string bytes;
    if (!ReadFile(o.listingPath, bytes)) {
        std::fprintf(stderr, "tavrix: cannot read %s\n", o.listingPath.c_str());
        return 2;
    }
    // UTF-8 and Windows-1252 listings of the same text run alike.
    const DecodedText listing = DecodeFile(bytes);
    if (LooksBinary(listing.text)) {
        std::fprintf(stderr, "tavrix: cannot read %s: %s\n", o.listingPath.c_str(), BinaryFileReason);
        return 2;
    }
    // Characters lost in decoding are reported, but the run goes on.
    if (listing.firstLossyLine >= 0)
        std::fprintf(stderr, "%s\n", LostCharactersMessage(listing.firstLossyLine).c_str());
    HeadlessHost host(SplitLines(listing.text));
    const std::string::size_type slash = o.listingPath.find_last_of('/');
    // The folder keeps its slash: "a/b" gives "a/", and a bare name gives ".".
    host.listingFolder = slash == std::string::npos ? "." : o.listingPath.substr(0, slash + 1);
    host.policy = o.answerOk ? HeadlessHost::Policy::OK : HeadlessHost::Policy::Abort;
    host.onBox = [](const HeadlessHost::Box& box) {
        std::fwrite(box.text.data(), 1, box.text.size(), stderr);
        std::fputc('\n', stderr);
    };
    if (o.trace) host.onTrace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };

    // Declared after the host, so it is destroyed before it.
    Session session(host, AllFunctions());
    session.run.maxSeconds = o.maxSeconds;
    session.run.trace = o.trace;
    session.run.plain = o.plain;
    session.gfx.antialiasOption = o.antialias;
    DrawRun(session);
    // The host's lines, the picture and the variables used below are taken as this call leaves
    // them, so the writing must come after it.
    std::fflush(stdout);
    if (host.boxesLeftOut > 0)
        std::fprintf(stderr, "tavrix: %zu more messages were left out after the first %zu\n", host.boxesLeftOut,
                     HeadlessHost::MaxKeptBoxes);

    // A run that ended early gives 1, unless it was halted, which counts as a normal end.
    int status = session.run.EndedEarly() && session.run.end != RunEnd::Halted ? 1 : 0;
    // A failed write says why and makes the exit status 2, whatever the run did.
    const auto writeFailed = [&](const std::string& path, const QString& error) {
        std::fprintf(stderr, "tavrix: cannot write %s: %s\n", path.c_str(), error.toLocal8Bit().constData());
        status = 2;
    };
    QString error;
    // Writes the host's lines as they stand after the run, not the text that was read.
    if (!o.listingOut.empty() && !WriteListing(o.listingOut, host.lines, listing, error))
        writeFailed(o.listingOut, error);
    if (!o.picturePath.empty() && !WritePicture(session, o, error)) writeFailed(o.picturePath, error);
    // Printed last, so with "-" as the listing's path the variables follow the listing on standard
    // output. They are printed even when a write has failed.
    if (o.vars) PrintVariables(session);
    return status;
}

} // namespace tavrix
