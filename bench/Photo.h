/*
 * Shared by ConvertBench and StudioBench so both time the same picture; the fixed seed makes every
 * run write identical pixels, so timings compare across runs.
 */
#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <random>

// A 4000 x 3000 photo: smooth shapes of colour under fine noise, as a camera gives them; JPEG at
// quality 90.
inline bool writePhoto(const QString& path) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // sky lies between 0 and 1.
            const double sky = 0.5 + 0.5 * std::sin(x / 410.0) * std::cos(y / 290.0);
            // The hill's edge is a sine wave swinging 400 rows either side of row 1800.
            const bool hill = y > 1800 + 400 * std::sin(x / 700.0);
            // Hill pixels sit near 60, sky between 120 and 230, each shifted by up to 12 of noise.
            const int level = static_cast<int>((hill ? 60 : 120 + 110 * sky)) + noise(random);
            // Red is raised by 20 and blue lowered by 30, with 60 added back above the hill.
            // Clamping keeps each channel in 0 to 255: a sky level of 242 gives red 262, clamped
            // to 255.
            row[x] = qRgb(std::clamp(level + 20, 0, 255), std::clamp(level, 0, 255),
                          std::clamp(level - 30 + (hill ? 0 : 60), 0, 255));
        }
    }
    return photo.save(path, "JPEG", 90);
}
