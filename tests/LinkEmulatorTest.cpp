// Against PedroM in TiEmu: what goes out over the cable comes back byte for byte, on every
// model. These tests share the machine's one virtual cable and run one at a time.
#include "CableChooser.h"
#include "CalcFile.h"
#include "CalculatorLink.h"
#include "EmulatedCalculator.h"
#include "FakeDialogs.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "ProgramFiles.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "ReceiveDialog.h"
#include "StarterIcon.h"
#include "TestFiles.h"
#include "TiEmuCable.h"
#include "UserSettings.h"
#include "WizardWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <iostream>
#include <random>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ModelCase {
    CalculatorModel model;
    const char* name; // as --model spells it
    const char* converterSwitch;
    const char* extension;
};

// What a run of a program left behind.
struct ProgramRun {
    int status = -1;
    QString err;
    double seconds = 0;
};

ProgramRun runCompanion(const QStringList& arguments) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(KSICONS_CLI), arguments);
    // A hang fails here instead of blocking the whole run.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, "did not finish", 0};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()), clock.elapsed() / 1000.0};
}

class EmulatorTest : public testing::Test {
protected:
    QTemporaryDir dir;

    QString at(const QString& name) const { return dir.filePath(name); }

    // A database file made by our converter from content, as "Create!" makes it.
    QString convert(const ModelCase& c, const QString& varName,
                    const std::vector<std::uint8_t>& content) {
        const QString binary = at(varName + ".bin");
        testfiles::write(binary, QByteArray(reinterpret_cast<const char*>(content.data()),
                                            static_cast<qsizetype>(content.size())));
        QProcess converter;
        converter.setWorkingDirectory(dir.path());
        converter.start(QStringLiteral(KSICONS_CONVERTER),
                        {c.converterSwitch, "icon", binary, varName});
        converter.waitForFinished();
        EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
        return at(varName + c.extension);
    }

    static std::vector<std::uint8_t> smallDatabase() {
        IconDatabase db;
        db.addEntry("first", "A comment", "");
        db.addEntry("second", "", "");
        IconBitmap cross{};
        cross[0] = 0x80;
        cross[5] = 0x41;
        return writePayload(db, {IconBitmap{}, cross});
    }

    // A database as large as one variable holds: records of random pictures, which nothing
    // along the way can compress, the last one's comment padded to the very end.
    static std::vector<std::uint8_t> largestContent() {
        std::mt19937 random(12);
        const auto payloadOf = [&](std::size_t count) {
            IconDatabase db;
            std::vector<IconBitmap> bitmaps;
            for (std::size_t i = 0; i < count; ++i) {
                (void)db.addEntry("i" + std::to_string(i), "", "");
                IconBitmap bitmap;
                for (std::uint8_t& b : bitmap) {
                    b = static_cast<std::uint8_t>(random());
                }
                bitmaps.push_back(bitmap);
            }
            return writePayload(db, bitmaps);
        };
        const std::size_t record = payloadOf(1).size() - payload::kHeaderSize;
        const std::size_t count = (calcfile::kMaxPayloadSize - payload::kHeaderSize) / record;
        std::vector<std::uint8_t> bytes = payloadOf(count);
        const std::size_t last = bytes.size() - record;
        const auto size = static_cast<std::uint16_t>(record - payload::kRecordSizeFieldEnd +
                                                     calcfile::kMaxPayloadSize - bytes.size());
        bytes[last + payload::kRecordSizeOffset] = static_cast<std::uint8_t>(size >> 8);
        bytes[last + payload::kRecordSizeOffset + 1] = static_cast<std::uint8_t>(size & 0xFF);
        bytes.resize(calcfile::kMaxPayloadSize, 0);
        return bytes;
    }

    static std::size_t variableSize(const QString& path) {
        const Result<CalcFile> file = CalcFile::read(path.toStdString());
        EXPECT_TRUE(file.ok()) << file.error();
        return file.ok() ? file->data.size() : 0;
    }
};

class EmulatorRoundTrip : public EmulatorTest, public testing::WithParamInterface<ModelCase> {};

} // namespace

