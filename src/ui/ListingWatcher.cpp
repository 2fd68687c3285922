#include "ui/ListingWatcher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "ui/EditForm.h"
#include "ui/Program.h"

namespace tavrix::ui {
namespace {

// Long enough for a program that writes a file in a few pieces to finish.
constexpr int SettleMilliseconds = 250;
// How often a check that a run put off is tried again.
constexpr int RunRetryMilliseconds = 500;

// The hash of the file's bytes; empty when it cannot be read.
QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

ListingWatcher::ListingWatcher(TEditForm& editor, Program& program)
    : QObject(&editor), editor_(editor), program_(program), watcher_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(SettleMilliseconds);
    connect(settle_, &QTimer::timeout, this, &ListingWatcher::CheckNow);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // A program that saves by renaming a new file over the old one takes the
        // watched file away: the new one is watched from here on.
        WatchAgain();
        settle_->start();
    });
}

void ListingWatcher::WatchAgain() {
    if (!path_.isEmpty() && QFileInfo::exists(path_) && !watcher_->files().contains(path_)) watcher_->addPath(path_);
}

void ListingWatcher::Follow(const QString& path) {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    path_ = path;
    known_ = path.isEmpty() ? QByteArray() : FileHash(path);
    WatchAgain();
}

void ListingWatcher::CheckNow() {
    if (path_.isEmpty() || asking_) return;
    if (program_.Running()) {
        settle_->start(RunRetryMilliseconds);
        return;
    }
    WatchAgain();
    const QByteArray now = FileHash(path_);
    // A file taken away, or not readable for the moment, leaves the listing as it is.
    if (now.isEmpty() || now == known_) return;
    known_ = now; // asked once for every change
    const QString question =
        editor_.Modified()
            ? path_ + " has been changed by another program, and the listing in the editor has changes "
                      "that are not saved. Load the new version and lose those changes?"
            : path_ + " has been changed by another program. Load the new version?";
    asking_ = true;
    const bool reload = program_.Ask(BoxKind::Confirmation, question, BoxButtons::YesNo) == BoxAnswer::Yes;
    asking_ = false;
    if (reload) editor_.LoadListing(path_);
}

} // namespace tavrix::ui
