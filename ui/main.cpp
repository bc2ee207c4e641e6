// The wizard: one window that builds and edits icon databases for the calculator.
//   ksicons-wizard [--folder DIR] [FILE]
#include "ApplicationIcon.h"
#include "Form3.h"
#include "Version.h"
#include "WorkingFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QMessageBox>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kContinue = -1;
constexpr int kUsage = 2;

struct Options {
    QString folder; // absolute, empty when not given
    QString file;   // absolute, empty when not given
};

// Ctrl+C in a terminal or SIGTERM at logout quit as closing the window does, so that the
// scratch files are cleaned up. The handler only writes to a pipe; the event loop reads it.
int quitPipe[2] = {-1, -1};

extern "C" void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(quitPipe[1], &byte, 1);
}

void catchQuitSignals() {
    if (pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the default action then ends the program, as before
    }
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void quitOnSignalsFromNowOn(QApplication& app) {
    if (quitPipe[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char buffer[16];
        while (read(quitPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
}

// QApplication takes its own options out of the command line (-platform, -style, ...); the
// parser runs before it and must let them through.
void acceptQtOptions(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
          "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "session",
          "display", "style", "stylesheet", "name"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Reads the command line with a QCoreApplication, which needs no display, so that --help,
// --version and mistakes are answered without a window. Returns kContinue to go on.
int parseCommandLine(int& argc, char** argv, Options& options) {
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Builds and edits icon databases for Kestrane, the desktop shell of the "
                       "TI-89, TI-92 Plus and Voyage 200."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Keeps the scratch files and writes the databases in <dir>, created when "
                       "missing. Without it: beside the program in its build folder, else "
                       "\"%1\" in the documents folder.")
            .arg(QLatin1String(WorkingFolder::kDocumentsSubfolder)),
        QStringLiteral("dir"));
    parser.addOptions({help, version, folder});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A database (.89y or .9xy) to open."),
                                 QStringLiteral("[file]"));
    acceptQtOptions(parser);

    const auto usageError = [&](const QString& problem) {
        std::fprintf(stderr, "ksicons-wizard: %s\n%s", qPrintable(problem),
                     qPrintable(parser.helpText()));
        return kUsage;
    };
    if (!parser.parse(QCoreApplication::arguments())) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("ksicons-wizard %s\n", KSICONS_VERSION);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return usageError(QStringLiteral("one file at most"));
    }
    // Relative paths are taken from where the program was started: the window changes the
    // current folder to its working folder.
    if (parser.isSet(folder)) {
        options.folder = QDir::current().absoluteFilePath(parser.value(folder));
    }
    if (!files.isEmpty()) {
        options.file = QDir::current().absoluteFilePath(files.front());
    }
    return kContinue;
}

} // namespace

int main(int argc, char** argv) {
    catchQuitSignals();
    Options options;
    if (const int status = parseCommandLine(argc, argv, options); status != kContinue) {
        return status;
    }

    QApplication app(argc, argv);
    quitOnSignalsFromNowOn(app);
    // The title of every message box, and where the settings are kept.
    QApplication::setApplicationName(QStringLiteral("ksicons"));
    QApplication::setOrganizationName(QStringLiteral("ksicons"));
    QApplication::setApplicationVersion(QStringLiteral(KSICONS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KSICONS_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // Small enough that every caption fits its label.
    QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));

    const WorkingFolder folder =
        WorkingFolder::choose(WorkingFolder::situationOfThisProgram(options.folder));
    if (const QString problem = folder.makeReady(); !problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Database Wizard for Kestrane"), problem);
        return 1;
    }
    Form3 window(folder.path(), nullptr, WorkingFolder::converterOfThisProgram());
    if (!window.ownsFolder()) {
        return 1; // another wizard works there; the window has said so
    }
    window.show();
    if (!options.file.isEmpty()) {
        window.openDatabaseFile(options.file);
    }
    return app.exec();
}
