#include "CalculatorLink.h"

#include "CalcFile.h"
#include "CalcFileLayout.h"
#include "LinkLog.h"
#include "ReceivedVariable.h"
#include "TiEmuCable.h"

#include <ticalcs.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

// Tenths of a second, as libticables counts. Readiness is asked again and again, so each ask is
// short; a transfer waits for the calculator's acknowledgement of up to 64 KB, which takes
// seconds on PedroM.
constexpr unsigned kReadyTimeout = 10;
constexpr unsigned kTransferTimeout = 100;
// How long bytes nobody asked for may keep coming before the line counts as quiet, in the
// library's tenths of a second.
constexpr unsigned kStaleByteTimeout = 2;
// Between an answer and the check that nothing came late after it.
constexpr std::chrono::milliseconds kSettleWait{300};
// Between two asks that went unanswered.
constexpr std::chrono::milliseconds kRetryWait{200};
// Between two looks whether the first answer of a session has come.
constexpr std::chrono::milliseconds kAnswerPoll{1};

// The libraries' error numbers a failure's kind follows (fixed in their error.h).
constexpr int kCableBusy = 1;
constexpr int kReadError = 3;
constexpr int kWriteTimeout = 6;
constexpr int kFirstCableOpenError = 8; // ports, drivers, pipes, USB, permissions...
constexpr int kLastCableOpenError = 57;
constexpr int kCableNotUsable = 268;
constexpr int kVariableRejected = 263;
constexpr int kOutOfMemory = 273;
constexpr int kIncompatibleVariable = 285;
constexpr int kNoSuchVariable = 278;
constexpr int kFirstCalculatorRefusal = 300; // errors the calculator itself answered
constexpr int kLastCalculatorRefusal = 499;
constexpr int kNoSuchVariableOrFolder = 404;

// The machine numbers at the head of a calculator's answers (libticalcs' dbus_pkt.h).
constexpr std::uint8_t kTi89MachineId = 0x98;
constexpr std::uint8_t kTi92PlusMachineId = 0x88; // the Voyage 200's too

// The calculator whose link callbacks are running on this thread: libticalcs calls them
// without any argument.
thread_local CalculatorLink* tCurrent = nullptr;

class CurrentLink {
public:
    explicit CurrentLink(CalculatorLink* link) : previous_(tCurrent) { tCurrent = link; }
    ~CurrentLink() { tCurrent = previous_; }

private:
    CalculatorLink* previous_;
};

void initLibraries() {
    static const bool once = [] {
        LinkLog::install();
        ticables_library_init();
        tifiles_library_init();
        ticalcs_library_init();
        return true;
    }();
    (void)once;
}

CalcModel calcModelOf(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return CALC_TI89;
    case CalculatorModel::Ti92Plus:
    case CalculatorModel::V200:
        // The Voyage 200 speaks the TI-92 Plus's protocol; libticalcs's own V200 listing loses
        // the variables PedroM reports.
        return CALC_TI92P;
    }
    return CALC_TI89;
}

} // namespace

std::string CalculatorLink::modelText(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return "TI-89";
    case CalculatorModel::Ti92Plus:
        return "TI-92 Plus";
    case CalculatorModel::V200:
        return "Voyage 200";
    }
    return {};
}

namespace {

std::string oneLine(const char* text) {
    std::string line;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = (*p == '\n' || *p == '\r' || *p == '\t') ? ' ' : *p;
        if (c != ' ' || (!line.empty() && line.back() != ' ')) {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    // The libraries label their parts ("Msg: ... Cause: ..."); the sentences read without.
    for (const std::string_view label : {"Msg: ", "Cause: "}) {
        for (std::size_t at = line.find(label); at != std::string::npos; at = line.find(label)) {
            line.erase(at, label.size());
        }
    }
    return line;
}

// A descriptor this process holds on path (the library keeps its own to itself); -1 when none.
int descriptorOf(const char* path) {
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(fd.path(), unreadable) == path) {
            try {
                return std::stoi(fd.path().filename().string());
            } catch (const std::exception&) {
                return -1;
            }
        }
    }
    return -1;
}

