#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextStream>

// Writing one picture to OUT, as convert and sheet do: the format comes from OUT's extension, the
// file is written whole or not at all.
class PictureOutput {
public:
    // The writer Qt has for OUT's extension (bmp, png or pbm); empty for any other.
    static QByteArray formatOf(const QString& path);
    // Writes picture to out in format, replacing a file there only with force; says why not on
    // err and returns the command's exit code.
    static int save(const QImage& picture, const QString& out, const QByteArray& format, bool force,
                    QTextStream& err);
};
