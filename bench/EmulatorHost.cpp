// Keeps PedroM running in TiEmu for bench/link.sh, started exactly as the emulator tests start
// it: prints "ready" once the calculator answers on the cable, and stops it (TiEmu, Xvfb, the
// cable's pipes) when its standard input closes or it is asked to end.
//
//   emulator_host ti89|ti92p|v200
#include "EmulatedCalculator.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// No SA_RESTART: the read below returns, and the emulator is stopped by its destructor.
extern "C" void onEnd(int) {}

} // namespace

int main(int argc, char** argv) {
    const std::optional<CalculatorModel> model =
        argc == 2 ? calculatorModelFromName(argv[1]) : std::nullopt;
    if (!model) {
        std::fputs("usage: emulator_host ti89|ti92p|v200\n", stderr);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = onEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    const auto calculator = EmulatedCalculator::start(*model);
    if (!calculator) {
        std::fprintf(stderr, "emulator_host: %s\n", calculator.error().c_str());
        return 1;
    }
    std::printf("ready %.1f\n", (*calculator)->bootSeconds());
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
