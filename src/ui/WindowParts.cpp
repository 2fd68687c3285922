#include "ui/WindowParts.h"

#include <array>

#include <QAction>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Program.h"

namespace tavrix::ui {
namespace {

const char* const LaterProperty = "tavrixLater";

struct HelpItem {
    const char* caption;
    const char* document;
};
constexpr std::array<HelpItem, 4> HelpItems = {{{"&Commands", "TAVRIXComs"},
                                                {"&Help", "TAVRIX"},
                                                {"&Error Messages", "TAVRIXErr"},
                                                {"Con&versions", "TAVRIXCnvrt"}}};

QAction* FindIn(const QList<QAction*>& actions, const QStringList& parts, qsizetype at) {
    for (QAction* a : actions) {
        if (a->text() != parts[at]) continue;
        if (at + 1 == parts.size()) return a;
        if (a->menu() != nullptr) return FindIn(a->menu()->actions(), parts, at + 1);
    }
    return nullptr;
}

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
    QObject::connect(f1, &QAction::triggered, &program, [&program] { program.ShowHelp("TAVRIX"); });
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

QAction* FindMenuAction(QMenuBar* bar, const QString& path) {
    return FindIn(bar->actions(), path.split('/'), 0);
}

void SetMenusEnabled(QMenuBar* bar, bool enabled) {
    for (QAction* a : bar->actions()) {
        if (a->text() == "&Help" || a->property(LaterProperty).toBool()) continue;
        if (a->menu() != nullptr) SetEnabled(a->menu(), enabled);
        else a->setEnabled(enabled);
    }
}

} // namespace tavrix::ui