struct UsbCable {
    CableModel model;
    CablePort port;
};

// The first SilverLink or DirectLink on the USB bus; libticables numbers the TI devices it
// finds from port 1 on.
std::optional<UsbCable> firstUsbCable() {
    int* pids = nullptr;
    int count = 0;
    const int failed = ticables_get_usb_devices(&pids, &count);
    std::optional<UsbCable> found;
    for (int i = 0; failed == 0 && pids != nullptr && i < count && i + 1 < PORT_MAX && !found;
         ++i) {
        if (pids[i] == PID_TIGLUSB) {
            found = UsbCable{CABLE_SLV, static_cast<CablePort>(i + 1)};
        } else if (pids[i] == PID_TI89TM) {
            found = UsbCable{CABLE_USB, static_cast<CablePort>(i + 1)};
        }
    }
    if (pids != nullptr) {
        ticables_free_usb_devices(pids); // allocated even when nothing is found
    }
    return found;
}

CableModel cableModelOf(CableKind kind) {
    switch (kind) {
    case CableKind::SilverLink:
        return CABLE_SLV;
    case CableKind::DirectLink:
        return CABLE_USB;
    case CableKind::GrayLink:
        return CABLE_GRY;
    case CableKind::BlackLink:
        return CABLE_BLK;
    case CableKind::TiEmu:
        return CABLE_TIE;
    case CableKind::Usb:
        break;
    }
    return CABLE_NUL;
}

} // namespace

struct CalculatorLink::Update {
    CalcUpdate calc{};
};

struct CalculatorLink::CableEvents {
    // Runs around every operation of the cable; an error returned before a read replaces it.
    static int hook(CableHandle*, std::uint32_t, const CableEventData* event, void* user) {
        auto* link = static_cast<CalculatorLink*>(user);
        if (event->type == CABLE_EVENT_TYPE_BEFORE_RECV && link->awaitingFirstAnswer_) {
            return link->awaitFirstAnswer();
        }
        if (event->type == CABLE_EVENT_TYPE_AFTER_RECV && event->retval == 0 &&
            link->listeningForMachineId_) {
            link->learnMachineId(event->data.data.data, event->data.data.len);
            if (link->stopAtWrongCalculator_ && link->wrongCalculator()) {
                return ERROR_ABORT;
            }
        }
        return event->retval; // what the library returns to its caller
    }
};

CalculatorLink::CalculatorLink(CalculatorModel model)
    : model_(model), update_(std::make_unique<Update>()) {
    CalcUpdate& u = update_->calc;
    u.start = onUpdate;
    u.stop = onUpdate;
    u.refresh = onUpdate;
    u.pbar = onUpdate;
    u.label = onUpdate;
}

CalculatorLink::~CalculatorLink() {
    if (calc_ != nullptr) {
        ticalcs_cable_detach(calc_); // closes the cable
        ticalcs_handle_del(calc_);
    }
    if (cable_ != nullptr) {
        ticables_handle_del(cable_);
    }
}

