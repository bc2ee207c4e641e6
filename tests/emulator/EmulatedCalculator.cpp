#include "EmulatedCalculator.h"

#include "LinkLog.h"
#include "TiEmuCable.h"

#include <ticalcs.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kPedromDir = "/usr/share/tiemu/pedrom";
using tiemucable::kPipes;

// A hang guard only: a busy machine may take minutes to boot PedroM.
constexpr std::chrono::seconds kBootLimit{300};
// Time for a late answer to arrive, counted in time the emulator could run.
constexpr std::chrono::milliseconds kLateAnswerWait{700};

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

struct ModelFiles {
    const char* tib;
    const char* flash; // the name TiEmu's file library takes an OS under
    CalcModel calc;
    std::uint8_t deviceType;
};

ModelFiles filesOf(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return {"pedrom89.tib", "pedrom89.89u", CALC_TI89, 0x98};
    case CalculatorModel::Ti92Plus:
        return {"pedrom9x.tib", "pedrom9x.9xu", CALC_TI92P, 0x88};
    case CalculatorModel::V200:
        return {"pedromv2.tib", "pedromv2.9xu", CALC_V200, 0x88};
    }
    return {};
}

// TiEmu only takes an OS from a flash file (.89u, .9xu): the raw .tib image gets the flash
// header of an OS ("basecode", data type AMS).
Status wrapAsFlashFile(const fs::path& tib, const fs::path& flash, const ModelFiles& files) {
    std::ifstream in(tib, std::ios::binary);
    std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), {});
    if (image.empty()) {
        return failure("cannot read " + tib.string());
    }
    tifiles_library_init();
    FlashContent* content = tifiles_content_create_flash(files.calc);
    content->revision_major = 0;
    content->revision_minor = 0x81;
    content->revision_day = 1;
    content->revision_month = 1;
    content->revision_year = 2005;
    std::snprintf(content->name, sizeof content->name, "%s", "basecode");
    content->device_type = files.deviceType;
    content->data_type = 0x23; // an OS
    content->data_length = static_cast<std::uint32_t>(image.size());
    content->data_part = image.data();
    const int code = tifiles_file_write_flash(flash.c_str(), content);
    content->data_part = nullptr; // ours, not the library's to free
    tifiles_content_delete_flash(content);
    if (code != 0) {
        return failure("libtifiles cannot write " + flash.string() + " (error " +
                       std::to_string(code) + ")");
    }
    return {};
}

