#pragma once

#include <QString>
#include <QStringList>

// Runs the converter and waits for it to end.
class ConverterRunner {
public:
    struct Outcome {
        bool finished = false; // started and ended by itself within the time allowed
        int exitCode = -1;
        QString error; // why it did not finish, or what it printed on failure
    };

    virtual ~ConverterRunner() = default;
    virtual Outcome run(const QString& program, const QStringList& arguments,
                        const QString& workingDirectory, int timeoutMs) = 0;
    // Kills a converter under way at once (for a signal that ends the program while run()
    // waits); run() then reports it as not finished. Nothing when none runs.
    virtual void stop() {}
};
