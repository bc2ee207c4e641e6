#pragma once

#include "IconBitmap.h"
#include "Result.h"

#include <QImage>

#include <string>
#include <vector>

class FileSystem;

// Finds the grid of 22 x 22 icons on a picture made anywhere (IconSheet's sheets, or one drawn
// by hand): icons in rows and columns on white, with white margins and gutters of any width
// (none too). A picture enlarged by a whole number is read at its own scale, one pixel of the
// icon per block. Ink is black: a picture of only pure black and pure white is read pixel for
// pixel, any other (grey, colour, smoothed edges) through Otsu's threshold over the whole
// picture, as the icon conversion chooses one; transparency counts as white.
//
// Only the ink tells where the tiles are. Where an icon's own white border leaves the grid free
// to shift, the grid whose margins are most like its gutters (IconSheet's) is taken.
class SheetGrid {
public:
    struct Found {
        std::vector<IconBitmap> icons; // the tiles with ink, in reading order
        int columns = 0;
        int rows = 0;
        int scale = 1;
        // Blank tiles between the first tile and the last icon; those after it only end the grid.
        int blanksSkipped = 0;
    };

    // Errors are predicates to put behind the picture's name, of the kind NoIconGrid: "is blank:
    // it holds no icons", "holds no grid of 22 x 22 icons" (with the size of its drawings when
    // they are larger).
    static Result<Found> find(const QImage& picture);
    // The picture file read through PictureReader, whose rules and errors hold (from files, the
    // real disk when none is given).
    static Result<Found> read(const std::string& path, const FileSystem* files = nullptr);

    // "20 icons in 7 columns and 3 rows; 1 blank tile skipped", in English, for the companion.
    static std::string summary(const Found& found);
};
