#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Opens a folder in the desktop's file manager through xdg-open and watches whether it did:
// xdg-open starts and returns even when no file manager answers, so its exit status is the
// only word the window gets. Without xdg-open, Qt's desktop services are asked instead.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    using Failed = std::function<void(const QString& folder)>;

    // program and its leading arguments open the folder given last (a seam for the tests).
    explicit FolderOpener(QObject* parent, QStringList command = {QStringLiteral("xdg-open")});

    // Returns at once; failed is called later, from the event loop, when the folder was not
    // opened. Nothing is waited for: a file manager may run for as long as it likes.
    void open(const QString& folder, Failed failed);

private:
    QStringList command_;
};
