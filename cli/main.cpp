// ksicons: lists, extracts and creates calculator files of icons, and sends them to a calculator
// and receives them back over a link cable, from the command line.
#include "Cli.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which is reported, instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = Cli::run(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