void CalculatorLink::onUpdate() {
    CalculatorLink* link = tCurrent;
    if (link == nullptr) {
        return;
    }
    CalcUpdate& u = link->update_->calc;
    if (link->cancelled_) {
        u.cancel = 1;
    }
    // The data packet is the one as long as the variable; the small ones around it (request,
    // acknowledgements) would make the bar jump back and forth. When the size is not known
    // beforehand (receiving), the first packet large enough to be worth a bar is the data.
    constexpr int kWorthABar = 1024;
    if (link->expectedBytes_ == 0 && u.max1 >= kWorthABar) {
        link->expectedBytes_ = static_cast<std::size_t>(u.max1);
    }
    if (link->progress_ && link->expectedBytes_ > 0 && u.max1 > 0 &&
        static_cast<std::size_t>(u.max1) >= link->expectedBytes_) {
        std::size_t done =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(u.cnt1, 0)) *
                                      link->expectedBytes_ / static_cast<std::size_t>(u.max1),
                                  link->expectedBytes_);
        if (link->sending_) {
            // Written is not taken: only what the calculator has read counts, and the whole
            // only once it has acknowledged it (send() reports that).
            done -= std::min(done, link->bytesNotTakenYet());
            done = std::min(done, link->expectedBytes_ - 1);
            // What was taken stays taken, whatever the pipe's count says meanwhile.
            done = std::max(done, link->takenSoFar_);
            link->takenSoFar_ = done;
        }
        link->progress_(done, link->expectedBytes_);
    }
}

std::size_t CalculatorLink::bytesNotTakenYet() const {
    // TiEmu's pipe takes a whole variable at once; what the emulator has not read of it yet is
    // still in the pipe. A real cable's bytes leave as the calculator takes them.
    int pending = 0;
    if (toCalculatorPipe_ < 0 || ::ioctl(toCalculatorPipe_, FIONREAD, &pending) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::max(pending, 0));
}

void CalculatorLink::initLibraries() {
    ::initLibraries();
}

std::string CalculatorLink::libraryError(int code) {
    char* message = nullptr;
    std::string text;
    if (ticalcs_error_get(code, &message) == 0 && message != nullptr) {
        text = oneLine(message);
        ticalcs_error_free(message);
    } else if (ticables_error_get(code, &message) == 0 && message != nullptr) {
        text = oneLine(message);
        ticables_error_free(message);
    } else if (tifiles_error_get(code, &message) == 0 && message != nullptr) {
        text = oneLine(message);
        tifiles_error_free(message);
    } else {
        text = "link error " + std::to_string(code);
    }
    return text;
}

Status CalculatorLink::check(int code, const std::string& what) const {
    if (code == 0) {
        return {};
    }
    if (cancelled_) {
        return failure(what + ": cancelled", FailureKind::Cancelled);
    }
    return failure(what + ": " + libraryError(code), kindOf(code));
}

FailureKind CalculatorLink::kindOf(int code) const {
    if (cancelled_) {
        return FailureKind::Cancelled;
    }
    if (code == kCableBusy || code == kCableNotUsable ||
        (code >= kFirstCableOpenError && code <= kLastCableOpenError)) {
        return FailureKind::CableUnavailable;
    }
    if (code >= kReadError && code <= kWriteTimeout) {
        const bool answered = ready_ || machineId_.has_value();
        return answered ? FailureKind::CalculatorStopped : FailureKind::NoCalculator;
    }
    if (code == kNoSuchVariable || code == kNoSuchVariableOrFolder) {
        return FailureKind::NoSuchVariable;
    }
    if (code == kVariableRejected || code == kOutOfMemory || code == kIncompatibleVariable ||
        (code >= kFirstCalculatorRefusal && code <= kLastCalculatorRefusal)) {
        return FailureKind::VariableRefused;
    }
    return FailureKind::Other;
}

void CalculatorLink::learnMachineId(const std::uint8_t* bytes, std::uint32_t length) {
    if (bytes != nullptr && length > 0) {
        machineId_ = bytes[0];
        listeningForMachineId_ = false;
    }
}

std::optional<TargetModel> CalculatorLink::answeringFamily() const {
    if (!learnsMachineId_) {
        return TargetModel::Ti89; // the TI-89 Titanium's own cable
    }
    if (machineId_ == kTi89MachineId) {
        return TargetModel::Ti89;
    }
    if (machineId_ == kTi92PlusMachineId) {
        return TargetModel::Ti92PlusV200;
    }
    return std::nullopt;
}

bool CalculatorLink::wrongCalculator() const {
    if (!checksFamily_) {
        return false;
    }
    const std::optional<TargetModel> family = answeringFamily();
    return family && *family != targetModelOf(model_);
}

