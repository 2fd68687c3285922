#pragma once
// Crash recovery for the editor's listing. While the listing has changes that are
// not saved, the editor writes it now and then to a recovery file in the user's
// data folder (QStandardPaths::AppDataLocation, "recovery" below it); a save, a
// normal close or a listing replaced after the save question removes the file.
// A recovery file left behind by a program that is no longer running was left
// by a program that did not end normally; the next start offers it back.
//
// Each program keeps its own recovery file for each listing, named after the
// listing's canonical path and the program's process, so that two programs on
// one listing never write, offer or remove each other's copy. A recovery file
// holds, in UTF-8: the line "TAVRIX recovery", the listing's absolute canonical
// path (an empty line for a listing without a file), then the listing's text as
// the editor showed it. It is written whole or not at all (FileWrite).
//
// Beside them, a mark per listing tells a program that another one has that
// listing open (ListingLock).

#include <vector>

#include <QDateTime>
#include <QString>

namespace tavrix::ui {

// The folder the recovery files are kept in.
QString RecoveryFolder();

// The path a listing file is known by: absolute, with every symbolic link
// followed; absolute as it stands when the file does not exist (yet).
QString CanonicalListingPath(const QString& path);

// This program's recovery file for the listing of `listingPath`; a listing
// without a file has one too.
QString RecoveryFileFor(const QString& listingPath);

// Writes the recovery file with the listing's canonical path; false with `error`
// set when it could not be written.
bool WriteRecovery(const QString& recoveryFile, const QString& listingPath, const QString& text, QString& error);

struct RecoveredListing {
    QString recoveryFile;
    QString listingPath; // empty: the listing had no file (or no absolute path)
    QString text;
    QDateTime written;
    bool savedSince = false; // the listing's file changed after the copy was written
};

// The recovery files worth offering, newest first: those left by programs that
// are no longer running whose text is in no file. A copy whose listing's file
// holds its very text is stale and removed; a running program's copy is left
// alone.
std::vector<RecoveredListing> FindRecoveries();

// Which listing files this program has open, for other programs to see: a
// mark per program and listing in the user's data folder ("open" below it,
// "KEY-PID.open"), made
// when the editor opens or saves a listing and removed when it lets go of it.
class ListingLock {
  public:
    ListingLock() = default;
    ~ListingLock() { Release(); }
    ListingLock(const ListingLock&) = delete;
    ListingLock& operator=(const ListingLock&) = delete;

    // The process id of another running program that has the listing at
    // `path` open; 0 when none. Marks left by programs that ended are removed.
    static qint64 HolderOf(const QString& path);
    // Marks the listing at `path` as open in this program (letting go of the
    // one held before).
    void Hold(const QString& path);
    void Release();

  private:
    QString mark_; // the mark file made; empty: none
};

} // namespace tavrix::ui
