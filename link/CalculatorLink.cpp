#include "CalculatorLink.h"

#include "CalcFile.h"
#include "CalcFileLayout.h"
#include "LinkLog.h"
#include "ReceivedVariable.h"

#include <ticalcs.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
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

std::string modelText(CalculatorModel model) {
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

// TiEmu's virtual cable is a pair of named pipes in /tmp and a System V shared counter of the
// programs holding it open. A program that opens it and finds no counter creates one and counts
// itself alone; libticables then lets every read and write "succeed" without touching the pipes,
// and the calculator seems to answer everything. So the counter must be there already and held:
// TiEmu attaches it when it opens its end and keeps it until it closes it, and the kernel lets
// go of it for an emulator that is gone. Descriptors of the pipes prove nothing: libticables
// keeps one after closing the cable, so a program that once used it still holds the pipes. The
// pipes are not opened to look either: opening and closing one, even without writing, now and
// then leaves PedroM deaf to the link until ESC.
bool emulatorListening() {
    for (const char* pipe : {"/tmp/.vlc_0_1", "/tmp/.vlc_1_0"}) {
        struct stat fifo {};
        if (::stat(pipe, &fifo) != 0 || !S_ISFIFO(fifo.st_mode)) {
            return false;
        }
    }
    const int counter = ::shmget(::ftok("/tmp", 0x1234), 0, 0); // libticables' key
    shmid_ds held{};
    return counter >= 0 && ::shmctl(counter, IPC_STAT, &held) == 0 && held.shm_nattch > 0;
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
        const std::size_t done =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(u.cnt1, 0)) *
                                      link->expectedBytes_ / static_cast<std::size_t>(u.max1),
                                  link->expectedBytes_);
        link->progress_(done, link->expectedBytes_);
    }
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
        return failure(what + ": cancelled");
    }
    return failure(what + ": " + libraryError(code));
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
                           "by the udev rules?)");
        }
        cableModel = usb->model;
        cablePort = port == 0 ? usb->port : cablePort;
    }
    if (kind == CableKind::TiEmu && !emulatorListening()) {
        return failure("no emulator at the other end of TiEmu's virtual cable (is TiEmu running "
                       "with its cable set to TiEmu, port #" +
                       std::to_string(cablePort == 2 ? 1 : 2) + "?)");
    }

    std::unique_ptr<CalculatorLink> link(new CalculatorLink(model));
    link->cable_ = ticables_handle_new(cableModel, cablePort);
    if (link->cable_ == nullptr) {
        return failure("cannot use a " + std::string(cableKindLabel(kind)) + " cable on port " +
                       std::to_string(cablePort));
    }
    ticables_options_set_timeout(link->cable_, kReadyTimeout);
    link->tiemuCable_ = cableModel == CABLE_TIE;
    ticables_cable_set_event_user_pointer(link->cable_, link.get());
    ticables_cable_set_event_hook(link->cable_, &CableEvents::hook);
    link->calc_ = ticalcs_handle_new(calcModelOf(model));
    if (link->calc_ == nullptr) {
        return failure("libticalcs does not know the " + modelText(model));
    }
    ticalcs_update_set(link->calc_, &link->update_->calc);
    if (const int code = ticalcs_cable_attach(link->calc_, link->cable_); code != 0) {
        // Detaching an unopened cable is harmless; the destructor does it.
        return failure("cannot open the " + std::string(cableKindLabel(kind)) +
                       " cable: " + libraryError(code));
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
        code = ticalcs_calc_isready(calc_);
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
        return failure("cancelled");
    }
    if (code == 0) {
        return failure("the " + modelText(model_) + " answers too late to be relied on; try again");
    }
    return notAnswering(code);
}

