#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

// Small helpers to make and read the files the tests work on.
namespace testfiles {

inline QByteArray read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 22 x 22 white picture with the given pixels black.
inline QString picture(const QString& path, const std::vector<std::pair<int, int>>& black) {
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto [x, y] : black) {
        image.setPixel(x, y, qRgb(0, 0, 0));
    }
    image.save(path);
    return path;
}

// A shell script standing in for the converter.
inline void script(const QString& path, const QByteArray& body) {
    write(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

} // namespace testfiles
