#pragma once

#include "Result.h"

#include <QImage>

#include <string>

namespace iconconversion {

// Writes icon (its pure black pixels, the rest white) as a new 22 x 22 BMP in folder, named after
// stem: "<stem>-icon.bmp", else "<stem>-icon-2.bmp", "-3"... A file already there is never
// replaced, and the picture is on the disk before it takes its name: it is the user's picture
// now. Returns the path written; errors are sentences that name the file, of kind Unwritable or
// NoFreeName (for a window to say in its own words).
Result<std::string> writeNewIconPicture(const std::string& folder, const std::string& stem,
                                        const QImage& icon);

// The icon as the bytes of a 22 x 22 BMP: its pure black pixels black, the rest white.
QByteArray iconBmpBytes(const QImage& icon);

// Writes icon as a picture of the program's own in the scratch folder: over replacing when it is
// given (the picture the same edit made before), else as the first free "made<N>.bmp". These
// pictures stay out of the user's folder and go with the start-up cleanup. Returns the path.
Result<std::string> writeScratchIconPicture(const std::string& scratch, const QImage& icon,
                                            const std::string& replacing);

// The stem a new picture takes after the file it was made from: its base name, without the
// "-icon" or "-icon-N" an earlier new picture left on it.
std::string iconStem(const std::string& path);

} // namespace iconconversion
