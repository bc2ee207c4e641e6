#pragma once

#include "IconCanvas.h"

class FileSystem;

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

// Qt draws a BMP whose pixel rows are cut short from uninitialised memory; such a file is no
// picture.
bool isTruncatedBmp(const std::vector<std::uint8_t>& bytes);

// The icon canvas on a QImage, usable without any window. The background is a fixed white,
// whatever the desktop's colours: a black window colour would otherwise read as ink.
class QImageIconCanvas : public IconCanvas {
public:
    // Pictures larger than this are refused unread: an icon is 22 x 22 pixels.
    static constexpr std::size_t kMaxPictureFileSize = 64 * 1024 * 1024;

    // files: where pictures are read and saved; the real disk when none is given.
    explicit QImageIconCanvas(FileSystem* files = nullptr);
    void setFileSystem(FileSystem* files);

    void clear() override;
    // Reads regular files only, so a FIFO or a device cannot hang the program, and refuses a
    // BMP whose pixels are cut short rather than drawing whatever memory held.
    Status drawPictureFile(const std::string& path) override;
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
