#pragma once
// Crash recovery for the editor's listing. While the listing has changes that are
// not saved, the editor writes it now and then to a recovery file in the user's
// data folder (QStandardPaths::AppDataLocation, "recovery" below it); a save, a
// normal close or a listing replaced after the save question removes the file.
// A recovery file left behind was left by a program that did not end normally;
// the next start offers it back.
//
// A recovery file holds, in UTF-8: the line "TAVRIX recovery", the path of the
// listing's file (an empty line for a listing without one), then the listing's
// text as the editor showed it. It is written whole or not at all (FileWrite).

#include <vector>

#include <QDateTime>
#include <QString>

namespace tavrix::ui {

// The folder the recovery files are kept in.
QString RecoveryFolder();

// The recovery file for the listing of `listingPath`: one per file, named after
// its path; a listing without a file has one per running program.
QString RecoveryFileFor(const QString& listingPath);

// Writes the recovery file; false with `error` set when it could not be written.
bool WriteRecovery(const QString& recoveryFile, const QString& listingPath, const QString& text, QString& error);

struct RecoveredListing {
    QString recoveryFile;
    QString listingPath; // empty: the listing had no file
    QString text;
    QDateTime written;
};

// The recovery files worth offering, newest first: those written after their
// listing's file last changed (or whose listing has no file, or no longer has it).
// Files that are older than their listing, or not recovery files, are left out.
std::vector<RecoveredListing> FindRecoveries();

} // namespace tavrix::ui
