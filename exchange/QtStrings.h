#pragma once

#include <QString>

#include <string>
#include <string_view>

// File names and fixed texts of the core are UTF-8 byte strings. A file name on Linux is any
// string of bytes, though, and Qt's own conversions turn bytes that are not UTF-8 into U+FFFD,
// which then names another file. These two keep such bytes: each byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80..U+DCFF, which no valid UTF-8 produces, and goes back
// to the same byte. For valid UTF-8 they are QString::fromUtf8 and toUtf8.
inline QString toQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.append(QChar(static_cast<char16_t>(lead)));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        valid =
            valid && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            out.append(QChar(static_cast<char16_t>(0xDC00 + lead)));
            ++i;
        } else if (code >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
            i += length;
        } else {
            out.append(QChar(static_cast<char16_t>(code)));
            i += length;
        }
    }
    return out;
}

inline std::string toStdString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        char32_t code = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(unit, text[++i].unicode());
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            put(unit - 0xDC00); // a byte kept by toQString
            continue;
        } else if (QChar::isSurrogate(unit)) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6), put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | code >> 12), put(0x80 | (code >> 6 & 0x3F)), put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18), put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F)), put(0x80 | (code & 0x3F));
        }
    }
    return out;
}
