// Speed of the core operations at the sizes that matter: the largest database the model holds,
// and the largest payload one calculator variable holds.
#include "IconCodec.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "QImageIconCanvas.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kEntriesInOneVariable = 798; // 6 + 798 * 82 = 65,442 bytes

// The fixed seed gives every run the same names. Each name is eight letters drawn from only 'a' to
// 'f', so many names share long prefixes for the sort to compare, and all entries point at the
// same picture path.
IconDatabase randomDatabase(int count) {
    std::mt19937 random(7);
    IconDatabase db;
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int c = 0; c < 8; ++c) {
            name.push_back(static_cast<char>('a' + random() % 6));
        }
        db.addEntry(name, "", "p.bmp");
    }
    return db;
}

void BM_SortByName(benchmark::State& state) {
    const IconDatabase original = randomDatabase(IconDatabase::kMaxEntries);
    for (auto _ : state) {
        // sortByName works in place, so each iteration sorts a fresh unsorted copy; copying
        // outside the timing keeps it out of the result, and without the copy every later
        // iteration would sort names already in order.
        state.PauseTiming();
        IconDatabase db = original;
        state.ResumeTiming();
        db.sortByName();
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_WritePayload(benchmark::State& state) {
    const IconDatabase db = randomDatabase(kEntriesInOneVariable);
    // One value-initialized bitmap per entry, so the two lists passed to writePayload are the same
    // length.
    const std::vector<IconBitmap> bitmaps(kEntriesInOneVariable);
    for (auto _ : state) {
        benchmark::DoNotOptimize(writePayload(db, bitmaps));
    }
    // The 65442 repeats the size worked out for kEntriesInOneVariable, so it must change with that
    // constant; the read bench below takes the real size from the bytes instead.
    state.SetBytesProcessed(state.iterations() * 65442);
}
BENCHMARK(BM_WritePayload)->Unit(benchmark::kMicrosecond);

void BM_ReadPayload(benchmark::State& state) {
    const IconDatabase db = randomDatabase(kEntriesInOneVariable);
    // Built once, untimed, so only the reading is measured.
    const std::vector<std::uint8_t> bytes =
        writePayload(db, std::vector<IconBitmap>(db.entryCount()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPayload(bytes, 0));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadPayload)->Unit(benchmark::kMicrosecond);

void BM_EncodeIcon(benchmark::State& state) {
    QTemporaryDir dir;
    QImageIconCanvas canvas;
    IconBitmap pattern{};
    // 0xA5 is binary 10100101, so the icon holds both set and clear pixels.
    pattern.fill(0xA5);
    const std::string path = dir.filePath("icon.bmp").toStdString();
    (void)decodeIcon(canvas, pattern, path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeIcon(canvas, path));
    }
}
BENCHMARK(BM_EncodeIcon)->Unit(benchmark::kMicrosecond);

void BM_DecodeIcon(benchmark::State& state) {
    QTemporaryDir dir;
    QImageIconCanvas canvas;
    IconBitmap pattern{};
    pattern.fill(0xA5);
    const std::string path = dir.filePath("temp1.bmp").toStdString();
    // Every iteration writes over the same path.
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeIcon(canvas, pattern, path));
    }
}
BENCHMARK(BM_DecodeIcon)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, as that is when Qt picks its platform;
    // offscreen lets the bench run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
