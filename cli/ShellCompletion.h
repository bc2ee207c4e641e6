#pragma once

#include "Command.h"

#include <QString>

#include <vector>

// The completion scripts of bash, zsh and fish for ksicons, made from the commands'
// definitions: their names, options, the words an option's value can be and the kind of file
// each operand names. A command added to the companion is completed without a word here.
class ShellCompletion {
public:
    enum class Shell { Bash, Zsh, Fish };

    static QString script(Shell shell, const std::vector<Command>& commands);

    // The extensions of the pictures completed for a picture operand: what Qt reads.
    static const QStringList& pictureExtensions();
    static const QStringList& calculatorExtensions();

private:
    static QString bash(const std::vector<Command>& commands);
    static QString zsh(const std::vector<Command>& commands);
    static QString fish(const std::vector<Command>& commands);
};
