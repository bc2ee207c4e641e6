/*
 * Supplies the cable options shared by the link commands and a Session that makes Ctrl-C cancel a
 * transfer and draws its progress. A Session records its link in gInterruptible, opens the gWakeUp
 * pipe, starts a watchdog thread and installs the SIGINT handler; the handler cancels the link and
 * writes a byte to the pipe. The watchdog, woken by that byte, gives the transfer kCancelGrace to
 * end by itself and otherwise prints "cancelled" and ends the process. The destructor undoes all
 * of this, waking the watchdog with an 'e' so that it returns.
 */
#include "LinkCommand.h"

#include "Cli.h"
#include "QtStrings.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// How long a cancelled transfer may take to end by itself before the program ends it: the
// library checks for a cancel only between blocks, not while it waits for an acknowledgement.
constexpr std::chrono::milliseconds kCancelGrace{1500};

// Set only while a Session lives; the handler reads it with a single atomic load.
std::atomic<CalculatorLink*> gInterruptible{nullptr};
// The signal handler's word to the watchdog thread: 'i' for Ctrl-C, 'e' when the session ends.
int gWakeUp[2] = {-1, -1};
constexpr char kInterrupted = 'i';
constexpr char kEnded = 'e';

// Uses only an atomic load, the link's cancel and write(); if the pipe was never made, gWakeUp[1]
// is -1 and the write simply fails.
extern "C" void onInterrupt(int) {
    if (CalculatorLink* link = gInterruptible.load()) {
        link->cancel(); // an atomic store: safe in a signal handler
    }
    const char byte = kInterrupted;
    [[maybe_unused]] const ssize_t n = write(gWakeUp[1], &byte, 1);
}

// The next byte on fd, waiting until deadline at most; 0 when none came.
char nextByte(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        // A deadline of time_point::max() waits without limit (-1); otherwise the time left,
        // clamped at 0 once it has passed, so poll returns at once.
        const int ready = poll(&waiting, 1,
                               deadline == std::chrono::steady_clock::time_point::max()
                                   ? -1
                                   : static_cast<int>(std::max<long>(0, left.count())));
        // A signal that breaks poll retries with the time recomputed from the deadline, so the
        // total wait does not grow.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char byte = 0;
        // A timeout, a poll error or a failed read all give 0, which is neither 'i' nor 'e'.
        if (ready <= 0 || read(fd, &byte, 1) != 1) {
            return 0;
        }
        return byte;
    }
}

} // namespace

std::vector<QCommandLineOption> LinkCommand::cableOptions() {
    return {
        QCommandLineOption(QStringLiteral("cable"),
                           QStringLiteral("usb (the first SilverLink or DirectLink found; the "
                                          "default),\nsilverlink, directlink, graylink, "
                                          "blacklink or tiemu"),
                           QStringLiteral("KIND")),
        QCommandLineOption(QStringLiteral("port"), QStringLiteral("1 to 4"), QStringLiteral("N"))};
}

std::vector<CommandLine::Value> LinkCommand::cableValues() {
    QStringList kinds;
    for (const CableKind kind : allCableKinds()) {
        kinds << toQString(cableKindName(kind));
    }
    // The cable names come from allCableKinds through cableKindName, so the completed values
    // follow the library's list; the ports are the same 1 to 4 that cableOptionsOf checks.
    return {{QStringLiteral("cable"), kinds},
            {QStringLiteral("port"),
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}}};
}

std::optional<LinkCommand::CableOptions> LinkCommand::cableOptionsOf(const CommandLine& line) {
    CableOptions options;
    if (line.isSet(QStringLiteral("cable"))) {
        const std::optional<CableKind> kind =
            cableKindFromName(toStdString(line.value(QStringLiteral("cable"))));
        if (!kind) {
            return std::nullopt;
        }
        options.kind = *kind;
    }
    if (line.isSet(QStringLiteral("port"))) {
        bool number = false;
        const int port = line.value(QStringLiteral("port")).toInt(&number);
        // For example "--port 5" or "--port x" gives nullopt; an option that is not given keeps
        // CableOptions' own default.
        if (!number || port < 1 || port > 4) {
            return std::nullopt;
        }
        options.port = port;
    }
    return options;
}

