#pragma once

#include <QIcon>

// The program's icon, the one the desktop shows for it, at every size it is drawn at.
QIcon applicationIcon();
