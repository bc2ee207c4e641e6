/*
 * Opens a folder either by running the configured program with the folder as its last argument,
 * or, when that program cannot be found, through Qt's desktop services. Failure is reported only
 * through the callback, always from the event loop after open has returned. Each QProcess is a
 * child of the opener and deletes itself once it has finished or failed to start.
 */
#include "FolderOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

FolderOpener::FolderOpener(QObject* parent, QStringList command)
    : QObject(parent), command_(std::move(command)) {}

void FolderOpener::open(const QString& folder, Failed failed) {
    // An empty command, or a first word that is not found as an executable, leaves program empty
    // and falls back to desktop services.
    const QString program =
        command_.isEmpty() ? QString() : QStandardPaths::findExecutable(command_.constFirst());
    if (program.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
            // A zero-delay timer defers the failure report, so failed never runs inside open on
            // either path.
            QTimer::singleShot(0, this, [folder, failed] { failed(folder); });
        }
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(program);
    process->setArguments(command_.mid(1) << folder);
    // Its output is of no use to the window and must not fill a pipe.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this,
            [process, folder, failed](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                // A crash or any nonzero exit code counts as the folder not opened.
                if (status != QProcess::NormalExit || code != 0) {
                    failed(folder);
                }
            });
    connect(process, &QProcess::errorOccurred, this,
            [process, folder, failed](QProcess::ProcessError error) {
                // Only a failed start is handled here, because finished does not follow it; after
                // other errors, finished still cleans up and reports.
                if (error == QProcess::FailedToStart) {
                    process->deleteLater();
                    failed(folder);
                }
            });
    process->start();
}
