#include "ApplicationIcon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

// The icon is built into a static library as resources, which are easily lost on the way to
// the program; every size of the hicolor theme must arrive, drawn at that size.
TEST(ApplicationIcon, HasEveryThemeSize) {
    const QIcon icon = applicationIcon();
    QList<QSize> expected;
    for (const QString& side : QStringLiteral(KSICONS_ICON_SIZES).split(QLatin1Char(' '))) {
        expected << QSize(side.toInt(), side.toInt());
    }
    ASSERT_FALSE(expected.isEmpty());
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    for (const QSize& size : expected) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size);
        // Transparent corners, an opaque body in the middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size.width();
        EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255) << size.width();
    }
}
