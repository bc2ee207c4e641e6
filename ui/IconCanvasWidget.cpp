#include "IconCanvasWidget.h"

#include "IconBitmap.h"

#include <QPainter>

IconCanvasWidget::IconCanvasWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(kIconSide, kIconSide);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void IconCanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kIconSide, kIconSide), canvas_.image());
}
