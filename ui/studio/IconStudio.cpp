/*
 * Gets an icon picture in the scratch folder from a file or from the pixel editor. takePicture
 * takes a black-and-white icon file as it is and sends any other readable picture, or an SVG,
 * through the icon maker; draw goes through the pixel editor. Both hand a made icon to write, and
 * each result is a Taken whose Kind says what happened.
 */
#include "IconStudio.h"

#include "IconConversion.h"
#include "IconPictureFile.h"
#include "Messages.h"
#include "QtStrings.h"
#include "UserDialogs.h"

#include <QCoreApplication>
#include <QDir>

IconStudio::IconStudio(QString scratch, UserDialogs& dialogs)
    : scratch_(std::move(scratch)), dialogs_(dialogs) {}

// Translated under the "IconStudio" context, so it goes with the class's other strings.
QString IconStudio::declinedNote() {
    return QCoreApplication::translate(
        "IconStudio", "Only the pure black pixels of the top-left 22 x 22 reach the calculator.");
}

IconStudio::Taken IconStudio::takePicture(const QString& path, const QString& replacing) {
    using Kind = Taken::Kind;
    // A readable file that already is a black-and-white icon is taken by its own path, and nothing
    // is written.
    const Result<bool> isIcon = iconconversion::isBlackAndWhiteIconFile(toStdString(path));
    if (isIcon && *isIcon) {
        return {Kind::AsItIs, path, {}};
    }
    // An SVG is no picture to the plain reader; the dialog draws it.
    const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
                     path.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
    // Only a failed read gets here with a kind to report.
    if (!isIcon && !svg) {
        return {Kind::Unreadable, path, isIcon.kind()};
    }
    // Made is written to scratch; Declined keeps the file's own path; Cancelled leaves the switch
    // and returns Cancelled with no path.
    const UserDialogs::IconMaking making = dialogs_.makeIcon(path, {});
    switch (making.answer) {
    case UserDialogs::IconMaking::Answer::Made:
        return write(making.icon, replacing);
    case UserDialogs::IconMaking::Answer::Declined:
        return {Kind::Declined, path, {}};
    case UserDialogs::IconMaking::Answer::Cancelled:
        break;
    }
    return {Kind::Cancelled, {}, {}};
}

IconStudio::Taken IconStudio::draw(const QImage& start, const QString& replacing) {
    const std::optional<QImage> drawing = dialogs_.drawIcon(start);
    if (!drawing) {
        return {Taken::Kind::Cancelled, {}, {}};
    }
    return write(*drawing, replacing);
}

IconStudio::Taken IconStudio::write(const QImage& icon, const QString& replacing) {
    const Result<std::string> written = iconconversion::writeScratchIconPicture(
        toStdString(scratch_), icon, toStdString(replacing));
    // A failed write is reported here and returned as Cancelled, so the caller has nothing to
    // take; Made carries the written path.
    if (!written) {
        dialogs_.message(
            Messages::iconNotWritten(written.kind(), QDir::toNativeSeparators(scratch_)),
            UserDialogs::Icon::Critical);
        return {Taken::Kind::Cancelled, {}, {}};
    }
    return {Taken::Kind::Made, toQString(*written), {}};
}
