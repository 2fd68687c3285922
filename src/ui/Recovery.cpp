#include "ui/Recovery.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/FileWrite.h"
#include "core/InputFile.h"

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
    r.text = all.mid(second + 1);
    r.written = info.lastModified();
    return true;
}

} // namespace

QString RecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("recovery");
}

QString RecoveryFileFor(const QString& listingPath) {
    const QString name =
        listingPath.isEmpty()
            ? "new-" + QString::number(QCoreApplication::applicationPid())
            : QString::fromLatin1(QCryptographicHash::hash(QFileInfo(listingPath).absoluteFilePath().toUtf8(),
                                                           QCryptographicHash::Sha1)
                                      .toHex()
                                      .left(16));
    return QDir(RecoveryFolder()).filePath(name + Suffix);
}

bool WriteRecovery(const QString& recoveryFile, const QString& listingPath, const QString& text, QString& error) {
    if (!QDir().mkpath(QFileInfo(recoveryFile).absolutePath())) {
        error = "Cannot make the folder " + QFileInfo(recoveryFile).absolutePath();
        return false;
    }
    const QByteArray bytes = (QString(FirstLine) + '\n' + listingPath + '\n' + text).toUtf8();
    return WriteFileWhole(recoveryFile, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          error);
}

std::vector<RecoveredListing> FindRecoveries() {
    std::vector<RecoveredListing> found;
    const QFileInfoList files =
        QDir(RecoveryFolder()).entryInfoList({QString("*") + Suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        RecoveredListing r;
        if (!ReadRecovery(info, r)) continue;
        const QFileInfo listing(r.listingPath);
        if (!r.listingPath.isEmpty() && listing.exists() && listing.lastModified() >= r.written) continue;
        found.push_back(std::move(r));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const RecoveredListing& a, const RecoveredListing& b) { return a.written > b.written; });
    return found;
}

} // namespace tavrix::ui
