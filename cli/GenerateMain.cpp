// ksicons_generate: writes, at build time, what is made from the companion's command
// definitions: the completion scripts of bash, zsh and fish, and the man page from its template.
// Usage: ksicons_generate bash|zsh|fish OUT
//        ksicons_generate man TEMPLATE OUT
#include "Cli.h"
#include "ManualPage.h"
#include "ShellCompletion.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "ksicons_generate: " << message << '\n';
    return 1;
}

// Truncates any earlier file and writes the text as UTF-8; a failure to open, write or flush is
// reported with Qt's error string and gives 1, success gives 0.
int write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") +
                    file.errorString());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // With no arguments kind is empty, matches no name below and ends at the usage message.
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const std::vector<Command> commands = Cli::commands();
    // A shell name needs exactly one more argument, OUT; with any other count, or an unknown name,
    // control falls through to man and then to usage.
    if (argc == 3) {
        const QString out = QString::fromLocal8Bit(argv[2]);
        for (const auto& [name, shell] : {std::pair{"bash", ShellCompletion::Shell::Bash},
                                          {"zsh", ShellCompletion::Shell::Zsh},
                                          {"fish", ShellCompletion::Shell::Fish}}) {
            if (kind == QLatin1String(name)) {
                return write(out, ShellCompletion::script(shell, commands));
            }
        }
    }
    if (argc == 4 && kind == QLatin1String("man")) {
        QFile pageTemplate(QString::fromLocal8Bit(argv[2]));
        if (!pageTemplate.open(QIODevice::ReadOnly)) {
            return fail(QStringLiteral("cannot read ") + pageTemplate.fileName() +
                        QStringLiteral(": ") + pageTemplate.errorString());
        }
        // The template is read as UTF-8 and filled from the same command list as the completion
        // scripts, so the page and the scripts describe the same options.
        const Result<QString> page =
            ManualPage::make(QString::fromUtf8(pageTemplate.readAll()), commands);
        if (!page) {
            return fail(pageTemplate.fileName() + QStringLiteral(": ") +
                        QString::fromStdString(page.error()));
        }
        return write(QString::fromLocal8Bit(argv[3]), *page);
    }
    // Reached for every form not matched above; exit status 1.
    return fail(QStringLiteral("usage: ksicons_generate bash|zsh|fish OUT | man TEMPLATE OUT"));
}
