/*
 * Holds the one scale factor that twips() and twipsSize() read, starting at 1.0.
 */
#include "Twips.h"

namespace {

double scale = 1.0;

} // namespace

double twipsScale() {
    return scale;
}

void setTwipsScale(double s) {
    scale = s;
}
