/*
 * Shows help pages from the program's resources in a text browser and keeps the title and document
 * name in step with the page.
 */
#include "ui/HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/WindowParts.h"

namespace tavrix::ui {

HelpWindow::HelpWindow() {
    // An open help window must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Also covers links followed inside the browser: "TAVRIX.html" gives "TAVRIX".
        document_ = url.fileName().section('.', 0, 0);
        setWindowTitle("TAVRIX Help - " + browser_->documentTitle());
    });
}

QString HelpWindow::Path(const QString& document) { return ":/help/" + document + ".html"; }

void HelpWindow::Open(const QString& document) {
    // Makes "qrc:/help/TAVRIX.html" from "TAVRIX".
    browser_->setSource(QUrl("qrc" + Path(document)));
    document_ = document;
    setWindowTitle("TAVRIX Help - " + browser_->documentTitle());
    KeepOnScreen(this);
    show();
    raise();
    activateWindow();
}

} // namespace tavrix::ui
