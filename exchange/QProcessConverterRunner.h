#pragma once

#include "ConverterRunner.h"

class QProcess;

// Starts the converter by its path with an argument list, never through a shell, and waits
// until it ends or the time runs out; then it is killed. The wait runs the event loop without
// user input: the window takes no clicks, keys or closing meanwhile, but a signal that ends the
// program is still heard, and stop() kills the converter then.
class QProcessConverterRunner : public ConverterRunner {
public:
    Outcome run(const QString& program, const QStringList& arguments,
                const QString& workingDirectory, int timeoutMs) override;
    void stop() override;

private:
    QProcess* running_ = nullptr; // while run() waits
    bool stopped_ = false;
};