std::unique_ptr<CalculatorLink> LinkCommand::open(const CableOptions& options,
                                                  CalculatorModel model, QTextStream& err) {
    Result<std::unique_ptr<CalculatorLink>> opened =
        CalculatorLink::open(options.kind, options.port, model);
    // On failure the library's message is printed with the program prefix and null is returned;
    // callers must test for null.
    if (!opened) {
        err << Cli::kPrefix << toQString(opened.error()) << '\n';
        return nullptr;
    }
    return std::move(*opened);
}

void LinkCommand::Session::watchForInterrupt() {
    // Ctrl-C is for the thread that talks to the calculator.
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    // pthread_sigmask acts on this thread only, so the handler, and its interruption of a blocked
    // cable read, land on another thread.
    pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
    const auto never = std::chrono::steady_clock::time_point::max();
    // An 'e' or a failed read before any Ctrl-C means the session ended normally: returning lets
    // the destructor's join finish.
    if (nextByte(gWakeUp[0], never) != kInterrupted) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kCancelGrace;
    // Further Ctrl-C bytes keep waiting toward the same deadline rather than a new one; an 'e'
    // ends the wait, and only silence until the deadline ends the program.
    for (char byte = kInterrupted; byte == kInterrupted;) {
        byte = nextByte(gWakeUp[0], deadline);
        if (byte == 0) {
            // Straight to the descriptor, in one call: the other thread may hold the stream.
            static constexpr char kNewLine[] = "\n";
            static constexpr char kCancelled[] = "cancelled\n";
            const iovec message[] = {{const_cast<char*>(kNewLine), sizeof kNewLine - 1},
                                     {const_cast<char*>(Cli::kPrefix), sizeof Cli::kPrefix - 1},
                                     {const_cast<char*>(kCancelled), sizeof kCancelled - 1}};
            [[maybe_unused]] const ssize_t n = writev(STDERR_FILENO, message, std::size(message));
            // _exit ends the process at once with kFailed, without destructors or stream flushing,
            // while the other thread is still inside the library.
            _exit(Cli::kFailed);
        }
    }
}

LinkCommand::Session::Session(CalculatorLink& link, QTextStream& err)
    : link_(link), err_(err), terminal_(err.device() != nullptr && isatty(STDERR_FILENO) == 1) {
    gInterruptible = &link_;
    // If pipe2 fails no watchdog starts, and Ctrl-C then only cancels the link.
    if (pipe2(gWakeUp, O_CLOEXEC) == 0) {
        watchdog_ = std::thread([this] { watchForInterrupt(); });
    }
    // Without SA_RESTART, a read of the cable that Ctrl-C interrupts returns at once.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Installed after gInterruptible and the pipe are set, so the handler finds both ready the
    // first time it runs.
    sigaction(SIGINT, &action, nullptr);
    link_.setProgress([this](std::size_t done, std::size_t total) {
        if (!terminal_ || total == 0) {
            return;
        }
        constexpr std::size_t kWidth = 30;
        // Multiplying before dividing keeps the fraction: done 5 of total 20 gives 5 * 30 / 20 = 7
        // '#' and 23 spaces, then 25%; a total of 0 has already returned, so nothing divides by
        // zero.
        const std::size_t filled = done * kWidth / total;
        err_ << '\r' << label_ << " [" << QString(static_cast<qsizetype>(filled), u'#')
             << QString(static_cast<qsizetype>(kWidth - filled), u' ') << "] "
             << static_cast<qulonglong>(done * 100 / total) << '%';
        err_.flush();
        drawn_ = true;
    });
}

void LinkCommand::Session::endLine() {
    // Moves past a drawn bar so later messages start on a fresh line; with nothing drawn it writes
    // nothing.
    if (drawn_) {
        err_ << '\n';
        err_.flush();
        drawn_ = false;
    }
}

LinkCommand::Session::~Session() {
    endLine();
    link_.setProgress(nullptr);
    std::signal(SIGINT, SIG_DFL);
    gInterruptible = nullptr;
    // The handler is already back to SIG_DFL, so no 'i' can follow this 'e', and the join returns
    // once the watchdog reads it.
    if (watchdog_.joinable()) {
        const char byte = kEnded;
        [[maybe_unused]] const ssize_t n = write(gWakeUp[1], &byte, 1);
        watchdog_.join();
    }
    // Both ends are closed and set back to -1, so the next Session starts from a fresh pair.
    for (int& fd : gWakeUp) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}
