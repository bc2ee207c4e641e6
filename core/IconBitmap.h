#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 66 bytes of a 22 x 22 one-bit icon: 22 rows of 3 bytes, top row first; pixel (x, y) is bit
// 7 - (x % 8) of byte 3y + x / 8, and a set bit is black.
constexpr int kIconSide = 22;
constexpr std::size_t kIconBytesPerRow = 3;
constexpr std::size_t kIconBitmapSize = kIconBytesPerRow * kIconSide;
static_assert(kIconBitmapSize == 66);

using IconBitmap = std::array<std::uint8_t, kIconBitmapSize>;
