#pragma once

#include <QString>

#include <string>
#include <string_view>

// File names and fixed texts of the core are UTF-8 byte strings.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}
