#pragma once
// Helpers for the windows' menus.

#include <QString>

class QAction;
class QMenuBar;

namespace tavrix::ui {

class Program;

// An item whose dialog or tool comes later: shown, but disabled for good.
void MarkLater(QAction* action);

// The Help menu with its four documents.
void AddHelpMenu(QMenuBar* bar, Program& program);

// The item at "Menu/Item" or "Menu/Submenu/Item" (captions with their '&'), or a
// top-level item given by its caption alone; nullptr when there is none.
QAction* FindMenuAction(QMenuBar* bar, const QString& path);

// Enables or disables every item but the Help menu's and those marked for later.
void SetMenusEnabled(QMenuBar* bar, bool enabled);

} // namespace tavrix::ui
