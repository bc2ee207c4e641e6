#include "ExtractCommand.h"

#include "Cli.h"
#include "IconCodec.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QDir>

int ExtractCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    if (arguments.size() != 2) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    PayloadReadResult icons;
    if (!Cli::readIcons(arguments[0], err, icons)) {
        return Cli::kFailed;
    }
    const QDir dir(arguments[1]);
    if (!QDir().mkpath(dir.path())) {
        err << "ksicons: cannot create the folder " << dir.path() << '\n';
        return Cli::kFailed;
    }
    QImageIconCanvas canvas;
    int number = 0;
    for (const PayloadRecord& r : icons.records) {
        const QString path = dir.filePath(QStringLiteral("%1.bmp").arg(++number));
        if (!decodeIcon(canvas, r.bitmap, toStdString(path))) {
            err << "ksicons: cannot write " << path << '\n';
            return Cli::kFailed;
        }
    }
    return Cli::kOk;
}
