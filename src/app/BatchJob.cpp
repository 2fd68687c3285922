#include "app/BatchJob.h"
#include "app/SafeMode.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>

#include <QString>

#include "core/FileWrite.h"
#include "core/InputFile.h"
#include "core/LongWork.h"
#include "core/Session.h"
#include "core/TextEncoding.h"
#include "engine/ImageOps.h"
#include "engine/PictureExport.h"
#include "engine/Surface.h"
#include "expr/NumberText.h"
#include "run/AllFunctions.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"

namespace tavrix {
namespace {

// A listing file is judged before it is read (InputFile.h); standard input is
// read to its end. False with `why` set.
bool ReadListing(const std::string& path, std::string& bytes, std::string& why) {
    if (path != "-") return ReadWholeFile(path, MostListingBytes, bytes, why);
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    if (std::cin.bad()) {
        why = "standard input could not be read";
        return false;
    }
    bytes = buffer.str();
    return true;
}

// Writes all of `bytes` to standard output; false with `error` set otherwise.
bool WriteStandardOutput(const std::string& bytes, QString& error) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    return true;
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
    const std::string bytes = EncodeFile(text, read.encoding, read.byteOrderMark);
    if (path == "-") return WriteStandardOutput(bytes, error);
    return WriteFileWhole(QString::fromLocal8Bit(path.c_str()), bytes, error);
}

// The date a PDF is stamped with: SOURCE_DATE_EPOCH when it is set to a number
// of seconds, so that a build can make the same bytes again; else none.
long long PdfDate() {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(text, &end, 10);
    return *end == '\0' && errno == 0 && seconds >= 0 ? seconds : -1;
}

// Writes the picture in the format asked for; a run that stopped before its
// page was made writes a blank page, so that a picture file is there whenever
// the run got that far. A page too big to be made (I4) has no picture: a blank
// one of another size would not be the listing's. A file is written as it is
// made (the rows of a PNG or bitmap stream out), under the run's time limit.
bool WritePicture(Session& s, const BatchOptions& o, const BatchJob& job, QString& error) {
    if (s.gfx.picture.Image().isNull()) {
        if (!PageFits(s)) {
            error = "the page is too big to be drawn (I4)";
            return false;
        }
        ClearPicture(s);
    }
    PictureOutput output{o.scale, o.antialias};
    output.pdfDate = PdfDate();
    std::string format = job.format.empty() ? PictureFormatOfName(job.picture) : job.format;
    const QString asked = QString::fromStdString(format);
    if (job.picture == "-") {
        std::string bytes;
        return EncodePicture(s, asked, output, bytes, error) && WriteStandardOutput(bytes, error);
    }
    return WriteFileBy(
        QString::fromLocal8Bit(job.picture.c_str()),
        [&](QIODevice& out, QString& why) { return WritePicture(s, asked, output, out, why); }, error);
}

// Every numeric variable that is not 0 and every string that is not empty, in the
// order a..z, a0..z9, a$..z$.
void TakeVariables(const Session& s, BatchJobResult& result) {
    for (int l = 1; l <= 26; ++l) {
        const double v = s.vars.letters[static_cast<size_t>(l)];
        if (v != 0) result.vars.emplace_back(std::string(1, static_cast<char>('a' + l - 1)), ShortestNumber(v));
    }
    for (int slot = 0; slot < 260; ++slot) {
        const double v = s.vars.twoChar[static_cast<size_t>(slot)];
        if (v != 0)
            result.vars.emplace_back(std::string(1, static_cast<char>('a' + slot / 10)) + std::to_string(slot % 10),
                                     ShortestNumber(v));
    }
    for (int l = 0; l < 26; ++l) {
        const std::string& text = s.vars.strings[static_cast<size_t>(l)];
        if (!text.empty()) result.vars.emplace_back(std::string(1, static_cast<char>('a' + l)) + "$", "\"" + text + "\"");
    }
}

// "NAME:LINE: " for listing line `lineIndex` (from 0).
std::string Place(const std::string& name, int lineIndex) {
    std::string place = name;
    place += ':';
    place += std::to_string(lineIndex + 1);
    place += ": ";
    return place;
}

// A message as it names its place: the statement's line, the data file's line
// while one is read, and below it the calls that led there, the latest first.
std::string PlacedMessage(const Session& s, const std::string& name, std::string_view text) {
    std::string out = Place(name, s.run.statementLine);
    const RunState::DataPlace& data = s.run.dataPlace;
    // A file beside a listing in the working folder is named as the listing is.
    const std::string file = data.file.rfind("./", 0) == 0 ? data.file.substr(2) : data.file;
    if (!file.empty()) out += data.line > 0 ? Place(file, data.line - 1) : file + ": ";
    out += text;
    const ControlState& c = s.control;
    for (int i = c.callDepth - 1; i >= 0; --i) {
        std::string call = Place(name, c.calls[static_cast<size_t>(i)].callLine);
        call.resize(call.size() - 2); // without the ": " that would begin a message
        out += "\n  called from ";
        out += call;
    }
    return out;
}

} // namespace

