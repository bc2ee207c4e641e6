#include "QProcessConverterRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

ConverterRunner::Outcome QProcessConverterRunner::run(const QString& program,
                                                      const QStringList& arguments,
                                                      const QString& workingDirectory,
                                                      int timeoutMs) {
    Outcome outcome;
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A converter must not outlive a wizard that is killed while it waits: it would write its
    // file over a name the wizard no longer looks after.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127); // the parent died before the line above took effect
        }
    });
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        outcome.error = process.errorString();
        return outcome;
    }
    // Blocking in waitForFinished would keep a signal from being handled until the converter
    // ends, and the program would then go on to install its file after it was told to end.
    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
    timeout.start(timeoutMs);
    running_ = &process;
    stopped_ = false;
    if (process.state() != QProcess::NotRunning) {
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    running_ = nullptr;
    if (process.state() != QProcess::NotRunning || stopped_) {
        process.kill();
        process.waitForFinished(-1);
        outcome.error = stopped_
                            ? QStringLiteral("it was stopped")
                            : QStringLiteral("no answer after %1 seconds").arg(timeoutMs / 1000.0);
        return outcome;
    }
    outcome.finished = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!outcome.finished && outcome.error.isEmpty()) {
        outcome.error = QStringLiteral("it crashed");
    }
    return outcome;
}

void QProcessConverterRunner::stop() {
    if (running_ == nullptr) {
        return;
    }
    stopped_ = true;
    running_->kill();
}
