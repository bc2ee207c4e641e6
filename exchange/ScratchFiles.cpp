#include "ScratchFiles.h"

#include "IconCodec.h"
#include "QtStrings.h"
#include "TargetModel.h"

#include <QDir>
#include <QFile>

void ScratchFiles::cleanup(const QString& dir) {
    const QDir directory(dir);
    const QStringList names =
        directory.entryList({QStringLiteral("temp*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name == QLatin1String(kPayload) || isScratchPictureName(name.toStdString())) {
            QFile::remove(directory.filePath(name));
        }
    }
}

void ScratchFiles::restoreParked(const QString& dir) {
    const QDir directory(dir);
    QFile parked(directory.filePath(kParked));
    if (!parked.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray signature = parked.read(8);
    parked.close();
    TargetModel model;
    if (signature == "**TI89**") {
        model = TargetModel::Ti89;
    } else if (signature == "**TI92P*") {
        model = TargetModel::Ti92PlusV200;
    } else {
        return;
    }
    const QString original = directory.filePath(QLatin1String(kConverterOutputBase) +
                                                toQString(traitsOf(model).extension));
    if (!QFile::exists(original)) {
        parked.rename(original);
    }
}
