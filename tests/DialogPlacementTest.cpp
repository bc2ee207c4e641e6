// Every dialog opens centred on the window it belongs to and wholly on the screen, wherever the
// window stands: a dialog placed by a guess once opened at the screen's corner, its title bar
// off the screen.
#include "QtUserDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs open, which shows one modal dialog, and gives back where the dialog stood once shown.
QRect placeOf(const std::function<void()>& open) {
    QRect placed;
    std::function<void()> closeIt = [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            placed = dialog->frameGeometry();
            dialog->reject();
            return;
        }
        QTimer::singleShot(1, closeIt); // not up yet
    };
    QTimer::singleShot(0, closeIt);
    open();
    return placed;
}

} // namespace

TEST(DialogPlacement, EveryDialogOpensCentredOnItsWindowAndOnTheScreen) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("photo.png");
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(picture));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Where {
        const char* label;
        QPoint at; // the window's corner
        bool centred;
    };
    const std::vector<Where> places = {
        {"middle", area.center() - QPoint(180, 100), true},
        {"top-left corner", area.topLeft(), false},
        {"bottom-right corner", area.bottomRight() - QPoint(80, 40), false},
    };
    for (const Where& w : places) {
        QWidget window;
        window.resize(360, 200);
        window.move(w.at);
        window.show();
        QtUserDialogs dialogs(&window);
        const std::vector<std::pair<const char*, std::function<void()>>> openers = {
            {"icon dialog", [&] { (void)dialogs.makeIcon(picture, {}); }},
            {"pixel editor", [&] { (void)dialogs.drawIcon(QImage()); }},
            {"send", [&] { dialogs.sendToCalculator(dir.filePath("none.89y")); }},
            {"receive", [&] { (void)dialogs.receiveFromCalculator(dir.path()); }},
        };
        for (const auto& [label, open] : openers) {
            const QRect placed = placeOf(open);
            ASSERT_FALSE(placed.isNull()) << w.label << ", " << label;
            EXPECT_TRUE(area.contains(placed))
                << w.label << ", " << label << ": " << placed.x() << "," << placed.y() << " "
                << placed.width() << "x" << placed.height() << " on " << area.width() << "x"
                << area.height();
            if (w.centred) {
                const QPoint off = placed.center() - window.frameGeometry().center();
                EXPECT_LE(off.manhattanLength(), 2)
                    << w.label << ", " << label << ": " << off.x() << "," << off.y();
            }
        }
    }
}
