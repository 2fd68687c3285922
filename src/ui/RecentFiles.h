#pragma once
// What the program remembers between sessions, in the user's settings: the
// listings opened last (newest first) and the places and sizes of its windows.
// Nothing is read or written until Remember is given a settings store, so tests
// and the screenshot run start from the same state every time.

#include <functional>

#include <QStringList>

class QMenu;
class QSettings;
class QWidget;

namespace tavrix::ui {

class RecentFiles {
public:
    static constexpr int MaxFiles = 8;

    // From now on the list and the window places live in `settings` (not owned).
    void Remember(QSettings* settings);
    bool Remembering() const { return settings_ != nullptr; }

    QStringList Files() const { return files_; }
    // A file was opened or saved: it goes to the top of the list.
    void Add(const QString& path);
    void Clear();

    // Fills `menu` with one item per file, calling open(path), and a Clear item.
    void FillMenu(QMenu* menu, const std::function<void(const QString&)>& open);

    // Puts the window where it was last (when that place is on a screen now), and
    // keeps its place as it closes.
    // False when there is no such place.
    bool RestoreWindow(QWidget* window, const QString& key) const;
    void SaveWindow(const QWidget* window, const QString& key) const;

private:
    void Store() const;
    QSettings* settings_ = nullptr;
    QStringList files_;
};

} // namespace tavrix::ui
