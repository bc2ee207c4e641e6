#include "QuitSignals.h"

#include "SignalEnding.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

int quitPipe[2] = {-1, -1};
bool quitRequested = false;
int quitSignal = 0;     // the first one that came
bool startingUp = true; // until the main event loop runs
std::function<void()> endNowCall;

extern "C" void onQuitSignal(int signal) {
    // The code the signal interrupted may be about to read errno.
    const int savedErrno = errno;
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = write(quitPipe[1], &byte, 1);
    errno = savedErrno;
}

// Ends the process as the signal would have; _Exit only in case raising it somehow does not.
[[noreturn]] void dieBy(int signal) {
    std::fflush(nullptr);
    SignalEnding::raiseByDefault(signal);
    std::_Exit(128 + signal);
}

} // namespace

void QuitSignals::catchThem() {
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

void QuitSignals::listen(QApplication& app, std::function<void()> endNow) {
    endNowCall = std::move(endNow);
    if (quitPipe[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char buffer[16];
        while (read(quitPipe[0], buffer, sizeof buffer) > 0) {
            if (quitSignal == 0) {
                quitSignal = static_cast<unsigned char>(buffer[0]);
            }
        }
        quitRequested = true;
        if (!startingUp) {
            // Unwinding a box's own event loop would run the code behind it (and maybe another
            // box); the window has kept what matters, so the process ends here.
            if (endNowCall) {
                endNowCall();
            }
            dieBy(quitSignal);
        }
        // Before the main loop runs, quit() does nothing: the boxes are closed and the start-up
        // asks requested(). Each box once: a dialog may refuse to close.
        const QDialog* last = nullptr;
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        while (box != nullptr && box != last) {
            last = box;
            box->reject();
            box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        }
        QCoreApplication::quit();
    });
}

bool QuitSignals::requested() {
    return quitRequested;
}

void QuitSignals::startedUp() {
    startingUp = false;
}

void QuitSignals::endByTheSignal() {
    if (quitSignal != 0) {
        dieBy(quitSignal);
    }
}
