#include "ApplicationIcon.h"

#include <QDirIterator>

QIcon applicationIcon() {
    // The PNGs of the hicolor theme, built in as resources so that a build folder has them too.
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        icon.addFile(it.next());
    }
    return icon;
}
