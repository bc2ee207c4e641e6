#pragma once

#include "NameWarning.h"

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;

// The line under an icon's name field that says, in the window's language, what the
// calculator's shell will make of the name as the user types it; empty when all is well. A
// character the calculator lacks, typed or pasted, is left out of the field and named here for
// the rest of the edit. Screen readers hear the line as the field's description. It stays one
// line: its font shrinks a little for a long text, which is elided past that and whole in the
// tool tip.
class NameWarningLine : public QLabel {
    Q_OBJECT
public:
    // The icons the name is compared with (icon k is names[k - 1]) and the number of the icon
    // being named (past the end for one still to come).
    struct Context {
        std::vector<std::string> names;
        int self = 0;
    };
    using ContextSource = std::function<Context()>;

    // context is asked each time the name changes.
    NameWarningLine(QLineEdit* field, ContextSource context, QWidget* parent);

    // A new edit: forgets the characters left out before and says what holds of the name now.
    void restart();
    // Says what holds of the field's name now.
    void refresh();

    // The whole text said, whatever the line's room shows of it.
    const QString& said() const { return said_; }

    // Says the warnings about the name of icon number self (the numbers they name are the
    // database's), or clears the line when there are none.
    void say(const std::vector<NameWarning>& warnings, int self);
    // One warning in words.
    static QString words(const NameWarning& warning, int self);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes out of the field what the user's edit brought that the calculator lacks.
    void leaveOutForeignCharacters();
    // Fits said_ into the line's width.
    void fit();

    QLineEdit* field_;
    ContextSource context_;
    QString said_;
    // The characters the user's edits lost since the edit began.
    std::vector<NameWarning> leftOut_;
};
