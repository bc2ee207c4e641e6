#pragma once

#include "ConverterRunner.h"

// Starts the converter by its path with an argument list, never through a shell, and blocks
// (sleeping, not polling) until it ends or the time runs out; then it is killed.
class QProcessConverterRunner : public ConverterRunner {
public:
    Outcome run(const QString& program, const QStringList& arguments,
                const QString& workingDirectory, int timeoutMs) override;
};
