#include "TiEmuCable.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>

namespace tiemucable {

key_t counterKey() {
    return ::ftok("/tmp", 0x34);
}

// A program that opens the cable and finds no counter creates one and counts itself alone;
// libticables then lets every read and write "succeed" without touching the pipes, and the
// calculator seems to answer everything. Descriptors of the pipes prove nothing either:
// libticables keeps one after closing the cable. The pipes are not opened to look: opening and
// closing one, even without writing, now and then leaves PedroM deaf to the link until ESC.
bool emulatorListening() {
    for (const char* pipe : kPipes) {
        struct stat fifo {};
        if (::stat(pipe, &fifo) != 0 || !S_ISFIFO(fifo.st_mode)) {
            return false;
        }
    }
    const int counter = ::shmget(counterKey(), 0, 0);
    shmid_ds held{};
    return counter >= 0 && ::shmctl(counter, IPC_STAT, &held) == 0 && held.shm_nattch > 0;
}

std::optional<pid_t> emulatorProcess() {
    const int counter = ::shmget(counterKey(), 0, 0);
    shmid_ds held{};
    if (counter < 0 || ::shmctl(counter, IPC_STAT, &held) != 0 || held.shm_cpid <= 0) {
        return std::nullopt;
    }
    std::ifstream name("/proc/" + std::to_string(held.shm_cpid) + "/comm");
    std::string command;
    if (!std::getline(name, command) || !command.starts_with("tiemu")) {
        return std::nullopt;
    }
    return held.shm_cpid;
}

std::chrono::nanoseconds timeStarved(pid_t process) {
    // Each thread's schedstat: time on a processor, time waiting on a run queue, slices (ns).
    std::chrono::nanoseconds waited{0};
    std::error_code error;
    for (const auto& thread :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        std::ifstream stats(thread.path() / "schedstat");
        unsigned long long running = 0;
        unsigned long long waiting = 0;
        if (stats >> running >> waiting) {
            waited += std::chrono::nanoseconds(waiting);
        }
    }
    return waited;
}

} // namespace tiemucable
