#pragma once

#include <QProxyStyle>

// The application's style, except that a drop-down list opens below its box as a list of a
// few rows rather than as a menu over it: the menu form measures every row on each opening,
// which takes a tenth of a second at 32,767 entries.
class DropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