TEST_P(EmulatorRoundTrip, SendsListsAndReceivesDatabasesByteForByte) {
    const ModelCase& c = GetParam();
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    const QString small = convert(c, "ksicons", smallDatabase());
    const QString large = convert(c, "icons2", largestContent());

    // The large one first: the first transfer of a session also waits for the calculator.
    const ProgramRun sent = runCompanion({"send", "--cable", "tiemu", "--port", "1", large, small});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();

    double largeSeconds = 0;
    for (const auto& [name, file] : {std::pair{"ksicons", small}, std::pair{"icons2", large}}) {
        const QString back = at(QString(name) + ".back");
        const ProgramRun received =
            runCompanion({"receive", "--cable", "tiemu", "--model", c.name, name, back});
        ASSERT_EQ(received.status, 0) << received.err.toStdString();
        // Same name, type, comment, size and payload: the very bytes that went out.
        EXPECT_EQ(testfiles::read(back), testfiles::read(file)) << name;
        largeSeconds = received.seconds;
    }

    // A session of several requests: receive, then list.
    auto link = CalculatorLink::open(CableKind::TiEmu, 1, c.model);
    ASSERT_TRUE(link.ok()) << link.error();
    ASSERT_TRUE((*link)->waitUntilReady(std::chrono::seconds(10)).ok());
    const Status again = (*link)->receive("main", "ksicons", at("again").toStdString());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(testfiles::read(at("again")), testfiles::read(small));
    const auto listed = (*link)->list();
    ASSERT_TRUE(listed.ok()) << listed.error();
    for (const auto& [name, file] : {std::pair{"ksicons", small}, std::pair{"icons2", large}}) {
        const auto found = std::find_if(listed->begin(), listed->end(),
                                        [&](const RemoteVariable& v) { return v.name == name; });
        ASSERT_NE(found, listed->end()) << name;
        EXPECT_EQ(found->folder, "main");
        EXPECT_EQ(found->type, calcfile::kOtherTypeId);
        EXPECT_EQ(found->size, variableSize(file));
    }
    std::cout << "[ figures  ] " << c.name << ": PedroM answered after "
              << (*emulator)->bootSeconds() << " s; sending both files ("
              << variableSize(small) + variableSize(large) << " bytes) took " << sent.seconds
              << " s, receiving the 65,511-byte one " << largeSeconds
              << " s (companion start included)\n";
}

