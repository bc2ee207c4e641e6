// The wizard: one window that builds and edits icon databases for the calculator.
//   ksicons-wizard [--folder DIR] [FILE]
#include "ApplicationIcon.h"
#include "Messages.h"
#include "PageWidgets.h"
#include "QtStrings.h"
#include "QtUserDialogs.h"
#include "QuitSignals.h"
#include "Translations.h"
#include "Twips.h"
#include "Version.h"
#include "WizardWindow.h"
#include "WorkingFolder.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFont>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kContinue = -1;
constexpr int kUsage = 2;

struct Options {
    QString folder; // absolute, empty when not given
    QString file;   // absolute, empty when not given
};

// Qt's file classes reach only folders whose names are UTF-8: another name would silently
// become another folder.
bool isUtf8(const char* bytes) {
    const QByteArray given(bytes);
    return QString::fromUtf8(given).toUtf8() == given;
}

// Whether the value parsed for --folder came from an argument that is not UTF-8, as the value
// itself ("--folder X") or behind the option ("--folder=X").
bool folderNameIsNotUtf8(const QString& value, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (isUtf8(argv[i])) {
            continue;
        }
        const QString argument = toQString(argv[i]);
        if (argument == value || argument == QStringLiteral("--folder=") + value ||
            argument == QStringLiteral("-folder=") + value) {
            return true;
        }
    }
    return false;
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
    translations::install();
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Messages::description());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Messages::helpOption());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Messages::versionOption());
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        Messages::folderOption(QLatin1String(WorkingFolder::kDocumentsSubfolder),
                               QLatin1String(WorkingFolder::kScratchSubfolder)),
        QStringLiteral("dir"));
    parser.addOptions({help, version, folder});
    parser.addPositionalArgument(QStringLiteral("file"), Messages::fileArgument(),
                                 QStringLiteral("[file]"));
    acceptQtOptions(parser);

    const auto usageError = [&](const QString& problem) {
        std::fprintf(stderr, "ksicons-wizard: %s\n%s", qPrintable(problem),
                     qPrintable(parser.helpText()));
        return kUsage;
    };
    // From argv itself: QCoreApplication::arguments() has already turned bytes that are not
    // UTF-8 into U+FFFD, which names no file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << toQString(argv[i]);
    }
    if (!parser.parse(arguments)) {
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
        return usageError(Messages::oneFileAtMost());
    }
    // Relative paths are taken from where the program was started: the window changes the
    // current folder to its working folder.
    if (parser.isSet(folder)) {
        if (folderNameIsNotUtf8(parser.value(folder), argc, argv)) {
            std::fprintf(stderr, "ksicons-wizard: %s\n", qPrintable(Messages::folderNotUtf8()));
            return kUsage;
        }
        options.folder = QDir::current().absoluteFilePath(parser.value(folder));
    }
    if (!files.isEmpty()) {
        options.file = QDir::current().absoluteFilePath(files.front());
    }
    return kContinue;
}

// Qt takes the desktop's font from a platform theme it chooses by these variables; without
// them the font is Qt's own fallback, which no user chose.
bool desktopSetsFont() {
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    return false;
}

// The whole run, up to the window and the application gone.
int run(int argc, char** argv) {
    Options options;
    if (const int status = parseCommandLine(argc, argv, options); status != kContinue) {
        return status;
    }

    QApplication app(argc, argv);
    translations::install();
    WizardWindow* shown = nullptr; // the window, once there is one
    QuitSignals::listen(app, [&shown] {
        if (shown != nullptr) {
            shown->endAtOnce();
        }
    });
    // The title of every message box, and where the settings are kept.
    QApplication::setApplicationName(QStringLiteral("ksicons"));
    QApplication::setOrganizationName(QStringLiteral("ksicons"));
    QApplication::setApplicationVersion(QStringLiteral(KSICONS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KSICONS_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // The wizard's own font, small enough that every caption fits its label, unless the desktop
    // sets one; the pages then grow or shrink with it.
    QFont font(QStringLiteral("Nimbus Sans"), 8);
    if (desktopSetsFont()) {
        font = QApplication::font();
    }
    QApplication::setFont(font);
    setTwipsScale(pagewidgets::scaleForFont(font));

    const WorkingFolder folder =
        WorkingFolder::choose(WorkingFolder::situationOfThisProgram(options.folder));
    // A scratch folder that is a link, or another user's, is refused here, before the start-up
    // cleanup or the lock could touch it. Said on standard error too, for a start from a terminal.
    if (const Status ready = folder.makeReady(); !ready) {
        const QString problem = toQString(ready.error());
        std::fprintf(stderr, "ksicons-wizard: %s\n", problem.toLocal8Bit().constData());
        QtUserDialogs(nullptr).message(problem, UserDialogs::Icon::Critical);
        return 1;
    }
    if (QuitSignals::requested()) {
        return 1;
    }
    WizardWindow window(folder.path(), nullptr, WorkingFolder::converterOfThisProgram(),
                        folder.scratchPath());
    shown = &window;
    if (!window.ownsFolder()) {
        return 1; // another wizard works there, or the lock failed; the window has said so
    }
    if (!QuitSignals::requested()) {
        window.show();
        if (!options.file.isEmpty()) {
            window.openDatabaseFile(options.file);
        }
    }
    if (QuitSignals::requested()) {
        // The main loop ends at once, cleaning up as it does on a signal later.
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    QuitSignals::startedUp();
    const int status = app.exec();
    // Nothing else could tell: the window has said it on standard error.
    return window.changesLostAtEnd() ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    QuitSignals::catchThem();
    // A file-size limit makes a write fail with a reason to say, instead of ending the program
    // before it could say that the recovery copy was not written.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = run(argc, argv);
    // A run a signal ended, cleaned up by now, ends by that signal, whichever way it went.
    QuitSignals::endByTheSignal();
    return status;
}