bool someoneReads(const char* pipe) {
    const int fd = ::open(pipe, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Throws away what the emulator has written and nobody has read; true if there was something.
bool drain(const char* pipe) {
    const int fd = ::open(pipe, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool any = false;
    char buffer[512];
    while (::read(fd, buffer, sizeof buffer) > 0) {
        any = true;
    }
    ::close(fd);
    return any;
}

// Waits until the emulator could have run for wait: on a busy machine it waits for a processor
// now and then, and what it would have answered meanwhile comes later.
void waitEmulatorTime(pid_t emulator, std::chrono::milliseconds wait) {
    const auto start = Clock::now();
    const auto starvedBefore = tiemucable::timeStarved(emulator);
    for (;;) {
        const auto ran = Clock::now() - start - (tiemucable::timeStarved(emulator) - starvedBefore);
        if (ran >= wait) {
            return;
        }
        std::this_thread::sleep_for(
            std::chrono::duration_cast<std::chrono::milliseconds>(wait - ran) +
            std::chrono::milliseconds(1));
    }
}

bool holds(pid_t pid, const char* path) {
    struct stat wanted {};
    if (::stat(path, &wanted) != 0) {
        return false;
    }
    std::error_code error;
    for (const fs::directory_entry& fd :
         fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "fd", error)) {
        struct stat held {};
        if (::stat(fd.path().c_str(), &held) == 0 && held.st_dev == wanted.st_dev &&
            held.st_ino == wanted.st_ino) {
            return true;
        }
    }
    return false;
}

void removeIdleShm() {
    const int id = shmget(tiemucable::counterKey(), 0, 0);
    shmid_ds info{};
    if (id >= 0 && shmctl(id, IPC_STAT, &info) == 0 && info.shm_nattch == 0) {
        shmctl(id, IPC_RMID, nullptr);
    }
}

std::vector<std::string> environmentWith(const fs::path& home, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        if (!entry.starts_with("HOME=") && !entry.starts_with("DISPLAY=") &&
            !entry.starts_with("XAUTHORITY=")) {
            env.emplace_back(entry);
        }
    }
    env.push_back("HOME=" + home.string());
    env.push_back("DISPLAY=" + display);
    env.push_back("NO_AT_BRIDGE=1");
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

Result<pid_t> spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                    const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return failure("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    return pid;
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

std::string tail(const fs::path& log) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

} // namespace

std::string EmulatedCalculator::missing() {
    std::string what;
    for (const char* program : {"tiemu", "Xvfb"}) {
        if (findProgram(program).empty()) {
            what += std::string(what.empty() ? "" : ", ") + program;
        }
    }
    if (!fs::exists(fs::path(kPedromDir) / "pedrom89.tib")) {
        what += std::string(what.empty() ? "" : ", ") + "PedroM (package tiemu)";
    }
    return what;
}

Result<std::unique_ptr<EmulatedCalculator>> EmulatedCalculator::start(CalculatorModel model) {
    if (const std::string lacking = missing(); !lacking.empty()) {
        return failure("missing: " + lacking + " (tools/install-deps installs them)");
    }
    std::unique_ptr<EmulatedCalculator> calculator(new EmulatedCalculator());
    if (Status booted = calculator->boot(model); !booted.ok()) {
        return failure(booted.error());
    }
    return calculator;
}

Status EmulatedCalculator::boot(CalculatorModel model) {
    for (const char* pipe : kPipes) {
        if (someoneReads(pipe)) {
            return failure("TiEmu's virtual cable is in use by another emulator");
        }
    }
    // Left over by an emulator that is gone: they would fool the wait below.
    for (const char* pipe : kPipes) {
        ::unlink(pipe);
    }
    removeIdleShm();
    ownsCable_ = true;

    char pattern[] = "/tmp/ksicons-tiemu-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return failure(std::string("cannot make a home for TiEmu: ") + std::strerror(errno));
    }
    home_ = pattern;
    fs::create_directories(home_ / ".tiemu");
    std::ofstream(home_ / ".tiemu" / "tiemu.ini") << "cable_model=TiEmu\ncable_port=#2\n";
    const ModelFiles files = filesOf(model);
    const fs::path flash = home_ / files.flash;
    if (Status wrapped = wrapAsFlashFile(fs::path(kPedromDir) / files.tib, flash, files);
        !wrapped.ok()) {
        return wrapped;
    }
    const fs::path log = home_ / "emulator.log";

    // Xvfb picks a free display and writes its number once it accepts clients.
    int displayPipe[2];
    if (pipe2(displayPipe, O_CLOEXEC) != 0) {
        return failure(std::string("pipe: ") + std::strerror(errno));
    }
    fcntl(displayPipe[1], F_SETFD, 0);
    Result<pid_t> xvfb = spawn({"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen",
                                "0", "640x480x24", "-nolisten", "tcp"},
                               environmentWith(home_, ""), log);
    ::close(displayPipe[1]);
    if (!xvfb) {
        ::close(displayPipe[0]);
        return failure(xvfb.error());
    }
    xvfb_ = *xvfb;
    std::string display;
    pollfd readable{displayPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 10000) == 1 && ::read(displayPipe[0], &c, 1) == 1 && c != '\n') {
        display += c;
    }
    ::close(displayPipe[0]);
    if (display.empty()) {
        return failure("Xvfb did not start: " + tail(log));
    }

    const auto launched = Clock::now();
    Result<pid_t> tiemu =
        spawn({"tiemu", "-tib=" + flash.string()}, environmentWith(home_, ":" + display), log);
    if (!tiemu) {
        return failure(tiemu.error());
    }
    tiemu_ = *tiemu;
    auto tiemuGone = [this] {
        if (exited(tiemu_)) {
            tiemu_ = -1; // reaped: never signal that number again
            return true;
        }
        return false;
    };

    // Our end may open the cable only once the emulator holds its own. Its descriptors are
    // looked at, not the pipe: opening the pipe disturbs PedroM's link.
    while (!holds(tiemu_, kPipes[0])) {
        if (tiemuGone()) {
            return failure("TiEmu stopped: " + tail(log));
        }
        if (Clock::now() - launched > kBootLimit) {
            return failure("TiEmu did not open its virtual cable: " + tail(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // TiEmu reads its end of the cable without blocking; while no program holds the other end
    // open for writing, its reads see end-of-file, which reaches PedroM as line noise between
    // sessions and leaves it deaf to the next request. Holding a writer that never writes keeps
    // the line quiet.
    quietWriter_ = ::open(kPipes[0], O_WRONLY | O_NONBLOCK | O_CLOEXEC);

    LinkLog::install(); // the libraries' noise stays off the test output
    ticables_library_init();
    ticalcs_library_init();
    CableHandle* cable = ticables_handle_new(CABLE_TIE, PORT_1);
    ticables_options_set_timeout(cable, 10); // few asks pile up while PedroM boots
    CalcHandle* calc = ticalcs_handle_new(files.calc);
    int code = ticalcs_cable_attach(calc, cable);
    // PedroM answers a few seconds after launch; until then each ask times out. The asks sent
    // meanwhile wait in the pipe and PedroM answers each of them once up: those late answers
    // would be taken for the answers to the test's first requests. So the calculator counts as
    // ready only after two clean exchanges with nothing left over before them.
    const auto deadline = launched + kBootLimit;
    int clean = 0;
    while (code == 0 && clean < 2) {
        const bool leftOver = drain(kPipes[1]);
        const int answer = ticalcs_calc_isready(calc);
        clean = answer == 0 && !leftOver ? clean + 1 : 0;
        if (Clock::now() > deadline || tiemuGone()) {
            code = answer != 0 ? answer : -1;
        } else if (answer == 0) {
            // Time for late answers to arrive before the next look.
            waitEmulatorTime(tiemu_, kLateAnswerWait);
        }
    }
    waitEmulatorTime(tiemu_, kLateAnswerWait);
    drain(kPipes[1]);
    ticalcs_cable_detach(calc);
    ticalcs_handle_del(calc);
    ticables_handle_del(cable);
    if (code != 0) {
        return failure("PedroM did not answer on the cable: " + tail(log));
    }
    bootSeconds_ = std::chrono::duration<double>(Clock::now() - launched).count();
    return {};
}

void EmulatedCalculator::freeze() {
    if (tiemu_ > 0) {
        ::kill(tiemu_, SIGSTOP);
    }
}

void EmulatedCalculator::thaw() {
    if (tiemu_ > 0) {
        ::kill(tiemu_, SIGCONT);
    }
}

void EmulatedCalculator::stop(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGCONT); // a frozen one would not see the request to end
    ::kill(pid, SIGTERM);
    const auto asked = Clock::now();
    while (!exited(pid)) {
        if (Clock::now() - asked > std::chrono::seconds(3)) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = -1;
}

EmulatedCalculator::~EmulatedCalculator() {
    if (quietWriter_ >= 0) {
        ::close(quietWriter_);
    }
    stop(tiemu_);
    stop(xvfb_);
    if (ownsCable_) {
        for (const char* pipe : kPipes) {
            ::unlink(pipe);
        }
        removeIdleShm();
    }
    if (!home_.empty()) {
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
}
