#pragma once

#include "CalculatorModel.h"
#include "Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// PedroM running in TiEmu under a private Xvfb, at the other end of TiEmu's virtual cable: our
// side opens the TiEmu cable on port 1. The virtual cable is one per machine (two named pipes in
// /tmp and a System V shared-memory counter), so only one emulated calculator may run at a time;
// the tests using it are serialised.
//
// The destructor stops TiEmu and Xvfb, and removes the private home and whatever of the pipes
// and shared memory this object made.
class EmulatedCalculator {
public:
    // Boots the calculator; returns once it answers on the cable.
    static Result<std::unique_ptr<EmulatedCalculator>> start(CalculatorModel model);
    ~EmulatedCalculator();
    EmulatedCalculator(const EmulatedCalculator&) = delete;
    EmulatedCalculator& operator=(const EmulatedCalculator&) = delete;

    // What this machine lacks to run it (TiEmu, Xvfb, PedroM), empty when nothing.
    static std::string missing();

    // Seconds from launching TiEmu to PedroM's first answer.
    double bootSeconds() const { return bootSeconds_; }

    // Stops the emulator, and the calculator's time with it, until thaw(): what the link sends
    // meanwhile waits in the pipe, and is answered late.
    void freeze();
    void thaw();

private:
    EmulatedCalculator() = default;
    Status boot(CalculatorModel model);
    void stop(pid_t& pid);

    std::filesystem::path home_;
    pid_t xvfb_ = -1;
    pid_t tiemu_ = -1;
    int quietWriter_ = -1;
    bool ownsCable_ = false;
    double bootSeconds_ = 0;
};
