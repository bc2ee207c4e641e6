#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// An icon eight times its size, as the calculator's screen shows it: every pixel a crisp square
// in the screen's colours, a faint grid between them, the icon's name and comment below.
// Escape or a click on the picture closes it.
class IconMagnifier : public QDialog {
    Q_OBJECT
public:
    static constexpr int kScale = 8;
    static constexpr QRgb kScreenColour = qRgb(0xC6, 0xD0, 0xB0);
    static constexpr QRgb kInkColour = qRgb(0x24, 0x2A, 0x30);
    static constexpr QRgb kGridColour = qRgb(0xB4, 0xBE, 0xA0);

    explicit IconMagnifier(QWidget* parent);

    // Shows the 22 x 22 picture (black is ink, anything else the screen) with its texts.
    void showIcon(const QImage& icon, const QString& name, const QString& comment);

    // The 22 x 22 picture at its own size in the screen's colours: black is ink, anything else
    // the screen.
    static QImage onScreen(const QImage& icon);

    // The picture as shown: kScale pixels a side for each icon pixel, the grid on the last row
    // and column of every cell but the outer ones.
    static QImage magnify(const QImage& icon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* picture_;
    QLabel* name_;
    QLabel* comment_;
};
