#include "core/FileWrite.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavrix {
namespace {

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Flushes Qt's buffer and asks the system to put the bytes on the disk. A device
// that cannot be synced (a pipe, a terminal) has nothing more to lose.
bool FlushAndSync(QFileDevice& out, QString& error) {
    if (!out.flush()) {
        error = out.errorString();
        return false;
    }
    if (::fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        error = SystemError(errno);
        return false;
    }
    return true;
}

// Whether a step succeeded; when not, `error` tells why.
bool Succeeded(const QFileDevice& file, bool ok, QString& error) {
    if (!ok) error = file.errorString();
    return ok;
}

// Writes the content and puts it on the disk (the file is open).
bool WriteAndSync(QFileDevice& out, const FileContentWriter& write, QString& error) {
    return write(out, error) && FlushAndSync(out, error);
}

// Opens a name that is not a regular file (a device, a pipe) for writing
// without waiting: a pipe that no program reads from would otherwise hold the
// open for ever. Once open, writes wait as usual.
bool OpenInPlace(QFile& out, const QString& path, QString& error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENXIO ? QStringLiteral("It is a pipe that no program reads from.") : SystemError(errno);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = SystemError(errno);
        ::close(fd);
        return false;
    }
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        error = out.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool WriteAllBytes(QIODevice& out, std::string_view bytes, QString& error) {
    const char* next = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = out.write(next, left);
        if (written <= 0) {
            error = out.errorString();
            if (error.isEmpty() || error == "Unknown error") error = "Not all of the bytes could be written";
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

bool WriteFileWhole(const QString& path, std::string_view bytes, QString& error) {
    return WriteFileBy(
        path, [bytes](QIODevice& out, QString& why) { return WriteAllBytes(out, bytes, why); }, error);
}

bool WriteFileBy(const QString& path, const FileContentWriter& write, QString& error) {
    if (path.isEmpty()) {
        error = "No file name is given.";
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        if (info.isDir()) {
            error = "It is a folder.";
            return false;
        }
        // A device or a pipe: there is nothing to rename over, and a new file
        // beside it would land in /dev.
        QFile out;
        if (!OpenInPlace(out, path, error) || !WriteAndSync(out, write, error)) return false;
        out.close();
        return Succeeded(out, out.error() == QFileDevice::NoError, error);
    }
    // The destructor throws the new file away when the write is not committed.
    QSaveFile out(path);
    return Succeeded(out, out.open(QIODevice::WriteOnly), error) && WriteAndSync(out, write, error) &&
           Succeeded(out, out.commit(), error);
}

} // namespace tavrix
