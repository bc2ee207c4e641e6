/*
 * Runs one calculator exchange on its own thread. The thread runs the check, opens the link,
 * records it under the mutex, runs the job and reports. Progress and the verdict reach the owner's
 * thread as queued calls. cancel shares link_ and cancelled_ with the thread under the mutex.
 */
#include "LinkTransfer.h"

#include <QMetaObject>
#include <QObject>

LinkTransfer::LinkTransfer(QObject* owner, Cable cable, Check before, Job job, Progress progress,
                           Done done)
    : owner_(owner), done_(std::move(done)),
      thread_([this, cable, before = std::move(before), job = std::move(job),
               progress = std::move(progress)]() mutable {
          run(cable, before, job, std::move(progress));
      }) {}

// Joining blocks until the job returns, so cancel comes first to cut that wait short.
LinkTransfer::~LinkTransfer() {
    cancel();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LinkTransfer::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (link_ != nullptr) {
        link_->cancel();
    }
}

void LinkTransfer::run(Cable cable, const Check& before, const Job& job, Progress progress) {
    if (before) {
        if (Status checked = before(); !checked.ok()) {
            return report(checked);
        }
    }
    Result<std::unique_ptr<CalculatorLink>> opened =
        CalculatorLink::open(cable.kind, cable.port, cable.model);
    if (!opened) {
        return report(opened.failure());
    }
    CalculatorLink& link = **opened;
    {
        std::lock_guard lock(mutex_);
        link_ = &link;
        // A cancel that came while the cable was opening set only the flag. It is passed to the
        // link here.
        if (cancelled_) {
            link.cancel();
        }
    }
    if (progress) {
        // Each report from the link's thread becomes a queued call, so progress runs on the
        // owner's thread.
        link.setProgress([owner = owner_, progress](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                owner, [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
        });
    }
    const Status status = job(link); // its first exchange waits for the calculator
    {
        std::lock_guard lock(mutex_);
        // Cleared before run returns and opened destroys the link, so a later cancel cannot reach
        // it.
        link_ = nullptr;
    }
    report(status);
}

void LinkTransfer::report(const Status& status) {
    // The thread ends right after this, so done may destroy this object and join it.
    QMetaObject::invokeMethod(
        owner_, [done = done_, status] { done(status); }, Qt::QueuedConnection);
}
