/*
 * Reads a whole calculator file into memory and parses the icon database at its fixed offset. It
 * also turns a read's outcome into one message line. Open and read failures go into Result::error
 * and leave the payload unparsed. problem looks at that error before the payload status, so a file
 * that could not be read is never reported as damaged.
 */
#include "CalculatorFile.h"

#include <QFile>

CalculatorFile::Result CalculatorFile::read(const QString& path) {
    Result result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot be opened: ") + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll gives no failure of its own, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("cannot be read: ") + file.errorString();
        return result;
    }
    result.payload = readPayload(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size())),
                                 payload::kOffsetInCalculatorFile);
    return result;
}

QString CalculatorFile::problem(const Result& result) {
    if (!result.error.isEmpty()) {
        return result.error;
    }
    switch (result.payload.status) {
    case PayloadReadResult::Status::NoDatabase:
        return QStringLiteral("is not a valid database for Kestrane");
    case PayloadReadResult::Status::Damaged:
        return QStringLiteral("is damaged: the icons it announces do not fit in it");
    case PayloadReadResult::Status::Ok:
        break;
    }
    // Ok reaches here, and the empty string means the payload is usable.
    return {};
}
