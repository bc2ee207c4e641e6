#pragma once

#include "IconCanvas.h"

class FileSystem;

#include <QByteArray>
#include <QImage>

// The icon canvas on a QImage, usable without any window. The background is a fixed white,
// whatever the desktop's colours: a black window colour would otherwise read as ink.
class QImageIconCanvas : public IconCanvas {
public:
    // files: where pictures are read and saved; the real disk when none is given.
    explicit QImageIconCanvas(FileSystem* files = nullptr);
    void setFileSystem(FileSystem* files);

    void clear() override;
    // Draws the picture's top-left 22 x 22 at its own size, read by PictureReader (whose rules
    // and errors are those of every picture); transparent pixels stay white.
    Status drawPictureFile(const std::string& path) override;
    // The same for a picture already decoded: its top-left corner over a clear canvas.
    void drawPicture(const QImage& picture);
    bool isBlack(int x, int y) const override;
    void setBlack(int x, int y) override;
    // Replaces the file whole; a symlink at path is replaced, never written through. Meant for
    // scratch pictures: the data is not synced to the disk.
    Status saveBmp(const std::string& path) const override;

    // The canvas as the bytes of a BMP file.
    QByteArray bmpBytes() const;
    const QImage& image() const { return image_; }

private:
    FileSystem* files_;
    QImage image_;
};
