#pragma once

#include "Payload.h"

#include <QImage>

#include <optional>
#include <vector>

class QMimeData;

// Icons on the clipboard, between databases and between wizards: a type of ours that carries
// each icon's name, comment and pixels as the records of a calculator's payload (kMimeType), and
// a PNG of the icons side by side for other programs. Only the type of ours is pasted back.
class IconClipboard {
public:
    static constexpr const char* kMimeType = "application/x-ksicons-icons";
    // The PNG shows at most this many icons: a sheet of 32,767 would take long to make for a
    // picture no other program needs whole.
    static constexpr int kMostInPicture = 4096;

    // The clipboard's data for icons (at most IconDatabase::kMaxEntries); the caller owns it.
    static QMimeData* mimeData(const std::vector<PayloadRecord>& icons);
    // The icons in data, or nothing when it holds none of ours or they cannot be read.
    static std::optional<std::vector<PayloadRecord>> icons(const QMimeData* data);
    // The icons in rows of up to 64, one white pixel between them, black on white.
    static QImage picture(const std::vector<PayloadRecord>& icons);
};
