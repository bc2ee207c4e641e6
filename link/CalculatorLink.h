#pragma once

#include "FileIo.h"

#include "CableKind.h"
#include "CalculatorModel.h"
#include "Result.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _CableHandle;
struct _CalcHandle;

// A variable as the calculator lists it.
struct RemoteVariable {
    std::string folder;
    std::string name;
    std::uint8_t type = 0;
    std::uint32_t size = 0; // bytes of its data, size word included
};

// One calculator at the end of one cable, through TiLP's libraries. Each operation blocks until
// the calculator has answered; run it off the GUI thread. An object serves one thread at a time,
// except cancel(), which any thread may call.
//
// Only the requests every calculator and PedroM answer are used (ready check, send, list,
// receive): asking for the version or probing the model leaves PedroM stuck, so the model comes
// from the file or from the user.
class CalculatorLink {
public:
    // Bytes of the variable done so far and in all; called on the transferring thread.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    // How long to wait for the calculator to answer before a transfer: long enough for one that
    // is just being switched on, short enough to tell a user with none plugged in before they
    // wonder.
    static constexpr std::chrono::seconds kReadyWait{5};

    // port 0 picks the usual one: the first cable found for Usb, port 1 otherwise (TiEmu's own
    // end is port 2).
    static Result<std::unique_ptr<CalculatorLink>> open(CableKind kind, int port,
                                                        CalculatorModel model);
    ~CalculatorLink();
    CalculatorLink(const CalculatorLink&) = delete;
    CalculatorLink& operator=(const CalculatorLink&) = delete;

    // Asks the calculator whether it is ready until it says so or wait has passed.
    Status waitUntilReady(std::chrono::milliseconds wait);

    // The transfers below need no waitUntilReady first: the first of a session waits until the
    // calculator is ready, as long as waitUntilReady(kReadyWait), and returns its error.

    // Sends a calculator file; ok once the calculator has acknowledged it.
    Status send(const std::string& path);
    // Sends each file in turn, telling starting() which one goes next; stops at the first that
    // fails, whose error then says how many were not sent.
    Status sendFiles(const std::vector<std::string>& paths,
                     const std::function<void(std::size_t index)>& starting = {});

    // The variables on the calculator (folders themselves are not listed).
    Result<std::vector<RemoteVariable>> list();

    // Receives folder\name into a database file at path (replaced if it exists).
    Status receive(const std::string& folder, const std::string& name, const std::string& path,
                   fileio::Existing existing = fileio::Existing::Replace);

    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Stops the transfer under way at its next block, and every later one: the object is done
    // for. The calculator may ignore the link until its ESC key is pressed.
    void cancel() { cancelled_ = true; }

    CalculatorModel model() const { return model_; }

    // The calculator a cable itself names: a TI-89 Titanium's own USB port (DirectLink) is one;
    // a SilverLink, a serial cable or the emulator name none. Only the USB bus is looked at.
    static std::optional<CalculatorModel> modelOfCable(CableKind kind);

    // The calculator a file is for, from what libtifiles reads in it.
    static Result<CalculatorModel> modelOfFile(const std::string& path);
    // The calculator all the files are for; an error names the first that is no calculator
    // file, or is for another calculator than the first. Every file is read before any cable
    // is opened: a typo should not cost a transfer.
    static Result<CalculatorModel> modelOfFiles(const std::vector<std::string>& paths);

    // The text the libraries give for one of their error codes, on one line.
    static std::string libraryError(int code);

private:
    struct Update;
    struct CableEvents;
    explicit CalculatorLink(CalculatorModel model);
    // The libraries' progress hook; it runs on the transferring thread.
    static void onUpdate();
    // Reads and drops what the calculator sent and nobody asked for; true if there was some.
    // Without untilQuiet, the TiEmu cable, whose opening emptied the line, only gives up what
    // has come since, without waiting.
    bool discardPending(bool untilQuiet);
    // Runs request, one exchange of the library with the calculator, as the transfers above say;
    // what names it in the error.
    Status exchange(const std::string& what, const std::function<int()>& request);
    // Waits, before the library reads the answer to the session's first request, until it has
    // come; a library error code when it does not come in time.
    int awaitFirstAnswer();
    Status notAnswering(int code) const;
    // Turns a library's return code into a Status, naming what was being done.
    Status check(int code, const std::string& what) const;

    CalculatorModel model_;
    _CableHandle* cable_ = nullptr;
    _CalcHandle* calc_ = nullptr;
    std::unique_ptr<Update> update_;
    Progress progress_;
    std::size_t expectedBytes_ = 0;
    std::atomic<bool> cancelled_ = false;
    // TiEmu's virtual cable: its opening empties the pipe from the calculator, and the pipe to it
    // keeps a request until the calculator reads it.
    bool tiemuCable_ = false;
    bool ready_ = false; // the calculator has answered in this session
    bool awaitingFirstAnswer_ = false;
    std::chrono::steady_clock::time_point firstAnswerDeadline_;
};