Status CalculatorLink::notAnswering(int code) const {
    return failure("the " + modelText(model_) +
                   " does not answer (is it on, at the home screen, and the cable plugged in at "
                   "both ends?): " +
                   libraryError(code));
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
    if (ready_) {
        ticables_options_set_timeout(cable_, kTransferTimeout);
        return check(request(), what);
    }
    // TiEmu's pipe keeps a request until the calculator reads it, so the session's first request
    // also asks whether the calculator is ready, without the round trip of a separate ask (as
    // long as a whole small transfer): its answer is waited for as long as the asks would be
    // repeated. Nothing else goes out meanwhile, so an answer that comes late is still the answer
    // to it; a second request would be answered out of turn and leave PedroM deaf.
    discardPending(false);
    ticables_options_set_timeout(cable_, kTransferTimeout);
    firstAnswerDeadline_ = std::chrono::steady_clock::now() + kReadyWait;
    awaitingFirstAnswer_ = true;
    const int code = request();
    ready_ = !awaitingFirstAnswer_;
    awaitingFirstAnswer_ = false;
    if (!ready_ && !cancelled_) {
        return notAnswering(code);
    }
    return check(code, what);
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
        if (std::chrono::steady_clock::now() >= firstAnswerDeadline_) {
            return ERROR_READ_TIMEOUT;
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
    initLibraries();
    // A regular file of a calculator file's size, read without blocking: the library's own
    // fopen would wait forever on a FIFO.
    if (const auto bytes = CalcFile::readBytes(path); !bytes) {
        return failure(path + " " + bytes.error());
    }
    // Read whole: the extension alone says nothing about what the file holds.
    FileContent* content = tifiles_content_create_regular(CALC_NONE);
    if (const int code = tifiles_file_read_regular(path.c_str(), content); code != 0) {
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
                           (left == 1 ? " file" : " files") + " not sent)");
        }
    }
    return {};
}

Status CalculatorLink::send(const std::string& path) {
    CurrentLink current(this);
    const Result<CalculatorModel> fileModel = modelOfFile(path);
    if (!fileModel) {
        return failure(fileModel.error());
    }
    if (targetModelOf(*fileModel) != targetModelOf(model_)) {
        return failure(path + " is for the " + modelText(*fileModel) + ", not the " +
                       modelText(model_));
    }
    FileContent* content = tifiles_content_create_regular(calcModelOf(model_));
    // On failure libtifiles has freed the content already.
    if (const int code = tifiles_file_read_regular(path.c_str(), content); code != 0) {
        return failure(path + ": " + libraryError(code));
    }
    expectedBytes_ = 0;
    for (unsigned i = 0; i < content->num_entries; ++i) {
        expectedBytes_ += content->entries[i]->size;
    }
    const Status status = exchange(
        "sending " + path, [&] { return ticalcs_calc_send_var(calc_, MODE_NORMAL, content); });
    tifiles_content_delete_regular(content);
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
        return failure(status.error());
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

Status CalculatorLink::receive(const std::string& folder, const std::string& name,
                               const std::string& path, fileio::Existing existing) {
    // Asked for at once, without a listing first (one exchange less); a variable that is not
    // there costs the transfer timeout. The type is the database's; the calculator sends the
    // variable whatever type is asked for.
    for (const Status& named :
         {CalcFile::checkName(name), CalcFile::checkName(folder, "folder name")}) {
        if (!named) {
            return failure(named.error());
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
    Status status = exchange(
        "receiving " + folder + "\\" + name + " (is there such a variable on the calculator?)",
        [&] { return ticalcs_calc_recv_var(calc_, MODE_NORMAL, content, &request); });
    if (status.ok()) {
        if (content->num_entries != 1 || content->entries[0] == nullptr) {
            status = failure("the calculator sent no variable for " + folder + "\\" + name);
        } else {
            const VarEntry* entry = content->entries[0];
            status =
                ReceivedVariable::write(path, model_, name, {entry->data, entry->size}, existing);
            const std::size_t total = expectedBytes_ > 0 ? expectedBytes_ : entry->size;
            if (status.ok() && progress_) {
                progress_(total, total);
            }
        }
    }
    tifiles_content_delete_regular(content);
    expectedBytes_ = 0;
    return status;
}
