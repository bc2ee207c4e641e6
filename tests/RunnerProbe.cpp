// Runs a program the way "Create!" runs the converter, so that a test can kill this process
// while it waits: runner_probe PROGRAM
#include "QProcessConverterRunner.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    QProcessConverterRunner runner;
    runner.run(QString::fromLocal8Bit(argv[1]), {}, QStringLiteral("."), 60000);
    return 0;
}