Status CalculatorLink::refuseWrongCalculator() const {
    const std::string answering =
        *answeringFamily() == TargetModel::Ti89 ? "a TI-89" : "a TI-92 Plus or a Voyage 200";
    return failure("the calculator is " + answering + ", not the " + modelText(model_) +
                       " chosen; nothing was written",
                   FailureKind::WrongCalculator);
}

Result<std::unique_ptr<CalculatorLink>> CalculatorLink::open(CableKind kind, int port,
                                                             CalculatorModel model) {
    assert(port >= 0 && port < PORT_MAX);
    initLibraries();
    CableModel cableModel = cableModelOf(kind);
    auto cablePort = static_cast<CablePort>(port == 0 ? 1 : port);
    if (kind == CableKind::Usb) {
        const std::optional<UsbCable> usb = firstUsbCable();
        if (!usb) {
            return failure("no SilverLink or DirectLink cable found on USB (plugged in? allowed "
                           "by the udev rules?)",
                           FailureKind::CableUnavailable);
        }
        cableModel = usb->model;
        cablePort = port == 0 ? usb->port : cablePort;
    }
    if (kind == CableKind::TiEmu && !tiemucable::emulatorListening()) {
        return failure("no emulator at the other end of TiEmu's virtual cable (is TiEmu running "
                       "with its cable set to TiEmu, port #" +
                           std::to_string(cablePort == 2 ? 1 : 2) + "?)",
                       FailureKind::CableUnavailable);
    }

    std::unique_ptr<CalculatorLink> link(new CalculatorLink(model));
    link->cable_ = ticables_handle_new(cableModel, cablePort);
    if (link->cable_ == nullptr) {
        return failure("cannot use a " + std::string(cableKindLabel(kind)) + " cable on port " +
                           std::to_string(cablePort),
                       FailureKind::CableUnavailable);
    }
    ticables_options_set_timeout(link->cable_, kReadyTimeout);
    link->tiemuCable_ = cableModel == CABLE_TIE;
    if (link->tiemuCable_) {
        link->emulator_ = tiemucable::emulatorProcess();
    }
    link->learnsMachineId_ = cableModel != CABLE_USB;
    ticables_cable_set_event_user_pointer(link->cable_, link.get());
    ticables_cable_set_event_hook(link->cable_, &CableEvents::hook);
    link->calc_ = ticalcs_handle_new(calcModelOf(model));
    if (link->calc_ == nullptr) {
        return failure("libticalcs does not know the " + modelText(model));
    }
    ticalcs_update_set(link->calc_, &link->update_->calc);
    const int attached = ticalcs_cable_attach(link->calc_, link->cable_);
    if (attached == 0 && link->tiemuCable_) {
        link->toCalculatorPipe_ = descriptorOf(tiemucable::kPipes[0]);
    }
    if (const int code = attached; code != 0) {
        // Detaching an unopened cable is harmless; the destructor does it.
        return failure("cannot open the " + std::string(cableKindLabel(kind)) +
                           " cable: " + libraryError(code),
                       FailureKind::CableUnavailable);
    }
    return link;
}

