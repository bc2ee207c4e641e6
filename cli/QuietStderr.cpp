/*
 * Silences standard error for as long as a QuietStderr lives, by pointing descriptor 2 at
 * /dev/null and keeping a duplicate of the real one in realStderr. While that duplicate is held, a
 * Qt fatal message, std::terminate and five crash signals go through handlers that first put the
 * duplicate back with speakUp, so what ends the program is still seen. The constructor installs
 * every handler before it redirects. The destructor restores descriptor 2, then every previous
 * handler, and clears realStderr. Only one instance is quiet at a time: a second one finds
 * realStderr set and does nothing.
 */
#include "QuietStderr.h"

#include "Cli.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

// Standard error as it was while one is quiet, else -1: read by the handlers below.
std::atomic<int> realStderr{-1};
// Whether what ends the program said so itself (Qt's fatal message, the uncaught exception).
std::atomic<bool> explained{false};

// The handlers that were in place before the constructor. The destructor puts them back, and
// onMessage and onTerminate call on to them; either may be null, and is then skipped.
QtMessageHandler previousMessages = nullptr;
std::terminate_handler previousTerminate = nullptr;

// Pairs a signal with the line onCrash writes after Cli::kPrefix; kCrashes and previousCrashes
// share each index.
struct Crash {
    int signal;
    std::string_view line;
};
constexpr std::array<Crash, 5> kCrashes{{
    {SIGABRT, "stopped by an internal error (SIGABRT) while reading a picture\n"},
    {SIGSEGV, "stopped by an invalid memory access (SIGSEGV) while reading a picture\n"},
    {SIGBUS, "stopped by an invalid memory access (SIGBUS) while reading a picture\n"},
    {SIGFPE, "stopped by an arithmetic error (SIGFPE) while reading a picture\n"},
    {SIGILL, "stopped by an illegal instruction (SIGILL) while reading a picture\n"},
}};
// The disposition each kCrashes signal had before the constructor, at the same index. onCrash
// restores it for its own signal, the destructor for all of them.
std::array<struct sigaction, kCrashes.size()> previousCrashes{};

// Async-signal-safe.
void speakUp() {
    // Does nothing when realStderr is -1, that is when no instance is quiet or the destructor has
    // already cleared it.
    if (const int fd = realStderr.load(); fd >= 0) {
        dup2(fd, STDERR_FILENO);
    }
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only a fatal message ends the program, so only then does standard error come back before the
    // previous handler writes it; other messages, while quiet, are lost if that handler writes to
    // standard error.
    if (type == QtFatalMsg) {
        speakUp();
        explained.store(true);
    }
    if (previousMessages != nullptr) {
        previousMessages(type, context, message);
    }
}

// std::abort covers a missing previous handler or one that returns. The SIGABRT it raises finds
// explained already set, so onCrash adds no line of its own.
[[noreturn]] void onTerminate() {
    speakUp();
    explained.store(true);
    if (previousTerminate != nullptr) {
        previousTerminate();
    }
    std::abort();
}

// Says the line unless the program already did, then hands the signal back: a bad access
// happens again on return, now to the handler from before (the sanitizers' report, or the
// default); an abort is raised again.
void onCrash(int signal) {
    // Restored first, so both the crash line and whatever the previous handler writes are seen.
    speakUp();
    for (std::size_t i = 0; i < kCrashes.size(); ++i) {
        if (kCrashes[i].signal != signal) {
            continue;
        }
        // A fatal Qt message or an uncaught exception has already said why, and the crash line
        // would only repeat it.
        if (!explained.load()) {
            constexpr std::string_view prefix(Cli::kPrefix);
            // Uses write rather than stdio because only write may be called in a signal handler;
            // short or failed writes are ignored, since there is nowhere left to report them.
            [[maybe_unused]] const ssize_t a = write(STDERR_FILENO, prefix.data(), prefix.size());
            [[maybe_unused]] const ssize_t b =
                write(STDERR_FILENO, kCrashes[i].line.data(), kCrashes[i].line.size());
        }
        // Puts back only this signal's earlier disposition, so returning re-runs the faulting
        // instruction under that handler.
        sigaction(signal, &previousCrashes[i], nullptr);
    }
    // An abort does not recur on return, so it is raised again; it stays blocked while this
    // handler runs and reaches the restored disposition once the handler returns.
    if (signal == SIGABRT) {
        raise(signal);
    }
}

} // namespace

QuietStderr::QuietStderr() {
    // Another instance is already quiet. saved_ stays -1, so this instance's destructor does
    // nothing either.
    if (realStderr.load() >= 0) {
        return;
    }
    // Flushes what stdio has buffered so it reaches the real standard error, not /dev/null.
    std::fflush(stderr);
    // If /dev/null cannot be opened, the instance stays loud: no handlers are installed and saved_
    // stays -1.
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    // Takes the lowest free descriptor and sets it close-on-exec, so child processes do not
    // inherit the saved standard error.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) {
        realStderr.store(saved_);
        // Nothing has explained the end of the program yet in this quiet period.
        explained.store(false);
        previousMessages = qInstallMessageHandler(onMessage);
        previousTerminate = std::set_terminate(onTerminate);
        for (std::size_t i = 0; i < kCrashes.size(); ++i) {
            // sa_flags is left at zero, so there is no SA_RESTART or SA_SIGINFO, and the signal
            // stays blocked while onCrash runs.
            struct sigaction handler {};
            handler.sa_handler = onCrash;
            sigemptyset(&handler.sa_mask);
            sigaction(kCrashes[i].signal, &handler, &previousCrashes[i]);
        }
        // Redirected last, once every handler that can bring standard error back is in place.
        dup2(nowhere, STDERR_FILENO);
    }
    // Descriptor 2 now refers to /dev/null on its own, so this descriptor is no longer needed; it
    // is closed as well when duplicating failed.
    close(nowhere);
}

QuietStderr::~QuietStderr() {
    // Covers both a second instance and a constructor that could not open /dev/null or duplicate
    // descriptor 2.
    if (saved_ < 0) {
        return;
    }
    // Sends what stdio buffered while quiet to /dev/null before descriptor 2 is restored.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    for (std::size_t i = 0; i < kCrashes.size(); ++i) {
        sigaction(kCrashes[i].signal, &previousCrashes[i], nullptr);
    }
    std::set_terminate(previousTerminate);
    qInstallMessageHandler(previousMessages);
    // Cleared before saved_ is closed, so a late speakUp cannot call dup2 on a closed or reused
    // descriptor.
    realStderr.store(-1);
    close(saved_);
}
