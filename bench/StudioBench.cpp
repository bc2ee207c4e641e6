// The icon studio's waits, through the real widgets offscreen: a 4000 x 3000 photo to the
// dialog's first preview (decoded off the GUI thread), each change of a control to its new
// preview, and one pencil stroke in the pixel editor, repaint included.
#include "IconMakerDialog.h"
#include "Photo.h"
#include "PixelEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

namespace {

QString photoPath;

void BM_DialogFirstPreview(benchmark::State& state) {
    for (auto _ : state) {
        IconMakerDialog dialog(nullptr);
        dialog.openFile(photoPath);
        while (!dialog.isReady()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        benchmark::DoNotOptimize(dialog.icon());
    }
}
BENCHMARK(BM_DialogFirstPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0 invert, 1 threshold, 2 dithering, 3 framing (each framing scaled once, then kept), 4 a pick
// in the gallery, 5 a drag of Fill's crop frame (a new framing every time, the gallery remade),
// 6 a wheel notch on it, 7 As is's anchor, 8 brightness, 9 contrast, 10 a quarter turn (the
// working picture turned, the view's picture too, the gallery remade), 11 a flip.
void BM_DialogControlChange(benchmark::State& state) {
    IconMakerDialog dialog(nullptr);
    dialog.openFile(photoPath);
    while (!dialog.isReady()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    auto* invert = dialog.findChild<QCheckBox*>("invertBox");
    auto* threshold = dialog.findChild<QSlider*>("thresholdSlider");
    auto* dither = dialog.findChild<QComboBox*>("ditherBox");
    auto* framing = dialog.findChild<QComboBox*>("framingBox");
    auto* anchor = dialog.findChild<QComboBox*>("anchorBox");
    auto* brightness = dialog.findChild<QSlider*>("brightnessSlider");
    auto* contrast = dialog.findChild<QSlider*>("contrastSlider");
    auto* rotate = dialog.findChild<QToolButton*>("rotateRightButton");
    auto* flip = dialog.findChild<QToolButton*>("flipHorizontalButton");
    // Brightness and contrast act on the photo reading, whichever the gallery opened at.
    dialog.findChild<QComboBox*>("readingBox")->setCurrentIndex(0);
    auto* view = dialog.findChild<QWidget*>("originalView");
    const QPointF middle = QRectF(view->rect()).center();
    auto mouse = [&](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    if (state.range(0) == 5 || state.range(0) == 6) {
        framing->setCurrentIndex(1);
        mouse(QEvent::MouseButtonPress, middle);
    } else if (state.range(0) == 7) {
        framing->setCurrentIndex(2);
    }
    int i = 0;
    for (auto _ : state) {
        ++i;
        switch (state.range(0)) {
        case 0:
            invert->setChecked(!invert->isChecked());
            break;
        case 1:
            threshold->setValue(100 + i % 50);
            break;
        case 2:
            dither->setCurrentIndex(i % 4);
            break;
        case 3:
            framing->setCurrentIndex(i % 3);
            break;
        case 4:
            dialog.pickCandidate(i % 5);
            break;
        case 5:
            // Back and forth across the picture, a few pixels a move as a hand drags.
            mouse(QEvent::MouseMove, middle + QPointF((i % 40) - 20, (i % 30) - 15));
            break;
        case 6: {
            const QPointF at = middle;
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(),
                              QPoint(0, i % 8 < 4 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
            break;
        }
        case 7:
            anchor->setCurrentIndex(i % 2);
            break;
        case 8:
            brightness->setValue(i % 40 - 20);
            break;
        case 9:
            contrast->setValue(i % 40 - 20);
            break;
        case 10:
            rotate->click();
            break;
        default:
            flip->click();
            break;
        }
        benchmark::DoNotOptimize(dialog.icon());
    }
}
BENCHMARK(BM_DialogControlChange)
    ->ArgName("control")
    ->DenseRange(0, 11)
    ->Unit(benchmark::kMicrosecond);

// A stroke across the grid: press, twenty moves, release, the grid drawn after each; at 8 screen
// pixels a cell (the editor's size before it could zoom) and at 24.
void BM_PencilStroke(benchmark::State& state) {
    PixelEditor editor(nullptr, nullptr);
    editor.show();
    editor.setZoom(static_cast<int>(state.range(0)));
    QWidget* grid = editor.findChild<QWidget*>("pixelGrid");
    const int side = editor.zoom();
    auto send = [&](QEvent::Type type, QPoint cell, Qt::MouseButtons buttons) {
        const QPointF at(cell.x() * side + side / 2, cell.y() * side + side / 2);
        QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
        // Rendered whether or not the offscreen window counts as exposed: an upper bound.
        benchmark::DoNotOptimize(grid->grab());
    };
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 22;
        send(QEvent::MouseButtonPress, {0, row}, Qt::LeftButton);
        for (int x = 1; x <= 20; ++x) {
            send(QEvent::MouseMove, {x, (row + x / 4) % 22}, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, {21, row}, Qt::NoButton);
    }
}
BENCHMARK(BM_PencilStroke)->ArgName("cell")->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    photoPath = dir.filePath("photo.jpg");
    if (!writePhoto(photoPath)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