std::string PictureFormatOfName(const std::string& path) {
    return PictureFormatOf(QString::fromLocal8Bit(path.c_str())).toStdString();
}

const char* JobStatusWord(const BatchJobResult& result) {
    if (result.unreadable) return "unreadable";
    if (result.exit == ExitOk) return "ok";
    if (result.exit == ExitTimeLimit) return "timeout";
    return "error";
}

BatchJobResult RunBatchJob(const BatchOptions& o, const BatchJob& job, const MessageSink& message,
                           const MessageSink& onTrace) {
    BatchJobResult result;
    const bool fromInput = job.listing == "-";
    if (!fromInput) result.inputs.push_back(job.listing);
    std::string bytes, why;
    if (!ReadListing(job.listing, bytes, why)) {
        message("tavrix: cannot read " + job.listing + ": " + why);
        result.exit = ExitUsage;
        result.unreadable = true;
        return result;
    }
    // UTF-8 and Windows-1252 listings of the same text run alike.
    const DecodedText listing = DecodeFile(bytes);
    if (LooksBinary(listing.text)) {
        message("tavrix: cannot read " + job.name + ": " + BinaryFileReason);
        result.exit = ExitUsage;
        result.unreadable = true;
        return result;
    }
    if (listing.firstLossyLine >= 0) {
        ++result.warnings;
        if (!o.quiet) message(Place(job.name, listing.firstLossyLine) + LostCharactersMessage(listing.firstLossyLine));
    }
    HeadlessHost host(SplitLines(listing.text));
    // Data files of a listing read from standard input are looked up in the
    // working folder.
    const std::string::size_type slash = job.listing.find_last_of('/');
    host.listingFolder = fromInput ? "" : slash == std::string::npos ? "." : job.listing.substr(0, slash + 1);
    host.policy = o.answerOk ? HeadlessHost::Policy::OK : HeadlessHost::Policy::Abort;
    Session session(host, AllFunctions());
    host.onBox = [&](const HeadlessHost::Box& box) {
        if (box.kind == BoxKind::Warning) {
            ++result.warnings;
            if (o.quiet) return;
        }
        message(PlacedMessage(session, job.name, box.text));
    };
    host.onWarning = [&](int lineIndex, std::string_view text) {
        ++result.warnings;
        message(Place(job.name, lineIndex) + std::string(text));
    };
    if (o.trace && onTrace) host.onTrace = onTrace;

    session.run.maxSeconds = job.maxSeconds;
    if (std::string refused; o.safe && !StartSafeMode(session, o.sandbox, refused)) {
        message("tavrix: " + refused);
        result.exit = ExitUsage;
        result.unreadable = true;
        return result;
    }
    session.run.trace = o.trace;
    session.run.plain = o.plain;
    session.run.warn = o.warn;
    session.gfx.antialiasOption = o.antialias;
    try {
        DrawRun(session);
    } catch (const std::bad_alloc&) {
        // Only a memory limit (safe mode) gets here: the run cannot go on, but it
        // can say so.
        std::fflush(stdout);
        message("tavrix: the run needed more memory than it may take");
        result.exit = ExitFailed;
        return result;
    }
    std::fflush(stdout);
    if (host.boxesLeftOut > 0)
        message("tavrix: " + std::to_string(host.boxesLeftOut) + " more messages were left out after the first " +
                std::to_string(HeadlessHost::MaxKeptBoxes));
    for (const std::string& file : session.run.dataFilesRead) result.inputs.push_back(file);

    const RunEnd end = session.run.end;
    result.exit = end == RunEnd::TimeLimit ? ExitTimeLimit
                  : session.run.EndedEarly() && end != RunEnd::Halted ? ExitFailed
                                                                       : ExitOk;
    if (result.exit == ExitOk && o.warningsAreErrors && result.warnings > 0) result.exit = ExitFailed;
    // A failed write says why and makes the exit status 2, whatever the run did;
    // a write the time limit stopped is a time limit's stop, 3.
    const auto writeFailed = [&](const std::string& path, const QString& error) {
        message("tavrix: cannot write " + path + ": " + error.toLocal8Bit().toStdString());
        result.exit = error == QLatin1String(DeadlinePassedReason) ? ExitTimeLimit : ExitUsage;
    };
    QString error;
    if (!o.listingOut.empty() && !WriteListing(o.listingOut, host.lines, listing, error))
        writeFailed(o.listingOut, error);
    if (!job.picture.empty() && !WritePicture(session, o, job, error))
        writeFailed(job.picture == "-" ? std::string("the standard output") : job.picture, error);
    if (job.vars) TakeVariables(session, result);
    return result;
}

} // namespace tavrix
