/*
 * Shows an icon enlarged in a dialog, with its name and comment under it. onScreen and magnify
 * share one rule: a pixel whose RGB is zero, whatever its alpha, is ink, and every other pixel
 * shows the screen colour. magnify also draws a grid between cells. showIcon fills the labels and
 * brings the dialog forward, and a press on the picture closes it.
 */
#include "IconMagnifier.h"

#include "IconBitmap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

IconMagnifier::IconMagnifier(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IconMagnifier"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("MagnifiedPicture"));
    // The picture's size is fixed to the magnified icon, and with SetFixedSize below, the dialog
    // fits its contents.
    picture_->setFixedSize(kIconSide * kScale, kIconSide * kScale);
    picture_->installEventFilter(this);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("MagnifiedName"));
    comment_ = new QLabel(this);
    comment_->setObjectName(QStringLiteral("MagnifiedComment"));
    for (QLabel* l : {name_, comment_}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignHCenter);
        // Name and comment can be selected and copied, and plain text keeps them from being read
        // as markup.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(name_);
    layout->addWidget(comment_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QImage IconMagnifier::onScreen(const QImage& icon) {
    // A picture smaller than the icon leaves the rest screen-coloured, and a larger one is cut to
    // kIconSide.
    QImage shown(kIconSide, kIconSide, QImage::Format_RGB32);
    shown.fill(kScreenColour);
    for (int y = 0; y < std::min(kIconSide, icon.height()); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < std::min(kIconSide, icon.width()); ++x) {
            // Alpha is masked off, so a transparent black pixel still counts as ink.
            if ((icon.pixel(x, y) & 0xFFFFFF) == 0) {
                line[x] = kInkColour;
            }
        }
    }
    return shown;
}

QImage IconMagnifier::magnify(const QImage& icon) {
    const int side = kIconSide * kScale;
    // Each icon pixel looked up once; the cells are then filled a scanline at a time.
    bool ink[kIconSide][kIconSide] = {};
    for (int iy = 0; iy < std::min(kIconSide, icon.height()); ++iy) {
        for (int ix = 0; ix < std::min(kIconSide, icon.width()); ++ix) {
            ink[iy][ix] = (icon.pixel(ix, iy) & 0xFFFFFF) == 0;
        }
    }
    QImage out(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const int iy = y / kScale;
        // The last row and column of each cell form the grid line, except after the final cell, so
        // the grid stays inside the picture. With kScale k, rows k - 1, 2k - 1 and so on are grid
        // rows.
        const bool gridRow = y % kScale == kScale - 1 && iy < kIconSide - 1;
        for (int x = 0; x < side; ++x) {
            const int ix = x / kScale;
            const bool gridColumn = x % kScale == kScale - 1 && ix < kIconSide - 1;
            line[x] =
                ink[iy][ix] ? kInkColour : (gridRow || gridColumn ? kGridColour : kScreenColour);
        }
    }
    return out;
}

void IconMagnifier::showIcon(const QImage& icon, const QString& name, const QString& comment) {
    picture_->setPixmap(QPixmap::fromImage(magnify(icon)));
    name_->setText(name);
    comment_->setText(comment);
    // The comment label is hidden when empty, so no blank line is left under the name.
    comment_->setVisible(!comment.isEmpty());
    // Raise and activate bring an already open magnifier to the front with the new icon.
    show();
    raise();
    activateWindow();
}

bool IconMagnifier::eventFilter(QObject* watched, QEvent* event) {
    // A press on the picture closes the dialog and is consumed, and everything else goes to
    // QDialog.
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
