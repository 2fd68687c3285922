#pragma once
// The help window: the four help documents, shipped with the program as
// resources, shown in a text browser.

#include <QWidget>

class QTextBrowser;

namespace tavrix::ui {

class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Opens "TAVRIXComs", "TAVRIX", "TAVRIXErr" or "TAVRIXCnvrt" at its start.
    void Open(const QString& document);
    QString Document() const { return document_; }
    QTextBrowser* Browser() const { return browser_; }

    // The resource path of a help document.
    static QString Path(const QString& document);

private:
    QTextBrowser* browser_;
    QString document_;
};

} // namespace tavrix::ui
