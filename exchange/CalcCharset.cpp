/*
 * Converts between calculator-set bytes and Qt text through ticonv's TI-89 table. It also makes
 * icon names from file names by keeping only the characters that convert one at a time.
 */
#include "CalcCharset.h"

#include "Payload.h"

#include <QFileInfo>

#include <ticonv.h>

QString CalcCharset::toText(const std::string& bytes) {
    if (bytes.empty()) {
        return {};
    }
    unsigned short* utf16 = ticonv_charset_ti_to_utf16(CALC_TI89, bytes.c_str());
    if (utf16 == nullptr) {
        // When ticonv gives no text, the bytes are read as Latin-1 instead of being dropped.
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16));
    ticonv_utf16_free(utf16);
    return text;
}

std::optional<std::string> CalcCharset::toBytes(const QString& text) {
    if (text.isEmpty()) {
        return std::string();
    }
    // ticonv is given only a pointer, so it reads up to the first NUL; text holding one is refused
    // instead of being cut short.
    if (text.contains(QChar(0))) {
        return std::nullopt;
    }
    char* ti = ticonv_charset_utf16_to_ti(CALC_TI89,
                                          reinterpret_cast<const unsigned short*>(text.utf16()));
    if (ti == nullptr) {
        return std::nullopt;
    }
    std::string bytes(ti);
    ticonv_ti_free(ti);
    // The table maps a character it does not know to some byte; only an exact way back counts.
    if (toText(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

std::string CalcCharset::nameOfFile(const QString& path) {
    std::string name;
    for (const QChar c : QFileInfo(path).completeBaseName()) {
        // Each character is converted alone, so one the calculator lacks is skipped while the rest
        // stay. Characters stop being added once the name reaches kNameSize bytes.
        if (const auto byte = toBytes(QString(c)); byte && name.size() < payload::kNameSize) {
            name += *byte;
        }
    }
    return name;
}