Status CalculatorLink::waitUntilReady(std::chrono::milliseconds wait) {
    CurrentLink current(this);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Whatever the calculator sent that its last partner left unread (TiEmu's pipes keep it)
    // would be taken for the answer to our first request.
    discardPending(!tiemuCable_);
    int code = 0;
    bool unanswered = false;
    int quietAnswers = 0;
    while (!cancelled_) {
        ticables_options_set_timeout(cable_, kReadyTimeout);
        listeningForMachineId_ = learnsMachineId_ && !machineId_;
        code = ticalcs_calc_isready(calc_);
        listeningForMachineId_ = false;
        if (code == 0 && wrongCalculator()) {
            return refuseWrongCalculator();
        }
        if (code == 0 && !unanswered) {
            ready_ = true;
            return {};
        }
        if (code == 0) {
            // An ask that timed out may still be answered; the protocol has no sequence
            // numbers, so a late answer would be taken for the answer to the next request.
            // Ready means two answers in a row with nothing coming late after them.
            std::this_thread::sleep_for(kSettleWait);
            quietAnswers = discardPending(true) ? 0 : quietAnswers + 1;
            if (quietAnswers == 2) {
                ready_ = true;
                return {};
            }
            if (std::chrono::steady_clock::now() < deadline) {
                continue;
            }
            break;
        }
        unanswered = true;
        quietAnswers = 0;
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(kRetryWait);
    }
    if (cancelled_) {
        return failure("cancelled", FailureKind::Cancelled);
    }
    if (code == 0) {
        return failure("the " + modelText(model_) + " answers too late to be relied on; try again",
                       FailureKind::NoCalculator);
    }
    return notAnswering(code);
}

Status CalculatorLink::notAnswering(int code) const {
    return failure("the " + modelText(model_) +
                       " does not answer (is it on, at the home screen, and the cable plugged in "
                       "at both ends?): " +
                       libraryError(code),
                   FailureKind::NoCalculator);
}

bool CalculatorLink::discardPending(bool untilQuiet) {
    ticables_options_set_timeout(cable_, kStaleByteTimeout);
    const bool onlyArrived = !untilQuiet && tiemuCable_;
    std::uint8_t byte = 0;
    int discarded = 0;
    while (discarded < 4096) {
        CableStatus status = STATUS_NONE;
        if (onlyArrived && (ticables_cable_check(cable_, &status) != 0 || !(status & STATUS_RX))) {
            break;
        }
        if (ticables_cable_recv(cable_, &byte, 1) != 0) {
            break;
        }
        ++discarded;
    }
    return discarded > 0;
}

Status CalculatorLink::exchange(const std::string& what, const std::function<int()>& request) {
    if (cancelled_) {
        return check(ERROR_ABORT, what);
    }
    if (!ready_ && !tiemuCable_) {
        if (const Status readyNow = waitUntilReady(kReadyWait); !readyNow) {
            return readyNow;
        }
    }
    // The answers are read by the library itself: what is wrong with the calculator shows once
    // the request is over (a send has been stopped at its first answer by then).
    const auto answered = [&](int code) {
        listeningForMachineId_ = false;
        if (wrongCalculator()) {
            return refuseWrongCalculator();
        }
        return check(code, what);
    };
    if (ready_) {
        ticables_options_set_timeout(cable_, kTransferTimeout);
        listeningForMachineId_ = learnsMachineId_ && !machineId_;
        return answered(request());
    }
    // TiEmu's pipe keeps a request until the calculator reads it, so the session's first request
    // also asks whether the calculator is ready, without the round trip of a separate ask (as
    // long as a whole small transfer): its answer is waited for as long as the asks would be
    // repeated. Nothing else goes out meanwhile, so an answer that comes late is still the answer
    // to it; a second request would be answered out of turn and leave PedroM deaf.
    discardPending(false);
    ticables_options_set_timeout(cable_, kTransferTimeout);
    firstAnswerDeadline_ = std::chrono::steady_clock::now() + kReadyWait;
    if (emulator_) {
        emulatorStarvedBefore_ = tiemucable::timeStarved(*emulator_);
    }
    awaitingFirstAnswer_ = true;
    listeningForMachineId_ = learnsMachineId_ && !machineId_;
    const int code = request();
    ready_ = !awaitingFirstAnswer_;
    awaitingFirstAnswer_ = false;
    if (!ready_ && !cancelled_) {
        listeningForMachineId_ = false;
        return notAnswering(code);
    }
    return answered(code);
}

int CalculatorLink::awaitFirstAnswer() {
    // Without spinning as the library's own reads do, whose timeouts count this process's
    // processor time: the emulator shares the processor, and the deadline is the clock's.
    for (;;) {
        CableStatus status = STATUS_NONE;
        if (const int code = ticables_cable_check(cable_, &status); code != 0) {
            return code;
        }
        if ((status & STATUS_RX) != 0) {
            awaitingFirstAnswer_ = false;
            return 0;
        }
        if (cancelled_) {
            return ERROR_ABORT;
        }
        if (const auto now = std::chrono::steady_clock::now(); now >= firstAnswerDeadline_) {
            const auto starved = emulator_
                                     ? tiemucable::timeStarved(*emulator_) - emulatorStarvedBefore_
                                     : std::chrono::nanoseconds(0);
            if (now >= firstAnswerDeadline_ + starved) {
                return ERROR_READ_TIMEOUT;
            }
        }
        std::this_thread::sleep_for(kAnswerPoll);
    }
}

std::optional<CalculatorModel> CalculatorLink::modelOfCable(CableKind kind) {
    if (kind != CableKind::Usb && kind != CableKind::DirectLink) {
        return std::nullopt;
    }
    initLibraries();
    const std::optional<UsbCable> usb = firstUsbCable();
    if (usb && usb->model == CABLE_USB) {
        return CalculatorModel::Ti89;
    }
    return std::nullopt;
}

Result<CalculatorModel> CalculatorLink::modelOfFile(const std::string& path) {
    // A regular file of a calculator file's size, read once without blocking: the library's own
    // fopen would wait forever on a FIFO.
    const Result<CheckedVariableFile> file =
        CheckedVariableFile::open(path, calcfile::kMaxFileSize);
    if (!file) {
        return failure(path + " " + file.error());
    }
    return modelOfFile(path, *file);
}

Result<CalculatorModel> CalculatorLink::modelOfFile(const std::string& path,
                                                    const CheckedVariableFile& file) {
    initLibraries();
    // Read whole: the extension alone says nothing about what the file holds.
    FileContent* content = tifiles_content_create_regular(CALC_NONE);
    if (const int code = tifiles_file_read_regular(file.readablePath().c_str(), content);
        code != 0) {
        return failure(path + " is not a calculator variable file: " + libraryError(code));
    }
    const CalcModel model = content->model;
    tifiles_content_delete_regular(content);
    switch (model) {
    case CALC_TI89:
    case CALC_TI89T:
        return CalculatorModel::Ti89;
    case CALC_TI92P:
        return CalculatorModel::Ti92Plus;
    case CALC_V200:
        return CalculatorModel::V200;
    default:
        return failure(path + " is not a TI-89, TI-92 Plus or Voyage 200 variable file");
    }
}

Result<CalculatorModel> CalculatorLink::modelOfFiles(const std::vector<std::string>& paths) {
    assert(!paths.empty());
    std::optional<CalculatorModel> model;
    for (const std::string& path : paths) {
        const Result<CalculatorModel> fileModel = modelOfFile(path);
        if (!fileModel) {
            return fileModel.failure();
        }
        if (model && targetModelOf(*model) != targetModelOf(*fileModel)) {
            return failure(path + " is for another calculator than " + paths.front());
        }
        model = model.value_or(*fileModel);
    }
    return *model;
}

Status CalculatorLink::sendFiles(const std::vector<std::string>& paths,
                                 const std::function<void(std::size_t index)>& starting) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (starting) {
            starting(i);
        }
        if (const Status sent = send(paths[i]); !sent) {
            const std::size_t left = paths.size() - i - 1;
            if (left == 0) {
                return sent;
            }
            return failure(sent.error() + " (" + std::to_string(left) +
                               (left == 1 ? " file" : " files") + " not sent)",
                           sent.kind());
        }
    }
    return {};
}

