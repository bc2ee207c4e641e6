#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Selects a field's whole text when the field takes the focus, by the mouse too, while it holds
// the default the program put there ("new", "(none)"): typing then replaces the default instead
// of adding to it. A drag that selects part of the text keeps that selection.
class DefaultTextSelection : public QObject {
public:
    DefaultTextSelection(QLineEdit* field, QString defaultText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QString default_;
    // Focus came with a mouse press, whose release would otherwise leave a bare caret.
    bool selectOnRelease_ = false;
};
