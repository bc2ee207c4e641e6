#pragma once

#include "IconCanvas.h"

#include <QImage>

// The icon canvas on a QImage, usable without any window. The background is a fixed white,
// whatever the desktop's colours: a black window colour would otherwise read as ink.
class QImageIconCanvas : public IconCanvas {
public:
    QImageIconCanvas();

    void clear() override;
    bool drawPictureFile(const std::string& path) override;
    bool isBlack(int x, int y) const override;
    void setBlack(int x, int y) override;
    bool saveBmp(const std::string& path) const override;

    const QImage& image() const { return image_; }

private:
    QImage image_;
};
