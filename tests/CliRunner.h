#pragma once

#include "Cli.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

// The companion run in this process, in a folder of its own: what it printed on each stream.
class CliRunner : public testing::Test {
public:
    QTemporaryDir dir;
    QString out;
    QString err;

    int run(const QStringList& arguments) {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = Cli::run(arguments, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return status;
    }

    QString at(const QString& name) const { return dir.filePath(name); }
};
