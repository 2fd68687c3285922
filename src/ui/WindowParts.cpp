/*
 * Builds the parts the windows share: a panel below a main widget, buttons, the Esc and F1
 * shortcuts, and the Help menu with the switching of menu items, and works out where top-level
 * windows fit on the screen. Items disabled through MarkLater carry a property that the enabling
 * functions check, so they stay disabled when menus are switched off and on again. KeepOnScreen
 * first shrinks a window to the free area, then moves it by way of MoveInto and MovedWithin. In Qt
 * a widget's size leaves out the window frame while its position includes it, so the placement
 * code adds or subtracts Frame.
 */
#include "ui/WindowParts.h"

#include <array>
#include <chrono>

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/HelpWindow.h"
#include "ui/Program.h"

namespace tavrix::ui {
namespace {

// The dynamic property MarkLater sets on an action; SetEnabled and SetMenusEnabled pass over
// actions that have it.
const char* const LaterProperty = "tavrixLater";

struct HelpItem {
    const char* caption;
    const char* document;
};
constexpr std::array<HelpItem, 4> HelpItems = {{{"&Commands", "TAVRIXComs"},
                                                {"&Help", "TAVRIX"},
                                                {"&Error Messages", "TAVRIXErr"},
                                                {"Con&versions", "TAVRIXCnvrt"}}};

// Follows one caption per level, compared exactly, "&" included. A match with no submenu is passed
// over while captions remain, and the first match with a submenu decides the result: later actions
// of the same caption are not tried.
QAction* FindIn(const QList<QAction*>& actions, const QStringList& parts, qsizetype at) {
    for (QAction* a : actions) {
        if (a->text() != parts[at]) continue;
        if (at + 1 == parts.size()) return a;
        if (a->menu() != nullptr) return FindIn(a->menu()->actions(), parts, at + 1);
    }
    return nullptr;
}

// Recurses into submenus. A marked action is skipped together with everything below it.
void SetEnabled(QMenu* menu, bool enabled) {
    for (QAction* a : menu->actions()) {
        if (a->property(LaterProperty).toBool()) continue;
        a->setEnabled(enabled);
        if (a->menu() != nullptr) SetEnabled(a->menu(), enabled);
    }
}

} // namespace

QWidget* AddBottomPanel(QMainWindow* window, QWidget* main, const char* panelName, int height) {
    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the main widget all height beyond the panel's fixed one.
    layout->addWidget(main, 1);
    auto* panel = new QWidget(central);
    panel->setObjectName(panelName);
    panel->setFixedHeight(height);
    layout->addWidget(panel);
    window->setCentralWidget(central);
    return panel;
}

QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const char* caption, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button could be pressed by Enter typed in another field.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QAction* AddStopShortcut(QWidget* window, Program& program) {
    auto* esc = new QAction(window);
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(esc, &QAction::triggered, &program, [&program] { program.RequestStop(); });
    window->addAction(esc);
    return esc;
}

void AddHelpShortcut(QWidget* window, Program& program) {
    auto* f1 = new QAction(window);
    f1->setShortcut(Qt::Key_F1);
    f1->setShortcutContext(Qt::WindowShortcut);
    // On a word of the listing, F1 opens that word's entry; anywhere else the help.
    QObject::connect(f1, &QAction::triggered, &program, [&program, window] {
        // Null when the focus is not in a plain text editor; the test below then goes straight to
        // the general help without using the empty cursor.
        const auto* edit = qobject_cast<const QPlainTextEdit*>(window->focusWidget());
        const QTextCursor caret = edit ? edit->textCursor() : QTextCursor();
        if (!edit || !program.help().OpenWordAt(caret.block().text(), caret.positionInBlock()))
            program.ShowHelp("TAVRIX");
    });
    window->addAction(f1);
}

void MarkLater(QAction* action) {
    action->setProperty(LaterProperty, true);
    action->setEnabled(false);
}

void AddHelpMenu(QMenuBar* bar, Program& program) {
    QMenu* help = bar->addMenu("&Help");
    for (const HelpItem& item : HelpItems)
        QObject::connect(help->addAction(item.caption), &QAction::triggered, &program,
                         [&program, doc = QString(item.document)] { program.ShowHelp(doc); });
}

// The path is captions joined by "/", as in "&Help/&Commands"; null when a step is not found.
QAction* FindMenuAction(QMenuBar* bar, const QString& path) {
    return FindIn(bar->actions(), path.split('/'), 0);
}

// Help stays usable whatever `enabled` is. For a menu, its items are switched and not its title,
// so it can still be opened.
void SetMenusEnabled(QMenuBar* bar, bool enabled) {
    for (QAction* a : bar->actions()) {
        if (a->text() == "&Help" || a->property(LaterProperty).toBool()) continue;
        if (a->menu() != nullptr) SetEnabled(a->menu(), enabled);
        else a->setEnabled(enabled);
    }
}

QRect FreeArea(const QWidget* window) {
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize Frame(const QWidget* window) {
    // While a window manager is still framing a window the two sizes may not
    // agree yet: a frame outside any likely one counts as unknown.
    constexpr int LikelyFrame = 120;
    const QSize extra = window->frameGeometry().size() - window->geometry().size();
    // isEmpty is true when either side is 0 or less, so a window not framed yet, with a difference
    // of 0 by 0, gets the assumed 8 by 32.
    if (extra.isEmpty() || extra.width() > LikelyFrame || extra.height() > LikelyFrame) return QSize(8, 32);
    return extra;
}

// QRect's right() is left + width - 1, hence the + 1. In an area from 0 to 999, a rectangle 300
// wide at 900 moves to 700. One 1200 wide would have an upper limit of -200; std::max raises it to
// 0, which keeps clamp's limits in order and the left edge in view.
QRect MovedWithin(QRect r, const QRect& area) {
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));
    return r;
}

