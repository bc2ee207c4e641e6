#pragma once

#include "CalcFile.h"
#include "FileIo.h"

#include "CableKind.h"
#include "CalculatorModel.h"
#include "CheckedVariableFile.h"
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
// receive): asking for the version or probing the model leaves PedroM deaf to the link, so the
// model comes from the file or from the user, and is checked against the machine number the
// calculator puts at the head of every answer (one for the TI-89, one shared by the TI-92 Plus
// and the Voyage 200). A calculator of the other family is refused before anything is written:
// a send stops at its first answer, before the variable goes out; a listing or a receive ends
// as the calculator expects, and nothing is kept.
//
// Failures carry a kind (FailureKind's link kinds, NotADatabase for a variable that is no
// database) and a line with the library's own words, for details.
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

    // What a received database must be before it is written, as the file it would become; a
    // failure (a predicate, as readers give) refuses it and nothing is written.
    using Acceptance = std::function<Status(const CalcFile& file)>;

    // Receives folder\name into a database file at path (replaced if it exists), once accept,
    // when given, has taken it. A variable that is not of type "other" is no database.
    Status receive(const std::string& folder, const std::string& name, const std::string& path,
                   fileio::Existing existing = fileio::Existing::Replace,
                   const Acceptance& accept = {});
    // Receives folder\name into a file at path as it came: its own type, folder and name.
    Status receiveAsItCame(const std::string& folder, const std::string& name,
                           const std::string& path,
                           fileio::Existing existing = fileio::Existing::Replace);

    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Stops the transfer under way at its next block, and every later one: the object is done
    // for. The calculator may ignore the link until its ESC key is pressed.
    void cancel() { cancelled_ = true; }

    CalculatorModel model() const { return model_; }

    // Takes a calculator of either family: for a listing whose user named none, the model given
    // at open() only picks the protocol, which both families speak.
    void acceptEitherFamily() { checksFamily_ = false; }

    // The family the calculator says it is in its answers so far; empty before its first
    // answer, or when its machine number is none of the two.
    std::optional<TargetModel> answeringFamily() const;

    // The calculator a cable itself names: a TI-89 Titanium's own USB port (DirectLink) is one;
    // a SilverLink, a serial cable or the emulator name none. Only the USB bus is looked at.
    static std::optional<CalculatorModel> modelOfCable(CableKind kind);

    // The calculator a file is for, from what libtifiles reads in it.
    static Result<CalculatorModel> modelOfFile(const std::string& path);
    // The same of a file opened and checked already, named path in the errors.
    static Result<CalculatorModel> modelOfFile(const std::string& path,
                                               const CheckedVariableFile& file);
    // The calculator all the files are for; an error names the first that is no calculator
    // file, or is for another calculator than the first. Every file is read before any cable
    // is opened: a typo should not cost a transfer.
    static Result<CalculatorModel> modelOfFiles(const std::vector<std::string>& paths);

    // The text the libraries give for one of their error codes, on one line.
    static std::string libraryError(int code);
    // Makes TiLP's libraries ready, once per process.
    static void initLibraries();

    // What the window and the companion call a calculator: "TI-89", "TI-92 Plus", "Voyage 200".
    static std::string modelText(CalculatorModel model);

private:
    struct Update;
    struct CableEvents;
    explicit CalculatorLink(CalculatorModel model);
    // The libraries' progress hook; it runs on the transferring thread.
    static void onUpdate();
    // Bytes written to the cable that the calculator has not taken yet, as far as one can tell.
    std::size_t bytesNotTakenYet() const;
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
    // The kind of failure a library's return code stands for, at this point of the session.
    FailureKind kindOf(int code) const;
    // The calculator answered as the other family than model_.
    bool wrongCalculator() const;
    Status refuseWrongCalculator() const;
    // Notes the machine number at the head of the calculator's first answer.
    void learnMachineId(const std::uint8_t* bytes, std::uint32_t length);
    struct Fetched {
        std::string folder;
        std::string name;
        std::uint8_t type = 0;
        std::vector<std::uint8_t> data; // size word first
    };
    // Receives one variable into memory; a calculator of the other family is refused.
    Result<Fetched> fetch(const std::string& folder, const std::string& name);
    // After a receive that failed, whether the calculator's listing lacks the variable.
    bool listingLacks(const std::string& folder, const std::string& name);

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
    // The machine number of the calculator's first answer: learnt once, on every cable but the
    // TI-89 Titanium's own USB one, whose packets have no such number and which names its
    // calculator itself.
    bool learnsMachineId_ = true;
    bool listeningForMachineId_ = false;
    std::optional<std::uint8_t> machineId_;
    // A send stops at the calculator's first answer when it is of the other family.
    bool stopAtWrongCalculator_ = false;
    bool checksFamily_ = true;
    bool sending_ = false;
    std::size_t takenSoFar_ = 0; // of the variable being sent, as last reported
    // Our descriptor of TiEmu's pipe to the calculator, to see how much it has not read yet.
    int toCalculatorPipe_ = -1;
    bool awaitingFirstAnswer_ = false;
    std::chrono::steady_clock::time_point firstAnswerDeadline_;
    // The emulator at the other end of TiEmu's cable: the wait for its first answer does not
    // count the time it spent starved of a processor, which a busy machine would otherwise
    // take for a calculator that does not answer.
    std::optional<int> emulator_;
    std::chrono::nanoseconds emulatorStarvedBefore_{0};
};
