/*
 * Resets one signal's action to default, unblocks it for the calling thread, then raises it.
 */
#include "SignalEnding.h"

#include <csignal>

#include <pthread.h>

void SignalEnding::raiseByDefault(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // The action is reset before unblocking, so a pending copy delivered here meets the default
    // action.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}
