// How the companion ends when something ends it: a signal in the middle of a write, and what
// stops it while standard error is quiet around the picture decoders.
#include "Cli.h"
#include "QuietStderr.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// Every file under folder, by its path there, with its bytes.
std::map<QString, QByteArray> filesIn(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        files[QDir(folder).relativeFilePath(path)] = testfiles::read(path);
    }
    return files;
}

// The companion, its writes held just before they flush as on a slow disk: it says "held" on
// the socket when it gets there, then waits until the socket is closed (KSICONS_TEST_HOLD_FD).
class HeldCompanion {
public:
    explicit HeldCompanion(const QStringList& arguments) {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            return;
        }
        constexpr int kHeldFd = 3;
        std::vector<std::string> strings{KSICONS_CLI};
        for (const QString& argument : arguments) {
            strings.push_back(argument.toStdString());
        }
        strings.push_back("KSICONS_TEST_HOLD_FD=" + std::to_string(kHeldFd));
        std::vector<char*> argv;
        for (std::size_t i = 0; i + 1 < strings.size(); ++i) {
            argv.push_back(strings[i].data());
        }
        argv.push_back(nullptr);
        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.push_back(*variable);
        }
        environment.push_back(strings.back().data());
        environment.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // dup2 leaves the copy open across exec; the descriptor already there would not be.
            if (pair[1] == kHeldFd) {
                fcntl(kHeldFd, F_SETFD, 0);
            } else {
                dup2(pair[1], kHeldFd);
            }
            execve(argv[0], argv.data(), environment.data());
            _exit(127);
        }
        close(pair[1]);
        socket_ = pair[0];
    }

    ~HeldCompanion() {
        release();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    HeldCompanion(const HeldCompanion&) = delete;
    HeldCompanion& operator=(const HeldCompanion&) = delete;

    // Whether it said it is held, within a minute.
    bool held() const {
        pollfd ready{socket_, POLLIN, 0};
        char said[5] = {};
        return socket_ >= 0 && poll(&ready, 1, 60000) == 1 &&
               read(socket_, said, sizeof said) == sizeof said &&
               std::memcmp(said, "held\n", sizeof said) == 0;
    }

    void signal(int number) const { kill(pid_, number); }

    // Lets it go on, should it still run.
    void release() {
        if (socket_ >= 0) {
            close(socket_);
            socket_ = -1;
        }
    }

    // Its wait status once it ended.
    int end() {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, 0);
        pid_ = -1;
        return ended > 0 ? status : -1;
    }

private:
    pid_t pid_ = -1;
    int socket_ = -1;
};

using SignalCase = std::tuple<const char*, int>;

class SignalInTheMiddleOfAWrite : public testing::TestWithParam<SignalCase> {
protected:
    QTemporaryDir dir;

    QString at(const QString& name) const { return dir.filePath(name); }
};

// With its temporaries made and not yet flushed (where a slow disk keeps a write longest), a
// signal used to leave them behind (old.89y.XXXXXX, one N.bmp.XXXXXX per icon). Now each command
// removes them, leaves every old file as it was and ends by the signal, as a shell expects.
TEST_P(SignalInTheMiddleOfAWrite, RemovesItsTemporariesKeepsTheOldFilesAndEndsByTheSignal) {
    const auto& [command, signal] = GetParam();
    testfiles::picture(at("a.png"), {{0, 0}, {5, 5}});
    // extract's batch makes one temporary per icon.
    constexpr int kIcons = 200;
    QByteArray manifest;
    for (int i = 1; i <= kIcons; ++i) {
        manifest += "a.png\tn" + QByteArray::number(i) + "\t\n";
    }
    testfiles::write(at("m.txt"), manifest);
    QString said;
    QString nothing;
    QTextStream err(&said);
    QTextStream out(&nothing);
    ASSERT_EQ(Cli::run({"create", "--model", "ti89", "--output", at("many.89y"), "--manifest",
                        at("m.txt")},
                       out, err),
              0)
        << said.toStdString();
    testfiles::write(at("old.89y"), "the user's database");
    testfiles::write(at("old.bmp"), "the user's picture");
    ASSERT_TRUE(QDir(dir.path()).mkdir("icons"));
    for (int i = 1; i <= kIcons; ++i) {
        testfiles::write(at(QStringLiteral("icons/%1.bmp").arg(i)),
                         "older picture " + QByteArray::number(i));
    }
    const std::map<std::string, QStringList> arguments = {
        {"create",
         {"create", "--model", "ti89", "--force", "--output", at("old.89y"), at("a.png")}},
        {"extract", {"extract", "--force", at("many.89y"), at("icons")}},
        {"convert", {"convert", "--force", at("a.png"), at("old.bmp")}},
    };
    const std::map<QString, QByteArray> before = filesIn(dir.path());

    HeldCompanion companion(arguments.at(command));
    ASSERT_TRUE(companion.held()) << command;
    EXPECT_GT(filesIn(dir.path()).size(), before.size()) << "its temporaries are there";
    companion.signal(signal);
    // Let go at once: the pending signal is handled before anything else it does, and a program
    // that outlived it would finish its write instead of waiting for ever.
    companion.release();
    const int status = companion.end();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << command << ": ended with status " << status;
    const std::map<QString, QByteArray> after = filesIn(dir.path());
    std::vector<std::string> leftOver;
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name)) {
            leftOver.push_back(name.toStdString());
        }
    }
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name) || after.at(name) != bytes) {
            changed.push_back(name.toStdString());
        }
    }
    EXPECT_EQ(leftOver, std::vector<std::string>()) << command;
    EXPECT_EQ(changed, std::vector<std::string>()) << command;
}

INSTANTIATE_TEST_SUITE_P(Commands, SignalInTheMiddleOfAWrite,
                         testing::Combine(testing::Values("create", "extract", "convert"),
                                          testing::Values(SIGTERM, SIGINT)),
                         [](const testing::TestParamInfo<SignalCase>& row) {
                             return std::string(std::get<0>(row.param)) +
                                    (std::get<1>(row.param) == SIGTERM ? "_SIGTERM" : "_SIGINT");
                         });

// Standard error goes nowhere while pictures are decoded; what ends the program there used to
// say so into nothing. Now Qt's fatal message and an uncaught exception are still seen, and an
// abort that said nothing gets the companion's line.
TEST(QuietStderrDeathTest, WhatEndsTheProgramWhileQuietStillSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* label;
        void (*end)();
        const char* said;
    };
    const Case cases[] = {
        {"QtFatal", [] { qFatal("the decoder gave up"); }, "the decoder gave up"},
        {"UncaughtException",
         [] {
             try {
                 throw std::runtime_error("the decoder threw");
             } catch (...) {
                 std::terminate();
             }
         },
         "the decoder threw"},
        {"Abort", [] { std::abort(); }, "ksicons: stopped by an internal error \\(SIGABRT\\)"},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                const QuietStderr quiet;
                c.end();
            },
            c.said)
            << c.label;
    }
}

} // namespace
