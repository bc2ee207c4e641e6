#pragma once

#include "NameWarning.h"

#include <QFont>
#include <QLabel>

#include <vector>

class QLineEdit;

// The line under an icon's name field that says, in the window's language, what the
// calculator's shell will make of the name; empty when all is well. Screen readers hear it as
// the field's description. It stays one line: its font shrinks a little for a long text, which
// is elided past that and whole in the tool tip.
class NameWarningLine : public QLabel {
    Q_OBJECT
public:
    NameWarningLine(QLineEdit* field, QWidget* parent);

    // Says the warnings about the name of icon number self (the numbers they name are the
    // database's), or clears the line when there are none.
    void say(const std::vector<NameWarning>& warnings, int self);
    // The whole text said, whatever the line's room shows of it.
    const QString& said() const { return said_; }

    // One warning in words.
    static QString words(const NameWarning& warning, int self);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits said_ into the line's width.
    void fit();

    QLineEdit* field_;
    QString said_;
};
