#pragma once

#include "UserDialogs.h"

#include <QStringList>

class QWidget;

// The real boxes and dialogs: QMessageBox built directly (the static helpers always add an
// icon) and Qt's own file dialog.
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent) : parent_(parent) {}

    void message(const QString& text, Icon icon) override;
    bool askYesNo(const QString& text, Icon icon) override;
    QString openFile(const QString& filter, int preselected) override;

    // "description|pattern;pattern|..." as Qt name filters whose description shows exactly as
    // written: Qt takes the patterns from the last parentheses, so they are added behind it.
    static QStringList nameFilters(const QString& pipeFilter);

private:
    QWidget* parent_;
};
