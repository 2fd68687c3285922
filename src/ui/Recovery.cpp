#include "ui/Recovery.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/FileWrite.h"
#include "core/InputFile.h"
#include "ui/ListingFile.h"

namespace tavrix::ui {
namespace {

constexpr const char* FirstLine = "TAVRIX recovery";
constexpr const char* Suffix = ".tavrec";

bool ReadRecovery(const QFileInfo& info, RecoveredListing& r) {
    std::string bytes, why;
    if (!ReadWholeFile(info.absoluteFilePath().toLocal8Bit().toStdString(), MostRecoveryBytes, bytes, why))
        return false;
    const QString all = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const qsizetype first = all.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : all.indexOf('\n', first + 1);
    if (second < 0 || all.left(first) != FirstLine) return false;
    r.recoveryFile = info.absoluteFilePath();
    r.listingPath = all.mid(first + 1, second - first - 1);
    // A path that is not absolute names a file only from the folder it was
    // typed in, which is not known here: it is taken as no path at all.
    if (!QFileInfo(r.listingPath).isAbsolute()) r.listingPath.clear();
    r.text = all.mid(second + 1);
    r.written = info.lastModified();
    return true;
}

// The name a listing is known by in the recovery folder.
QString ListingKey(const QString& listingPath) {
    return QString::fromLatin1(
        QCryptographicHash::hash(CanonicalListingPath(listingPath).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

// The process that wrote a recovery file, from its name ("KEY-PID.tavrec");
// 0 when the name holds none.
qint64 WriterOf(const QFileInfo& info) {
    const QString base = info.completeBaseName();
    const qsizetype dash = base.lastIndexOf('-');
    bool ok = false;
    const qint64 pid = dash < 0 ? 0 : base.mid(dash + 1).toLongLong(&ok);
    return ok ? pid : 0;
}

// Whether `pid` is another program of this kind that is running now: a process
// of that number whose program is this one's.
bool OtherProgramRunning(qint64 pid) {
    if (pid <= 0 || pid == QCoreApplication::applicationPid()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const QString exe = QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget();
    // Where the system does not tell, a live process of that number counts.
    return exe.isEmpty() || QFileInfo(exe).fileName() == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

namespace {

// Where the marks of the listings open in running programs are kept.
QString OpenMarksFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("open");
}

} // namespace

QString RecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("recovery");
}

QString CanonicalListingPath(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString RecoveryFileFor(const QString& listingPath) {
    const QString key = listingPath.isEmpty() ? QString("new") : ListingKey(listingPath);
    return QDir(RecoveryFolder()).filePath(key + "-" + QString::number(QCoreApplication::applicationPid()) + Suffix);
}

bool WriteRecovery(const QString& recoveryFile, const QString& listingPath, const QString& text, QString& error) {
    if (!QDir().mkpath(QFileInfo(recoveryFile).absolutePath())) {
        error = "Cannot make the folder " + QFileInfo(recoveryFile).absolutePath();
        return false;
    }
    const QByteArray bytes =
        (QString(FirstLine) + '\n' + CanonicalListingPath(listingPath) + '\n' + text).toUtf8();
    return WriteFileWhole(recoveryFile, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          error);
}

std::vector<RecoveredListing> FindRecoveries() {
    std::vector<RecoveredListing> found;
    const QFileInfoList files =
        QDir(RecoveryFolder()).entryInfoList({QString("*") + Suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        if (OtherProgramRunning(WriterOf(info))) continue; // its program still keeps it
        RecoveredListing r;
        if (!ReadRecovery(info, r)) continue;
        const QFileInfo listing(r.listingPath);
        if (!r.listingPath.isEmpty() && listing.exists()) {
            ListingFile file;
            QString error;
            if (ReadListingFile(r.listingPath, file, error) && file.text == r.text) {
                QFile::remove(r.recoveryFile); // the file holds it: nothing left to recover
                continue;
            }
            // Saved since by a program that never had this copy (another one on
            // the same listing, or a later start that left it for later): what
            // the copy holds is in no file, so it is still offered.
            r.savedSince = listing.lastModified() >= r.written;
        }
        found.push_back(std::move(r));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const RecoveredListing& a, const RecoveredListing& b) { return a.written > b.written; });
    return found;
}

qint64 ListingLock::HolderOf(const QString& path) {
    const QFileInfoList marks =
        QDir(OpenMarksFolder()).entryInfoList({ListingKey(path) + "-*.open"}, QDir::Files);
    qint64 holder = 0;
    for (const QFileInfo& mark : marks) {
        const qint64 pid = WriterOf(mark);
        if (pid == QCoreApplication::applicationPid()) continue;
        if (OtherProgramRunning(pid)) holder = pid;
        else QFile::remove(mark.absoluteFilePath()); // its program ended without letting go
    }
    return holder;
}

void ListingLock::Hold(const QString& path) {
    Release();
    if (path.isEmpty() || !QDir().mkpath(OpenMarksFolder())) return;
    const QString mark = QDir(OpenMarksFolder()).filePath(ListingKey(path) + "-" +
                                                         QString::number(QCoreApplication::applicationPid()) + ".open");
    QFile file(mark);
    if (file.open(QIODevice::WriteOnly)) mark_ = mark;
}

void ListingLock::Release() {
    if (!mark_.isEmpty()) QFile::remove(mark_);
    mark_.clear();
}

} // namespace tavrix::ui
