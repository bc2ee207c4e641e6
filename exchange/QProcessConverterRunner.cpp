#include "QProcessConverterRunner.h"

#include <QProcess>

ConverterRunner::Outcome QProcessConverterRunner::run(const QString& program,
                                                      const QStringList& arguments,
                                                      const QString& workingDirectory,
                                                      int timeoutMs) {
    Outcome outcome;
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        outcome.error = process.errorString();
        return outcome;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        outcome.error = QStringLiteral("no answer after %1 seconds").arg(timeoutMs / 1000.0);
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
