// Helpers of bench/pipeline.sh:
//   pipeline_tool pictures DIR N     writes N distinct 22 x 22 BMP pictures and DIR/manifest.txt
//   pipeline_tool photo PATH SIDE    writes a SIDE x SIDE PNG of grey noise, as large as a photo
//   pipeline_tool startup wizard|bare  shows the wizard (or an empty widget) and exits as soon
//                                      as it is on screen
//   pipeline_tool converter-wait CONVERTER  runs "Create!" with a converter that takes a second
//                                      and prints the CPU time the wizard spent meanwhile
#include "BenchDialogs.h"
#include "DatabaseFileActions.h"
#include "LocalFileSystem.h"
#include "QImageIconCanvas.h"
#include "QProcessConverterRunner.h"
#include "WizardWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <sys/resource.h>

namespace {

// For each bit column, bit (column mod 10) of the picture's index decides whether one pixel turns
// black, on a row shifted by the index. Index 5 (binary 101) blackens columns 0, 2, 10, 12 and 20,
// at rows 5, 7, 15, 17 and 3. Index 0 stays all white.
int pictures(const QString& dir, int count) {
    QDir().mkpath(dir);
    QFile manifest(QDir(dir).filePath("manifest.txt"));
    if (!manifest.open(QIODevice::WriteOnly)) {
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        QImage image(22, 22, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int bit = 0; bit < 22; ++bit) {
            if ((i >> (bit % 10)) & 1) {
                image.setPixel(bit, (i + bit) % 22, qRgb(0, 0, 0));
            }
        }
        // File names count from 1 while the index counts from 0: index 0 is written as 1.bmp.
        const QString name = QStringLiteral("%1.bmp").arg(i + 1);
        image.save(QDir(dir).filePath(name));
        // Each manifest line holds the file name, "i" with the zero-based index, and an empty
        // third field, separated by tabs.
        manifest.write(name.toUtf8() + "\ti" + QByteArray::number(i) + "\t\n");
    }
    return 0;
}

int photo(const QString& path, int side) {
    QImage image(side, side, QImage::Format_Grayscale8);
    // A fixed seed makes every run write the same noise.
    std::uint32_t state = 12345;
    for (int y = 0; y < side; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < side; ++x) {
            // The classic C rand() linear congruential step; unsigned arithmetic wraps modulo
            // 2^32.
            state = state * 1103515245u + 12345u;
            // Only the top byte is kept, because the low bits of this generator repeat with a
            // short period.
            line[x] = static_cast<uchar>(state >> 24);
        }
    }
    return image.save(path) ? 0 : 1;
}

int startup(const QString& what) {
    // An empty temporary directory serves as the wizard's program directory.
    QTemporaryDir programDir;
    std::unique_ptr<QWidget> window;
    if (what == QLatin1String("wizard")) {
        window = std::make_unique<WizardWindow>(programDir.path());
    } else {
        window = std::make_unique<QWidget>();
        window->resize(363, 163);
    }
    window->show();
    // show() creates the native window, so windowHandle() is set. Waiting blocks, with no busy
    // loop, until the window is really on screen, so the process ends at the first sight of it.
    while (!window->windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}

// User and system time together. Seconds and microseconds are summed apart: 1 s 600000 µs user
// plus 0 s 500000 µs system gives 1 + 1.1 = 2.1.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int converterWait(const QString& converter) {
    QTemporaryDir programDir;
    // Named as the converter the actions run from the program directory, so this script is called
    // in its place.
    QFile script(programDir.filePath("ttbin2oth"));
    script.open(QIODevice::WriteOnly);
    // The script sleeps a second, then hands its arguments to the real converter; the path is
    // single-quoted so spaces in it survive.
    script.write("#!/bin/sh\nsleep 1\nexec '" + QFile::encodeName(converter) + "' \"$@\"\n");
    script.close();
    // Without the owner's execute bit the script could not be run.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(programDir.filePath("p.bmp"));

    IconDatabase db;
    db.dbName = "wait";
    db.addEntry("p", "", programDir.filePath("p.bmp").toStdString());
    QImageIconCanvas canvas;
    BenchDialogs dialogs;
    QProcessConverterRunner runner;
    LocalFileSystem files;
    DatabaseFileActions actions(db, dialogs, files, runner, programDir.path(),
                                programDir.filePath("ttbin2oth"));
    QElapsedTimer wall;
    // If the wizard spun while the converter slept, the CPU time would come close to the wall
    // time; a small figure shows that it waited idle.
    const double cpuBefore = cpuSeconds();
    wall.start();
    const auto outcome = actions.createDatabaseFile(canvas);
    std::printf("converter wait: %.3f s wall, %.3f s CPU in the wizard (%s)\n",
                wall.elapsed() / 1000.0, cpuSeconds() - cpuBefore,
                outcome == DatabaseFileActions::CreateOutcome::Created ? "created"
                                                                       : qPrintable(dialogs.last));
    return outcome == DatabaseFileActions::CreateOutcome::Created ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already removed the options Qt handles itself; mid(1) drops the program
    // name.
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("pictures")) {
        // toInt gives 0 for text that is not a number, so nothing is written except the manifest.
        return pictures(args[1], args[2].toInt());
    }
    if (args.size() == 3 && args[0] == QLatin1String("photo")) {
        // A side of 0 yields a null image, whose save fails, so the result is 1.
        return photo(args[1], args[2].toInt());
    }
    if (args.size() == 2 && args[0] == QLatin1String("startup")) {
        return startup(args[1]);
    }
    if (args.size() == 2 && args[0] == QLatin1String("converter-wait")) {
        return converterWait(args[1]);
    }
    std::fprintf(stderr,
                 "usage: pipeline_tool pictures DIR N | photo PATH SIDE | startup wizard|bare | "
                 "converter-wait CONVERTER\n");
    // Status 2 marks a usage error, as the other bench tools return.
    return 2;
}
