#include "ExtractCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "IconCodec.h"
#include "QImageIconCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int ExtractCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    QStringList operands = arguments;
    const bool force = operands.removeAll(QStringLiteral("--force")) > 0;
    if (operands.size() != 2 || operands[0].startsWith(QLatin1String("--")) ||
        operands[1].startsWith(QLatin1String("--"))) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const std::optional<IconFile> icons = Cli::readIcons(operands[0], err);
    if (!icons) {
        return Cli::kFailed;
    }
    const QDir dir(operands[1]);
    if (!QDir().mkpath(dir.path())) {
        err << "ksicons: cannot create the folder " << dir.path() << '\n';
        return Cli::kFailed;
    }
    const int count = static_cast<int>(icons->records.size());
    auto pathOf = [&dir](int number) { return dir.filePath(QStringLiteral("%1.bmp").arg(number)); };
    // Checked before anything is written, so that a refusal leaves no half-done folder.
    for (int number = 1; number <= count && !force; ++number) {
        const QFileInfo existing(pathOf(number));
        if (existing.exists() || existing.isSymLink()) {
            err << "ksicons: " << existing.filePath() << " exists; --force replaces it\n";
            return Cli::kFailed;
        }
    }
    const fileio::Existing existing = force ? fileio::Existing::Replace : fileio::Existing::Keep;
    QImageIconCanvas canvas;
    for (int number = 1; number <= count; ++number) {
        renderIcon(canvas, icons->records[static_cast<std::size_t>(number - 1)].bitmap);
        const QByteArray bmp = canvas.bmpBytes();
        const QString path = pathOf(number);
        const Status written = fileio::writeFileAtomically(
            QFile::encodeName(path).toStdString(),
            std::span(reinterpret_cast<const std::uint8_t*>(bmp.constData()),
                      static_cast<std::size_t>(bmp.size())),
            existing);
        if (!written) {
            err << "ksicons: cannot write " << path << ": "
                << QString::fromStdString(written.error()) << '\n';
            return Cli::kFailed;
        }
    }
    return Cli::kOk;
}
