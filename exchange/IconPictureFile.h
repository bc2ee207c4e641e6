#pragma once

#include "Result.h"

#include <QImage>

#include <string>

namespace iconconversion {

// The icon as the bytes of a 22 x 22 BMP: its pure black pixels black, the rest white.
QByteArray iconBmpBytes(const QImage& icon);

// Writes icon as a picture of the program's own in the scratch folder: over replacing when it is
// given (the picture the same edit made before), else as the first free "made<N>.bmp". These
// pictures stay out of the user's folder and go with the start-up cleanup. Returns the path.
Result<std::string> writeScratchIconPicture(const std::string& scratch, const QImage& icon,
                                            const std::string& replacing);

} // namespace iconconversion
