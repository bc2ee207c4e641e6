#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <utility>

// What the tests of the icon dialog and the pixel editor share: icons given and read back as
// their black pixels, and a dialog's widgets found by name.
namespace studiopictures {

// The black pixels, in no particular order.
using Black = std::set<std::pair<int, int>>;

// A white 22 x 22 icon.
inline QImage blank() {
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A white 22 x 22 icon with these pixels black.
inline QImage iconOf(const Black& black) {
    QImage image = blank();
    for (auto [x, y] : black) {
        image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

// The pure black pixels of image.
inline Black blackOf(const QImage& image) {
    Black black;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                black.emplace(x, y);
            }
        }
    }
    return black;
}

// The child of parent named name; a test that looks for one it lacks fails.
template <typename T> T* childOf(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace studiopictures
