#include "LinkCommand.h"

#include "QtStrings.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// Long enough for a calculator that is just being switched on, short enough to tell a user
// with no calculator plugged in before they wonder.
constexpr std::chrono::seconds kReadyWait{5};

std::atomic<CalculatorLink*> gInterruptible{nullptr};

extern "C" void onInterrupt(int) {
    if (CalculatorLink* link = gInterruptible.load()) {
        link->cancel(); // an atomic store: safe in a signal handler
    }
}

} // namespace

bool LinkCommand::takeValue(const QStringList& arguments, qsizetype& i, QString& value) {
    if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
        return false;
    }
    value = arguments[++i];
    return true;
}

LinkCommand::Taken LinkCommand::takeCableOption(const QStringList& arguments, qsizetype& i,
                                                CableOptions& options) {
    const QString& a = arguments[i];
    if (a != QLatin1String("--cable") && a != QLatin1String("--port")) {
        return Taken::No;
    }
    QString value;
    if (!takeValue(arguments, i, value)) {
        return Taken::Bad;
    }
    if (a == QLatin1String("--cable")) {
        const std::optional<CableKind> kind = cableKindFromName(toStdString(value));
        if (!kind) {
            return Taken::Bad;
        }
        options.kind = *kind;
        return Taken::Yes;
    }
    bool number = false;
    const int port = value.toInt(&number);
    if (!number || port < 1 || port > 4) {
        return Taken::Bad;
    }
    options.port = port;
    return Taken::Yes;
}

std::unique_ptr<CalculatorLink> LinkCommand::connect(const CableOptions& options,
                                                     CalculatorModel model, QTextStream& err) {
    Result<std::unique_ptr<CalculatorLink>> opened =
        CalculatorLink::open(options.kind, options.port, model);
    if (!opened) {
        err << "ksicons: " << toQString(opened.error()) << '\n';
        return nullptr;
    }
    std::unique_ptr<CalculatorLink> link = std::move(*opened);
    if (const Status ready = link->waitUntilReady(kReadyWait); !ready.ok()) {
        err << "ksicons: " << toQString(ready.error()) << '\n';
        return nullptr;
    }
    return link;
}

LinkCommand::Session::Session(CalculatorLink& link, QTextStream& err)
    : link_(link), err_(err), terminal_(err.device() != nullptr && isatty(STDERR_FILENO) == 1) {
    gInterruptible = &link_;
    std::signal(SIGINT, onInterrupt);
    link_.setProgress([this](std::size_t done, std::size_t total) {
        if (!terminal_ || total == 0) {
            return;
        }
        constexpr std::size_t kWidth = 30;
        const std::size_t filled = done * kWidth / total;
        err_ << '\r' << label_ << " [" << QString(static_cast<qsizetype>(filled), u'#')
             << QString(static_cast<qsizetype>(kWidth - filled), u' ') << "] "
             << static_cast<qulonglong>(done * 100 / total) << '%';
        err_.flush();
        drawn_ = true;
    });
}

void LinkCommand::Session::endLine() {
    if (drawn_) {
        err_ << '\n';
        err_.flush();
        drawn_ = false;
    }
}

LinkCommand::Session::~Session() {
    endLine();
    link_.setProgress(nullptr);
    std::signal(SIGINT, SIG_DFL);
    gInterruptible = nullptr;
}
