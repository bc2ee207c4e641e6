// ksicons: lists, extracts and creates calculator files of icons, and sends them to a calculator
// and receives them back over a link cable, from the command line.
#include "Cli.h"
#include "QtStrings.h"
#include "TemporaryFiles.h"

#include <QCoreApplication>

#include <csignal>

namespace {

// Qt and the image libraries under it speak up on their own ("libpng warning: ..."); the
// companion's promise is one line per failure, its own, so their words are dropped unless Qt
// is about to abort, and then said on one line.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        QTextStream(stderr) << Cli::kPrefix << message.simplified() << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    // A file-size limit then fails the write, which is reported, instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // A signal in the middle of a write removes its temporaries (receive writes from here).
    TemporaryFiles::removeOnSignals();
    // Replaced by a QGuiApplication when a picture draws text (GuiOnDemand.h): whichever is there
    // at the end is the one deleted.
    new QCoreApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // From argv itself: QCoreApplication::arguments() turns bytes that are not UTF-8 into U+FFFD,
    // and a file name made of them would then name another file.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << toQString(argv[i]);
    }
    const int status = Cli::run(arguments, out, err);
    out.flush();
    err.flush();
    delete QCoreApplication::instance();
    return status;
}
