#include "TemporaryFiles.h"

#include "SignalEnding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// One noted name. A signal handler walks the slots on whatever thread the signal came to, while
// another thread may be noting or forgetting names: slots are never freed, only reused, so the
// walk never reads freed memory, and a sequence number, odd while the name changes, tells it a
// name that changed under it (as a seqlock does).
struct Slot {
    explicit Slot(std::size_t size) : capacity(size), path(new char[size]) {}
    std::atomic<std::uint32_t> sequence{0};
    std::atomic<bool> live{false};
    const std::size_t capacity;
    const std::unique_ptr<char[]> path;
    std::atomic<Slot*> next{nullptr};
};

// Room for a name of most folders without a new slot per length.
constexpr std::size_t kMinCapacity = 256;

std::atomic<Slot*> slots{nullptr};
std::atomic<bool> ending{false};

// What only the writers touch, under their lock.
struct Writers {
    std::mutex lock;
    std::unordered_map<std::string, Slot*> noted;
    std::vector<Slot*> free;
};

Writers& writers() {
    // Never destroyed: a write may still run while the program's statics go.
    static Writers* const all = new Writers;
    return *all;
}

// Notes path in slot; nullptr frees it.
void setName(Slot& slot, const std::string* path) {
    slot.sequence.fetch_add(1);
    if (path != nullptr) {
        std::memcpy(slot.path.get(), path->c_str(), path->size() + 1);
    }
    slot.live.store(path != nullptr);
    slot.sequence.fetch_add(1);
}

// Async-signal-safe: atomics, a copy and unlink().
void removeAll() {
    for (Slot* slot = slots.load(); slot != nullptr; slot = slot->next.load()) {
        const std::uint32_t before = slot->sequence.load();
        if ((before & 1) != 0 || !slot->live.load()) {
            continue; // being noted (not made yet) or forgotten (already renamed or removed)
        }
        char name[PATH_MAX];
        const std::size_t size = std::min(slot->capacity, sizeof name);
        std::memcpy(name, slot->path.get(), size);
        name[size - 1] = '\0';
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot->sequence.load() == before) {
            unlink(name);
        }
    }
}

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kSignals.size()> previous{};
std::atomic<bool> wanted{false};
std::atomic<bool> installed{false};

void installHandlers();

void onSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    ending.store(true);
    removeAll();
    const auto at = std::find(kSignals.begin(), kSignals.end(), signal) - kSignals.begin();
    const struct sigaction& before = previous[static_cast<std::size_t>(at)];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    } else {
        SignalEnding::raiseByDefault(signal);
    }
    errno = savedErrno;
}

} // namespace

void TemporaryFiles::add(const std::string& path) {
    Writers& all = writers();
    const std::lock_guard held(all.lock);
    if (wanted.load() && !installed.exchange(true)) {
        installHandlers();
    }
    const auto fits = std::find_if(all.free.begin(), all.free.end(),
                                   [&path](Slot* s) { return s->capacity > path.size(); });
    Slot* slot = nullptr;
    if (fits != all.free.end()) {
        slot = *fits;
        all.free.erase(fits);
        setName(*slot, &path);
    } else {
        slot = new Slot(std::max(path.size() + 1, kMinCapacity));
        setName(*slot, &path);
        slot->next.store(slots.load());
        slots.store(slot);
    }
    all.noted[path] = slot;
    // A signal handled on another thread may have walked the slots before this one was noted:
    // the file must not be made after it. The handler ends the program.
    while (ending.load()) {
        pause();
    }
}

void TemporaryFiles::forget(const std::string& path) {
    Writers& all = writers();
    const std::lock_guard held(all.lock);
    const auto noted = all.noted.find(path);
    if (noted == all.noted.end()) {
        return;
    }
    setName(*noted->second, nullptr);
    all.free.push_back(noted->second);
    all.noted.erase(noted);
}

void TemporaryFiles::removeOnSignals() {
    wanted.store(true);
}

namespace {

void installHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction now {};
        if (sigaction(kSignals[i], nullptr, &now) != 0 ||
            ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN)) {
            continue;
        }
        previous[i] = now;
        struct sigaction handler {};
        handler.sa_sigaction = onSignal;
        handler.sa_flags = SA_SIGINFO | SA_RESTART;
        // The removal is not interrupted by another of them.
        sigfillset(&handler.sa_mask);
        sigaction(kSignals[i], &handler, nullptr);
    }
}

} // namespace
