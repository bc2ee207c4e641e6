#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

// The short help of the wizard, in the language of the window: what each page does, the icons,
// keys and undo, where the files go, sending to a calculator. One window, opened by F1 on any
// page at that page's section; its About button tells the version, licence and libraries.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the help at topic (a page's section: start, setup, summary, editor, explorer).
    static HelpWindow* showTopic(const QString& topic, QWidget* parent);

    // The help's bundled page for the language loaded.
    static QString pageUrl();
    // What the About box says.
    static QString aboutText();

    QString topic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

private:
    explicit HelpWindow(QWidget* parent);
    void showAbout();

    QTextBrowser* browser_;
    QString topic_;
};
