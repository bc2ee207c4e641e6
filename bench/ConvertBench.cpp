// Making an icon of a 4000 x 3000 photo: the wait for the first preview, the wait after each
// change of a control of the dialog, and the gallery of candidates with each. `convert_bench
// --photo PATH` only writes the photo, so that bench/convert.sh times `ksicons convert` on the same
// file.
#include "IconConversion.h"
#include "Photo.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

std::string photoPath;

void BM_FirstPreview(benchmark::State& state) {
    for (auto _ : state) {
        Result<iconconversion::PictureSource> source =
            iconconversion::PictureSource::load(photoPath);
        benchmark::DoNotOptimize(
            iconconversion::toneIcon(source->levels(iconconversion::Framing::Fit), {}));
    }
}
BENCHMARK(BM_FirstPreview)->Unit(benchmark::kMillisecond);

// A tone control: threshold, automatic, dithering or invert, on the framing already prepared.
void BM_ToneChange(benchmark::State& state) {
    using iconconversion::Dither;
    Result<iconconversion::PictureSource> source = iconconversion::PictureSource::load(photoPath);
    const iconconversion::GreyLevels& levels = source->levels(iconconversion::Framing::Fit);
    const iconconversion::Options options{
        iconconversion::Framing::Fit,
        state.range(0) < 0 ? std::nullopt : std::optional<int>(static_cast<int>(state.range(0))),
        static_cast<Dither>(state.range(1)), state.range(2) != 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(iconconversion::toneIcon(levels, options));
    }
}
BENCHMARK(BM_ToneChange)
    ->ArgNames({"threshold", "dither", "invert"})
    ->Args({-1, 0, 0})
    ->Args({100, 0, 0})
    ->Args({-1, 1, 0})
    ->Args({-1, 2, 0})
    ->Args({-1, 3, 1})
    ->Unit(benchmark::kMicrosecond);

// Switching to a framing not shown yet: scaling the kept picture again, then the tone.
void BM_FramingChange(benchmark::State& state) {
    const auto framing = static_cast<iconconversion::Framing>(state.range(0));
    const Result<iconconversion::PictureSource> loaded =
        iconconversion::PictureSource::load(photoPath);
    for (auto _ : state) {
        state.PauseTiming();
        iconconversion::PictureSource source = *loaded;
        state.ResumeTiming();
        benchmark::DoNotOptimize(iconconversion::toneIcon(source.levels(framing), {}));
    }
}
BENCHMARK(BM_FramingChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The dialog's first sight of a picture with its gallery: decoding, the preview and the five
// candidates, all from one decode and one scaling (at most 150 ms together).
void BM_FirstPreviewWithGallery(benchmark::State& state) {
    for (auto _ : state) {
        Result<iconconversion::PictureSource> source =
            iconconversion::PictureSource::load(photoPath);
        const iconconversion::Options options;
        benchmark::DoNotOptimize(iconconversion::toneIcon(source->levels(options), options));
        benchmark::DoNotOptimize(iconconversion::candidates(*source, options));
    }
}
BENCHMARK(BM_FirstPreviewWithGallery)->Unit(benchmark::kMillisecond);

// The gallery again after a tone control: the levels are kept, only the five tone steps run.
void BM_GalleryOnKeptLevels(benchmark::State& state) {
    Result<iconconversion::PictureSource> source = iconconversion::PictureSource::load(photoPath);
    const iconconversion::Options options;
    (void)source->levels(options);
    for (auto _ : state) {
        benchmark::DoNotOptimize(iconconversion::candidates(*source, options));
    }
}
BENCHMARK(BM_GalleryOnKeptLevels)->Unit(benchmark::kMicrosecond);

// A framing change or a step of the crop frame with the gallery: scaling once more, the preview
// and the five candidates (at most 16 ms together). Fill steps through crops the user drags.
void BM_FramingChangeWithGallery(benchmark::State& state) {
    const Result<iconconversion::PictureSource> loaded =
        iconconversion::PictureSource::load(photoPath);
    iconconversion::Options options(static_cast<iconconversion::Framing>(state.range(0)));
    options.reading =
        state.range(1) != 0 ? iconconversion::Reading::LineArt : iconconversion::Reading::Photo;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        iconconversion::PictureSource source = *loaded;
        options.crop = {1.5, QPointF(0.3 + 0.01 * (step++ % 40), 0.5)};
        state.ResumeTiming();
        benchmark::DoNotOptimize(iconconversion::toneIcon(source.levels(options), options));
        benchmark::DoNotOptimize(iconconversion::candidates(source, options));
    }
}
BENCHMARK(BM_FramingChangeWithGallery)
    ->ArgNames({"framing", "lineArt"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--photo") == 0) {
        return writePhoto(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    QTemporaryDir dir;
    photoPath = dir.filePath("photo.jpg").toStdString();
    if (!writePhoto(QString::fromStdString(photoPath))) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