Status CalculatorLink::send(const std::string& path) {
    CurrentLink current(this);
    const Result<CheckedVariableFile> file =
        CheckedVariableFile::open(path, calcfile::kMaxFileSize);
    if (!file) {
        return failure(path + " " + file.error());
    }
    const Result<CalculatorModel> fileModel = modelOfFile(path, *file);
    if (!fileModel) {
        return fileModel.failure();
    }
    if (targetModelOf(*fileModel) != targetModelOf(model_)) {
        return failure(path + " is for the " + modelText(*fileModel) + ", not the " +
                       modelText(model_));
    }
    FileContent* content = tifiles_content_create_regular(calcModelOf(model_));
    // On failure libtifiles has freed the content already.
    if (const int code = tifiles_file_read_regular(file->readablePath().c_str(), content);
        code != 0) {
        return failure(path + ": " + libraryError(code));
    }
    expectedBytes_ = 0;
    for (unsigned i = 0; i < content->num_entries; ++i) {
        expectedBytes_ += content->entries[i]->size;
    }
    stopAtWrongCalculator_ = true;
    sending_ = true;
    takenSoFar_ = 0;
    const Status status = exchange(
        "sending " + path, [&] { return ticalcs_calc_send_var(calc_, MODE_NORMAL, content); });
    stopAtWrongCalculator_ = false;
    sending_ = false;
    tifiles_content_delete_regular(content);
    if (status.kind() == FailureKind::WrongCalculator) {
        return failure(path + " is for the " + modelText(model_) + ", and the calculator is " +
                           (*answeringFamily() == TargetModel::Ti89
                                ? "a TI-89"
                                : "a TI-92 Plus or a Voyage 200") +
                           "; nothing was sent",
                       FailureKind::WrongCalculator);
    }
    if (status.ok() && progress_) {
        progress_(expectedBytes_, expectedBytes_);
    }
    expectedBytes_ = 0;
    return status;
}

