#pragma once

#include "CalcFile.h"
#include "IconBitmap.h"
#include "IconCodec.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Small helpers to make and read the files the tests work on.
namespace testfiles {

inline QByteArray read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

using Pixels = std::vector<std::pair<int, int>>;

// The 66 bitmap bytes of an icon with the given pixels black.
inline IconBitmap bitmapOf(const Pixels& black) {
    IconBitmap b{};
    for (auto [x, y] : black) {
        b[static_cast<std::size_t>(3 * y + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return b;
}

// The icon sampled from a picture file, or empty when it cannot be drawn: what tests compare.
inline std::optional<IconBitmap> encoded(IconCanvas& canvas, const std::string& path) {
    const Result<IconBitmap> bitmap = encodeIcon(canvas, path);
    return bitmap ? std::optional<IconBitmap>(*bitmap) : std::nullopt;
}

// A 22 x 22 white picture with the given pixels black.
inline QString picture(const QString& path, const std::vector<std::pair<int, int>>& black) {
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto [x, y] : black) {
        image.setPixel(x, y, qRgb(0, 0, 0));
    }
    image.save(path);
    return path;
}

// A calculator file of an icon database holding the payload, as the converter writes it.
inline bool calcFile(const QString& path, TargetModel model,
                     const std::vector<std::uint8_t>& payloadBytes) {
    return CalcFile::wrap(model, calcfile::kVariableName, calcfile::kIconTypeTag, payloadBytes)
        .write(QFile::encodeName(path).toStdString(), fileio::Existing::Replace)
        .ok();
}

// The calculator file at path, read and checked; empty when it is not sound.
inline std::optional<CalcFile> readCalcFile(const QString& path) {
    Result<CalcFile> file = CalcFile::read(QFile::encodeName(path).toStdString());
    if (!file) {
        return std::nullopt;
    }
    return std::move(*file);
}

struct ProcessRun {
    int exitCode; // -1 when it did not end normally
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end; with fileSizeLimit, no file it writes may grow past that many
// bytes, as on a disk that is full.
inline ProcessRun runProgram(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory = {}, rlim_t fileSizeLimit = 0) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    if (fileSizeLimit > 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Runs a program with arguments that are plain bytes (QProcess would turn bytes that are not
// UTF-8 into U+FFFD), in workingDirectory, to its end.
inline ProcessRun runProgramWithBytes(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& workingDirectory) {
    int errPipe[2];
    if (pipe(errPipe) != 0) {
        return {-1, {}, {}};
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errPipe[1], STDERR_FILENO);
        close(errPipe[0]);
        close(errPipe[1]);
        if (chdir(workingDirectory.c_str()) == 0) {
            execv(program.c_str(), argv.data());
        }
        _exit(127);
    }
    close(errPipe[1]);
    QByteArray err;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, n);
    }
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, err};
}

// A shell script standing in for the converter.
inline void script(const QString& path, const QByteArray& body) {
    write(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

} // namespace testfiles
