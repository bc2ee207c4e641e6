/*
 * Provides the image module for builds that link it in. get builds one static ImagesModule on its
 * first call, with GuiOnDemand::ensure set to run before any SVG read, and returns its address.
 * readPicture draws a picture's corner on a canvas and samples it.
 */
#include "PictureImages.h"

#include "ConvertCommand.h"
#include "GuiOnDemand.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "PictureReader.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "SheetCommand.h"
#include "SplitCommand.h"

namespace {

std::optional<PlainBmp::Icon> readPicture(const QString& path) {
    // A read that fails carries its failure on into corner, and both cases then end as nullopt.
    const Result<Picture> picture = PictureReader().read(toStdString(path));
    // What the canvas reads of any picture: its top-left 22 x 22 at its own size.
    const Result<QImage> corner = picture ? picture->region(QRect(0, 0, kIconSide, kIconSide))
                                          : Result<QImage>(picture.failure());
    if (!corner) {
        return std::nullopt;
    }
    QImageIconCanvas canvas;
    canvas.drawPicture(*corner);
    // The picture counts as already an icon only when it is at most kIconSide on each side and
    // isBlackAndWhiteIcon accepts the corner. A 32 x 22 picture is sampled but is not called an
    // icon.
    return PlainBmp::Icon{sampleCanvas(canvas), picture->size().width() <= kIconSide &&
                                                    picture->size().height() <= kIconSide &&
                                                    iconconversion::isBlackAndWhiteIcon(*corner)};
}

} // namespace

Result<const ImagesModule*> PictureImages::get() {
    static const ImagesModule module = [] {
        PictureReader::setBeforeSvg(GuiOnDemand::ensure);
        // build stays null here, since this get hands out the module with no build comparison.
        return ImagesModule{nullptr, readPicture, ConvertCommand::run, SheetCommand::run,
                            SplitCommand::run};
    }();
    return &module;
}
