#pragma once

#include <chrono>
#include <optional>
#include <sys/types.h>

// TiEmu's virtual cable as libticables makes it, one per machine: two named pipes in /tmp and a
// System V shared-memory counter of the programs holding the cable open.
namespace tiemucable {

// The emulator's end reads the first pipe and writes the second; both ends create them.
inline constexpr const char* kPipes[] = {"/tmp/.vlc_0_1", "/tmp/.vlc_1_0"};

// The key of the shared counter, made as libticables makes it.
key_t counterKey();

// Whether an emulator holds the other end: the pipes are there and the counter is held by some
// program (TiEmu keeps it attached while its end is open; the kernel lets go of it for an
// emulator that is gone).
bool emulatorListening();

// The emulator holding the other end: the process that made the counter, when it is TiEmu.
std::optional<pid_t> emulatorProcess();

// How long the process's threads have waited for a processor so far, runnable but not running:
// time a starved emulator could not use to answer.
std::chrono::nanoseconds timeStarved(pid_t process);

} // namespace tiemucable
