#pragma once
// Parts the windows share: their layout, the Esc that stops a run, and menu helpers.

#include <QRect>
#include <QSize>
#include <QString>

class QAction;
class QBoxLayout;
class QPushButton;
class QMainWindow;
class QMenuBar;
class QWidget;

namespace tavrix::ui {

class Program;

// Makes `main` the window's content above a bottom panel of the given height,
// with no margins, and returns the panel.
QWidget* AddBottomPanel(QMainWindow* window, QWidget* main, const char* panelName, int height);

// A push button with its object name, added to the row; Enter does not press it.
QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const char* caption, const char* name);

// Esc in the window asks a running listing to stop; the Esc action is returned.
QAction* AddStopShortcut(QWidget* window, Program& program);

// F1 in the window opens the help window.
void AddHelpShortcut(QWidget* window, Program& program);

// The screen's free area for a window, and the room its frame takes; before a
// window is shown its frame is not known, so room is left for a title bar and
// thin borders.
QRect FreeArea(const QWidget* window);
QSize Frame(const QWidget* window);

// A window of `size` past its screen's edge comes back onto it (as far as it
// fits: the top-left corner stays on the screen).
void MoveOntoScreen(QWidget* window, QSize size);

// `r` moved (not resized) as far as it takes to lie within `area`; the top-left
// corner stays inside when it is too large.
QRect MovedWithin(QRect r, const QRect& area);

// The same within `room`, a part of the screen's free area given by the frame's
// outer edges.
void MoveInto(QWidget* window, QSize size, const QRect& room);

// The part of the free area beside `other` (a window's frame), right of it, below,
// left or above, where a frame of `wanted` goes best: one it fits in whole,
// preferring the one that holds the frame's present corner `now`, else the one
// that shows most of it. Empty when `other` leaves no room at all.
QRect RoomBeside(const QRect& free, const QRect& other, QSize wanted, QPoint now);

// The first start: the editor at the left of the screen's free area and the
// display beside it; on a screen too narrow for both, the display above and
// the editor below. Neither covers the other.
void PlaceSideBySide(QWidget* editor, QWidget* display);

// A window larger than its screen's free area, or past its edge, is brought
// within it.
void KeepOnScreen(QWidget* window);

// From now on, every time `window` is shown it is brought within the screen's
// free area again once the window manager has framed and placed it (its frame is
// known only then, and a window manager may place it partly off the screen).
void KeepOnScreenWhenShown(QWidget* window);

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
