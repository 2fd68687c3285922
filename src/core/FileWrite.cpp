#include "core/FileWrite.h"

#include <cerrno>
#include <cstring>
#include <string>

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

// Opens the file, writes every byte and puts them on the disk.
bool OpenAndWrite(QFileDevice& out, std::string_view bytes, QString& error) {
    return Succeeded(out, out.open(QIODevice::WriteOnly), error) && WriteAllBytes(out, bytes, error) &&
           FlushAndSync(out, error);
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
        QFile out(path);
        if (!OpenAndWrite(out, bytes, error)) return false;
        out.close();
        return Succeeded(out, out.error() == QFileDevice::NoError, error);
    }
    // The destructor throws the new file away when the write is not committed.
    QSaveFile out(path);
    return OpenAndWrite(out, bytes, error) && Succeeded(out, out.commit(), error);
}

} // namespace tavrix
