#pragma once

#include <QRect>

#include <cmath>

// Layouts are given in twips, 15 to a pixel at 96 dots per inch at the wizard's own font
// (Nimbus Sans, 8 pt). With another font the pages grow or shrink with it, by twipsScale().
constexpr int kTwipsPerPixel = 15;

// 1 at the wizard's own font, the default until the program sets another.
double twipsScale();
void setTwipsScale(double scale);

inline int twips(int value) {
    return qRound(value * twipsScale() / kTwipsPerPixel);
}

// Sizes round up, so that a scaled control keeps the room its caption had.
inline int twipsSize(int value) {
    const double pixels = value * twipsScale() / kTwipsPerPixel;
    return twipsScale() == 1.0 ? qRound(pixels) : static_cast<int>(std::ceil(pixels - 1e-9));
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twipsSize(width), twipsSize(height));
}
