/*
 * Saves one picture to a file. formatOf picks bmp, png or pbm from the extension, whatever its
 * case. save encodes the whole image into memory before handing the bytes to
 * fileio::writeFileAtomically, so a failed encoding writes nothing.
 */
#include "PictureOutput.h"

#include "Cli.h"
#include "FileIo.h"
#include "QtStrings.h"

#include <QBuffer>
#include <QFileInfo>

#include <cstdint>
#include <span>

QByteArray PictureOutput::formatOf(const QString& path) {
    // "Photo.PNG" gives "png", while "icon.jpg" or a name with no extension gives an empty array.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("png") ||
                   suffix == QLatin1String("pbm")
               ? suffix.toLatin1()
               : QByteArray();
}

int PictureOutput::save(const QImage& picture, const QString& out, const QByteArray& format,
                        bool force, QTextStream& err) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // save returns false when Qt has no writer for the format. Nothing has touched the disk at
    // that point.
    if (!picture.save(&buffer, format.constData())) {
        err << Cli::kPrefix << "cannot write " << out << ": Qt has no " << format << " writer\n";
        return Cli::kFailed;
    }
    // The buffer's bytes are viewed as uint8_t without a copy. force alone decides between Replace
    // and Keep.
    const Status written = fileio::writeFileAtomically(
        toStdString(out),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())),
        force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << Cli::kPrefix << "cannot write " << out << ": " << toQString(written.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
