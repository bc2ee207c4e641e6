#pragma once

#include "CableKind.h"
#include "CalculatorLink.h"

#include <functional>
#include <mutex>
#include <thread>

class QObject;

// One exchange with the calculator on a thread of its own, for the Send and Receive dialogs:
// a check that needs no cable, then the cable opened, the calculator waited for, and the job
// run. Progress and the verdict come back on the owner's thread through queued calls, dropped
// if the owner is gone. Destroying it cancels what is under way and waits for the thread, so
// the owner, which holds it, outlives every call.
class LinkTransfer {
public:
    using Check = std::function<Status()>;
    using Job = std::function<Status(CalculatorLink&)>;
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    using Done = std::function<void(const Status&)>;

    struct Cable {
        CableKind kind;
        int port;
        CalculatorModel model;
    };

    // before runs on the thread before the cable is opened (empty: none); a failure there is
    // the verdict. done may destroy this object.
    LinkTransfer(QObject* owner, Cable cable, Check before, Job job, Progress progress, Done done);
    ~LinkTransfer();
    LinkTransfer(const LinkTransfer&) = delete;
    LinkTransfer& operator=(const LinkTransfer&) = delete;

    // Stops the transfer at its next block; any thread.
    void cancel();

private:
    void run(Cable cable, const Check& before, const Job& job, Progress progress);
    void report(const Status& status);

    QObject* owner_;
    Done done_;
    std::mutex mutex_;
    CalculatorLink* link_ = nullptr; // while one is open
    bool cancelled_ = false;
    std::thread thread_; // last: it starts once everything above is set
};
