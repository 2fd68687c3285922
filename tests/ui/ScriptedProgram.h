#pragma once
// The program as the windows' tests drive it: its windows shown on the offscreen
// platform and every question answered by the scripted answerer.

#include <memory>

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

} // namespace tavrix::ui