INSTANTIATE_TEST_SUITE_P(Models, EmulatorRoundTrip,
                         testing::Values(ModelCase{CalculatorModel::Ti89, "ti89", "-89", ".89y"},
                                         ModelCase{CalculatorModel::Ti92Plus, "ti92p", "-92",
                                                   ".9xy"},
                                         ModelCase{CalculatorModel::V200, "v200", "-92", ".9xy"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EmulatorTest, ReportsProgressAndCancelsATransfer) {
    const ModelCase c{CalculatorModel::Ti89, "ti89", "-89", ".89y"};
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    const QString large = convert(c, "icons2", largestContent());
    auto opened = CalculatorLink::open(CableKind::TiEmu, 1, c.model);
    ASSERT_TRUE(opened.ok()) << opened.error();
    CalculatorLink& link = **opened;
    ASSERT_TRUE(link.waitUntilReady(std::chrono::seconds(10)).ok());

    std::vector<std::pair<std::size_t, std::size_t>> reports;
    link.setProgress(
        [&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    for (const auto& [what, transfer] :
         {std::pair<std::string, std::function<Status()>>{
              "send", [&] { return link.send(large.toStdString()); }},
          {"receive",
           [&] { return link.receive("main", "icons2", at("back.89y").toStdString()); }}}) {
        reports.clear();
        QElapsedTimer clock;
        clock.start();
        const Status done = transfer();
        std::cout << "[ figures  ] ti89: " << what
                  << " of the 65,511-byte database over the link: " << clock.elapsed() / 1000.0
                  << " s\n";
        ASSERT_TRUE(done.ok()) << what << ": " << done.error();
        // Receiving, the total is the data packet's, a few bytes over the variable's.
        ASSERT_GT(reports.size(), 2u) << what;
        const std::size_t total = reports.back().second;
        EXPECT_GE(total, variableSize(large)) << what;
        EXPECT_LE(total, variableSize(large) + 8) << what;
        EXPECT_LT(reports.front().first, total) << what << ": no report while under way";
        EXPECT_EQ(reports.back().first, total) << what;
        for (std::size_t i = 1; i < reports.size(); ++i) {
            EXPECT_LE(reports[i - 1].first, reports[i].first) << what << " went backwards";
            EXPECT_EQ(reports[i].second, total) << what;
        }
    }
    EXPECT_EQ(testfiles::read(at("back.89y")), testfiles::read(large));

    link.setProgress([&](std::size_t done, std::size_t) {
        if (done > 0) {
            link.cancel();
        }
    });
    const Status cancelled = link.send(large.toStdString());
    ASSERT_FALSE(cancelled.ok());
    EXPECT_NE(cancelled.error().find("cancelled"), std::string::npos) << cancelled.error();
    // A cancelled link stays so: nothing more goes out.
    const auto after = link.list();
    ASSERT_FALSE(after.ok());
    EXPECT_NE(after.error().find("cancelled"), std::string::npos) << after.error();
}

// On TiEmu's cable the first request of a session is also the ask whether the calculator is
// ready. A calculator that answers it late, here an emulator frozen for seconds, must get its
// answer taken for the answer to that request, and no second request meanwhile: answered out of
// turn, that one left PedroM deaf. One that does not answer within the wait is reported.
TEST_F(EmulatorTest, ACalculatorAnsweringLateGetsTheTransferWhole) {
    const ModelCase c{CalculatorModel::Ti89, "ti89", "-89", ".89y"};
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    const QString small = convert(c, "ksicons", smallDatabase());
    const std::pair<const char*, QStringList> cases[] = {
        {"send", {"send", "--cable", "tiemu", small}},
        {"receive", {"receive", "--cable", "tiemu", "--model", "ti89", "ksicons", at("back.89y")}},
    };
    for (const auto& [label, arguments] : cases) {
        (*emulator)->freeze();
        QProcess process;
        process.start(QStringLiteral(KSICONS_CLI), arguments);
        ASSERT_TRUE(process.waitForStarted()) << label;
        // Past the wait of one ask (a second), within the five the companion waits in all.
        QThread::msleep(2500);
        (*emulator)->thaw();
        ASSERT_TRUE(process.waitForFinished(30000)) << label;
        EXPECT_EQ(process.exitCode(), 0)
            << label << ": " << process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(testfiles::read(at("back.89y")), testfiles::read(small));
    // Nothing late is left on the line for the next session either.
    const ProgramRun again =
        runCompanion({"receive", "--cable", "tiemu", "--model", "ti89", "ksicons", at("again")});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(testfiles::read(at("again")), testfiles::read(small));

    (*emulator)->freeze();
    const ProgramRun unanswered = runCompanion({"send", "--cable", "tiemu", small});
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_TRUE(unanswered.err.startsWith("ksicons: the TI-89 does not answer (is it on"))
        << unanswered.err.toStdString();
    EXPECT_EQ(unanswered.err.count('\n'), 1) << unanswered.err.toStdString();
}

namespace {

// What an emulator that is gone may leave of TiEmu's virtual cable.
enum class Leftovers {
    None,
    // Its two pipes, still held open by another program, as by any program that once used the
    // cable (libticables keeps a descriptor after closing it).
    Pipes,
    // The same, and the shared counter of the programs holding the cable, which an emulator
    // that crashed leaves behind, held by nobody.
    PipesAndCounter,
};

// Makes the leftovers in this process, and removes them when it ends.
class CableLeftovers {
public:
    explicit CableLeftovers(Leftovers what) {
        if (what == Leftovers::None) {
            return;
        }
        for (const char* pipe : tiemucable::kPipes) {
            // A reader means a live cable: the test does not touch it.
            if (const int writer = ::open(pipe, O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
                ::close(writer);
                ADD_FAILURE() << "TiEmu's virtual cable is in use";
                return;
            }
            ::unlink(pipe);
        }
        for (const char* pipe : tiemucable::kPipes) {
            made_.emplace_back(pipe);
            EXPECT_EQ(::mkfifo(pipe, 0600), 0) << pipe;
            held_.push_back(::open(pipe, O_RDWR | O_NONBLOCK | O_CLOEXEC));
            EXPECT_GE(held_.back(), 0) << pipe;
        }
        if (what == Leftovers::PipesAndCounter) {
            counter_ = ::shmget(tiemucable::counterKey(), 4, IPC_CREAT | IPC_EXCL | 0666);
            EXPECT_GE(counter_, 0) << "a counter is left from elsewhere";
        }
    }
    ~CableLeftovers() {
        for (const int fd : held_) {
            ::close(fd);
        }
        for (const std::string& pipe : made_) {
            ::unlink(pipe.c_str());
        }
        if (counter_ >= 0) {
            ::shmctl(counter_, IPC_RMID, nullptr);
        }
    }
    CableLeftovers(const CableLeftovers&) = delete;
    CableLeftovers& operator=(const CableLeftovers&) = delete;

private:
    std::vector<std::string> made_;
    std::vector<int> held_;
    int counter_ = -1;
};

struct NothingCase {
    const char* label;
    QStringList arguments; // the file to send or the output is appended
    const char* message;
    Leftovers leftovers = Leftovers::None;
};

class NothingConnected : public EmulatorTest, public testing::WithParamInterface<NothingCase> {};

} // namespace

// With no calculator at the end of the cable, the companion says so at once instead of
// pretending or hanging. Leftovers of an emulator that is gone used to pass for one listening:
// the companion then waited five seconds for answers that could not come, and blamed the
// calculator.
TEST_P(NothingConnected, FailsWithAClearMessage) {
    const QString file =
        convert({CalculatorModel::Ti89, "ti89", "-89", ".89y"}, "ksicons", smallDatabase());
    const CableLeftovers leftovers(GetParam().leftovers);
    QStringList arguments = GetParam().arguments;
    arguments << (arguments.first() == "send" ? file : at("received"));
    const ProgramRun run = runCompanion(arguments);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("ksicons: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(at("received")));
}

INSTANTIATE_TEST_SUITE_P(
    Cables, NothingConnected,
    testing::Values(NothingCase{"SendToNoEmulator", {"send", "--cable", "tiemu"}, "no emulator"},
                    NothingCase{"ReceiveFromNoEmulator",
                                {"receive", "--cable", "tiemu", "--model", "ti89", "ksicons"},
                                "no emulator"},
                    NothingCase{"SendToTheHeldPipesOfAGoneEmulator",
                                {"send", "--cable", "tiemu"},
                                "no emulator",
                                Leftovers::Pipes},
                    NothingCase{"ReceiveFromTheHeldPipesOfAGoneEmulator",
                                {"receive", "--cable", "tiemu", "--model", "ti89", "ksicons"},
                                "no emulator",
                                Leftovers::Pipes},
                    NothingCase{"SendToTheCableOfACrashedEmulator",
                                {"send", "--cable", "tiemu"},
                                "no emulator",
                                Leftovers::PipesAndCounter},
                    NothingCase{"SendToNoUsbCable", {"send"}, "no SilverLink or DirectLink"},
                    NothingCase{"ReceiveFromNoUsbCable",
                                {"receive", "--model", "v200", "ksicons"},
                                "no SilverLink or DirectLink"}),
    [](const auto& row) { return std::string(row.param.label); });

namespace {

// What /proc tells of a running companion: whether it catches Ctrl-C yet (its link session has
// begun), and how many bytes it has written or read so far.
bool catchesInterrupt(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
            return (caught & (quint64{1} << (SIGINT - 1))) != 0;
        }
    }
    return false;
}

quint64 bytesMoved(qint64 pid, const QByteArray& counter) {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith(counter + ':')) {
            return line.mid(counter.size() + 1).trimmed().toULongLong();
        }
    }
    return 0;
}

// Waits until condition holds or the process ends; a hang guard only bounds it.
bool waitWhileRunning(QProcess& process, const std::function<bool()>& condition) {
    QElapsedTimer guard;
    guard.start();
    while (process.state() == QProcess::Running && guard.elapsed() < 300000) {
        if (condition()) {
            return true;
        }
        process.waitForFinished(5);
    }
    return false;
}

} // namespace

// Ctrl-C cancels `ksicons send` and `receive` at any point, with exit status 1: as soon as the
// link session is up, and midway, while the calculator takes or gives the data (most of a
// transfer is the wait for the calculator's acknowledgement, where the link library looks for
// no cancel). Each point is waited for, not guessed from the clock: on a busy machine the
// companion starts and the emulator runs at their own pace. Midway, the calculator is then held
// where it is, so that the transfer cannot end before Ctrl-C comes.
TEST_F(EmulatorTest, CtrlCCancelsTheCompanionAtAnyPointOfATransfer) {
    const ModelCase c{CalculatorModel::Ti89, "ti89", "-89", ".89y"};
    const QString large = convert(c, "icons2", largestContent());
    constexpr quint64 kMidway = 16384; // of the 65,511 bytes
    struct Case {
        const char* label;
        QStringList arguments;
        const char* counter; // what grows once the data moves; empty: Ctrl-C at once
    };
    const std::vector<Case> cases = {
        {"send, early", {"send", "--cable", "tiemu", large}, ""},
        {"send, midway", {"send", "--cable", "tiemu", large}, "wchar"},
        {"receive, midway",
         {"receive", "--cable", "tiemu", "--model", "ti89", "icons2", at("back.89y")},
         "rchar"},
    };
    for (const Case& k : cases) {
        // A fresh calculator each time: PedroM ignores the link after a cancelled transfer.
        const auto emulator = EmulatedCalculator::start(c.model);
        ASSERT_TRUE(emulator.ok()) << emulator.error();
        if (k.arguments.first() == "receive") {
            const ProgramRun sent = runCompanion({"send", "--cable", "tiemu", large});
            ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
        }
        QProcess process;
        process.start(QStringLiteral(KSICONS_CLI), k.arguments);
        ASSERT_TRUE(process.waitForStarted());
        const qint64 pid = process.processId();
        ASSERT_TRUE(waitWhileRunning(process, [&] { return catchesInterrupt(pid); }))
            << k.label << ": the link session did not begin";
        if (*k.counter != '\0') {
            // Counted from the start: a send may have written the whole variable into the pipe
            // before the session's start is seen.
            const quint64 before = *k.counter == 'r' ? bytesMoved(pid, k.counter) : 0;
            ASSERT_TRUE(waitWhileRunning(
                process, [&] { return bytesMoved(pid, k.counter) - before >= kMidway; }))
                << k.label << ": no data moved before the transfer ended";
            // Midway it stays: the calculator stops where it is, however fast it would go on.
            (*emulator)->freeze();
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGINT), 0) << k.label;
        // A hang fails here instead of blocking the run.
        ASSERT_TRUE(process.waitForFinished(60000)) << k.label;
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << k.label;
        EXPECT_EQ(process.exitCode(), 1) << k.label << ": " << err.toStdString();
        EXPECT_TRUE(err.contains("cancelled")) << k.label << ": " << err.toStdString();
        EXPECT_FALSE(QFile::exists(at("back.89y"))) << k.label;
    }
}

namespace {

// The Receive dialog, as a user drives it: the cable and calculator chosen, the variables
// listed, one picked and received. Returns the dialog's last line, and its details.
struct DialogVerdict {
    bool listed = false;
    bool received = false;
    QString message;
    QString details;
};

DialogVerdict receiveInTheDialog(const QString& folder, CalculatorModel chosen,
                                 const QString& variable) {
    if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
        settings->setValue(CableChooser::kCableSetting, QStringLiteral("tiemu"));
        settings->setValue(CableChooser::kModelSetting, toQString(calculatorModelName(chosen)));
    }
    ReceiveDialog dialog(folder);
    DialogVerdict verdict;
    const auto details = [&] { return dialog.findChild<QLabel*>("details")->text(); };
    QSignalSpy listing(&dialog, &ReceiveDialog::listed);
    dialog.findChild<QPushButton*>("list")->click();
    if (!listing.wait(300000)) {
        verdict.message = "no listing";
        return verdict;
    }
    verdict.listed = listing.at(0).at(0).toBool();
    verdict.message = listing.at(0).at(1).toString();
    verdict.details = details();
    auto* variables = dialog.findChild<QTreeWidget*>("variables");
    for (int i = 0; verdict.listed && i < variables->topLevelItemCount(); ++i) {
        if (variables->topLevelItem(i)->text(1) == variable) {
            variables->setCurrentItem(variables->topLevelItem(i));
            QSignalSpy receiving(&dialog, &ReceiveDialog::received);
            dialog.findChild<QPushButton*>("receive")->click();
            if (!receiving.wait(300000)) {
                verdict.message = "no verdict";
                return verdict;
            }
            verdict.received = receiving.at(0).at(0).toBool();
            verdict.message = receiving.at(0).at(1).toString();
            verdict.details = details();
        }
    }
    return verdict;
}

class EmulatorRefusals : public EmulatorTest {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
            settings->remove(QStringLiteral("link"));
        }
    }
};

} // namespace