void MoveOntoScreen(QWidget* window, QSize size) { MoveInto(window, size, FreeArea(window)); }

void MoveInto(QWidget* window, QSize size, const QRect& room) {
    // `size` is without the frame, so the frame is added before the whole is fitted into the room.
    const QPoint to = MovedWithin(QRect(window->pos(), size + Frame(window)), room).topLeft();
    if (to != window->pos()) window->move(to);
}

// Looks at the strips right of, below, left of and above `other`, and returns the best one whole,
// not a rectangle of the wanted size. The result is a null rectangle when no strip is left.
QRect RoomBeside(const QRect& free, const QRect& other, QSize wanted, QPoint now) {
    constexpr int Gap = 8;
    const std::array<QRect, 4> sides = {
        QRect(QPoint(other.right() + 1 + Gap, free.top()), free.bottomRight()),
        QRect(QPoint(free.left(), other.bottom() + 1 + Gap), free.bottomRight()),
        QRect(free.topLeft(), QPoint(other.left() - 1 - Gap, free.bottom())),
        QRect(free.topLeft(), QPoint(free.right(), other.top() - 1 - Gap)),
    };
    // The area of the wanted window that the strip can show: 400 by 500 wanted in a strip 300 by
    // 900 gives 300 * 500 = 150000.
    auto shown = [&](const QRect& side) {
        return static_cast<long>(std::min(side.width(), wanted.width())) * std::min(side.height(), wanted.height());
    };
    QRect best;
    long bestScore = 0;
    for (const QRect& side : sides) {
        // A strip is invalid when `other` comes too near that edge of the screen to leave anything
        // beyond the gap.
        if (!side.isValid()) continue;
        // The shifted ranks, 2^42 for fitting and 2^41 for staying, lie far above any real pixel
        // count, so the area only decides between equals. They need a 64-bit long.
        const bool fits = side.width() >= wanted.width() && side.height() >= wanted.height();
        // Fitting whole counts first, staying where it is next, then what shows.
        const long score = (fits ? 4L << 40 : 0) + (fits && side.contains(now) ? 2L << 40 : 0) + shown(side);
        // On a tie the earlier strip wins, in the order right, below, left, above.
        if (score > bestScore) {
            best = side;
            bestScore = score;
        }
    }
    return best;
}

void PlaceSideBySide(QWidget* editor, QWidget* display) {
    constexpr int Gap = 8;
    const QRect free = FreeArea(editor);
    const QSize frame = Frame(editor);
    const int editorWidth = std::max(editor->minimumSizeHint().width(), std::min(editor->width(), 500));
    // Both frames and the gap come off: on a screen 1920 wide with frames of 8 and an editor of
    // 500, 1396 is left for the display.
    const int displayWidth = std::min(display->width(), free.width() - editorWidth - 2 * frame.width() - Gap);
    if (displayWidth >= display->minimumSizeHint().width()) {
        // Side by side: the editor at the left, the display beside it.
        editor->resize(editorWidth, std::min(editor->height(), free.height() - frame.height()));
        editor->move(free.topLeft());
        display->resize(displayWidth, std::min(display->height(), free.height() - frame.height()));
        display->move(free.left() + editorWidth + frame.width() + Gap, free.top());
        return;
    }
    // Too narrow a screen for both: the display above, the editor below it. On a
    // low screen (a high-density one counts its pixels in twos) the editor takes
    // a third of it at most, so that the page keeps room.
    const int EditorHeight = std::max(editor->minimumSizeHint().height(), std::min(220, free.height() / 3));
    const int displayHeight = std::max(display->minimumSizeHint().height(),
                                       std::min(display->height(), free.height() - EditorHeight - 2 * frame.height() - Gap));
    display->resize(std::min(display->width(), free.width() - frame.width()), displayHeight);
    display->move(free.topLeft());
    const int top = free.top() + displayHeight + frame.height() + Gap;
    // Uses the display's width as just resized, so this must follow that resize. The editor takes
    // the height left below the display, but not less than its minimum.
    editor->resize(std::min(free.width() - frame.width(), std::max(editor->width(), display->width())),
                   std::max(editor->minimumSizeHint().height(), free.bottom() + 1 - top - frame.height()));
    editor->move(free.left(), top);
}

namespace {

// Watches a window's showing; owned by the window.
class OnScreenKeeper : public QObject {
public:
    explicit OnScreenKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The check is put off, not done here, because the frame is not known yet at Show. With
        // the window as the timer's context, the call is dropped if the window is destroyed first.
        if (watched == window_ && event->type() == QEvent::Show)
            QTimer::singleShot(FramedAfter, window_, [w = window_] {
                if (w->isVisible()) KeepOnScreen(w);
            });
        return false;
    }

private:
    // Time for the window manager to frame and place a window it maps.
    static constexpr auto FramedAfter = std::chrono::milliseconds(150);
    QWidget* window_;
};

} // namespace

void KeepOnScreenWhenShown(QWidget* window) { new OnScreenKeeper(window); }

void KeepOnScreen(QWidget* window) {
    const QRect free = FreeArea(window);
    const QSize frame = Frame(window);
    // The minimum size wins over the screen, so a window may stay larger than the free area; the
    // move then keeps its top left corner in view.
    const QSize room = (free.size() - frame).expandedTo(window->minimumSizeHint());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    MoveOntoScreen(window, window->size());
}

} // namespace tavrix::ui