namespace {

void destroyListing(GNode*& vars, GNode*& apps) {
    // libticalcs frees the variables' entries but not the folders' own.
    for (GNode* folder = vars ? g_node_first_child(vars) : nullptr; folder != nullptr;
         folder = g_node_next_sibling(folder)) {
        if (folder->data != nullptr) {
            tifiles_ve_delete(static_cast<VarEntry*>(folder->data));
            folder->data = nullptr;
        }
    }
    if (vars != nullptr) {
        ticalcs_dirlist_destroy(&vars);
    }
    if (apps != nullptr) {
        ticalcs_dirlist_destroy(&apps);
    }
}

} // namespace

Result<std::vector<RemoteVariable>> CalculatorLink::list() {
    CurrentLink current(this);
    GNode* vars = nullptr;
    GNode* apps = nullptr;
    const Status status = exchange("listing the variables",
                                   [&] { return ticalcs_calc_get_dirlist(calc_, &vars, &apps); });
    if (!status.ok()) {
        destroyListing(vars, apps);
        return status.failure();
    }
    std::vector<RemoteVariable> out;
    // The tree holds folders, each holding its variables.
    for (GNode* folder = vars ? g_node_first_child(vars) : nullptr; folder != nullptr;
         folder = g_node_next_sibling(folder)) {
        for (GNode* node = g_node_first_child(folder); node != nullptr;
             node = g_node_next_sibling(node)) {
            const auto* entry = static_cast<const VarEntry*>(node->data);
            if (entry != nullptr) {
                out.push_back({entry->folder, entry->name, entry->type, entry->size});
            }
        }
    }
    destroyListing(vars, apps);
    return out;
}

