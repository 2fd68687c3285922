/*
 * Keeps a short list of paths and the window rectangles in a settings store. A change to the list
 * is made in memory first and then written whole through Store, which does nothing while there is
 * no store.
 */
#include "ui/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace tavrix::ui {

void RecentFiles::Remember(QSettings* settings) {
    settings_ = settings;
    if (settings_ != nullptr) files_ = settings_->value("recentFiles").toStringList().mid(0, MaxFiles);
}

// The absolute path makes one file opened by two relative names a single entry. Removing it before
// the prepend moves a known file to the top: A, B, C with C added becomes C, A, B.
void RecentFiles::Add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    files_.removeAll(full);
    files_.prepend(full);
    while (files_.size() > MaxFiles) files_.removeLast();
    Store();
}

void RecentFiles::Clear() {
    files_.clear();
    Store();
}

void RecentFiles::FillMenu(QMenu* menu, const std::function<void(const QString&)>& open) {
    menu->clear();
    int n = 0;
    for (const QString& path : files_) {
        ++n;
        QAction* item = menu->addAction(QString("&%1 %2").arg(n).arg(QDir::toNativeSeparators(path)));
        // Both are captured by copy because the click comes after this call has returned.
        QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
    }
    if (files_.isEmpty()) menu->addAction("(none)")->setEnabled(false);
    menu->addSeparator();
    // Captures this, so the object must outlive the menu's items.
    QObject::connect(menu->addAction("&Clear the list"), &QAction::triggered, menu, [this] { Clear(); });
}

void RecentFiles::Store() const {
    if (settings_ != nullptr) settings_->setValue("recentFiles", files_);
}

bool RecentFiles::RestoreWindow(QWidget* window, const QString& key) const {
    if (settings_ == nullptr) return false;
    const QRect place = settings_->value(key + "/geometry").toRect();
    // A key never saved yields an invalid rectangle and ends here.
    if (!place.isValid()) return false;
    // A screen taken away since: the window stays where the program puts it.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(place)) {
            window->setGeometry(place);
            return true;
        }
    return false;
}

void RecentFiles::SaveWindow(const QWidget* window, const QString& key) const {
    if (settings_ != nullptr) settings_->setValue(key + "/geometry", window->geometry());
}

} // namespace tavrix::ui
