#pragma once
// The one way this program writes a file: every byte written, flushed and synced
// to the disk before the file counts as saved, each step checked. A regular file
// (or a name not yet taken) is written as a new file beside it and renamed over
// it only when all of that succeeded, so a failed write leaves the old file
// whole. A name that is not a regular file (a device such as /dev/full or
// /dev/stdout, a pipe) is written in place, with the same checks.
//
// A full disk shows in different places on different file systems: as a short
// or failed write, at the flush of a buffer, or only at the sync. All three are
// checked, so that no write reports success while its bytes were lost.

#include <functional>
#include <string_view>

#include <QString>

class QIODevice;

namespace tavrix {

// Writes `bytes` as the whole content of `path`. False with `error` set to the
// reason (the system's words, such as "No space left on device") when any step
// fails; the old file is then unchanged.
bool WriteFileWhole(const QString& path, std::string_view bytes, QString& error);

// Writes the content into an open device: false with the reason set when it
// cannot be written (the file then stays as it was).
using FileContentWriter = std::function<bool(QIODevice&, QString&)>;

// The same for content made while it is written (a picture encoded row by row):
// `write` puts all of it into the device, and the file counts as saved only
// when that and every later step succeeded. A pipe that no program reads from
// is refused at once rather than waited for.
bool WriteFileBy(const QString& path, const FileContentWriter& write, QString& error);

// Writes every byte to an open device, going on after a short write and stopping
// at one that writes nothing. False with `error` set when not all were written.
bool WriteAllBytes(QIODevice& out, std::string_view bytes, QString& error);

} // namespace tavrix