// A variable of type "other" that holds no icon database is not written as one: the companion
// refuses it on one line (exit status 1) and OUT stays absent, unless --raw asks for it as it
// came; the Receive dialog says so in a sentence and writes nothing.
TEST_F(EmulatorRefusals, AVariableThatIsNoDatabaseIsRefusedUnlessRaw) {
    const ModelCase c{CalculatorModel::Ti89, "ti89", "-89", ".89y"};
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    // Another program's data: the same kind of variable, without the database's magic.
    const QString other = convert(c, "notdb", {'d', 'a', 't', 'a', 1, 2, 3, 4, 5});
    ASSERT_EQ(runCompanion({"send", "--cable", "tiemu", other}).status, 0);

    const QString out = at("out.89y");
    const ProgramRun refused =
        runCompanion({"receive", "--cable", "tiemu", "--model", "ti89", "notdb", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.startsWith("ksicons: main\\notdb is not an icon database"))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--raw")) << refused.err.toStdString();
    EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    const ProgramRun raw =
        runCompanion({"receive", "--cable", "tiemu", "--model", "ti89", "--raw", "notdb", out});
    ASSERT_EQ(raw.status, 0) << raw.err.toStdString();
    const Result<CalcFile> kept = CalcFile::read(out.toStdString());
    const Result<CalcFile> sent = CalcFile::read(other.toStdString());
    ASSERT_TRUE(kept.ok() && sent.ok()) << kept.error() << sent.error();
    EXPECT_EQ(kept->data, sent->data) << "as it came";
    EXPECT_EQ(kept->varName, "notdb");
    EXPECT_EQ(kept->type, calcfile::kOtherTypeId);

    QTemporaryDir folder;
    const DialogVerdict dialog = receiveInTheDialog(folder.path(), c.model, "notdb");
    EXPECT_TRUE(dialog.listed);
    EXPECT_FALSE(dialog.received);
    EXPECT_EQ(dialog.message.toStdString(),
              "Not received: main\\notdb is not an icon database; nothing was written.");
    EXPECT_TRUE(dialog.details.contains("is not an icon database:"))
        << dialog.details.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The calculator at the end of the cable tells its family in every answer: a TI-92 Plus taken
// for a TI-89 is refused, naming both, and nothing is written, by the companion, the Receive
// dialog and a send alike.
TEST_F(EmulatorRefusals, ACalculatorOfTheOtherFamilyIsRefusedBeforeAnythingIsWritten) {
    const ModelCase c{CalculatorModel::Ti92Plus, "ti92p", "-92", ".9xy"};
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    ASSERT_EQ(
        runCompanion({"send", "--cable", "tiemu", convert(c, "ksicons", smallDatabase())}).status,
        0);

    const QString out = at("out.89y");
    const ProgramRun refused =
        runCompanion({"receive", "--cable", "tiemu", "--model", "ti89", "ksicons", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "ksicons: the calculator is a TI-92 Plus or a Voyage 200, not the "
                           "TI-89 chosen; nothing was written\n");
    EXPECT_FALSE(QFile::exists(out));

    QTemporaryDir folder;
    const DialogVerdict dialog =
        receiveInTheDialog(folder.path(), CalculatorModel::Ti89, "ksicons");
    EXPECT_FALSE(dialog.listed);
    EXPECT_EQ(dialog.message.toStdString(),
              "Not listed: the calculator is a TI-92 Plus or a Voyage 200, not a TI-89 as "
              "chosen; nothing was written.");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // The calculator still answers as what it is.
    const ProgramRun right =
        runCompanion({"receive", "--cable", "tiemu", "--model", "v200", "ksicons", at("ok.9xy")});
    EXPECT_EQ(right.status, 0) << right.err.toStdString();

    // A send stops at the calculator's first answer, before the variable goes out.
    const QString ti89File =
        convert({CalculatorModel::Ti89, "ti89", "-89", ".89y"}, "wrong", smallDatabase());
    const ProgramRun sent = runCompanion({"send", "--cable", "tiemu", ti89File});
    EXPECT_EQ(sent.status, 1);
    EXPECT_TRUE(sent.err.endsWith("wrong.89y is for the TI-89, and the calculator is a TI-92 "
                                  "Plus or a Voyage 200; nothing was sent\n"))
        << sent.err.toStdString();
}

namespace {

struct ProgramsCase {
    ModelCase model;
    CalcModel files; // libtifiles' model of the program files
    const char* programExtensions[3];
};

class EmulatorPrograms : public EmulatorTest, public testing::WithParamInterface<ProgramsCase> {};

} // namespace

// The programs on the calculator, listed by the companion and in the wizard's dialog against a
// database that holds an icon for one of them (named in other capitals): the databases and other
// variables are left out, and the wizard adds icons for the others.
TEST_P(EmulatorPrograms, ListsTheCalculatorsProgramsAgainstADatabase) {
    const ProgramsCase& p = GetParam();
    const ModelCase& c = p.model;
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    using namespace programfiles;
    const std::pair<Variable, const char*> programs[] = {
        {variable("main", "hello", kBasicProgram, 40), p.programExtensions[0]},
        {variable("main", "area", kFunction, 12), p.programExtensions[1]},
        {variable("main", "tetris", kAssembly, 300), p.programExtensions[2]},
    };
    QStringList files;
    for (const auto& [program, extension] : programs) {
        files << at(QString::fromStdString(program.name) + extension);
        ASSERT_EQ(write(files.back().toStdString(), p.files, {program}), 0);
    }
    IconDatabase db;
    (void)db.addEntry("Tetris", "", "");
    const QString database = convert(c, "ksicons", writePayload(db, {IconBitmap{}}));
    const ProgramRun sent = runCompanion(QStringList{"send", "--cable", "tiemu"} + files);
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    ASSERT_EQ(runCompanion({"send", "--cable", "tiemu", database}).status, 0);

    QProcess listing;
    listing.start(QStringLiteral(KSICONS_CLI),
                  {"programs", "--cable", "tiemu", "--model", c.name, "--database", database});
    ASSERT_TRUE(listing.waitForFinished(300000));
    EXPECT_EQ(listing.exitCode(), 0) << listing.readAllStandardError().toStdString();
    // PedroM lists a function with the type of a TI-BASIC program (both end with the same tag;
    // AMS looks further, PedroM does not): that is the calculator's word, not ours.
    const auto asSent = [](const QByteArray& out) {
        return QString::fromUtf8(out).replace("main\\area\tprogram", "main\\area\tfunction");
    };
    EXPECT_EQ(asSent(listing.readAllStandardOutput()), "main\\area\tfunction\t15\tno icon\n"
                                                       "main\\hello\tprogram\t43\tno icon\n"
                                                       "main\\tetris\tassembly\t303\ticon\n");

    // Without a model or a database: either family, and no icon column.
    QProcess plain;
    plain.start(QStringLiteral(KSICONS_CLI), {"programs", "--cable", "tiemu"});
    ASSERT_TRUE(plain.waitForFinished(300000));
    EXPECT_EQ(plain.exitCode(), 0) << plain.readAllStandardError().toStdString();
    EXPECT_EQ(asSent(plain.readAllStandardOutput()),
              "main\\area\tfunction\t15\nmain\\hello\tprogram\t43\nmain\\tetris\tassembly\t303\n");

    // The same calculator in the wizard's dialog: tetris has its icon, the others are added as
    // one change, which one undo takes back.
    QStandardPaths::setTestModeEnabled(true);
    if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
        settings->setValue(CableChooser::kCableSetting, QStringLiteral("tiemu"));
        settings->setValue(CableChooser::kModelSetting, QString::fromLatin1(c.name));
    }
    QTemporaryDir folder;
    FakeDialogs dialogs;
    WizardWindow form(folder.path(), &dialogs);
    ASSERT_TRUE(form.openDatabaseFile(database));
    QStringList rows;
    dialogs.dialogDrivers.push_back([&rows](QDialog& dialog) {
        QSignalSpy listedSpy(&dialog, SIGNAL(listed(bool, QString)));
        dialog.findChild<QPushButton*>("listCalculator")->click();
        if (!listedSpy.wait(300000) || !listedSpy.at(0).at(0).toBool()) {
            ADD_FAILURE() << "not listed: "
                          << dialog.findChild<QLabel*>("status")->text().toStdString();
            return int(QDialog::Rejected);
        }
        const auto* tree = dialog.findChild<QTreeWidget*>("programs");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            rows << QStringList{item->text(1) + "\\" + item->text(0), item->text(4),
                                item->checkState(0) == Qt::Checked ? "checked" : "-"}
                        .join(' ');
        }
        dialog.findChild<QPushButton*>("ok")->click();
        return dialog.result();
    });
    form.findChild<QWidget*>("Frame1_2")->findChild<QAction*>("programIconsAction")->trigger();
    EXPECT_EQ(rows, QStringList({"main\\area no icon checked", "main\\hello no icon checked",
                                 "main\\tetris has an icon -"}));
    const IconDatabase& added = form.database();
    ASSERT_EQ(added.entryCount(), 3);
    QImageIconCanvas canvas;
    // PedroM's function comes as a TI-BASIC program, as above.
    const std::string areaComment =
        added.entry(2).comment == "TI-BASIC program" ? "TI-BASIC program" : "Function";
    const std::pair<std::string, std::string> expected[] = {{"area", areaComment},
                                                            {"hello", "TI-BASIC program"}};
    for (int k = 2; k <= 3; ++k) {
        const IconEntry& e = added.entry(k);
        EXPECT_EQ(e.name, expected[k - 2].first);
        EXPECT_EQ(e.comment, expected[k - 2].second);
        EXPECT_EQ(
            testfiles::encoded(
                canvas,
                QDir(folder.path()).filePath(QString::fromStdString(e.iconFile)).toStdString()),
            StarterIcon::forName(e.name))
            << e.name;
    }
    form.undoStack().undo();
    EXPECT_EQ(added.entryCount(), 1);
    EXPECT_EQ(added.entry(1).name, "Tetris");

    // A calculator that stops answering: one sentence, nothing offered, nothing added.
    (*emulator)->freeze();
    QString silent;
    dialogs.dialogDrivers.push_back([&silent](QDialog& dialog) {
        QSignalSpy listedSpy(&dialog, SIGNAL(listed(bool, QString)));
        dialog.findChild<QPushButton*>("listCalculator")->click();
        EXPECT_TRUE(listedSpy.wait(300000));
        EXPECT_FALSE(listedSpy.value(0).value(0).toBool());
        silent = listedSpy.value(0).value(1).toString();
        EXPECT_EQ(dialog.findChild<QTreeWidget*>("programs")->topLevelItemCount(), 0);
        EXPECT_FALSE(dialog.findChild<QPushButton*>("ok")->isEnabled());
        return int(QDialog::Rejected);
    });
    form.findChild<QWidget*>("Frame1_2")->findChild<QAction*>("programIconsAction")->trigger();
    (*emulator)->thaw();
    EXPECT_TRUE(silent.startsWith("Not listed: ")) << silent.toStdString();
    EXPECT_FALSE(silent.contains('\n')) << silent.toStdString();
    EXPECT_EQ(added.entryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Models, EmulatorPrograms,
    testing::Values(ProgramsCase{{CalculatorModel::Ti89, "ti89", "-89", ".89y"},
                                 CALC_TI89,
                                 {".89p", ".89f", ".89z"}},
                    ProgramsCase{{CalculatorModel::Ti92Plus, "ti92p", "-92", ".9xy"},
                                 CALC_TI92P,
                                 {".9xp", ".9xf", ".9xz"}}),
    [](const auto& row) { return std::string(row.param.model.name); });
