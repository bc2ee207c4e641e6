// Icon sheets of a full database, 32,767 icons: the sheet drawn and written as a PNG file, the
// grid found again on it (read through the picture reader, decoded, split), for a sheet written
// here and for a grey one made elsewhere, and `ksicons split` whole, which writes every icon's
// BMP too. Peak memory is the process's, reported with each.
#include "Cli.h"
#include "FileIo.h"
#include "IconSheet.h"
#include "SheetGrid.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kIcons = 32767;

std::vector<PayloadRecord> fullDatabase() {
    std::mt19937 random(5);
    std::vector<PayloadRecord> icons(kIcons);
    for (PayloadRecord& icon : icons) {
        for (std::uint8_t& byte : icon.bitmap) {
            byte = static_cast<std::uint8_t>(random());
        }
        // Each row's third byte holds 6 pixels only.
        for (std::size_t row = 0; row < kIconSide; ++row) {
            icon.bitmap[row * kIconBytesPerRow + 2] &= 0xFC;
        }
    }
    return icons;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

std::string sheetPath() {
    return folder().filePath(QStringLiteral("sheet.png")).toStdString();
}

void writeSheet(const std::vector<PayloadRecord>& icons) {
    const Result<QImage> sheet = IconSheet::draw(icons, {});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet->save(&buffer, "png");
    const Status written = fileio::writeFileAtomically(
        sheetPath(),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())),
        fileio::Existing::Replace);
    if (!written) {
        std::abort();
    }
}

void BM_SheetWritten(benchmark::State& state) {
    const std::vector<PayloadRecord> icons = fullDatabase();
    for (auto _ : state) {
        writeSheet(icons);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SheetWritten)->Unit(benchmark::kMillisecond);

void BM_SheetSplit(benchmark::State& state) {
    writeSheet(fullDatabase());
    for (auto _ : state) {
        const Result<SheetGrid::Found> found = SheetGrid::read(sheetPath());
        if (!found || found->icons.size() != kIcons) {
            state.SkipWithError("the grid was not found");
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SheetSplit)->Unit(benchmark::kMillisecond);

// The same sheet, drawn in dark grey on light grey as another program might, read through
// Otsu's threshold.
void BM_GreySheetSplit(benchmark::State& state) {
    const Result<QImage> sheet = IconSheet::draw(fullDatabase(), {});
    QImage grey = sheet->convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            row[x] = row[x] < 128 ? 40 : 220;
        }
    }
    const QString path = folder().filePath(QStringLiteral("grey.png"));
    grey.save(path);
    for (auto _ : state) {
        const Result<SheetGrid::Found> found = SheetGrid::read(path.toStdString());
        if (!found || found->icons.size() != kIcons) {
            state.SkipWithError("the grid was not found");
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GreySheetSplit)->Unit(benchmark::kMillisecond);

// `ksicons split --force SHEET DIR`: the grid, then 32,767 BMP files written together.
void BM_SplitCommand(benchmark::State& state) {
    writeSheet(fullDatabase());
    const QString out = folder().filePath(QStringLiteral("icons"));
    for (auto _ : state) {
        QString said;
        QTextStream outStream(&said);
        QTextStream errStream(&said);
        if (Cli::run({QStringLiteral("split"), QStringLiteral("--force"),
                      QString::fromStdString(sheetPath()), out},
                     outStream, errStream) != Cli::kOk) {
            state.SkipWithError("split failed");
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SplitCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
