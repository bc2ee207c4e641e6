#include "DialogPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace dialogplacement {

void centreOn(QWidget& dialog, const QWidget* owner) {
    const QWidget* window = owner != nullptr ? owner->window() : nullptr;
    const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The window's own frame tells how much the dialog's adds around it, its title bar above.
    QMargins frame;
    if (window != nullptr && window->isVisible()) {
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // Its size as it will be shown: styled and laid out first, no larger than the screen.
    dialog.ensurePolished();
    if (QLayout* layout = dialog.layout()) {
        layout->activate();
    }
    dialog.adjustSize();
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    dialog.resize(dialog.size().boundedTo(room));
    QRect outer(QPoint(0, 0), dialog.size().grownBy(frame));
    outer.moveCenter(window != nullptr && window->isVisible() ? window->frameGeometry().center()
                                                              : area.center());
    // A window's position is its frame's.
    const int left = std::clamp(outer.left(), area.left(),
                                std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(outer.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - outer.height()));
    dialog.move(left, top);
}

} // namespace dialogplacement
