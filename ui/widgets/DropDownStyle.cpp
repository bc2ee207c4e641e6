/*
 * Changes one style hint and leaves every other to the base style.
 */
#include "DropDownStyle.h"

int DropDownStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    // 0 for SH_ComboBox_Popup makes combo boxes open a plain list below the box instead of a menu.
    if (hint == SH_ComboBox_Popup) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
