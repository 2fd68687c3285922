#pragma once
// The program as the windows' tests drive it: its windows shown on the offscreen
// platform and every question answered by the scripted answerer.

#include <memory>

#include <QApplication>
#include <QTest>

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/CodeEditor.h"
#include "ui/Dialogs.h"
#include "ui/DisplayForm.h"
#include "ui/EditForm.h"
#include "ui/Program.h"

namespace tavrix::ui {

struct ScriptedProgram {
    ScriptedProgram() {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        program.SetDialogs(std::move(owned));
        program.ShowWindows();
    }
    TEditForm& editor() { return program.editor(); }
    TDisplayForm& display() { return program.display(); }
    CodeEditor* memo() { return program.editor().EditMemo(); }
    // The listing, counted as unchanged.
    void SetListing(const QString& text) {
        memo()->setPlainText(text);
        memo()->document()->setModified(false);
    }
    QStringList Lines() { return memo()->toPlainText().split('\n'); }
    void CaretToLine(int line) {
        memo()->setTextCursor(QTextCursor(memo()->document()->findBlockByNumber(line)));
    }
    // The texts of the boxes shown so far.
    QStringList BoxTexts() const {
        QStringList texts;
        for (const auto& b : dialogs->boxes) texts << b.text;
        return texts;
    }

    Program program;
    ScriptedDialogs* dialogs = nullptr;
};

// The main of a windows test binary: runs the test class named first on the
// command line, or every one when none is named; the other arguments go to Qt Test.
template <class... TestClasses> int RunTestClasses(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString(argv[1]) : QString();
    QStringList args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args << argv[i];
    int failed = 0;
    auto run = [&](QObject&& test) {
        if (only.isEmpty() || only == test.metaObject()->className()) failed += QTest::qExec(&test, args);
    };
    (run(TestClasses()), ...);
    return failed;
}

} // namespace tavrix::ui
