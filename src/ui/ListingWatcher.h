#pragma once
// Watches the file the editor's listing belongs to and, when another program
// changes it, offers to load the new version. The editor's text is never
// replaced without that question, and the question says so when the listing has
// changes of its own that are not saved. A file written back with the very
// bytes the editor read or saved (the editor's own save, a touch) asks nothing.

#include <QByteArray>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace tavrix::ui {

class Program;
class TEditForm;

class ListingWatcher : public QObject {
public:
    ListingWatcher(TEditForm& editor, Program& program);

    // The file the listing now belongs to, as it is on the disk now (called
    // after every open and save); empty: a new listing, nothing to watch.
    void Follow(const QString& path);
    QString Followed() const { return path_; }

    // Compares the file with what the editor last read or wrote, and asks when it
    // differs. The file system's notices call it after a short wait (another
    // program may write a file in pieces); during a run it waits for the run's end.
    void CheckNow();

private:
    void WatchAgain();
    TEditForm& editor_;
    Program& program_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QString path_;
    QByteArray known_; // a hash of the bytes the editor read, saved or was asked about last
    bool asking_ = false;
};

} // namespace tavrix::ui