Result<CalculatorLink::Fetched> CalculatorLink::fetch(const std::string& folder,
                                                      const std::string& name) {
    // Asked for at once, without a listing first (one exchange less); a variable that is not
    // there costs the transfer timeout. The type is the database's; the calculator sends the
    // variable whatever type is asked for.
    for (const Status& named :
         {CalcFile::checkName(name), CalcFile::checkName(folder, "folder name")}) {
        if (!named) {
            return named.failure();
        }
    }
    CurrentLink current(this);
    VarRequest request{};
    std::snprintf(request.folder, sizeof request.folder, "%s", folder.c_str());
    std::snprintf(request.name, sizeof request.name, "%s", name.c_str());
    request.type = calcfile::kOtherTypeId;
    expectedBytes_ = 0;     // known once the data comes
    update_->calc.cnt1 = 0; // the last transfer's counts would pass for this one's
    update_->calc.max1 = 0;
    FileContent* content = tifiles_content_create_regular(calcModelOf(model_));
    const std::string what = "receiving " + folder + "\\" + name;
    Status status = exchange(what + " (is there such a variable on the calculator?)", [&] {
        return ticalcs_calc_recv_var(calc_, MODE_NORMAL, content, &request);
    });
    Fetched fetched;
    if (status.ok() && (content->num_entries != 1 || content->entries[0] == nullptr)) {
        status = failure("the calculator sent no variable for " + folder + "\\" + name,
                         FailureKind::NoSuchVariable);
    } else if (status.ok()) {
        const VarEntry* entry = content->entries[0];
        fetched = {folder, name, entry->type, {entry->data, entry->data + entry->size}};
    }
    tifiles_content_delete_regular(content);
    // Only a calculator that answered and then failed the request may lack the variable.
    const bool mayLack = status.kind() == FailureKind::CalculatorStopped ||
                         status.kind() == FailureKind::VariableRefused ||
                         status.kind() == FailureKind::Other;
    if (!status.ok() && mayLack && listingLacks(folder, name)) {
        return failure(what + ": the calculator has no such variable", FailureKind::NoSuchVariable);
    }
    if (!status.ok()) {
        return status.failure();
    }
    return fetched;
}

bool CalculatorLink::listingLacks(const std::string& folder, const std::string& name) {
    // Only a listing tells a variable that is not there from a calculator that stopped: PedroM
    // does not answer a request for a missing one.
    const Result<std::vector<RemoteVariable>> listed = list();
    return listed.ok() &&
           std::none_of(listed->begin(), listed->end(), [&](const RemoteVariable& v) {
               return v.folder == folder && v.name == name;
           });
}

Status CalculatorLink::receive(const std::string& folder, const std::string& name,
                               const std::string& path, fileio::Existing existing,
                               const Acceptance& accept) {
    const Result<Fetched> fetched = fetch(folder, name);
    if (!fetched) {
        return fetched.failure();
    }
    const Result<CalcFile> file =
        ReceivedVariable::file(targetModelOf(model_), name, fetched->data);
    if (!file) {
        return failure(folder + "\\" + name + " " + file.error(), file.kind());
    }
    if (accept) {
        if (const Status accepted = accept(*file); !accepted) {
            return failure(folder + "\\" + name + " " + accepted.error(), accepted.kind());
        }
    }
    if (Status written = file->write(path, existing); !written) {
        return written;
    }
    if (progress_) {
        const std::size_t total = expectedBytes_ > 0 ? expectedBytes_ : fetched->data.size();
        progress_(total, total);
    }
    expectedBytes_ = 0;
    return {};
}

Status CalculatorLink::receiveAsItCame(const std::string& folder, const std::string& name,
                                       const std::string& path, fileio::Existing existing) {
    const Result<Fetched> fetched = fetch(folder, name);
    if (!fetched) {
        return fetched.failure();
    }
    CalcFile file;
    file.model = targetModelOf(model_);
    file.folder = fetched->folder;
    file.varName = fetched->name;
    // On the calculator a variable's type is the last byte of its data; PedroM names another
    // type than "other" for one that ends as such, and the file would then be sent back as
    // something else.
    file.type = !fetched->data.empty() && fetched->data.back() == calcfile::kOtherEndMark
                    ? calcfile::kOtherTypeId
                    : fetched->type;
    file.data = fetched->data;
    if (Status written = file.write(path, existing); !written) {
        return written;
    }
    if (progress_) {
        progress_(fetched->data.size(), fetched->data.size());
    }
    expectedBytes_ = 0;
    return {};
}
