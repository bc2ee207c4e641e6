#pragma once

#include "Payload.h"

#include <QString>

// Reads the icon database inside a calculator file.
class CalculatorFile {
public:
    struct Result {
        PayloadReadResult payload;
        QString error; // why the file could not be read; empty when it was
    };

    // The reason a result's payload is unusable, as the second line of a message: that the file
    // could not be read, holds no database, or is damaged. Empty when the payload is usable.
    static QString problem(const Result& result);

    static Result read(const QString& path);
};
